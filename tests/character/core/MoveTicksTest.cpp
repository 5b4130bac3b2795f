// Ticks of the frame handlers on the movement test map: the walk climbs the one-cell step
// and stops at the two-cell wall, a fall lands with its dust, a thrown character turns at
// the wall keeping its speed and lands, and landings on strengths 4, 5 and 40 hurt alike.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MoveWorld.h"

namespace {

using A = CCharacterTestAccess;

const int32_t kFloorY = 191;

TEST(MoveTicks, WalkClimbsTheStepAndStopsAtTheWall) {
  struct {
    const char* s_pName;
    int32_t x;
    int32_t s_nWantX, s_nWantY;
  } aCases[] = {
      // Facing right the box's right edge is x + 10: the step starts at 80, the wall at 160.
      {"one cell climbs", 69, 70, kFloorY - 8},
      {"two cells stop", 149, 149, kFloorY},
      {"free ground", 200, 203, kFloorY},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CMoveWorld w(MakeMoveTestMap());
    CTestLine& ch = *w.Add(c.x, kFloorY, 1);
    A::Named(ch, "m_nWalkSpeed") = 30;
    ch.SetAction(eActWalk);
    ch.SetControl(4);
    ch.Update();
    EXPECT_EQ(c.s_nWantX, ch.GetX());
    EXPECT_EQ(c.s_nWantY, ch.GetY());
  }
}

TEST(MoveTicks, AFallLandsOnTheFloorWithItsDust) {
  CMoveWorld w(MakeMoveTestMap());
  CTestLine& ch = *w.Add(124, 150);
  ch.StartFall();
  for (int i = 0; i < 40 && ch.GetAction() != eActLand; ++i) ch.Update();
  EXPECT_EQ(eActLand, ch.GetAction());
  EXPECT_EQ(kFloorY, ch.GetY());
  EXPECT_EQ(124, ch.GetX());
  EXPECT_EQ((std::vector<std::string>{"dust 116 191 0", "dust 124 191 0", "dust 132 191 0"}),
            w.m_Scene.m_Effects.m_vLog);
}

TEST(MoveTicks, AThrownCharacterTurnsAtTheWallKeepingItsSpeed) {
  CMoveWorld w(MakeMoveTestMap());
  // Low enough for its box to meet the wall (rows 176..191), two pixels short of it.
  CTestLine& ch = *w.Add(148, 180);
  ch.SetAction(eActThrown1);
  A::Named(ch, "m_nVx") = 5;
  A::Named(ch, "m_nVy") = 0;
  ch.Update();
  EXPECT_EQ(150, ch.GetX());
  EXPECT_EQ(-5, A::Named(ch, "m_nVx"));
  // Through both throw poses until it meets the floor; the step's side turns it again.
  for (int i = 0; i < 40 && (ch.GetAction() == eActThrown1 || ch.GetAction() == eActThrown2); ++i) {
    EXPECT_EQ(5, std::abs(A::Named(ch, "m_nVx")));
    ch.Update();
  }
  EXPECT_NE(eActThrown1, ch.GetAction());
  EXPECT_NE(eActThrown2, ch.GetAction());
  EXPECT_EQ(kFloorY, ch.GetY());
  EXPECT_LT(ch.GetX(), 150);
  // The floor there is attribute 1 of strength 5 (columns 14..19).
  EXPECT_EQ(5, w.Grid().GetStrength(ch.GetX() - 10, kFloorY + 1));
}

TEST(MoveTicks, LandingsOnStrengthsFourAndAboveHurtAlike) {
  // The box's first column over the cell of strength 4, 5 and 40 (columns 5, 6, 7).
  const struct {
    int32_t x, nStrength;
  } aCases[] = {{52, 4}, {60, 5}, {68, 40}};
  int32_t nLoss4 = -1;
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.nStrength);
    CMoveWorld w(MakeMoveTestMap());
    ASSERT_EQ(c.nStrength, w.Grid().GetStrength(c.x - 10, kFloorY + 1));
    CTestLine& ch = *w.Add(c.x, 165);
    ch.SetAction(eActThrown1);
    A::Named(ch, "m_nVy") = 400;
    const int32_t nHp = ch.GetHP();
    for (int i = 0; i < 5 && ch.GetAction() == eActThrown1; ++i) ch.Update();
    EXPECT_EQ(kFloorY, ch.GetY());
    const int32_t nLoss = nHp - ch.GetHP();
    EXPECT_GT(nLoss, 0);
    if (nLoss4 < 0) nLoss4 = nLoss;
    EXPECT_EQ(nLoss4, nLoss);
  }
}

}  // namespace
