// Gorrox: arming boosts shot and direct-attack damage by 30 % of their record values once
// (55 -> 16) and plays the power-up into the ready stance; the turn's end restores them;
// disarming while off changes nothing; a frozen scene dims the body; the shot of the
// armed turn carries the boost; the power palettes cycle on the shared counter after a
// fire flash and after the curse's step of the same tick.
#include <gtest/gtest.h>

#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

class CGorroxBattle {
 public:
  CGorroxBattle() {
    m_pChar = &m_World.Add(eLineGorrox, 100);
    m_World.Record(eLineGorrox).s_aForm[0].s_IAttackDamage = 55;
    m_World.Record(eLineGorrox).s_DAttackDamage = 47;
    LineField(*m_pChar, "m_nIAttackDamage") = 55;
    LineField(*m_pChar, "m_nDAttackDamage") = 47;
    m_World.m_Scene.m_Raw.m_pfnDamage = &LineShotDamage;
    m_World.m_Scene.m_Raw.m_pCtx = m_pChar;
  }
  int32_t Shot() { return LineField(*m_pChar, "m_nIAttackDamage"); }
  int32_t DAttack() { return LineField(*m_pChar, "m_nDAttackDamage"); }
  std::vector<std::string>& Palettes() { return m_World.Body(*m_pChar).m_vPalettes; }

  CLineWorld m_World;
  CLineCharacter* m_pChar = nullptr;
};

TEST(Gorrox, ArmingBoostsOnceAndTheTurnsEndRestores) {
  CGorroxBattle b;
  b.m_pChar->SetTurn(1);
  EXPECT_EQ(0, b.m_pChar->SetExtraAction(1, 3));
  EXPECT_EQ(55 + 16, b.Shot());
  EXPECT_EQ(47 + 14, b.DAttack());
  EXPECT_EQ(1, LineField(*b.m_pChar, "m_bPowerMode"));
  EXPECT_EQ(3, LineField(*b.m_pChar, "m_nExtraKind"));
  EXPECT_EQ(std::vector<std::string>{"launch 100 102 0"}, b.m_World.m_Scene.m_Effects.m_vLog);
  EXPECT_EQ((std::vector<int32_t>{5001, 5002, 5003, eActReady}), LineChain(*b.m_pChar, eActReady, 20));
  EXPECT_EQ(1, LineField(*b.m_pChar, "m_bExtraOn"));
  // Armed again before the turn ended: no second boost.
  b.m_pChar->SetExtraAction(1, 0);
  EXPECT_EQ(55 + 16, b.Shot());
  EXPECT_EQ(5001, b.m_pChar->GetAction());
  b.m_pChar->SetTurn(0);
  EXPECT_EQ(55, b.Shot());
  EXPECT_EQ(47, b.DAttack());
  EXPECT_EQ(0, LineField(*b.m_pChar, "m_bPowerMode"));
  EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
  // Off again, and a turn that ends unarmed: nothing is taken back.
  LineField(*b.m_pChar, "m_bPowerMode") = 1;
  b.m_pChar->SetExtraAction(0, 0);
  b.m_pChar->SetTurn(0);
  EXPECT_EQ(55, b.Shot());
  EXPECT_EQ(47, b.DAttack());
  EXPECT_EQ(1, LineField(*b.m_pChar, "m_bPowerMode"));
  // Armed in a later turn, the boost is back.
  b.m_pChar->SetExtraAction(1, 0);
  EXPECT_EQ(55 + 16, b.Shot());
}

TEST(Gorrox, FrozenSceneDimsTheBodyBeforeThePowerUp) {
  for (int32_t bFrozen : {0, 1}) {
    SCOPED_TRACE(bFrozen);
    CGorroxBattle b;
    LineField(*b.m_pChar, "m_bFrozen") = bFrozen;
    LineField(*b.m_pChar, "m_nDrawMode") = 0;
    b.m_pChar->SetExtraAction(1, 0);
    EXPECT_EQ(bFrozen ? 4 : 0, LineField(*b.m_pChar, "m_nDrawMode"));
  }
}

TEST(Gorrox, ShotOfTheArmedTurnCarriesTheBoost) {
  CGorroxBattle b;
  b.m_pChar->SetTurn(1);
  b.m_pChar->SetExtraAction(1, 0);
  b.m_pChar->Fire();
  b.m_pChar->SetTurn(0);
  b.m_pChar->Fire();
  ASSERT_EQ(2u, b.m_World.m_Scene.m_Raw.m_vShots.size());
  EXPECT_EQ(71, b.m_World.m_Scene.m_Raw.m_vShots[0].s_nDamage);
  EXPECT_EQ(55, b.m_World.m_Scene.m_Raw.m_vShots[1].s_nDamage);
  EXPECT_EQ(3, b.m_World.m_Scene.m_Raw.m_vRaw[0].s_nKind);
}

TEST(Gorrox, PowerPalettesCycleInTheBaseFormWhileOn) {
  struct {
    const char* s_pName;
    int32_t s_bPowerMode, s_nAction;
    bool s_bNoPower;
    std::vector<std::string> s_vPalettes;
  } aCases[] = {
      {"on", 1, eActReady, false, {"own", "palette 8700", "palette 8701", "palette 8700", "own", "palette 8700"}},
      {"palettes missing", 1, eActReady, true, {"own", "own"}},
      {"off", 0, eActReady, false, {}},
      {"evolved", 1, eActEvolveFirst, false, {}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CGorroxBattle b;
    b.m_World.Set(0).m_bNoPower = c.s_bNoPower;
    LineField(*b.m_pChar, "m_bPowerMode") = c.s_bPowerMode;
    LineField(*b.m_pChar, "m_nAction") = c.s_nAction;
    b.Palettes().clear();
    for (int i = 0; i < 6; ++i) b.m_pChar->AnimateStatusPalette();
    EXPECT_EQ(c.s_vPalettes, b.Palettes());
    EXPECT_EQ(c.s_vPalettes.empty() ? 0 : 2, LineField(*b.m_pChar, "m_nPaletteStep"));
  }
}

TEST(Gorrox, FireFlashFirstAndTheCurseOnTheSameCounter) {
  std::vector<std::string> vFlash;
  for (int i = 0; i < 8; ++i) vFlash.insert(vFlash.end(), {"palette 8500", "own"});
  std::vector<std::string> vFlashThenPower = vFlash;
  vFlashThenPower.insert(vFlashThenPower.end(), {"own", "palette 8700", "palette 8701", "palette 8700", "own"});
  struct {
    const char* s_pName;
    const char* s_pFlag;
    int s_nTicks;
    std::vector<std::string> s_vPalettes;
  } aCases[] = {
      {"burning", "m_bBurning", 21, vFlashThenPower},
      // Each tick the curse's step, then the power's on the counter it left.
      {"cursed", "m_bCursed", 4, {"own", "palette 8700", "palette 8601", "palette 8700", "own", "palette 8700",
                                 "palette 8601", "palette 8700"}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CGorroxBattle b;
    LineField(*b.m_pChar, "m_bPowerMode") = 1;
    LineField(*b.m_pChar, c.s_pFlag) = 1;
    b.Palettes().clear();
    for (int i = 0; i < c.s_nTicks; ++i) b.m_pChar->AnimateStatusPalette();
    EXPECT_EQ(c.s_vPalettes, b.Palettes());
  }
}

}  // namespace
