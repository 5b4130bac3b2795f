// Standing among others: the push-apart and its distance, the footing dust, the idle
// break's draws and the aim angle's truncation, on the movement test map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MoveWorld.h"

namespace {

using A = CCharacterTestAccess;

const int32_t kFloorY = 191;

TEST(Separation, PushApartShiftsOutOfTheOthers) {
  struct SOther {
    int32_t x, y;
    int32_t s_nAction;
  };
  struct {
    const char* s_pName;
    int32_t x, y;
    std::vector<SOther> s_vOthers;
    int s_bStanding;
    int32_t s_nX;  // afterwards
  } aCases[] = {
      // Level: nudged one pixel left, then its right edge to one left of the other's left.
      {"two at one x", 100, 100, {{100, 100, 0}}, 0, 80},
      {"one on the left", 100, 100, {{85, 100, 0}}, 0, 105},
      {"one on the right", 100, 100, {{112, 100, 0}}, 0, 92},
      // pos 5 and neg -8; moving by 5 would still overlap the right one: (5 - 8) / 2.
      {"both sides, halved", 100, 100, {{85, 100, 0}, {112, 100, 0}}, 0, 99},
      {"not overlapping", 100, 100, {{125, 100, 0}}, 0, 100},
      // The wall's columns are 160..175 (rows 176..191).
      {"stopped by the wall on the right", 145, kFloorY, {{140, kFloorY, 0}}, 0, 150},
      {"stopped by the wall on the left", 190, kFloorY, {{195, kFloorY, 0}}, 0, 186},
      // No one to push from, but the right edge column (161) is in the wall: moved out.
      {"alone with its edge in the wall", 152, kFloorY, {}, 0, 150},
      {"alone with its edge in the wall on the left", 184, kFloorY, {}, 0, 184},
      {"standing passes a descending jump", 100, 100, {{85, 100, eActJumpDescend}}, 1, 100},
      {"plain pushes from a descending jump", 100, 100, {{85, 100, eActJumpDescend}}, 0, 105},
      {"standing pushes from the rest", 100, 100, {{85, 100, eActJumpRise}}, 1, 105},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CMoveWorld w(MakeMoveTestMap());
    CTestLine* pSelf = w.Add(c.x, c.y);
    ASSERT_NE(nullptr, pSelf);
    std::vector<int32_t> vOtherX;
    for (const SOther& o : c.s_vOthers) {
      w.Add(o.x, o.y)->SetAction(o.s_nAction);
      vOtherX.push_back(o.x);
    }
    if (c.s_bStanding) pSelf->PushApartStanding();
    else pSelf->PushApart();
    EXPECT_EQ(c.s_nX, pSelf->GetX());
    EXPECT_EQ(c.y, pSelf->GetY());
    for (size_t i = 0; i < vOtherX.size(); ++i) EXPECT_EQ(vOtherX[i], w[i + 1].GetX());  // only this one moves
  }
}

TEST(Separation, PushDistanceByFacingAndTheNudge) {
  CMoveWorld w(MakeMoveTestMap());
  CTestLine& a = *w.Add(100, 100);
  CTestLine& b = *w.Add(100, 100, 1);  // facing right: box -9..10
  EXPECT_EQ(-18, a.GetPushDistance(&b));  // nudged to 99: (100 - 9) - (99 + 9) - 1
  EXPECT_EQ(99, a.GetX());
  EXPECT_EQ(18, b.GetPushDistance(&a));  // (99 + 9) - (100 - 9) + 1, no nudge
  EXPECT_EQ(100, b.GetX());
  // Level against the wall's right side (its last column 175): nudged right instead.
  CTestLine& c = *w.Add(185, kFloorY);
  CTestLine& d = *w.Add(185, kFloorY);
  c.GetPushDistance(&d);
  EXPECT_EQ(186, c.GetX());
}

TEST(Separation, WalkDustOnSoftGroundEveryFourthTick) {
  struct {
    const char* s_pName;
    int32_t x;
    uint8_t s_bFacing;
    int32_t s_nDustX;  // -1: none
  } aCases[] = {
      {"attribute 0", 40, 0, -1},
      {"attribute 1, rear foot on the right", 120, 0, 129},
      {"attribute 1, rear foot on the left", 130, 1, 121},
      {"attribute 2", 190, 0, -1},
      {"attribute 3", 220, 0, -1},
      {"left of the map: column 0's attribute", -50, 0, -1},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CMoveWorld w(MakeMoveTestMap());
    CTestLine& ch = *w.Add(c.x, kFloorY, c.s_bFacing);
    std::vector<std::string> vExpected;
    for (int i = 0; i < 9; ++i) {
      ch.SpawnWalkDust();
      if (c.s_nDustX >= 0 && i % 4 == 0) vExpected.push_back("dust " + std::to_string(c.s_nDustX) + " 191 0");
    }
    EXPECT_EQ(vExpected, w.m_Scene.m_Effects.m_vLog);
    // Nine steps of 2 from 0 on soft ground; elsewhere the step stays.
    EXPECT_EQ(c.s_nDustX >= 0 ? 2 : 0, A::Dust(ch));
  }
}

TEST(Separation, LandingDustPerSolidColumnUnderTheFeet) {
  struct {
    const char* s_pName;
    int32_t x, y;
    std::vector<std::string> s_vDust;
  } aCases[] = {
      {"three columns", 36, kFloorY, {"dust 28 191 0", "dust 36 191 0", "dust 44 191 0"}},
      // Columns 29..31: only 29 has ground, the pit starts at 240.
      {"at the pit's edge", 245, kFloorY, {"dust 236 191 0"}},
      {"in the air", 36, 150, {}},
      {"mostly beyond the map's left", -5, kFloorY, {"dust 4 191 0"}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CMoveWorld w(MakeMoveTestMap());
    w.Add(c.x, c.y)->SpawnLandingDust();
    EXPECT_EQ(c.s_vDust, w.m_Scene.m_Effects.m_vLog);
  }
}

// The ticks (of n) on which the first character's idle break is due.
std::vector<int> IdleTicks(CMoveWorld& w, int n, bool bRandBetween) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) {
    if (bRandBetween) (void)std::rand();
    if (w[0].IsIdleBreakDue()) v.push_back(i);
  }
  return v;
}

TEST(Separation, IdleBreakDrawsTheCharactersOwnGenerator) {
  auto make = [](CMoveWorld& w) {
    for (int32_t x : {40, 100, 200}) w.Add(x, kFloorY);
    w[1].SetAction(eActWalk);
    w[2].SetAction(eActLose);
  };
  CMoveWorld a(MakeMoveTestMap()), b(MakeMoveTestMap());
  make(a);
  make(b);
  const std::vector<int> vTicks = IdleTicks(a, 4000, false);
  EXPECT_GE(vTicks.size(), 2u);
  EXPECT_LE(vTicks.size(), 30u);
  // The runtime's shared rand between the ticks changes nothing.
  EXPECT_EQ(vTicks, IdleTicks(b, 4000, true));
  // Anyone outside the resting set (a jump's take-off): never due, and nothing drawn.
  a[1].SetAction(eActJumpTakeoff);
  const uint64_t nHash = a[0].HashState();
  EXPECT_TRUE(IdleTicks(a, 4000, false).empty());
  EXPECT_EQ(nHash, a[0].HashState());
  // Reset seeds the generator again by the slot: the same ticks once more.
  b[0].Reset();
  b[0].SetAction(eActStand);
  EXPECT_EQ(vTicks, IdleTicks(b, 4000, false));
}

TEST(Separation, SetAngleTruncatesTowardZero) {
  CMoveWorld w(MakeMoveTestMap());
  CTestLine& ch = *w.Add(40, kFloorY);
  const struct {
    double d;
    int32_t n;
  } aCases[] = {{45.9, 45}, {-2.5, -2}, {-0.5, 0}, {-359.99, -359}};
  for (const auto& c : aCases) {
    ch.SetAngle(c.d);
    EXPECT_EQ(c.n, ch.GetAngle()) << c.d;
    EXPECT_EQ(c.d, A::AngleD(ch)) << c.d;
  }
}

}  // namespace

namespace {

class CAimLine : public CTestLine {
 public:
  void OnAimStep() override { m_vAngles.push_back(GetAngle()); }
  std::vector<int32_t> m_vAngles;
};

TEST(Separation, EveryAimStepTellsTheLine) {
  CFakeCharScene scene;
  SCharacterForm& f = scene.m_Table.s_aRecord[0].s_aForm[0];
  f.s_AngleMin = 10;
  f.s_AngleMax = 12;
  CAimLine ch;
  ASSERT_EQ(1, ch.Init(&scene, "a", 1, 0, 0, 0, 0, 40, kFloorY, 0));
  ch.SetAngleInt(11);
  // Up twice (the second at the form's limit), down once, then a code that aims nothing.
  for (int32_t nCode : {6, 6, 7, 5}) {
    ch.SetControl(nCode);
    ch.StepAim();
  }
  EXPECT_EQ((std::vector<int32_t>{12, 11}), ch.m_vAngles);
}

}  // namespace
