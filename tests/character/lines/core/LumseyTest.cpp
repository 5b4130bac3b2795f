// The flying line lumsey on a tall battle ground: take-off under each stage's flight
// ceiling, hovering, the flight move against walls and the map's edges, the three-phase
// walk, hits and throws in the air, the rescue flight, its turn, the air sprites and its shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Character5.h"
#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

// 40 x 110 cells: ground from y 800, a wall at x 240..255, y 320..487.
std::vector<std::string> TallRows() {
  std::vector<std::string> v(110, std::string(40, '.'));
  // Cells are 8 pixels, so rows 40 to 60 and columns 30 and 31 give the wall its pixels. It hangs
  // free: row 61 and below are open down to the ground at row 100.
  for (size_t r = 40; r < 61; ++r) v[r][30] = v[r][31] = '#';
  for (size_t r = 100; r < v.size(); ++r) v[r].assign(40, '#');
  return v;
}
// The lowest free pixel over the ground: row 100 * 8 - 1.
const int32_t kGroundY = 799;
const int32_t kMapW = 320;
const int32_t kMapH = 880;

// A fresh world with one character of the line in slot 0. w must stay declared before c: members
// initialise in that order, and Make adds the character to w. The stage and map width are set
// after the character exists, so they count only for what it reads later.
struct SLumsey {
  explicit SLumsey(int32_t nStage = 1, int32_t x = 100, int32_t y = kGroundY) : w(TallRows()), c(Make(x, y)) {
    w.m_Scene.m_nStage = nStage;
    w.m_Scene.m_nMapWidth = kMapW;
  }
  CCharacter5& Make(int32_t x, int32_t y) {
    // The record is filled before Add, since Add already runs Init and Reset on the character.
    SCharacterData& r = w.Record(eLineLumsey);
    r.s_WalkSpeed = 40;
    r.s_StepCost = 1;
    r.s_MoveMax = 1000;
    CCharacter5& l = static_cast<CCharacter5&>(w.Add(eLineLumsey, x, y));
    // No turn has been given yet, so the gauge is filled by hand; most tests never call SetTurn.
    l.SetMoveGauge(1000);
    return l;
  }
  // Puts the character straight into flight without a jump. The flag has to be set first: SetReady
  // picks the air or the ground action by it.
  void Fly() {
    Air() = 1;
    c.SetReady();
  }
  int32_t& Air() { return LineField(c, "m_bAirForm"); }
  HSprite Shown() { return w.Body(c).GetSprite(); }
  // Sprites are compared by address, so a match means this very slot of the character's own set,
  // not just an equal sprite.
  HSprite Slot(int32_t n) { return w.Set(0).Sprite(n); }
  // The direction is entered again before every tick, as a held key would be. Only c is ticked, so
  // other characters in the world stay where they were put.
  void Hold(int32_t nMove, int nTicks) {
    for (int i = 0; i < nTicks; ++i) {
      c.SetControlMove(uint8_t(nMove));
      c.Update();
    }
  }
  CLineWorld w;
  CCharacter5& c;
};

// y grows downwards, so a ceiling here is a y the character must be above: at stage 4 the limit is
// 648, where 647 takes off and 648 does not. The pairs sit on both sides of each limit to catch an
// off-by-one.
TEST(Lumsey, TakeOffOnlyUnderTheStagesCeiling) {
  struct {
    int32_t s_nStage, y;
    bool s_bAir;
  } aCases[] = {
      {4, 647, true},  {4, 648, false}, {0, 559, true},  {0, 560, false}, {3, 560, false},
      {5, 695, true},  {5, 696, false}, {9, 415, true},  {9, 416, false},
      // No ceiling: any height above 9.
      {1, 790, true},  {2, 10, true},   {6, 700, true},  {7, 650, true},  {8, 790, true},
  };
  for (const auto& k : aCases) {
    SCOPED_TRACE("stage " + std::to_string(k.s_nStage) + " y " + std::to_string(k.y));
    SLumsey a(k.s_nStage, 100, k.y);
    a.c.SetAction(eActJumpRise);
    a.c.SetControlJump(1);
    a.c.Update();
    EXPECT_EQ(k.s_bAir ? 1 : 0, a.Air());
    if (k.s_bAir) {
      EXPECT_EQ(eActAirReady, a.c.GetAction());
      // The take-off ends the tick: the jump's rise must not move the character as well.
      EXPECT_EQ(k.y, a.c.GetY());  // nothing else in the tick
    } else {
      EXPECT_NE(eActAirReady, a.c.GetAction());
    }
  }
  // At y 9 no stage lets it fly.
  for (int32_t nStage = 0; nStage < 10; ++nStage) {
    SCOPED_TRACE(nStage);
    SLumsey a(nStage, 100, 9);
    // The jump is asked for in all three phases of a jump. The position is put back each time
    // because the tick before may have moved it.
    for (int32_t nAction : {eActJumpRise, eActJumpTop, eActJumpDescend}) {
      a.c.SetPosition(100, 9);
      a.c.SetAction(nAction);
      a.c.SetControlJump(1);
      a.c.Update();
      EXPECT_EQ(0, a.Air());
    }
  }
}

// The take-off needs a jump already under way; from ready on the ground the same key starts an
// ordinary jump and leaves the air form off.
TEST(Lumsey, TheJumpWhileReadyIsAPlainJump) {
  SLumsey a;
  a.c.SetReady();
  a.c.SetControlJump(1);
  a.c.Update();
  EXPECT_EQ(eActJumpTakeoff, a.c.GetAction());
  EXPECT_EQ(0, a.Air());
}

TEST(Lumsey, HoversAtItsHeight) {
  for (bool bStand : {false, true}) {
    SCOPED_TRACE(bStand ? "standing in the air" : "ready in the air");
    SLumsey a(1, 100, 300);
    a.Fly();
    if (bStand) a.c.SetStand();
    const int32_t nAction = a.c.GetAction();
    EXPECT_EQ(bStand ? eActAirStand : eActAirReady, nAction);
    // Long enough for even a slow sink or a timed change of action to show.
    for (int i = 0; i < 500; ++i) a.c.Update();
    EXPECT_EQ(300, a.c.GetY());
    EXPECT_EQ(nAction, a.c.GetAction());
    EXPECT_EQ(1, a.Air());
  }
}

// The wall cases start level with the wall, which spans y 320 to 487. Both stops lie 11 pixels
// from its faces: 240 - 11 = 229 and 255 + 11 = 266. The last case flies at y 200, above the
// wall's top, and so gets to the last map column, 319.
TEST(Lumsey, TheFlightMoveStopsAtWallsAndTheMapsEdges) {
  struct {
    const char* s_pName;
    int32_t x, y;
    int32_t s_nMove;
    int32_t s_nX;  // after a long flight
  } aCases[] = {
      // The side probe's stop: the box's edge a pixel off the wall's face.
      {"into the wall on the right", 200, 400, 4, 229},
      {"into the wall on the left", 290, 400, 3, 266},
      {"the left edge", 100, 400, 3, 0},
      {"the right edge, over the wall", 200, 200, 4, kMapW - 1},
  };
  for (const auto& k : aCases) {
    SCOPED_TRACE(k.s_pName);
    SLumsey a(1, k.x, k.y);
    a.Fly();
    a.Hold(k.s_nMove, 1);
    EXPECT_EQ(CCharacter5::eActAirMove, a.c.GetAction());
    a.Hold(k.s_nMove, 200);
    EXPECT_EQ(k.s_nX, a.c.GetX());
    EXPECT_EQ(k.y, a.c.GetY());
    // Held where it stopped: no more gauge spent.
    const int32_t nGauge = a.c.GetMoveGauge();
    // Shows that the flight did cost gauge, so that the unchanged gauge below means the blocked
    // move is free rather than that flying never costs.
    EXPECT_LT(nGauge, 1000);
    a.Hold(k.s_nMove, 10);
    EXPECT_EQ(nGauge, a.c.GetMoveGauge());
    EXPECT_EQ(k.s_nX, a.c.GetX());
    // No direction: ready in the air the next tick.
    a.Hold(0, 1);
    EXPECT_EQ(eActAirReady, a.c.GetAction());
    EXPECT_EQ(1, a.Air());
  }
}

TEST(Lumsey, TheJumpInTheAirDrops) {
  // With direction 4 the character is already in the flight move and the key is still held in the
  // jump's tick, so the jump has to win over the move.
  for (int32_t nMove : {0, 4}) {
    SCOPED_TRACE(nMove);
    SLumsey a(1, 100, 700);
    a.Fly();
    if (nMove != 0) a.Hold(nMove, 1);
    a.c.SetControlJump(1);
    a.c.SetControlMove(uint8_t(nMove));
    a.c.Update();
    EXPECT_EQ(CCharacter5::eActAirFall, a.c.GetAction());
    // The air form ends as the fall starts, not at the landing.
    EXPECT_EQ(0, a.Air());
    EXPECT_EQ(eActLand, LineChain(a.c, eActLand, 200).back());
    EXPECT_EQ(kGroundY, a.c.GetY());
  }
}

TEST(Lumsey, WalksInThreePhases) {
  SLumsey a;
  a.c.SetReady();
  a.Hold(4, 1);
  EXPECT_EQ(CCharacter5::eActWalkStart, a.c.GetAction());
  EXPECT_EQ(1, a.c.GetFacing());
  // The tick limit keeps a walk start that never ends from hanging the test; the check after the
  // loop then fails instead.
  for (int i = 0; i < 10 && a.c.GetAction() == CCharacter5::eActWalkStart; ++i) a.Hold(4, 1);
  EXPECT_EQ(eActWalk, a.c.GetAction());
  EXPECT_GT(a.c.GetX(), 100);
  a.Hold(0, 1);
  EXPECT_EQ(CCharacter5::eActWalkEnd, a.c.GetAction());
  EXPECT_EQ(eActReady, LineChain(a.c, eActReady, 10).back());
}

// The neighbour stands 4 pixels away at the same height, so the two overlap. The new character
// faces 0, and the first tick of direction 4 only turns it to 1, without starting the walk or the
// flight move.
TEST(Lumsey, TurningWhileOverlappedOnlyFaces) {
  for (bool bAir : {false, true}) {
    SCOPED_TRACE(bAir ? "in the air" : "on the ground");
    SLumsey a(1, 100, bAir ? 400 : kGroundY);
    a.w.AddPlain(104, bAir ? 400 : kGroundY);
    if (bAir) a.Fly();
    else a.c.SetReady();
    const int32_t nAction = a.c.GetAction();
    a.Hold(4, 1);
    EXPECT_EQ(1, a.c.GetFacing());
    EXPECT_EQ(nAction, a.c.GetAction());
  }
}

TEST(Lumsey, HitsAndThrowsInTheAir) {
  {
    SCOPED_TRACE("a plain hit clears the air form");
    SLumsey a(1, 100, 400);
    a.Fly();
    // The tick matters: the flag is checked after the slide's first update, not right after the
    // call.
    a.c.StartHitSlide();
    a.c.Update();
    EXPECT_EQ(0, a.Air());
  }
  {
    SCOPED_TRACE("a throw keeps it, with the air sprites");
    SLumsey a(1, 100, 400);
    a.Fly();
    a.c.StartThrown1();
    EXPECT_EQ(CCharacter5::eActAirThrown1, a.c.GetAction());
    EXPECT_EQ(a.Slot(CCharacter5::eSlotAirThrown1), a.Shown());
    // The chain stops in the first tick that shows the second action, so the sprite and the flag
    // are read as that action begins.
    const std::vector<int32_t> v = LineChain(a.c, CCharacter5::eActAirThrown2, 50);
    EXPECT_EQ(CCharacter5::eActAirThrown2, v.back());
    EXPECT_EQ(a.Slot(CCharacter5::eSlotAirThrown2), a.Shown());
    EXPECT_EQ(1, a.Air());
  }
  {
    SCOPED_TRACE("groggy while ready in the air keeps the ready sprite");
    SLumsey a(1, 100, 400);
    a.Fly();
    a.c.ShowGroggy();
    EXPECT_EQ(a.Slot(CCharacter5::eSlotAirReady), a.Shown());
    a.c.ShowCursed();
    EXPECT_EQ(a.Slot(CCharacter5::eSlotAirCursed), a.Shown());
  }
}

// The rescue needs the granted extra action, HP left, a height above the stage's ceiling, an x
// above 0 and a y less than the map height minus 105 (774 passes, 775 does not). A refusal because
// of the place still uses up the grant, while at 0 HP the grant stays.
TEST(Lumsey, TheGrantedFallBecomesARescueFlight) {
  struct {
    const char* s_pName;
    int32_t s_nStage, x, y;
    int32_t s_nHp;
    bool s_bThrow;
    bool s_bRescue;
    bool s_bWithdrawn;
  } aCases[] = {
      {"stage 9 at 415", 9, 100, 415, 100, false, true, true},
      {"stage 9 at 416", 9, 100, 416, 100, false, false, true},
      {"at x 0", 1, 0, 300, 100, false, false, true},
      {"at the bottom margin", 1, 100, kMapH - 105, 100, false, false, true},
      {"just above it", 1, 100, kMapH - 106, 100, false, true, true},
      {"at 0 HP", 1, 100, 300, 0, false, false, false},
      {"a throw's end", 9, 100, 415, 100, true, true, true},
      {"a throw's end below the ceiling", 9, 100, 416, 100, true, false, true},
  };
  for (const auto& k : aCases) {
    SCOPED_TRACE(k.s_pName);
    SLumsey a(k.s_nStage, k.x, k.y);
    a.c.SetHP(k.s_nHp);
    a.c.SetAction(k.s_bThrow ? eActThrown1 : eActDamageFall1);
    // Grants the extra action; m_bExtraOn, checked at the end, tells whether it is still there.
    a.c.SetExtraAction(1, 3);
    // Emptied so that the log holds only what the next call launches.
    a.w.m_Scene.m_Effects.m_vLog.clear();
    if (k.s_bThrow) a.c.StartThrown2();
    else a.c.StartDamageFall2();
    if (k.s_bRescue) {
      EXPECT_EQ(CCharacter5::eActRescue, a.c.GetAction());
      // The effect starts 15 pixels above the character: at y 415 the entry is "launch 100 400 0".
      EXPECT_EQ(std::vector<std::string>{"launch " + std::to_string(k.x) + " " + std::to_string(k.y - 15) + " 0"},
                a.w.m_Scene.m_Effects.m_vLog);
      EXPECT_EQ(eActAirStand, LineChain(a.c, eActAirStand, 10).back());
      EXPECT_EQ(1, a.Air());
      EXPECT_EQ(k.y, a.c.GetY());
    } else {
      // The running action goes on.
      EXPECT_EQ(k.s_bThrow ? eActThrown1 : eActDamageFall1, a.c.GetAction());
      EXPECT_TRUE(a.w.m_Scene.m_Effects.m_vLog.empty());
    }
    EXPECT_EQ(k.s_bWithdrawn ? 0 : 1, LineField(a.c, "m_bExtraOn"));
  }
}

TEST(Lumsey, ItsTurnKeepsTheEvolution) {
  for (bool bAir : {false, true}) {
    SLumsey a(1, 100, 400);
    // Only the flag is set, without SetReady, so the ready action checked below is SetTurn's own
    // choice.
    if (bAir) a.Air() = 1;
    LineField(a.c, "m_nEvoStage") = 2;
    LineField(a.c, "m_nEvoId") = 7;
    a.c.SetExtraAction(1, 0);
    // Nearly used up, so that the 1000 below, the record's s_MoveMax, must come from the turn's
    // refill.
    a.c.SetMoveGauge(3);
    a.c.SetTurn(1);
    EXPECT_EQ(2, LineField(a.c, "m_nEvoStage"));
    EXPECT_EQ(7, LineField(a.c, "m_nEvoId"));
    EXPECT_EQ(1000, a.c.GetMoveGauge());
    EXPECT_EQ(bAir ? eActAirReady : eActReady, a.c.GetAction());
    EXPECT_EQ(1, LineField(a.c, "m_bExtraOn"));
    EXPECT_TRUE(a.c.IsMyTurn());
  }
}

// These action numbers are shared by both forms; only the sprite depends on the air flag at the
// moment the action is set.
TEST(Lumsey, TheEvolutionShowsAirSpritesInTheAir) {
  struct {
    int32_t s_nAction;
    int32_t s_nGround, s_nAir;
  } aCases[] = {{600, 33, CCharacter5::eSlotAirEvolve1},
                {601, 34, CCharacter5::eSlotAirEvolve2},
                {698, 35, CCharacter5::eSlotAirEvoEnd}};
  for (const auto& k : aCases) {
    SCOPED_TRACE(k.s_nAction);
    SLumsey a;
    a.c.SetAction(k.s_nAction);
    EXPECT_EQ(a.Slot(k.s_nGround), a.Shown());
    // Leaves the action first, so that setting it again is a real change of action and the sprite
    // is chosen anew.
    a.c.SetAction(eActStand);
    a.Air() = 1;
    a.c.SetAction(k.s_nAction);
    EXPECT_EQ(a.Slot(k.s_nAir), a.Shown());
    EXPECT_EQ(k.s_nAction, a.c.GetAction());
  }
}

// Unlike the shared numbers above, EvolveAir runs separate actions in the air. Each accepted step
// logs its effect at the character's place, evolveA with the stage and evolveB with 7. The ground
// case also hangs at y 400 and must not fall between the two steps.
TEST(Lumsey, EvolveAirTakesTheAirSteps) {
  struct {
    const char* s_pName;
    bool s_bAir;
    int32_t s_nStage;
    int32_t s_nFirst;   // the action afterwards (-1: refused, unchanged)
    int32_t s_nSecond;  // after the first step's animation
    int32_t s_nSlot;
  } aCases[] = {
      {"in the air", true, 1, CCharacter5::eActAirEvolve1, CCharacter5::eActAirEvolve2, CCharacter5::eSlotAirEvolve1},
      {"on the ground", false, 2, eActEvolveFirst, eActEvolveFirst + 1, 33},
      {"a refused stage", true, 4, -1, -1, CCharacter5::eSlotAirReady},
  };
  for (const auto& k : aCases) {
    SCOPED_TRACE(k.s_pName);
    SLumsey a(1, 100, 400);
    if (k.s_bAir) a.Fly();
    else a.c.SetReady();
    const int32_t nBefore = a.c.GetAction();
    a.w.m_Scene.m_Effects.m_vLog.clear();
    a.c.EvolveAir(k.s_nStage, 0);
    EXPECT_EQ(k.s_nFirst < 0 ? nBefore : k.s_nFirst, a.c.GetAction());
    EXPECT_EQ(a.Slot(k.s_nSlot), a.Shown());
    // A refused stage changes neither action nor sprite, and there is no second step to follow.
    if (k.s_nFirst < 0) continue;
    EXPECT_EQ(k.s_nSecond, LineChain(a.c, k.s_nSecond, 10).back());
    const std::string strAt = " 100 400 ";
    EXPECT_EQ((std::vector<std::string>{"evolveA" + strAt + std::to_string(k.s_nStage), "evolveB" + strAt + "7"}),
              a.w.m_Scene.m_Effects.m_vLog);
    EXPECT_EQ(a.Slot(k.s_bAir ? int32_t(CCharacter5::eSlotAirEvolve2) : 34), a.Shown());
    EXPECT_EQ(k.s_bAir ? 1 : 0, a.Air());
  }
}

TEST(Lumsey, FiresKind5FromTheAimCentre) {
  SLumsey a(1, 100, 400);
  a.c.SetAngleInt(40);
  a.c.SetPower(500);
  a.c.Fire();
  ASSERT_EQ(1u, a.w.m_Scene.m_Raw.m_vRaw.size());
  const CRawShots::SRaw& r = a.w.m_Scene.m_Raw.m_vRaw[0];
  const SStagePoint p = a.c.GetAimCenter();
  EXPECT_EQ(5, r.s_nKind);
  // GetAimCenter gives an offset from the character's position, so the position is added to get
  // the shot's start on the map.
  EXPECT_EQ(100 + p.s_nX, r.s_nX);
  EXPECT_EQ(400 + p.s_nY, r.s_nY);
  EXPECT_EQ(40.0, r.s_dAngle);
}

// Jump, take off, hover, fly, drop and land; then a granted throw's rescue.
uint64_t RunLumseySequence(std::vector<uint64_t>* pSteps) {
  SLumsey a(4, 100, kGroundY);
  a.c.SetTurn(1);
  a.c.SetControlJump(1);
  a.c.Update();
  // LineChain serves here only to run ticks until the action comes or the limit is reached; the
  // list it returns is dropped.
  LineChain(a.c, eActJumpRise, 20);
  a.c.SetControlJump(1);
  a.c.Update();
  pSteps->push_back(a.c.HashState());
  LineTicks(a.c, 30);
  a.Hold(4, 25);
  pSteps->push_back(a.c.HashState());
  a.c.SetControlJump(1);
  a.c.Update();
  LineChain(a.c, eActReady, 300);
  a.c.SetExtraAction(1, 0);
  a.c.StartThrown1();
  LineChain(a.c, eActAirStand, 100);
  pSteps->push_back(a.c.HashState());
  return a.c.HashState();
}

// Each run builds its own world, so equal hashes mean the state depends on the inputs alone and
// nothing carries over from the first run. Comparing the steps too shows where two runs part.
TEST(Lumsey, ASequenceRunTwiceHashesAlike) {
  std::vector<uint64_t> v1, v2;
  EXPECT_EQ(RunLumseySequence(&v1), RunLumseySequence(&v2));
  EXPECT_EQ(v1, v2);
  ASSERT_EQ(3u, v1.size());
  // Guards against a hash that never changes, which would make the comparisons above pass for
  // nothing.
  EXPECT_NE(v1[0], v1[1]);
  EXPECT_NE(v1[1], v1[2]);
}

}  // namespace
