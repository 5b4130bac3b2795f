// The computer-controlled character on a flat battle ground with a wall on the right, its
// clock injected: the second counter, the strikes and shots of each phase, the approach,
// the line of fire's backing command and the powers at their edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AiCharacter.h"
#include "AiDriver.h"
#include "AimSolver.h"
#include "HandlerWorld.h"

namespace {

// 80 x 30 cells: the floor's top at y 200, a wall at x 560..575 above it.
std::vector<std::string> GroundRows() {
  std::vector<std::string> v(30, std::string(80, '.'));
  for (int r = 10; r < 25; ++r) v[size_t(r)][70] = v[size_t(r)][71] = '#';
  for (int r = 25; r < 30; ++r) v[size_t(r)] = std::string(80, '#');
  return v;
}
const int32_t kStandY = 199;
const int32_t kUnchecked = INT32_MIN;

// Ticks a second at a time until the counter shows nSecond.
void RunTo(CAiCharacter& ai, CFakeClock& clock, uint32_t nSecond) {
  for (int i = 0; i < 64 && ai.GetSeconds() != nSecond; ++i) {
    clock.Advance(1000);
    ai.Tick();
  }
  ASSERT_EQ(nSecond, ai.GetSeconds());
}

struct SAiWorld {
  SAiWorld(int32_t ox, int32_t oy, uint8_t bFacing, int32_t tx, int32_t ty)
      : w(GroundRows()), own(w.Add(ox, oy, bFacing)), target(w.Add(tx, ty)) {
    own.SetTurn(1);
    own.SetFacing(bFacing);
    ai.SetScene(&w.m_Scene);
    ai.SetControlled(&own);
  }
  void Think() { ai.Think(&target, &w.Grid()); }
  CHandlerWorld w;
  CTestLine& own;
  CTestLine& target;
  CAiCharacter ai;
};

TEST(AiCharacter, EachPhaseStrikesShootsOrWaits) {
  struct SStep {
    uint32_t s_nSecond;
    int32_t tx, ty;
  };
  const int32_t nReady = eActReady;
  struct {
    const char* s_pName;
    int32_t x;
    uint8_t bFacing;
    std::vector<SStep> s_vSteps;
    int32_t s_nAction;    // the controlled character's afterwards
    size_t s_nHandBacks;  // the scene's state 4s
    int32_t s_nPower;     // the power the AI chose (kUnchecked: not checked)
    uint32_t s_nSeconds;  // the counter afterwards
  } aCases[] = {
      {"100 pixels at second 3: strike", 200, 0, {{3, 300, kStandY}}, eActDAttack1, 1, 100, 13},
      {"101 pixels at second 3: wait", 200, 0, {{3, 301, kStandY}}, nReady, 0, 0, 3},
      {"second 1 close: no attack yet", 200, 0, {{1, 250, kStandY}}, nReady, 0, 0, 1},
      {"23 pixels at second 11: strike", 200, 0, {{11, 223, kStandY}}, eActDAttack1, 1, 23, 13},
      {"24 pixels at second 12: shoot", 200, 0, {{12, 224, kStandY}}, eActIAttackStart, 1, kUnchecked, 13},
      {"17 across, 15 higher: strike", 200, 0, {{11, 183, kStandY - 15}}, eActDAttack1, 1, 17, 13},
      {"10 across, 16 higher: shoot", 200, 0, {{11, 190, kStandY - 16}}, eActIAttackStart, 1, kUnchecked, 13},
      {"seconds 13 to 20 do nothing", 200, 0, {{13, 210, kStandY}, {20, 210, kStandY}}, nReady, 0, 0, 20},
      // Second 10 takes the angle: 500 higher gives 98 degrees, 980 of power.
      {"a high angle's power is capped", 200, 0, {{10, 200, kStandY - 500}, {11, 223, kStandY}}, eActDAttack1, 1,
       1000, 13},
      // 40 lower at 5 across gives -32 degrees: 20 - 320.
      {"a negative power misses", 200, 0, {{10, 205, kStandY + 40}, {11, 220, kStandY}}, eActDAttack4, 1, -300, 13},
      // One attack a cycle: the next cycle's second 3 strikes again.
      {"the next cycle strikes again", 200, 0, {{3, 250, kStandY}, {3, 260, kStandY}}, eActDAttack1, 2, 60, 13},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CFakeClock clock(0);
    SAiWorld a(c.x, kStandY, c.bFacing, 0, kStandY);
    for (const SStep& s : c.s_vSteps) {
      RunTo(a.ai, clock, s.s_nSecond);
      a.target.SetPosition(s.tx, s.ty);
      a.Think();
    }
    EXPECT_EQ(c.s_nAction, a.own.GetAction());
    EXPECT_EQ(c.s_nHandBacks, a.w.m_Scene.m_vStates.size());
    for (int32_t n : a.w.m_Scene.m_vStates) {
      EXPECT_EQ(CAiCharacter::kStateTurnDone, n);
    }
    if (c.s_nPower != kUnchecked) {
      EXPECT_EQ(c.s_nPower, a.ai.GetShotPower());
    }
    EXPECT_EQ(c.s_nHandBacks == 0, a.own.IsMyTurn() != 0);
    EXPECT_EQ(c.s_nSeconds, a.ai.GetSeconds());
  }
}

TEST(AiCharacter, MovementCommandsFollowTheTarget) {
  struct {
    const char* s_pName;
    int32_t x;
    uint8_t bFacing;
    uint32_t s_nSecond;
    int32_t tx;
    int32_t s_nHomeX;  // the x the cycle started from (-1: the own x)
    int32_t s_nCommand;
    uint8_t s_bFacing;  // afterwards
  } aCases[] = {
      {"close in to the left", 200, 1, 1, 150, -1, CAiCharacter::eCommandLeft, 0},
      {"close in to the right", 200, 0, 2, 250, -1, CAiCharacter::eCommandRight, 1},
      {"approach a far target on the left", 300, 1, 5, 150, -1, CAiCharacter::eCommandLeft, 0},
      {"approach a far target on the right", 200, 0, 9, 350, -1, CAiCharacter::eCommandRight, 1},
      {"100 away is near enough", 200, 0, 4, 300, -1, CAiCharacter::eCommandNone, 1},
      {"59 from home still walks", 259, 0, 6, 400, 200, CAiCharacter::eCommandRight, 1},
      {"60 from home stops", 260, 0, 6, 400, 200, CAiCharacter::eCommandNone, 1},
      {"the leash on the left", 140, 1, 6, 20, 200, CAiCharacter::eCommandNone, 0},
      {"the same x: nothing", 200, 1, 4, 200, -1, CAiCharacter::eCommandNone, 1},
      // The wall's face is at 560: facing it, the aim point (x - 4) sees it within 64.
      {"terrain ahead backs away", 510, 1, 10, 100, -1, CAiCharacter::eCommandLeft, 1},
      {"terrain out of reach", 480, 1, 10, 100, -1, CAiCharacter::eCommandNone, 1},
      {"terrain behind is not ahead", 530, 0, 10, 100, -1, CAiCharacter::eCommandNone, 0},
      // A wall on the left of one facing left: backs away to the right.
      {"terrain ahead on the left", 590, 0, 10, 100, -1, CAiCharacter::eCommandRight, 0},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CFakeClock clock(0);
    const int32_t nHome = c.s_nHomeX < 0 ? c.x : c.s_nHomeX;
    SAiWorld a(nHome, kStandY, c.bFacing, c.tx, kStandY);
    a.Think();  // second 0: home taken (the target is far, nothing else)
    a.own.SetPosition(c.x, kStandY);
    a.own.SetFacing(c.bFacing);
    RunTo(a.ai, clock, c.s_nSecond);
    a.Think();
    EXPECT_EQ(c.s_nCommand, a.ai.GetCommand());
    EXPECT_EQ(c.s_bFacing, a.own.GetFacing());
    EXPECT_TRUE(a.w.m_Scene.m_vStates.empty());
  }
}

TEST(AiCharacter, AWallThatCannotBeSteppedUpGivesAJump) {
  // Own stands against the wall on its left.
  CFakeClock clock(0);
  SAiWorld a(586, kStandY, 0, 500, kStandY);
  a.ai.Think(&a.target, &a.w.Grid());
  EXPECT_EQ(CAiCharacter::eCommandJump, a.ai.GetCommand());
  EXPECT_EQ(0, a.own.GetFacing());
}

TEST(AiCharacter, TheShotSolvesTheAim) {
  struct {
    const char* s_pName;
    int32_t tx, ty;
    int32_t s_nWind;
    int32_t s_nSpeedScale;
    bool s_bZeroPower;
  } aCases[] = {
      {"a target on the right", 400, kStandY, 0, 10, false},
      {"against the wind", 50, kStandY, 30, 10, false},
      {"no speed scale: power 0", 400, kStandY, 0, 0, true},
      {"a target above 80 degrees: power 0", 205, kStandY - 300, 0, 10, true},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CFakeClock clock(0);
    SAiWorld a(200, kStandY, 0, c.tx, c.ty);
    a.w.m_Scene.m_nWind = c.s_nWind;
    SCharacterForm& f = a.w.Record().s_aForm[0];
    f.s_SpeedScale = c.s_nSpeedScale;
    f.s_ShotGravity = 20;
    f.s_WindShare = 50;
    RunTo(a.ai, clock, 11);
    a.Think();
    double dAngle = 0;
    int32_t nFacing = 0;
    const double dSpeed = SolveAim(c.tx, c.ty, 200, kStandY, &dAngle, &nFacing, 60, 80,
                                   c.s_nWind * f.s_WindShare / 100, f.s_ShotGravity);
    if (c.s_bZeroPower) {
      EXPECT_EQ(0, a.ai.GetShotPower());
    } else {
      EXPECT_GT(a.ai.GetShotPower(), 0);
      EXPECT_EQ(int32_t(dSpeed / c.s_nSpeedScale * 1000.0), a.ai.GetShotPower());
      EXPECT_EQ(int32_t(dAngle), a.own.GetAngle());
      EXPECT_EQ(nFacing, a.own.GetFacing());
    }
    EXPECT_EQ(a.ai.GetShotPower(), a.own.GetPower());
    EXPECT_EQ(eActIAttackStart, a.own.GetAction());
    EXPECT_EQ(std::vector<int32_t>{int32_t(CAiCharacter::kStateTurnDone)}, a.w.m_Scene.m_vStates);
  }
}

TEST(AiCharacter, TheCounterWrapsAfter20AndAcrossTheTimer) {
  CFakeClock clock(0);
  CAiCharacter ai;
  struct {
    uint32_t s_nNow;
    uint32_t s_nSeconds;
  } aSteps[] = {
      {999, 0},          {1000, 1},        {1999, 1},  {2000, 2},
      // The timer near its wrap: the difference is unsigned.
      {0xFFFFFE00u, 3}, {0xFFFFFFFFu, 3}, {0x1E7u, 3}, {0x1E8u, 4},
  };
  for (const auto& s : aSteps) {
    clock.Set(s.s_nNow);
    ai.Tick();
    EXPECT_EQ(s.s_nSeconds, ai.GetSeconds()) << s.s_nNow;
  }
  for (uint32_t n = 5; n <= 20; ++n) {
    clock.Advance(1000);
    ai.Tick();
    EXPECT_EQ(n, ai.GetSeconds());
  }
  clock.Advance(1000);
  ai.Tick();
  EXPECT_EQ(0u, ai.GetSeconds());
  // ResetTick counts from the last time read.
  clock.Advance(1000);
  ai.Tick();
  clock.Advance(500);
  ai.Tick();
  ai.ResetTick();
  clock.Advance(999);
  ai.Tick();
  EXPECT_EQ(0u, ai.GetSeconds());
  clock.Advance(1);
  ai.Tick();
  EXPECT_EQ(1u, ai.GetSeconds());
}

TEST(AiCharacter, WithoutAControlledCharacterOnlyTheTargetPointMoves) {
  CFakeClock clock(0);
  SAiWorld a(200, kStandY, 0, 250, kStandY);
  a.ai.SetControlled(nullptr);
  RunTo(a.ai, clock, 3);
  a.Think();
  EXPECT_EQ(250, a.ai.GetTargetPoint().s_nX);
  EXPECT_EQ(kStandY, a.ai.GetTargetPoint().s_nY);
  EXPECT_EQ(CAiCharacter::eCommandNone, a.ai.GetCommand());
  EXPECT_EQ(3u, a.ai.GetSeconds());
  EXPECT_TRUE(a.w.m_Scene.m_vStates.empty());
  // A null target does nothing at all.
  a.ai.Think(nullptr, &a.w.Grid());
  EXPECT_EQ(250, a.ai.GetTargetPoint().s_nX);
}

}  // namespace
