// The base-form frame handlers on small terrains: standing, walking, jumping, the hit and
// trace-driven motions cell by cell, lying and status poses, dying, the direct attack and
// the shot sequence. The fake body is 20 x 41 pixels with its feet on the position; every
// fake animation has 3 frames of one tick, so it ends on every third tick.
#include <gtest/gtest.h>

#include <algorithm>

#include "HandlerWorld.h"

namespace {

// Each test draws a terrain as rows of characters, builds a CHandlerWorld from it and puts a
// character at a chosen pixel. Most then force an action and some fields, run a counted number of
// updates and read back the action, position and fields. F returns a reference to a field by its
// name, so it serves both to set a field up and to check it. Velocities are written after
// SetAction, because entering an action may set them itself. The tests update one character
// directly, so others stand still; the hit-stop test instead ticks the whole world, where the
// order of adding matters.
int32_t& F(CCharacter& c, const char* p) { return CHandlerWorld::F(c, p); }

// 40 x 20 cells, ground from row 15 (y 120): a character stands at y 119.
std::vector<std::string> Flat(int nGroundRow = 15, int nRows = 20, int nCols = 40) {
  // Row r covers y 8r to 8r + 7, and the ground fills every row from nGroundRow to the bottom.
  // Flat(20, 30) thus starts its ground at y 160, and feet rest on it at y 159.
  std::vector<std::string> v(size_t(nRows), std::string(size_t(nCols), '.'));
  for (int r = nGroundRow; r < nRows; ++r) v[size_t(r)].assign(size_t(nCols), '#');
  return v;
}

// Holds for terrains whose ground begins at row 15. Tests that move the ground, such as the trace
// table, work out their own heights.
const int32_t kStandY = 119;

// Ticks the character alone with the control code set before each tick.
void Ticks(CCharacter& c, int nTicks, int32_t nCode = 0) {
  // The code is set again before each tick because it does not outlast one: the walking test
  // leaves the walk by a single tick without a code. Code 3 moves left and 4 moves right; with 0
  // SetControl is not called at all.
  for (int i = 0; i < nTicks; ++i) {
    if (nCode != 0) c.SetControl(nCode);
    c.Update();
  }
}

// The actions the character passes through until it reaches nLast (at most nTicks ticks).
std::vector<int32_t> Chain(CCharacter& c, int32_t nLast, int nTicks) {
  // The list starts with the present action and grows on a change, so an action that lasts many
  // ticks appears once. If nLast is not reached in time the list ends with another action, and the
  // caller's comparison fails instead of looping on.
  std::vector<int32_t> v{c.GetAction()};
  for (int i = 0; i < nTicks && c.GetAction() != nLast; ++i) {
    c.Update();
    if (c.GetAction() != v.back()) v.push_back(c.GetAction());
  }
  return v;
}

// --- standing ---

TEST(Handlers, StandOverEmptyGroundFallsWithOneGravityStep) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  // The feet are 20 pixels above their resting height, so nothing carries them and the first tick
  // must already start the fall. The second character, standing exactly on the ground, shows that
  // the same tick leaves a supported one alone.
  CTestLine& c = w.Add(100, kStandY - 20);
  c.Update();
  EXPECT_EQ(eActFall, c.GetAction());
  EXPECT_EQ(w.Record().s_Gravity, F(c, "m_nJumpVy"));
  CTestLine& d = w.Add(200, kStandY);
  d.Update();
  EXPECT_EQ(eActStand, d.GetAction());
}

TEST(Handlers, IdleBreakPlaysOnceAndReturnsToStanding) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY);
  // The moment of the break is not set by the test, so it ticks until the action changes. The cap
  // of 50000 turns a break that does not come into a failure rather than an endless loop.
  int nTick = 0;
  while (c.GetAction() == eActStand && nTick < 50000) c.Update(), ++nTick;
  ASSERT_EQ(eActIdleA, c.GetAction()) << "no idle break in " << nTick << " ticks";
  // The break was entered by the loop's last update. Two more ticks stay inside its animation and
  // the third ends it, which proves a single pass.
  Ticks(c, 2);
  EXPECT_EQ(eActIdleA, c.GetAction());
  Ticks(c, 1);
  EXPECT_EQ(eActStand, c.GetAction());
}

// --- walking ---

struct SWalkCase {
  const char* s_pName;
  int32_t s_nWallRows;  // cells of wall on the ground ahead (column 15, x 120)
  // The speed is in tenths of a pixel per tick: 30 moves 3 pixels, 5 moves half a pixel.
  int32_t s_nX, s_nSpeed;
  int32_t s_nWantX, s_nWantY;
  // Whether the tick takes one s_StepCost off the gauge. A tick that moves pays one whole step,
  // however many pixels it covers.
  bool s_bCharged;
};

// Facing right the body's box is mirrored: x - 9 .. x + 10.
TEST(Handlers, WalkClimbsOneCellAndStopsAtTwo) {
  // The wall begins at x 120. At x 109 the box ends at 109 + 10 = 119, right against it: one cell
  // of wall lifts the body 8 pixels and lets it on to 110, two cells hold it. From 107 a 3 pixel
  // step is cut to 2 and still costs a full step. Speed 5 leaves x unchanged on its first tick, so
  // nothing is charged.
  const SWalkCase aCases[] = {
      {"free", 0, 100, 30, 103, kStandY, true},
      {"one cell climbs", 1, 109, 10, 110, kStandY - 8, true},
      {"two cells stop", 2, 109, 10, 109, kStandY, false},
      {"two cells: clipped to the stop", 2, 107, 30, 109, kStandY, true},
      {"rest below a pixel", 0, 100, 5, 100, kStandY, false},
  };
  for (const SWalkCase& t : aCases) {
    SCOPED_TRACE(t.s_pName);
    std::vector<std::string> v = Flat();
    // Row 14 lies just above the ground, so the wall grows upwards from there.
    for (int r = 0; r < t.s_nWallRows; ++r) v[size_t(14 - r)][15] = '#';
    CHandlerWorld w(v);
    ASSERT_TRUE(w.IsLoaded());
    CTestLine& c = w.Add(t.s_nX, kStandY, 1);
    F(c, "m_nWalkSpeed") = t.s_nSpeed;
    c.SetAction(eActWalk);
    // Read after SetAction, so that the difference checked below is the cost of the one tick
    // alone.
    const int32_t nGauge = c.GetMoveGauge();
    Ticks(c, 1, 4);
    EXPECT_EQ(eActWalk, c.GetAction());
    EXPECT_EQ(t.s_nWantX, c.GetX());
    EXPECT_EQ(t.s_nWantY, c.GetY());
    EXPECT_EQ(t.s_bCharged ? nGauge - w.Record().s_StepCost : nGauge, c.GetMoveGauge());
  }
}

TEST(Handlers, WalkChargesOnlyTicksThatMoveAndWalksOnTheLastStep) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY, 0);
  F(c, "m_nWalkSpeed") = 5;  // half a pixel a tick
  c.SetAction(eActWalk);
  const int32_t nCost = w.Record().s_StepCost;
  c.SetMoveGauge(10 * nCost);
  Ticks(c, 6, 3);
  // Six ticks of half a pixel make 3 whole pixels, 100 to 97. The fraction is carried from tick to
  // tick, and just the 3 ticks that changed x are charged, which leaves 7 of 10 steps.
  EXPECT_EQ(97, c.GetX());
  EXPECT_EQ(7 * nCost, c.GetMoveGauge());
  // A gauge holding exactly one step still pays for that step and ends at 0; the walk does not
  // need a remainder.
  c.SetMoveGauge(nCost);
  F(c, "m_nWalkSpeed") = 10;
  Ticks(c, 1, 3);
  EXPECT_EQ(96, c.GetX());
  EXPECT_EQ(0, c.GetMoveGauge());
  // Without a move byte the walk returns to the ready stance.
  Ticks(c, 1);
  EXPECT_EQ(eActReady, c.GetAction());
}

TEST(Handlers, WalkOnSoftOpenGroundHalvesTheSpeed) {
  std::vector<std::string> v = Flat();
  v[15][12] = 's';
  CHandlerWorld w(v);
  ASSERT_TRUE(w.IsLoaded());
  w.m_Terrain.m_Grid.GetCell(12, 15)->s_IsSolid = 0;  // open, but soft: the feet sink into it
  // Column 12 covers x 96 to 103, so the position is over the soft cell, while the 20 pixel wide
  // body also spans the firm columns 11 and 13 that hold it up.
  CTestLine& c = w.Add(97, kStandY, 1);
  F(c, "m_nWalkSpeed") = 20;
  c.SetAction(eActWalk);
  Ticks(c, 1, 4);
  // Speed 20 would give 2 pixels; halved it gives 1, from 97 to 98. At x 60 below, on plain
  // ground, the same speed gives the full 2.
  EXPECT_EQ(98, c.GetX());
  // Clears the carried fraction so that the second measurement starts even.
  F(c, "m_nWalkRest") = 0;
  c.SetPosition(60, kStandY);
  Ticks(c, 1, 4);
  EXPECT_EQ(62, c.GetX());
}

TEST(Handlers, WalkOverALedgeStepsDownOneCellThenFalls) {
  for (bool bStep : {true, false}) {
    SCOPED_TRACE(bStep ? "one cell down" : "pit");
    std::vector<std::string> v = Flat();
    // From column 20 on, row 15 is open in both variants. With bStep the ground goes on from row
    // 16, one cell lower; without it the hole runs to the bottom of the map.
    for (int r = 15; r < 20; ++r)
      for (int col = 20; col < 40; ++col) v[size_t(r)][size_t(col)] = bStep && r > 15 ? '#' : '.';
    CHandlerWorld w(v);
    ASSERT_TRUE(w.IsLoaded());
    // The ledge ends at x 159. At 168 the box's rear edge, x - 9, still rests on that last pixel;
    // at 169 it is past it. The first tick therefore stays level and the second one goes down.
    CTestLine& c = w.Add(168, kStandY, 1);
    F(c, "m_nWalkSpeed") = 10;
    c.SetAction(eActWalk);
    Ticks(c, 1, 4);
    ASSERT_EQ(169, c.GetX());
    Ticks(c, 1, 4);
    // Both variants sink one whole cell, 119 to 127. On the step the feet then have ground at y
    // 128 and the walk goes on; over the pit they have none and it becomes a fall.
    EXPECT_EQ(kStandY + 8, c.GetY());
    EXPECT_EQ(bStep ? eActWalk : eActFall, c.GetAction());
  }
}

// --- jumping ---

TEST(Handlers, JumpRisesToItsApexAndLandsReadyOrStanding) {
  // The turn decides the last action: a landing on the character's own turn ends in the ready
  // stance, otherwise in plain standing.
  for (int bMyTurn : {1, 0}) {
    SCOPED_TRACE(bMyTurn);
    CHandlerWorld w(Flat(15, 30));
    ASSERT_TRUE(w.IsLoaded());
    CTestLine& c = w.Add(100, kStandY);
    for (SFakeFrame& f : c.m_Sprites.m_aSprite[5].s_vFrames) f.s_nTicks = 2;  // the rise
    F(c, "m_nJumpGravity") = 5;
    F(c, "m_bMyTurn") = bMyTurn;
    c.SetAction(eActJumpTakeoff);
    // One pass of the takeoff animation. The apex and the starting speed checked next are already
    // set when the rise begins.
    Ticks(c, 3);
    ASSERT_EQ(eActJumpRise, c.GetAction());
    EXPECT_EQ(45, F(c, "m_nJumpApex"));
    EXPECT_EQ(w.Record().s_JumpPower, F(c, "m_nJumpVy"));
    const int32_t nLast = bMyTurn ? eActReady : eActStand;
    const std::vector<int32_t> vWant{eActJumpRise, eActJumpTop, eActJumpDescend, eActLand, nLast};
    EXPECT_EQ(vWant, Chain(c, nLast, 200));
    EXPECT_EQ(kStandY, c.GetY());
  }
}

TEST(Handlers, CeilingEndsTheRise) {
  std::vector<std::string> v = Flat();
  v[8].assign(40, '#');  // y 64..71; the head's top is at 79
  CHandlerWorld w(v);
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY);
  c.SetAction(eActJumpRise);
  ASSERT_EQ(60, F(c, "m_nJumpVy"));
  Ticks(c, 2);
  EXPECT_EQ(eActJumpDescend, c.GetAction());
  // The ceiling takes the whole speed away, so the descent starts from rest. The lowest ceiling
  // pixel is y 71, so the head may reach 72 and the feet 112, 7 pixels above the start.
  EXPECT_EQ(0, F(c, "m_nJumpVy"));
  EXPECT_EQ(72 + 40, c.GetY());  // the head just under the ceiling
}

TEST(Handlers, TakeoffDriftCostsEachStepAndTheTakeoff) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  // Added facing left, so the facing of 1 at the end shows that the drift to the right also turned
  // the body.
  CTestLine& c = w.Add(100, kStandY, 0);
  F(c, "m_nWalkSpeed") = 20;  // halved in the drift: one pixel a tick
  c.SetAction(eActJumpTakeoff);
  const int32_t nGauge = c.GetMoveGauge();
  Ticks(c, 3, 4);
  EXPECT_EQ(eActJumpRise, c.GetAction());
  EXPECT_EQ(103, c.GetX());
  EXPECT_EQ(1, c.GetFacing());
  // Three ticks of drift cost three steps and the jump itself a fourth.
  EXPECT_EQ(nGauge - 4 * w.Record().s_StepCost, c.GetMoveGauge());
}

// --- the trace-driven motions ---

enum EFixture { eFloor, eWall, eCeiling, eAir, eCharacter };

// One row is one update of one action against one obstacle. The velocities are those left after
// it: s_nWantVx in whole pixels a tick, s_nWantVy in tenths, positive downwards. s_bDust tells
// whether the tick logged an effect.
struct STraceCase {
  EFixture s_eFixture;
  int32_t s_nAction;
  int32_t s_nWantAction;
  int32_t s_nWantVx, s_nWantVy;
  bool s_bDust;
};

// Floor: falling 10 pixels a tick from 5 above the ground. Wall: 5 pixels a tick to the
// right from 2 left of a wall. Ceiling: rising 5 pixels a tick from 2 under it. Air: free.
// Character: 5 to the right into a standing one 1 pixel ahead.
const STraceCase kTraceCases[] = {
    {eFloor, 13, 12, 0, 100, true},    {eFloor, 26, 11, 0, 100, true},    {eFloor, 14, 29, 0, -40, false},
    {eFloor, 15, 29, 0, -40, false},   {eFloor, 29, 19, 0, -40, false},   {eFloor, 16, 19, 0, -34, false},
    {eFloor, 17, 19, 0, -34, false},   {eFloor, 18, 19, 0, -40, false},   {eFloor, 19, 21, 0, 6, false},
    {eFloor, 20, 21, 0, 6, false},     {eFloor, 21, 22, 0, 100, false},   {eFloor, 27, 29, 0, -40, true},
    {eFloor, 28, 29, 0, -40, true},
    {eWall, 14, 14, -5, 6, false},     {eWall, 15, 15, -5, 6, false},     {eWall, 16, 18, -5, 6, false},
    {eWall, 17, 18, -5, 6, false},     {eWall, 18, 18, -5, 6, false},     {eWall, 19, 21, -5, 6, false},
    {eWall, 20, 21, -5, 6, false},     {eWall, 21, 21, -5, 6, false},     {eWall, 29, 18, -5, 6, false},
    {eCeiling, 14, 16, 0, 0, false},   {eCeiling, 15, 16, 0, 0, false},   {eCeiling, 29, 18, 0, 6, false},
    {eCeiling, 16, 21, 0, 6, false},   {eCeiling, 17, 18, 0, 6, false},   {eCeiling, 18, 18, 0, 6, false},
    {eCeiling, 19, 21, 0, 6, false},   {eCeiling, 20, 21, 0, 6, false},   {eCeiling, 21, 21, 0, 6, false},
    {eCeiling, 13, 13, 0, -44, false}, {eCeiling, 27, 27, 0, -44, false},
    {eAir, 14, 14, 7, 56, false},      {eAir, 27, 27, 7, 56, false},      {eAir, 28, 28, 7, 56, false},
    {eCharacter, 14, 18, -5, 6, false}, {eCharacter, 16, 21, -5, 6, false}, {eCharacter, 17, 20, -5, 0, false},
};

TEST(Handlers, TraceMotionsActOnEveryReachableCell) {
  for (const STraceCase& t : kTraceCases) {
    SCOPED_TRACE(testing::Message() << "fixture " << t.s_eFixture << " action " << t.s_nAction);
    // The default ground begins at y 224, out of reach from y 100 in one tick, so the fixture's
    // own obstacle is all that can be met.
    std::vector<std::string> v = Flat(28, 30);
    int32_t x = 100, y = 100, vx = 0, vy = 0, nWantX = x, nWantY = y;
    switch (t.s_eFixture) {
      case eFloor:
        v = Flat(20, 30);
        // The ground starts at y 160, so the 10 pixel fall is cut to 5 and the feet stop at 159.
        y = 154, vy = 100, nWantY = 159;
        break;
      case eWall:
        for (std::string& r : v) r[20] = '#';
        // The wall starts at x 160. Facing left, the box ends at x + 9 = 157, so 2 of the 5 pixels
        // are free and x stops at 150.
        x = 148, vx = 5, nWantX = 150;
        break;
      case eCeiling:
        v[5].assign(40, '#');  // y 40..47
        // The head is 40 above the feet, at y 49, and the ceiling ends at y 47: one pixel of rise
        // is left, to 88.
        y = 89, vy = -50, nWantY = 88;
        break;
      case eAir:
        // Action 14 moves by m_nVx as well. 27 and 28 go straight down, though their m_nVx keeps
        // its 7.
        vx = 7, vy = 50, nWantY = y + 5, nWantX = t.s_nAction == 14 ? x + 7 : x;
        break;
      case eCharacter:
        // The box ends at 109 and the other one begins at 110. A character, unlike a wall, is met
        // by overlapping it, so the stop is one pixel on, at x 101.
        vx = 5, nWantX = x + 1;
        break;
    }
    CHandlerWorld w(v);
    ASSERT_TRUE(w.IsLoaded());
    CTestLine& c = w.Add(x, y);
    if (t.s_eFixture == eCharacter) w.Add(120, y);
    c.SetAction(t.s_nAction);
    F(c, "m_nVx") = vx;
    F(c, "m_nVy") = vy;
    const int32_t nHp = c.GetHP();
    c.Update();
    EXPECT_EQ(t.s_nWantAction, c.GetAction());
    EXPECT_EQ(nWantX, c.GetX());
    EXPECT_EQ(nWantY, c.GetY());
    EXPECT_EQ(t.s_nWantVx, F(c, "m_nVx"));
    EXPECT_EQ(t.s_nWantVy, F(c, "m_nVy"));
    EXPECT_EQ(t.s_bDust, !w.m_Scene.m_Effects.m_vLog.empty());
    // An impact may take HP, depending on the action and speed, but no motion may give any.
    EXPECT_LE(c.GetHP(), nHp);
  }
}

TEST(Handlers, FloorImpactHurtsAThrownCharacter) {
  CHandlerWorld w(Flat(20, 30));
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, 60);
  c.SetAction(eActThrown1);
  // 400 is 40 pixels a tick: from y 60 past 100 and 140 to the ground at 159, so the third tick is
  // the impact.
  F(c, "m_nVy") = 400;
  const int32_t nHp = c.GetHP();
  for (int i = 0; i < 3 && c.GetAction() != eActBeaten; ++i) c.Update();
  EXPECT_EQ(eActBeaten, c.GetAction());
  EXPECT_LT(c.GetHP(), nHp);
}

TEST(Handlers, HitSlideTurnsToADropKeepingTheAnimation) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, 60);
  c.SetAction(eActHitSlide);
  // The drop has to continue the running animation. An unchanged attach count shows that no sprite
  // was attached anew, and frame 1 that it moved on instead of starting over.
  const int nAttaches = c.Body().m_nAttaches;
  F(c, "m_nSlideVx") = 3;
  c.Update();
  EXPECT_EQ(eActHitDrop, c.GetAction());
  EXPECT_EQ(0, F(c, "m_nSlideVx"));
  EXPECT_EQ(nAttaches, c.Body().m_nAttaches);
  EXPECT_EQ(1, c.Body().m_nFrame);
}

TEST(Handlers, HitSlideRunsOutByTheGroundsFriction) {
  for (char cGround : {'#', 'w'}) {
    SCOPED_TRACE(cGround);
    std::vector<std::string> v = Flat();
    v[15].assign(40, cGround);
    CHandlerWorld w(v);
    ASSERT_TRUE(w.IsLoaded());
    CTestLine& c = w.Add(100, kStandY);
    c.SetAction(eActStandSlide);
    F(c, "m_nSlideVx") = 2;
    Ticks(c, 6);
    // Attribute 0 brakes on every sixth tick only.
    EXPECT_EQ(cGround == '#' ? 1 : 0, F(c, "m_nSlideVx"));
    EXPECT_EQ(cGround == '#' ? eActStandSlide : eActStand, c.GetAction());
    // On '#' the slide runs 6 ticks at 2 pixels, 100 to 112, before the sixth brakes it to 1. On
    // 'w' it covers 2 + 1 = 3 pixels, losing 1 of speed a tick, and ends standing.
    EXPECT_EQ(cGround == '#' ? 112 : 103, c.GetX());
  }
}

TEST(Handlers, AnimationEndsChainTheMotions) {
  // Each pair is an action and the one that follows when its animation runs out with nothing hit.
  const int32_t aChain[][2] = {{14, 15}, {27, 28}, {16, 17}, {19, 20}};
  for (const auto& t : aChain) {
    SCOPED_TRACE(t[0]);
    CHandlerWorld w(Flat(28, 30));
    ASSERT_TRUE(w.IsLoaded());
    CTestLine& c = w.Add(100, 100);
    c.SetAction(t[0]);
    F(c, "m_nVy") = -100;  // rising: no tail takes it elsewhere in three ticks
    Ticks(c, 3);
    EXPECT_EQ(t[1], c.GetAction());
  }
}

TEST(Handlers, ThrownOutOfTheMapGoes) {
  CHandlerWorld w(std::vector<std::string>(20, std::string(40, '.')));
  ASSERT_TRUE(w.IsLoaded());
  // The map is 160 high and has no ground. 5 pixels down from 157 is 162, below the last row, and
  // the same tick must end the character.
  CTestLine& c = w.Add(100, 157);
  c.SetAction(eActThrown2);
  F(c, "m_nVy") = 50;
  c.Update();
  EXPECT_EQ(eActLose, c.GetAction());
  EXPECT_EQ(0, c.IsAlive());
}

// --- lying, status and dying ---

TEST(Handlers, KnockedOutLyingEndsTheTurnOnce) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY);
  CFakeConsole console;
  // A linked console makes this the local player's character, so the end of the turn can be
  // counted.
  c.SetConsole(&console);
  c.SetHP(0);
  c.SetAction(eActBound3);
  Ticks(c, 3);
  EXPECT_EQ(eActDown, c.GetAction());
  // The character is no longer alive as soon as it lies down, one animation before the dying pose
  // starts.
  EXPECT_EQ(0, c.IsAlive());
  Ticks(c, 3);
  EXPECT_EQ(eActPredead2, c.GetAction());
  // Two animations have ended by now, yet the turn was ended once. A second call would end
  // somebody else's turn as well.
  EXPECT_EQ(1, console.m_nEndTurns);
  // With HP left the character gets up and stands.
  CTestLine& d = w.Add(200, kStandY);
  d.SetAction(eActBound3);
  EXPECT_EQ((std::vector<int32_t>{eActBound3, eActDown, eActGetup, eActStand}), Chain(d, eActStand, 20));
}

TEST(Handlers, ThunderRepeatsItsAnimationTwice) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY);
  c.SetAction(eActThunder);
  // The field counts the passes still to play: the first end repeats the animation, the second
  // leaves it.
  F(c, "m_nThunderLeft") = 2;
  Ticks(c, 3);
  EXPECT_EQ(eActThunder, c.GetAction());
  Ticks(c, 3);
  EXPECT_EQ(eActStand, c.GetAction());
  // At 0 HP the second end kills and ends the local turn.
  CFakeConsole console;
  c.SetConsole(&console);
  c.SetHP(0);
  c.SetAction(eActThunder);
  F(c, "m_nThunderLeft") = 2;
  Ticks(c, 6);
  EXPECT_EQ(eActPredead1, c.GetAction());
  EXPECT_EQ(1, console.m_nEndTurns);
}

TEST(Handlers, FreezeFallsHoldsAndThawsToReadyOnTheOwnTurn) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY - 12);
  // The hold flag, the turns left and the own turn are set before the action starts; the fall
  // speed follows after SetAction.
  F(c, "m_bFreezeHold") = 1;
  F(c, "m_nFreezeTurns") = 1;
  F(c, "m_bMyTurn") = 1;
  c.SetAction(eActFreeze1);
  F(c, "m_nJumpVy") = 60;
  Ticks(c, 3);
  EXPECT_EQ(kStandY, c.GetY());
  // Kept so that the later check can show that resting on the ground adds no further dust.
  const size_t nPuffs = w.m_Scene.m_Effects.m_vLog.size();
  EXPECT_GT(nPuffs, 0u);
  EXPECT_EQ(eActFreeze2, c.GetAction());
  // Two more passes of the animation change nothing while a turn of freezing is left.
  Ticks(c, 6);
  EXPECT_EQ(eActFreeze2, c.GetAction());
  EXPECT_EQ(nPuffs, w.m_Scene.m_Effects.m_vLog.size());  // dust where it lands, not while it rests
  // With no turns left the next end of the animation starts the thaw. The thaw plays once, clears
  // the hold flag and leads to the ready stance because it is the own turn.
  F(c, "m_nFreezeTurns") = 0;
  Ticks(c, 3);
  EXPECT_EQ(eActFreeze3, c.GetAction());
  Ticks(c, 3);
  EXPECT_EQ(eActReady, c.GetAction());
  EXPECT_EQ(0, F(c, "m_bFreezeHold"));
}

// Replaces using an item and both ways of firing with a result the test can choose and two
// counters, so the tests see what the handler calls and how often.
class CItemLine : public CTestLine {
 public:
  int UseItem() override { return m_nResult; }
  void Fire() override { ++m_nFires; }
  void FireItemShot() override { ++m_nItemShots; }
  int m_nResult = 0, m_nFires = 0, m_nItemShots = 0;
};

// A line of its own beside the world's characters, standing at (100, kStandY).
void Place(CHandlerWorld& w, CItemLine& c) {
  // The line is given the world's scene, so it must not outlive the world; both callers declare it
  // after the world and it is destroyed first. A failed ASSERT here leaves this helper alone, not
  // the calling test.
  ASSERT_EQ(1, c.Init(&w.m_Scene, "i", 1, 0, 0, 7, 0, 100, kStandY, 0));
  c.Reset();
  c.SetPosition(100, kStandY);
}

TEST(Handlers, ItemActionReturnsByTheItemsResult) {
  // The item's result decides the way back once the animation ends: 0 returns to the ready stance,
  // 1 to standing.
  for (int nResult : {0, 1}) {
    CHandlerWorld w(Flat());
    ASSERT_TRUE(w.IsLoaded());
    CItemLine c;
    Place(w, c);
    c.m_nResult = nResult;
    c.SetAction(eActItem);
    Ticks(c, 3);
    EXPECT_EQ(nResult == 0 ? eActReady : eActStand, c.GetAction());
  }
}

TEST(Handlers, DyingBodySinksOutPastTheFixedDepth) {
  CHandlerWorld w(std::vector<std::string>(25, std::string(40, '.')));
  ASSERT_TRUE(w.IsLoaded());  // 200 high
  CTestLine& c = w.Add(100, 100);
  c.SetAction(eActPredead1);
  Ticks(c, 3);
  EXPECT_EQ(eActPredead3, c.GetAction());
  Ticks(c, 3);
  EXPECT_EQ(eActLose, c.GetAction());
  // The test never sets HP; dying itself brings it to 0.
  EXPECT_EQ(0, c.GetHP());
  int nTicks = 0;
  while (c.IsAlive() && nTicks < 1000) c.Update(), ++nTicks;
  EXPECT_EQ(0, c.IsAlive());
  // The map is 200 high, but the body counts as alive until it has sunk below 864. After that it
  // no longer moves.
  EXPECT_GT(c.GetY(), 864);
  const int32_t y = c.GetY();
  Ticks(c, 5);
  EXPECT_EQ(y, c.GetY());
  // On the ground the body rests where it lies.
  CHandlerWorld g(Flat());
  ASSERT_TRUE(g.IsLoaded());
  CTestLine& d = g.Add(100, kStandY - 30);
  d.SetAction(eActPredead1);
  // Enough ticks for both dying animations and the 30 pixel fall, so the final height shows the
  // ground holding the body.
  Ticks(d, 40);
  EXPECT_EQ(kStandY, d.GetY());
  EXPECT_EQ(eActLose, d.GetAction());
}

// --- direct attack ---

TEST(Handlers, DirectAttackSwingsByPower) {
  // Each row holds the power, the swings and the first action. The swings fit 1 + power / 20 with
  // a cap of 5: 39 gives 2, 80 gives 5 and 1000 still 5. The negative power is a miss, with no
  // swings and its own action.
  const int32_t aCases[][3] = {{0, 1, eActDAttack1},    {39, 2, eActDAttack1},  {80, 5, eActDAttack1},
                               {100, 5, eActDAttack1},  {1000, 5, eActDAttack1}, {-1, 0, eActDAttack4}};
  for (const auto& t : aCases) {
    SCOPED_TRACE(t[0]);
    CHandlerWorld w(Flat());
    ASSERT_TRUE(w.IsLoaded());
    CTestLine& c = w.Add(100, kStandY);
    c.StartDAttack(t[0]);
    EXPECT_EQ(t[2], c.GetAction());
    EXPECT_EQ(t[1], F(c, "m_nDAttackHits"));
  }
}

TEST(Handlers, DirectAttackLungesSwingsFinishesAndStands) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY);
  c.StartDAttack(40);  // 3 swings
  // The hold uses up the first two ticks without moving the animation, so the lunge still shows
  // frame 0 after them.
  F(c, "m_nHoldTicks") = 2;
  Ticks(c, 2);
  EXPECT_EQ(0, c.Body().m_nFrame);  // held still
  // Repeated swings do not change the action, so three of them leave the list as short as one
  // would.
  EXPECT_EQ((std::vector<int32_t>{eActDAttack1, eActDAttack2, eActDAttack3, eActStand}), Chain(c, eActStand, 40));
}

TEST(Handlers, DirectAttackIntoAShieldMisses) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  CTestLine& c = w.Add(100, kStandY);
  CTestLine& d = w.Add(90, kStandY);  // touching box A
  F(d, "m_bShield") = 1;
  // The shield is looked at when the attack starts: the same power of 60 that swings below goes
  // straight to the miss here.
  c.StartDAttack(60);
  EXPECT_EQ(eActDAttack4, c.GetAction());
  F(d, "m_bShield") = 0;
  c.StartDAttack(60);
  EXPECT_EQ(eActDAttack1, c.GetAction());
}

TEST(Handlers, HitStopHoldsAttackerAndTarget) {
  CHandlerWorld w(Flat());
  ASSERT_TRUE(w.IsLoaded());
  // Added first, so that Tick updates the attacker before the target. The last check depends on
  // this order.
  CTestLine& c = w.Add(100, kStandY, 0);
  CTestLine& d = w.Add(75, kStandY);
  // Only the blows strike: box B reaches the target's body.
  for (SFakeFrame& f : c.m_Sprites.m_aSprite[41].s_vFrames) f.s_BoxB = SStageRect{-30, -30, -5, 0};
  c.StartDAttack(1);  // one swing of a few points
  Ticks(c, 3);
  ASSERT_EQ(eActDAttack2, c.GetAction());
  const int32_t nPause = w.Record().s_HitPause;
  EXPECT_EQ(nPause, F(c, "m_nHoldTicks"));
  EXPECT_EQ(eActHitSlide, d.GetAction());
  EXPECT_EQ(nPause, F(d, "m_nHoldTicks"));
  const int32_t nFrameC = c.Body().m_nFrame, nFrameD = d.Body().m_nFrame;
  // The whole world is ticked here so that both characters count their own hold down.
  for (int i = 0; i < nPause; ++i) w.Tick();
  EXPECT_EQ(nFrameC, c.Body().m_nFrame);
  EXPECT_EQ(nFrameD, d.Body().m_nFrame);
  EXPECT_EQ(eActHitSlide, d.GetAction());
  // The attacker swings on; the same swing touching again holds the target anew (it has
  // counted one tick of it since).
  w.Tick();
  EXPECT_NE(nFrameC, c.Body().m_nFrame);
  EXPECT_EQ(nFrameD, d.Body().m_nFrame);
  // The attacker's update sets the hold to nPause again, and the target's own update, later in the
  // same tick, takes one off.
  EXPECT_EQ(nPause - 1, F(d, "m_nHoldTicks"));
}

// --- the shot ---

TEST(Handlers, ShotWaitsForThePowerAndPicksThePoseByAngle) {
  // The range 10 to 70 is cut at 30 and 50, which gives the three poses. An angle of 9, below the
  // range, takes the last pose, not the first.
  const int32_t aCases[][2] = {{10, eActFireA1}, {29, eActFireA1}, {30, eActFireB1}, {49, eActFireB1},
                               {50, eActFireC1}, {70, eActFireC1}, {9, eActFireC1}};
  for (const auto& t : aCases) {
    SCOPED_TRACE(t[0]);
    CHandlerWorld w(Flat());
    ASSERT_TRUE(w.IsLoaded());
    CTestLine& c = w.Add(100, kStandY);
    // The angles in the table mean something for exactly these limits, so other limits stop the
    // test here.
    ASSERT_EQ(10, c.GetForm()->s_AngleMin);
    ASSERT_EQ(70, c.GetForm()->s_AngleMax);
    c.SetAngleInt(t[0]);
    c.StartIAttack();
    // Eight ticks are more than two passes of the animation, which shows that the charge waits for
    // the power and not for its own end.
    Ticks(c, 3);
    EXPECT_EQ(eActIAttackCharge, c.GetAction());
    Ticks(c, 5);
    EXPECT_EQ(eActIAttackCharge, c.GetAction());
    c.SetPower(500);
    Ticks(c, 1);
    EXPECT_EQ(eActIAttackAim, c.GetAction());
    for (int i = 0; i < 3 && c.GetAction() == eActIAttackAim; ++i) c.Update();
    EXPECT_EQ(t[1], c.GetAction());
  }
}

TEST(Handlers, ShotFiresOnceAndTheItemFlagFiresTheItemShot) {
  for (int bItem : {0, 1}) {
    CHandlerWorld w(Flat());
    ASSERT_TRUE(w.IsLoaded());
    CItemLine c;
    Place(w, c);
    F(c, "m_bItemShot") = bItem;
    c.SetAction(eActFireB1);
    EXPECT_EQ((std::vector<int32_t>{eActFireB1, eActFireB2, eActIAttackEnd, eActStand}), Chain(c, eActStand, 20));
    // Counted over the whole chain: one launch in all, and the flag chooses which of the two it
    // is.
    EXPECT_EQ(bItem ? 0 : 1, c.m_nFires);
    EXPECT_EQ(bItem ? 1 : 0, c.m_nItemShots);
  }
}

}  // namespace
