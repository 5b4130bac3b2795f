// The body's draws, the loading icons, the overlay (HP bar, name, rank icon, aim arrow,
// damage number) as recorded calls, and the state hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CharacterDoubles.h"

namespace {

using A = CCharacterTestAccess;

// Holds one character at world (500, 400), seen through a view at (100, 50) and already drawn
// once. The tests then call single drawing methods and read what the fake players, canvas and
// scene log recorded. These records only grow, so a test clears them, or counts from SetUp's own
// draw, before it compares.
class CharacterOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Reset, which fills the character's HP from the record.
    m_Scene.m_Table.s_aRecord[0].s_MaxHp = 1000;
    ASSERT_EQ(1, m_Char.Init(&m_Scene, "name", 1, 2, 4, 0, 0, 500, 400, 0));
    m_Char.Reset();
    // The view is subtracted from the world position: 500 - 100 = 400 and 400 - 50 = 350. Every
    // expected coordinate below is counted from that pair.
    m_Scene.m_anView[0] = 100;
    m_Scene.m_anView[1] = 50;
    m_Char.SetDrawNormal();
    m_Char.Draw();  // screen position (400, 350)
  }
  // Returns a reference to the field with this name, so a test can write it as well as read it.
  int32_t& F(const char* p) { return A::Named(m_Char, p); }
  CRecPlayer& P(int32_t nSlot) { return m_Char.m_Sprites.Player(nSlot); }

  CFakeCharScene m_Scene;
  CTestLine m_Char;
};

TEST_F(CharacterOverlay, BodyDrawsWithFacingModeAndLevel) {
  ASSERT_EQ(1u, m_Char.Body().m_vDraws.size());
  const SPlayerDraw& d = m_Char.Body().m_vDraws[0];
  EXPECT_EQ(400, d.x);
  EXPECT_EQ(350, d.y);
  EXPECT_EQ(0, d.bMirror);
  EXPECT_EQ(0, d.nMode);
  EXPECT_EQ(32, d.nLevel);
  m_Char.SetFacing(1);
  m_Char.SetDrawState(1);
  m_Char.Draw();
  // Index 1, because SetUp's draw still sits at index 0.
  EXPECT_EQ(1, m_Char.Body().m_vDraws[1].bMirror);
  EXPECT_EQ(1, m_Char.Body().m_vDraws[1].nMode);
}

// Frame 7 is still drawn by the loading icon, while frame 8 goes to the end icon, which has its
// own slot and its own offset from the screen position.
TEST_F(CharacterOverlay, LoadingIconsByProgress) {
  m_Char.SetDrawLoading();
  m_Char.SetIconFrame(7);
  EXPECT_EQ(7, P(eSlotLoading).GetFrameNo());
  m_Char.Draw();
  ASSERT_EQ(1u, P(eSlotLoading).m_vDraws.size());
  EXPECT_EQ(400 - 20, P(eSlotLoading).m_vDraws[0].x);
  EXPECT_EQ(350 - 85, P(eSlotLoading).m_vDraws[0].y);
  // Drawing the icon also steps its animation, once per draw.
  EXPECT_EQ(1, P(eSlotLoading).m_nAdvances);
  m_Char.SetIconFrame(8);
  m_Char.Draw();
  ASSERT_EQ(1u, P(eSlotLoadingEnd).m_vDraws.size());
  EXPECT_EQ(400 - 40, P(eSlotLoadingEnd).m_vDraws[0].x);
  EXPECT_EQ(350 - 80, P(eSlotLoadingEnd).m_vDraws[0].y);
  // Still one draw: at frame 8 the end icon replaces the loading icon and is not added to it.
  EXPECT_EQ(1u, P(eSlotLoading).m_vDraws.size());
  // Out-of-range progress is clamped to 0..8, not ignored.
  m_Char.SetIconFrame(99);
  EXPECT_EQ(8, F("m_nLoadFrame"));
  m_Char.SetIconFrame(-3);
  EXPECT_EQ(0, F("m_nLoadFrame"));
}

// The fill is HP * 40 / max columns, rounded down: 399 of 1000 gives 15.96, so 15. Any HP above
// zero keeps at least one column (1 of 1000 would give 0), a maximum of 0 gives an empty bar, and
// a huge HP must stop at 40 even though 2000000000 * 40 does not fit in 32 bits. The bar's frame
// changes from 1 to 0 between 399 and 400.
TEST_F(CharacterOverlay, HpBarLengthAndFrame) {
  struct {
    int32_t s_nHp, s_nMax, s_nLen, s_nFrame;
  } aCases[] = {{1, 1000, 1, 1}, {399, 1000, 15, 1}, {400, 1000, 16, 0}, {1000, 1000, 40, 0},
                {0, 1000, 0, 1}, {5, 0, 0, 1},       {2000000000, 1000, 40, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.s_nHp << " of " << c.s_nMax);
    m_Scene.m_Table.s_aRecord[0].s_MaxHp = c.s_nMax;
    m_Char.SetHP(c.s_nHp);
    P(eSlotHpBar).m_vDraws.clear();
    P(eSlotHpFrame).m_vDraws.clear();
    m_Char.DrawHpBar();
    ASSERT_EQ(1u, P(eSlotHpFrame).m_vDraws.size());
    // The frame lies at (400 - 25, 350 + 3), and the fill starts two pixels further in on both
    // axes.
    EXPECT_EQ(375, P(eSlotHpFrame).m_vDraws[0].x);
    EXPECT_EQ(353, P(eSlotHpFrame).m_vDraws[0].y);
    EXPECT_EQ(c.s_nFrame, P(eSlotHpBar).GetFrameNo());
    // An empty bar still draws its frame and still picks its frame number; only the fill is left
    // out.
    if (c.s_nLen == 0) {
      EXPECT_TRUE(P(eSlotHpBar).m_vDraws.empty());
      continue;
    }
    ASSERT_EQ(1u, P(eSlotHpBar).m_vDraws.size());
    const SPlayerDraw& d = P(eSlotHpBar).m_vDraws[0];
    EXPECT_EQ(377, d.x);
    EXPECT_EQ(355, d.y);
    // The fill is cut from the left edge of its picture, s_nLen columns wide and 4 rows high, so
    // the bar shrinks from the right.
    EXPECT_EQ(0, d.l);
    EXPECT_EQ(0, d.t);
    EXPECT_EQ(c.s_nLen, d.r);
    EXPECT_EQ(4, d.b);
  }
}

TEST_F(CharacterOverlay, LowCharactersDrawAboveAndNameHasAnOutline) {
  for (int32_t y : {729, 730}) {
    SCOPED_TRACE(y);
    m_Char.SetPosition(500, y);
    m_Char.SetAction(eActCursed);  // a pose that only animates: no fall without ground
    // Both calls are needed before DrawOverlay: Update refreshes the low flag from y, and Draw
    // works out the new screen position.
    m_Char.Update();
    m_Char.Draw();
    const int32_t sy = y - 50;
    const bool bLow = y >= 730;
    P(eSlotHpFrame).m_vDraws.clear();
    P(eSlotRankIcon).m_vDraws.clear();
    m_Scene.m_Canvas.m_vTexts.clear();
    m_Scene.m_Canvas.m_vLog.clear();
    m_Char.DrawOverlay();
    ASSERT_EQ(1u, P(eSlotHpFrame).m_vDraws.size());
    // For y = 729 the frame is at 679 + 3 = 682, below the origin; for y = 730 it jumps to 680 -
    // 66 = 614, above the body.
    EXPECT_EQ(bLow ? sy - 66 : sy + 3, P(eSlotHpFrame).m_vDraws[0].y);
    ASSERT_EQ(1u, P(eSlotRankIcon).m_vDraws.size());
    EXPECT_EQ(374, P(eSlotRankIcon).m_vDraws[0].x);
    EXPECT_EQ(bLow ? sy - 58 : sy + 11, P(eSlotRankIcon).m_vDraws[0].y);
    // The rank given to Init is used directly as the icon's frame.
    EXPECT_EQ(4, P(eSlotRankIcon).GetFrameNo());
    const int32_t ny = bLow ? sy - 58 : sy + 12;
    ASSERT_EQ(5u, m_Scene.m_Canvas.m_vTexts.size());
    // Four copies in colour 0, one pixel up, down, right and left, make the outline. The coloured
    // name must come last or the copies would cover it.
    const int32_t aDx[] = {0, 0, 1, -1, 0}, aDy[] = {-1, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
      const SText& t = m_Scene.m_Canvas.m_vTexts[size_t(i)];
      EXPECT_EQ(389 + aDx[i], t.x) << i;
      EXPECT_EQ(ny + aDy[i], t.y) << i;
      EXPECT_EQ("name", t.s);
      EXPECT_EQ(i < 4 ? 0u : 0x00100002u, t.nColour) << i;
    }
    // All five texts share a single begin and end pair.
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Scene.m_Canvas.m_vLog);
  }
  // Hidden: nothing of the three.
  m_Char.SetOverlayShown(0);
  P(eSlotHpFrame).m_vDraws.clear();
  P(eSlotRankIcon).m_vDraws.clear();
  m_Scene.m_Canvas.m_vTexts.clear();
  m_Char.DrawOverlay();
  EXPECT_TRUE(P(eSlotHpFrame).m_vDraws.empty() && P(eSlotRankIcon).m_vDraws.empty());
  EXPECT_TRUE(m_Scene.m_Canvas.m_vTexts.empty());
  // Frozen: the overlay dims.
  m_Char.SetOverlayShown(1);
  m_Char.Freeze();
  m_Char.DrawOverlay();
  EXPECT_EQ(4, P(eSlotHpFrame).m_vDraws.back().nMode);
}

TEST_F(CharacterOverlay, AimArrowFrameAndPlace) {
  CFakeConsole console;
  m_Char.SetConsole(&console);
  // Bound -10..9 x -40..0: r = 40 / 4 + 20 = 30; aim centre (4, -20), mirrored (-4, -20).
  struct {
    int32_t s_nAngle;
    uint8_t s_bFacing;
    int32_t s_nFrame;
  } aCases[] = {{7, 1, 6}, {8, 1, 5}, {-7, 1, 6}, {-8, 1, 7}, {90, 1, 0}, {-90, 0, 12}, {45, 0, 3}, {0, 0, 6}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.s_nAngle << " facing " << int(c.s_bFacing));
    m_Char.SetFacing(c.s_bFacing);
    m_Char.SetAngleInt(c.s_nAngle);
    P(eSlotArrow).m_vDraws.clear();
    m_Char.DrawAimGauge();
    ASSERT_EQ(1u, P(eSlotArrow).m_vDraws.size());
    const SPlayerDraw& d = P(eSlotArrow).m_vDraws[0];
    // Frames are 15 degrees apart, with 6 for level and lower numbers for higher angles. The angle
    // is rounded to the nearest step: 7 stays on 6, 8 goes to 5, and 45 gives 6 - 3 = 3.
    EXPECT_EQ(c.s_nFrame, P(eSlotArrow).GetFrameNo());
    const double a = c.s_nAngle * 3.141592653589 / 180;
    // The offset is cut to whole pixels before it is mirrored. At 45 degrees facing left, 30 * cos
    // is 21.2, so dx is -21 and x is 500 + 4 - 100 - 21 = 383.
    int32_t dx = int32_t(std::cos(a) * 30);
    if (!c.s_bFacing) dx = -dx;
    const int32_t dy = int32_t(std::sin(a) * 30);
    const int32_t ax = c.s_bFacing ? -4 : 4;
    EXPECT_EQ(500 + ax - 100 + dx, d.x);
    // Screen y grows downwards, so a positive angle is subtracted to raise the arrow.
    EXPECT_EQ(400 - 20 - 50 - dy, d.y);
    EXPECT_EQ(c.s_bFacing, d.bMirror);
  }
  // Angle 90: straight above the aim point. 91 keeps the frame it had (0).
  m_Char.SetFacing(1);
  m_Char.SetAngleInt(90);
  m_Char.DrawAimGauge();
  EXPECT_EQ(500 - 4 - 100, P(eSlotArrow).m_vDraws.back().x);
  m_Char.SetAngleInt(91);
  m_Char.DrawAimGauge();
  EXPECT_EQ(0, P(eSlotArrow).GetFrameNo());
  // A hidden overlay still shows the arrow and the damage number.
  m_Char.SetOverlayShown(0);
  const size_t n = P(eSlotArrow).m_vDraws.size();
  m_Char.DrawAimGauge();
  EXPECT_EQ(n + 1, P(eSlotArrow).m_vDraws.size());
  m_Scene.m_vLog.clear();
  m_Char.ShowDamage(12);
  m_Char.DrawDamageCounter();
  EXPECT_EQ((std::vector<std::string>{"add 12", "counter draw"}), m_Scene.m_vLog);
  // A remote player's character never shows one.
  m_Char.SetConsole(nullptr);
  m_Char.DrawAimGauge();
  EXPECT_EQ(n + 1, P(eSlotArrow).m_vDraws.size());
}

// The counter keeps pointers to the view and to x and y, so SetPosition reaches it without a
// further call. Moving these fields or replacing them with copies would break that link.
TEST_F(CharacterOverlay, CounterFollowsViewAndPosition) {
  // The counter was loaded with the scene's view and the character's own position.
  CFakeCounter* pCounter = nullptr;
  // Remembers the counter that Init asks for. The scene is declared before the character and so
  // outlives it, which matters because the counter logs into the scene's m_vLog.
  struct CSpy : CFakeCharScene {
    CFakeCounter* m_pLast = nullptr;
    IDamageCounter* CreateDamageCounter() override { return m_pLast = new CFakeCounter(&m_vLog); }
  } scene;
  CTestLine ch;
  ASSERT_EQ(1, ch.Init(&scene, "n", 1, 0, 0, 0, 0, 5, 6, 0));
  pCounter = scene.m_pLast;
  ASSERT_NE(nullptr, pCounter);
  EXPECT_EQ(scene.m_anView, pCounter->m_pView);
  ch.SetPosition(70, 80);
  EXPECT_EQ(70, *pCounter->m_pX);
  EXPECT_EQ(80, *pCounter->m_pY);
}

// Each check changes one field, compares the hash with nBase and puts the old value back, so a
// failure points at one field. A new int field is covered only once it stands in SimulatedInts or
// LocalInts.
TEST(CharacterHash, EverySimulatedFieldCountsAndNoLocalOne) {
  CFakeCharScene scene;
  CTestLine ch;
  ASSERT_EQ(1, ch.Init(&scene, "n", 1, 0, 0, 1, 2, 300, 200, 0));
  ch.Reset();
  const uint64_t nBase = ch.HashState();
  for (const A::SIntField& f : A::SimulatedInts()) {
    int32_t& v = A::Int(ch, f.s_p);
    const int32_t nOld = v;
    v = nOld + 1;
    EXPECT_NE(nBase, ch.HashState()) << f.s_pName;
    v = nOld;
  }
  for (const A::SIntField& f : A::LocalInts()) {
    int32_t& v = A::Int(ch, f.s_p);
    const int32_t nOld = v;
    v = nOld + 7;
    EXPECT_EQ(nBase, ch.HashState()) << f.s_pName;
    v = nOld;
  }
  struct {
    const char* s_pName;
    uint8_t* s_p;
  } aBytes[] = {{"facing", &A::Facing(ch)}, {"dust", &A::Dust(ch)}, {"jump", &A::Jump(ch)},
                {"move", &A::Move(ch)},     {"aim", &A::Aim(ch)},   {"fourth", &A::Fourth(ch)}};
  for (const auto& b : aBytes) {
    ++*b.s_p;
    EXPECT_NE(nBase, ch.HashState()) << b.s_pName;
    --*b.s_p;
  }
  // A half is exact in binary, so subtracting it again brings back the same value and the same
  // hash. It also shows that the fraction counts, not just the whole part.
  A::AngleD(ch) += 0.5;
  EXPECT_NE(nBase, ch.HashState());
  A::AngleD(ch) -= 0.5;
  A::PowerD(ch) += 0.5;
  EXPECT_NE(nBase, ch.HashState());
  A::PowerD(ch) -= 0.5;
  // Not put back: the name colour is outside the hash, so the later comparisons with nBase still
  // hold.
  A::NameColour(ch) += 1;
  EXPECT_EQ(nBase, ch.HashState());
  // HP, gauge and the body's frame and tick count; the damage counter does not.
  ch.SetHP(ch.GetHP() - 1);
  EXPECT_NE(nBase, ch.HashState());
  ch.SetHP(ch.GetHP() + 1);
  ch.SetMoveGauge(ch.GetMoveGauge() - 1);
  EXPECT_NE(nBase, ch.HashState());
  ch.SetMoveGauge(ch.GetMoveGauge() + 1);
  ch.ShowDamage(5);
  // Equality here also proves that HP and gauge were restored exactly.
  EXPECT_EQ(nBase, ch.HashState());
  ch.Body().SetFrame(1);
  EXPECT_NE(nBase, ch.HashState());
  ch.Body().SetFrame(0);
  EXPECT_EQ(nBase, ch.HashState());
  ch.Body().m_nTick = 1;
  EXPECT_NE(nBase, ch.HashState());
}

}  // namespace
