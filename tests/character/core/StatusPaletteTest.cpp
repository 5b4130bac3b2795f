// The status palette, one step a tick: the burn flash, the curse cycle, fennox's stage-3
// glow, missing palettes, and the curse after a glow.
#include <gtest/gtest.h>

#include "EvolveWorld.h"

namespace {

int32_t& F(CCharacter& c, const char* p) { return CHandlerWorld::F(c, p); }

// The tests call AnimateStatusPalette directly instead of Update, so each call is one tick and
// nothing else moves the palette step between checks.
class StatusPalette : public ::testing::Test {
 protected:
  // The log is emptied first, so the result holds only what these n calls set. A null entry is a
  // recorded set of no palette, while a tick that sets nothing leaves no entry; the tests rely on
  // telling the two apart.
  std::vector<const uint16_t*> Steps(CTestLine& c, int n) {
    c.Body().m_vPalettes.clear();
    for (int i = 0; i < n; ++i) c.AnimateStatusPalette();
    return c.Body().m_vPalettes;
  }
  const uint16_t* Fire(CTestLine& c) { return c.m_Sprites.m_aPalette[0][0]; }
  const uint16_t* Curse(CTestLine& c, int n) { return c.m_Sprites.m_aPalette[1][n - 1]; }
  const uint16_t* Glow(int n) { return m_World.m_Scene.m_aGlow[n]; }
  CEvolveWorld m_World;
};

TEST_F(StatusPalette, TheBurnFlashAlternatesSixteenTicksThenEnds) {
  CTestLine& c = m_World.AddLine(0, 100);
  F(c, "m_bBurning") = 1;
  std::vector<const uint16_t*> vWant;
  for (int i = 0; i < 8; ++i) vWant.insert(vWant.end(), {Fire(c), nullptr});
  EXPECT_EQ(vWant, Steps(c, 16));
  EXPECT_EQ(0, F(c, "m_bBurning"));
  EXPECT_EQ(0, F(c, "m_nPaletteStep"));
  EXPECT_TRUE(Steps(c, 5).empty());
}

TEST_F(StatusPalette, TheCurseCyclesOwnCurse1Curse2Curse1UntilItEnds) {
  CTestLine& c = m_World.AddLine(0, 100);
  F(c, "m_bCursed") = 1;
  // The cycle has four steps: null, curse 1, curse 2, curse 1. Calls five and six begin the next
  // round, so the step is left pointing at curse 2.
  EXPECT_EQ((std::vector<const uint16_t*>{nullptr, Curse(c, 1), Curse(c, 2), Curse(c, 1), nullptr, Curse(c, 1)}),
            Steps(c, 6));
  F(c, "m_bCursed") = 0;
  EXPECT_TRUE(Steps(c, 3).empty());
  // The step is kept: the next curse goes on from it.
  F(c, "m_bCursed") = 1;
  EXPECT_EQ((std::vector<const uint16_t*>{Curse(c, 2), Curse(c, 1), nullptr}), Steps(c, 3));
}

TEST_F(StatusPalette, OnlyFennoxGlowsAndOnlyInItsStageThreeAttack) {
  struct {
    int32_t s_nLine, s_nAction;
    bool s_bGlows;
  } aCases[] = {{7, 1200, true}, {7, 1205, true}, {7, 1217, true}, {7, 1220, false}, {7, 1221, false},
                {7, 604, false}, {7, 1105, false}, {6, 1205, false}, {7, 99, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nLine * 10000 + c.s_nAction);
    CTestLine& ch = m_World.AddLine(c.s_nLine, 100);
    ch.SetAction(c.s_nAction);
    std::vector<const uint16_t*> vWant;
    if (c.s_bGlows) {
      // Ten steps give ten entries: null, glows 1 to 8, null.
      vWant.push_back(nullptr);
      for (int n = 1; n <= 8; ++n) vWant.push_back(Glow(n));
      vWant.push_back(nullptr);
    }
    EXPECT_EQ(vWant, Steps(ch, 10));
  }
}

TEST_F(StatusPalette, MissingPalettesAreNeverSet) {
  CTestLine& c = m_World.AddLine(7, 100);
  c.m_Sprites.m_bNoPalettes = true;
  F(c, "m_bBurning") = 1;
  // Ticks whose palette is missing leave no entry, so of the flash's 16 ticks only the 8 null ones
  // remain.
  EXPECT_EQ(std::vector<const uint16_t*>(8, nullptr), Steps(c, 16));
  F(c, "m_bCursed") = 1;
  EXPECT_EQ((std::vector<const uint16_t*>{nullptr, nullptr}), Steps(c, 5));
  m_World.m_Scene.m_nMissingGlow = 3;
  c.SetAction(1203);
  // The curse ticks above moved the step, so it is put back for the glow to start at its first
  // entry. Five calls then give four entries, as glow 3 is skipped but still uses up its tick.
  F(c, "m_nPaletteStep") = 0;
  EXPECT_EQ((std::vector<const uint16_t*>{nullptr, Glow(1), Glow(2), Glow(4)}), Steps(c, 5));
}

TEST_F(StatusPalette, TheCurseAfterAGlowStartsItsCycleAgainAndTheEvolvedFormPausesTheFlash) {
  CTestLine& c = m_World.AddLine(7, 100);
  c.SetAction(1210);
  Steps(c, 6);
  ASSERT_EQ(6, F(c, "m_nPaletteStep"));
  c.SetAction(eActStand);
  F(c, "m_bCursed") = 1;
  EXPECT_EQ((std::vector<const uint16_t*>{nullptr, Curse(c, 1)}), Steps(c, 2));

  CTestLine& b = m_World.AddLine(0, 200);
  F(b, "m_bBurning") = 1;
  Steps(b, 3);
  b.SetAction(1205);
  EXPECT_TRUE(Steps(b, 4).empty());
  // The flash stands at step 3 through the evolved action. Step 3 is odd, so the flash resumes
  // with null, not with fire.
  EXPECT_EQ(3, F(b, "m_nPaletteStep"));
  b.SetAction(eActStand);
  EXPECT_EQ(std::vector<const uint16_t*>{nullptr}, Steps(b, 1));
}

}  // namespace
