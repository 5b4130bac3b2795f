// The action switch and its table, the starters, the speeds in force and the frame queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "CharacterDoubles.h"
#include "MapImage.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

namespace {

using A = CCharacterTestAccess;

// The log callback is a plain function without a context argument, so its lines can only be
// collected in a global. A test that uses it clears it first.
std::vector<std::string> g_vLog;
// The text is copied into a std::string, so the caller's buffer need not outlive the call.
void Note(const char* p) { g_vLog.push_back(p); }

class CharacterAction : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body. The tests build on these values: slot 3
  // appears in the log lines, position 100, 200 in the world rectangles, and after Reset the
  // action is Fall (9).
  void SetUp() override {
    ASSERT_EQ(1, m_Char.Init(&m_Scene, "p", 1, 0, 0, 3, 0, 100, 200, 0));
    m_Char.Reset();
  }
  // Returns a reference to the field with that name, so a test can set state directly as well as
  // read it.
  int32_t& F(const char* p) { return A::Named(m_Char, p); }
  HSprite Slot(int32_t n) const { return m_Char.m_Sprites.Sprite(n); }

  // Declared before the character, which is given its address: members are destroyed in reverse
  // order, so the scene outlives it.
  CFakeCharScene m_Scene;
  CTestLine m_Char;
};

// Strictly rising ids rule out duplicates as well as disorder. Names must differ because the
// transition log tells actions apart by them, and FindBase must return the very row, not a copy.
TEST(CharacterActionTable, RowsAreSortedUniqueAndNamed) {
  uint32_t n = 0;
  const SCharacterAction* p = CharacterActions::GetRows(&n);
  ASSERT_GT(n, 60u);
  std::set<std::string> names;
  for (uint32_t i = 0; i < n; ++i) {
    if (i > 0) {
      EXPECT_LT(p[i - 1].s_nId, p[i].s_nId);
    }
    EXPECT_TRUE(names.insert(p[i].s_pName).second) << p[i].s_pName;
    EXPECT_NE(nullptr, p[i].s_pfnHandler) << p[i].s_nId;
    EXPECT_EQ(&p[i], CharacterActions::FindBase(p[i].s_nId));
    EXPECT_LT(p[i].s_nSlot, 53);
  }
  // Gaps between rows and ids beyond either end alike give null, so callers of FindBase must
  // check. GetName needs no check: it falls back to "unknown".
  for (int32_t nId : {23, -1, 36, 605, 1018, 1218, 1222, 1300, 5001}) EXPECT_EQ(nullptr, CharacterActions::FindBase(nId)) << nId;
  EXPECT_STREQ("Walk", CharacterActions::GetName(4));
  EXPECT_STREQ("unknown", CharacterActions::GetName(1300));
}

// The ids in one chain share a sprite file. Changing among them must not attach it again, or the
// animation would jump back to frame 0; -1 pads the shorter chains.
TEST_F(CharacterAction, SharedFilesKeepTheRunningFrame) {
  const int32_t aChains[][4] = {{0, 1, -1, -1}, {9, 10, -1, -1}, {12, 13, 26, -1}, {16, 19, -1, -1},
                                {17, 18, 20, 21}, {301, 302, -1, -1}};
  for (const auto& chain : aChains) {
    SCOPED_TRACE(chain[0]);
    m_Char.SetAction(chain[0]);
    // Read after the first id is set, because that change may attach a file itself.
    const int nAttaches = m_Char.Body().m_nAttaches;
    // Frame 2 differs from the restart frame 0, so a needless restart would show.
    m_Char.Body().SetFrame(2);
    for (int i = 1; i < 4 && chain[i] >= 0; ++i) {
      m_Char.SetAction(chain[i]);
      EXPECT_EQ(chain[i], m_Char.GetAction());
    }
    EXPECT_EQ(nAttaches, m_Char.Body().m_nAttaches);
    EXPECT_EQ(2, m_Char.Body().GetFrameNo());
  }
  // A different file restarts at frame 0.
  m_Char.SetAction(eActStand);
  m_Char.Body().SetFrame(2);
  m_Char.SetAction(eActWalk);
  EXPECT_EQ(Slot(3), m_Char.Body().GetSprite());
  EXPECT_EQ(0, m_Char.Body().GetFrameNo());
}

TEST_F(CharacterAction, GoneUnknownAndMissingSprites) {
  m_Char.SetAction(eActCursed);
  // Gone is not kept as an id of its own: the action reads back as eActLose.
  m_Char.SetAction(eActGone);
  EXPECT_EQ(eActLose, m_Char.GetAction());
  EXPECT_EQ(Slot(23), m_Char.Body().GetSprite());  // the sprite stays
  // Base for both checks below: the update after Gone adds nothing, the one after the unknown id
  // adds exactly one.
  const int nAdvances = m_Char.Body().m_nAdvances;
  m_Char.Update();  // the gone handler does nothing
  EXPECT_EQ(nAdvances, m_Char.Body().m_nAdvances);

  // An id without a row stores the id only: sprite and handler (the cursed pose's) stay.
  m_Char.SetAction(eActCursed);
  m_Char.SetAction(1300);
  EXPECT_EQ(1300, m_Char.GetAction());
  EXPECT_EQ(Slot(23), m_Char.Body().GetSprite());
  m_Char.Update();
  EXPECT_EQ(nAdvances + 1, m_Char.Body().m_nAdvances);

  // A row whose slot is empty attaches nothing; the player keeps its file.
  m_Char.m_Sprites.m_Empty[9] = 1;
  m_Char.SetAction(eActLand);
  EXPECT_EQ(eActLand, m_Char.GetAction());
  EXPECT_EQ(Slot(23), m_Char.Body().GetSprite());
}

// Setting an action can also load speeds: jump rise copies m_nJumpPower into m_nJumpVy, the
// tracked fall copies m_nFallGravity, and action 32 clears m_nSinkVy.
TEST_F(CharacterAction, SetupsOfTheRows) {
  F("m_nJumpPower") = 55;
  F("m_nFallGravity") = 7;
  // 99 is neither of the values the two setups copy, so it shows that each really writes.
  F("m_nJumpVy") = 99;
  m_Char.SetAction(eActJumpRise);
  EXPECT_EQ(55, F("m_nJumpVy"));
  m_Char.SetAction(eActFallTracked);
  EXPECT_EQ(7, F("m_nJumpVy"));
  F("m_nSinkVy") = 5;
  m_Char.SetAction(32);
  EXPECT_EQ(0, F("m_nSinkVy"));
  m_Char.StartFall();
  EXPECT_EQ(7, F("m_nJumpVy"));  // zeroed, then the fall row's gravity step
}

// One line is written per change, with the old and the new action; an id without a row appears as
// "unknown" with its number.
TEST_F(CharacterAction, TransitionsAreLoggedByName) {
  g_vLog.clear();
  SetCharacterLog(&Note);
  m_Char.SetAction(eActWalk);
  m_Char.SetAction(1300);
  // The callback is shared by all characters, so it must be taken off again or later tests would
  // write to the log. The change to stand afterwards must leave no line.
  SetCharacterLog(nullptr);
  m_Char.SetAction(eActStand);
  EXPECT_EQ((std::vector<std::string>{"CCharacter::SetAction slot 3: Fall (9) -> Walk (4)",
                                      "CCharacter::SetAction slot 3: Walk (4) -> unknown (1300)"}),
            g_vLog);
}

TEST_F(CharacterAction, StartersSetTheirSpeedsAndActions) {

  SCharacterData& r = m_Scene.m_Table.s_aRecord[0];
  // With 40 a vertical speed of 25 becomes 25 * 40 / 100 = 10. It is set after Init, so the
  // starters have to read the record when they run.
  r.s_Bounce = 40;
  // Both bounces halve the sideways speed toward zero: 9 gives 4 and -9 gives -4. The crash bounce
  // goes up at -10 whichever way the character was moving, while the soft one reverses the
  // direction, so -25 gives 10.
  struct {
    const char* s_pName;
    void (CCharacter::*s_pfn)();
    int32_t s_nVx, s_nVy;            // before
    int32_t s_nAction, s_nWantVx, s_nWantVy;
  } aCases[] = {
      {"crash", &CCharacter::StartBounceCrash, 9, 25, eActBeaten, 4, -10},
      {"crash rising", &CCharacter::StartBounceCrash, -9, -25, eActBeaten, -4, -10},
      {"soft", &CCharacter::StartBounceSoft, 9, 25, eActBound1Soft, 4, -10},
      {"soft rising", &CCharacter::StartBounceSoft, 9, -25, eActBound1Soft, 4, 10},
      {"stop", &CCharacter::StartStopThrown, 9, 25, eActBound1, 0, 0},
      {"bound 2 up", &CCharacter::StartBound2Up, 9, 25, eActBound2Up, 9, 6},
      {"bound 2 last", &CCharacter::StartBound2Last, 9, 25, eActBound2Last, 9, 6},
      {"bound 2", &CCharacter::StartBound2, 9, 25, eActBound2, 9, 25},
      {"bound 2 soft", &CCharacter::StartBound2Soft, 9, 25, eActBound2Soft, 9, 25},
      {"damage fall 1", &CCharacter::StartDamageFall1B, 9, 25, eActDamageFall1, 9, 0},
      {"land", &CCharacter::StartLand, 9, 25, eActLand, 9, 25},
      {"hit slide", &CCharacter::StartHitSlide, 9, 25, eActHitSlide, 9, 25},
      {"hit drop", &CCharacter::StartHitDrop, 9, 25, eActHitDrop, 9, 25},
      {"thrown 1", &CCharacter::StartThrown1, 9, 25, eActThrown1, 9, 25},
      {"thrown 2", &CCharacter::StartThrown2, 9, 25, eActThrown2, 9, 25},
  };
  // The two bound-2 rows that expect a vertical speed of 6 take it from here.
  F("m_nFallGravity") = 6;
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    F("m_nVx") = c.s_nVx;
    F("m_nVy") = c.s_nVy;
    (m_Char.*c.s_pfn)();
    EXPECT_EQ(c.s_nAction, m_Char.GetAction());
    EXPECT_EQ(c.s_nWantVx, F("m_nVx"));
    EXPECT_EQ(c.s_nWantVy, F("m_nVy"));
  }
  // Unlike the 1B starter in the table, which keeps the 9, this one stops the sideways movement.
  F("m_nVx") = 5;
  m_Char.StartDamageFall1();
  EXPECT_EQ(0, F("m_nVx"));
  F("m_nVx") = 5;
  m_Char.StartDamageFall2();
  EXPECT_EQ(eActDamageFall2, m_Char.GetAction());
  EXPECT_EQ(0, F("m_nVx"));
  m_Char.StartGone();
  EXPECT_EQ(eActLose, m_Char.GetAction());
  EXPECT_EQ(0, m_Char.IsAlive());
  // StartGone has just cleared the flag, so it is set again; otherwise StartLose would have
  // nothing to clear.
  F("m_bAlive") = 1;
  F("m_bFreezeHold") = F("m_nFreezeTurns") = 2;
  m_Char.StartLose();
  EXPECT_EQ(0, m_Char.IsAlive() + F("m_bFreezeHold") + F("m_nFreezeTurns"));
  F("m_bBlackForm") = 1;
  m_Char.StartEvolveOut();
  EXPECT_EQ(eActEvoEnd, m_Char.GetAction());
  EXPECT_EQ(0, F("m_bBlackForm"));
}

// Low HP changes only the picture: sprite 27 is attached while the action remains the normal stand
// or settle. Code that looks for a standing character can go on testing the action.
TEST_F(CharacterAction, StandSettleAndReadyPoses) {
  m_Char.SetHP(10);
  m_Char.SetStand();
  EXPECT_EQ(eActStand, m_Char.GetAction());
  EXPECT_EQ(Slot(27), m_Char.Body().GetSprite());  // groggy pose, the action stays 0
  m_Char.SetStandSettle();
  EXPECT_EQ(eActStandSlide, m_Char.GetAction());
  EXPECT_EQ(Slot(27), m_Char.Body().GetSprite());
  m_Char.SetHP(1000);
  F("m_bAirForm") = 1;
  m_Char.SetStand();
  EXPECT_EQ(eActAirStand, m_Char.GetAction());
  m_Char.SetReady();
  EXPECT_EQ(eActAirReady, m_Char.GetAction());
  F("m_bAirForm") = 0;
  F("m_bFreezeHold") = 1;
  // The hold blocks SetStand, not SetAction, so walking can still be set here.
  m_Char.SetAction(eActWalk);
  m_Char.SetStand();
  EXPECT_EQ(eActWalk, m_Char.GetAction());  // held: no stand
}

TEST_F(CharacterAction, ShotStartsByStageAndLine) {
  struct {
    int32_t s_nStage, s_nLine, s_nAction;
    bool s_bShake;
  } aCases[] = {{0, 0, 300, false}, {1, 0, 1001, false}, {2, 0, 1101, false}, {3, 0, 1201, false},
                {3, 3, 1220, false}, {3, 1, 1201, true},  {1, 1, 1001, false}, {0, 3, 300, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.s_nStage << " line " << c.s_nLine);
    // Emptied for each case, because the shake is recognised by the number of entries.
    m_Scene.m_vLog.clear();
    // SetPower also sets m_bPowerSet, so the 0 expected below shows that the shot start uses the
    // flag up.
    m_Char.SetPower(500);
    F("m_nEvoStage") = c.s_nStage;
    F("m_nEvoId") = c.s_nLine;
    m_Char.StartIAttack();
    EXPECT_EQ(c.s_nAction, m_Char.GetAction());
    EXPECT_EQ(0, F("m_bPowerSet"));
    EXPECT_EQ(c.s_bShake ? 1u : 0u, m_Scene.m_vLog.size());
  }
}

// Hits are 1 + power / 20 in whole numbers, at most 5: 19 gives 1, 20 gives 2, 80 gives 5, and 100
// would give 6 but is held at 5. A negative power picks another action and no hits.
TEST_F(CharacterAction, DirectAttackHits) {
  struct {
    int32_t s_nPower, s_nAction, s_nHits;
  } aCases[] = {{0, 400, 1}, {19, 400, 1}, {20, 400, 2}, {80, 400, 5}, {100, 400, 5}, {-1, 403, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nPower);
    F("m_nDAttackHits") = F("m_nDAttackLeft") = 0;
    F("m_bDAttackArmed") = 1;
    m_Char.StartDAttack(c.s_nPower);
    EXPECT_EQ(c.s_nAction, m_Char.GetAction());
    EXPECT_EQ(c.s_nHits, F("m_nDAttackHits"));
    EXPECT_EQ(c.s_nHits, F("m_nDAttackLeft"));
    EXPECT_EQ(c.s_nPower, F("m_nDAttackPower"));
  }
  // The air form has its own pair of actions, 404 for a normal power and 407 for a negative one.
  // The plain and finish starters below give 400 and 402 even after this flag was set.
  F("m_bAirForm") = 1;
  m_Char.StartDAttack(30);
  EXPECT_EQ(404, m_Char.GetAction());
  m_Char.StartDAttack(-5);
  EXPECT_EQ(407, m_Char.GetAction());
  F("m_nHoldTicks") = 3;
  m_Char.StartDAttackPlain();
  EXPECT_EQ(400, m_Char.GetAction());
  EXPECT_EQ(0, F("m_nHoldTicks"));
  m_Char.StartDAttackFinish();
  EXPECT_EQ(402, m_Char.GetAction());
}

// Control 6 raises the angle by one, 7 lowers it and 5 leaves it. The loops run one step longer
// than the range allows: 11, 12, 12 going up and 12, 11, 10, 10, 10 going down.
TEST_F(CharacterAction, AimStepsStayInTheForm) {
  SCharacterForm& f = m_Scene.m_Table.s_aRecord[0].s_aForm[0];
  f.s_AngleMin = 10;
  f.s_AngleMax = 12;
  m_Char.SetAngleInt(11);
  for (int i = 0; i < 3; ++i) {
    m_Char.SetControl(6);
    m_Char.StepAim();
  }
  EXPECT_EQ(12, m_Char.GetAngle());
  for (int i = 0; i < 4; ++i) {
    m_Char.SetControl(7);
    m_Char.StepAim();
  }
  EXPECT_EQ(10, m_Char.GetAngle());
  m_Char.SetControl(5);
  m_Char.StepAim();
  EXPECT_EQ(10, m_Char.GetAngle());
}

// The angle is held both as a double and as an integer cut toward zero. An accepted value must
// change both and a refused one neither, or aiming and display would disagree.
TEST_F(CharacterAction, AnglePowerAndPositionSetters) {
  m_Char.SetAngle(45.75);
  EXPECT_EQ(45, m_Char.GetAngle());
  EXPECT_EQ(45.75, A::AngleD(m_Char));
  // NaN compares false with every limit, so a plain range test can let it through, and converting
  // such values to an integer is undefined.
  for (double d : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 360.5, -1e300}) {
    m_Char.SetAngle(d);
    EXPECT_EQ(45, m_Char.GetAngle()) << d;
    EXPECT_EQ(45.75, A::AngleD(m_Char)) << d;
  }
  m_Char.SetAngleInt(-361);
  EXPECT_EQ(45, m_Char.GetAngle());
  m_Char.SetAngleInt(-30);
  EXPECT_EQ(-30.0, A::AngleD(m_Char));
  m_Char.SetPower(640);
  EXPECT_EQ(640, m_Char.GetPower());
  EXPECT_EQ(640.0, A::PowerD(m_Char));
  EXPECT_EQ(1, F("m_bPowerSet"));
  // Positions are held within 2^20 either way, far enough from the int32 ends that adding a frame
  // offset cannot overflow.
  m_Char.SetPosition(INT32_MAX, INT32_MIN);
  EXPECT_EQ(1 << 20, m_Char.GetX());
  EXPECT_EQ(-(1 << 20), m_Char.GetY());
  m_Char.SetMoveGaugeCapped(1 << 30);
  EXPECT_EQ(m_Scene.m_Table.s_aRecord[0].s_MoveMax, m_Char.GetMoveGauge());
  // A gauge equal to the step cost is just enough to walk; one less is not.
  m_Char.SetMoveGauge(m_Scene.m_Table.s_aRecord[0].s_StepCost);
  EXPECT_EQ(1, m_Char.CanWalk());
  m_Char.SetMoveGauge(m_Scene.m_Table.s_aRecord[0].s_StepCost - 1);
  EXPECT_EQ(0, m_Char.CanWalk());
  EXPECT_EQ(0, m_Char.CanJump());
}

// Ground of attribute 1 (solid) from row 30 of a 320 x 320 map.
struct SGround {
  // Declared before the grid that is set up from it, so it is destroyed after the grid.
  CMapImage m_Image;
  CTerrainGrid m_Grid;
  SGround() {
    SStageMapDesc d = {};
    d.s_nVersion = d.s_nTileVersion = 18;
    d.s_nMode = 16;
    d.s_strName = "seoul.map";
    d.s_nWidth = d.s_nHeight = 320;
    d.s_nSheetWidth = d.s_nSheetHeight = 8;
    d.s_vTiles.push_back(MakeOpaqueTile(1, 50, 1));
    // 320 pixels at 8 per tile make 40 tiles each way, so row 30 begins at y = 240.
    d.s_vTileNum.assign(40 * 40, 0);
    for (int r = 30; r < 40; ++r)
      for (int c = 0; c < 40; ++c) d.s_vTileNum[size_t(r) * 40 + c] = 1;
    const std::vector<uint8_t> v = WriteStageMap(d);
    // Neither result is looked at here; the test's ASSERTs on the point 100, 240 show whether the
    // map was loaded.
    m_Image.Read(v.data(), v.size(), 0, 1);
    m_Grid.Init(m_Image, 0, nullptr);
  }
};

// Halving happens when a speed is asked for, not in the stored field: the same character gives 30
// on the ground and 61 again once moved away.
TEST_F(CharacterAction, SpeedsHalveOnSoftGround) {
  SGround ground;
  F("m_nWalkSpeed") = 15;
  F("m_nJumpPower") = 61;
  F("m_nJumpGravity") = 7;
  m_Char.SetPosition(100, 100);  // no grid: nothing halves
  EXPECT_EQ(15, m_Char.GetWalkSpeed());
  EXPECT_EQ(61, m_Char.GetJumpPower());
  m_Scene.m_pGrid = &ground.m_Grid;
  CTestLine ch;
  // Placed at y = 239, one pixel above the first solid row, and initialised after the scene has
  // its grid.
  ASSERT_EQ(1, ch.Init(&m_Scene, "p", 1, 0, 0, 3, 0, 100, 239, 0));
  A::Named(ch, "m_nWalkSpeed") = 15;
  A::Named(ch, "m_nJumpPower") = 61;
  A::Named(ch, "m_nJumpGravity") = 7;
  ASSERT_EQ(1, ground.m_Grid.IsSolid(100, 240));
  ASSERT_EQ(1u, ground.m_Grid.GetAttribute(100, 240));
  // Solid soft ground halves the jump, not the walk.
  EXPECT_EQ(15, ch.GetWalkSpeed());
  // Whole-number halves: 61 gives 30, and the 7 below gives 3.
  EXPECT_EQ(30, ch.GetJumpPower());
  EXPECT_EQ(3, ch.GetJumpGravity());
  ch.SetPosition(100, 100);
  EXPECT_EQ(61, ch.GetJumpPower());
}

// Facing 1 mirrors the frame's boxes and points about the frame's own origin. The world rectangle
// must add the position after mirroring; adding it before would flip the position too.
TEST_F(CharacterAction, FrameQueriesFollowTheFacing) {
  m_Char.SetAction(eActStand);
  for (uint8_t bFacing : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(bFacing));
    m_Char.SetFacing(bFacing);
    const SFakeFrame& f = m_Char.Body().Frame();
    const SStageRect b = bFacing ? Mirror(f.s_Bound) : f.s_Bound;
    EXPECT_EQ(b.s_nLeft, m_Char.GetFrameRect().s_nLeft);
    EXPECT_EQ(b.s_nRight, m_Char.GetFrameRect().s_nRight);
    const SStageRect w = m_Char.GetWorldRect();
    EXPECT_EQ(b.s_nLeft + 100, w.s_nLeft);
    EXPECT_EQ(b.s_nRight + 100, w.s_nRight);
    EXPECT_EQ(b.s_nTop + 200, w.s_nTop);
    EXPECT_EQ(b.s_nBottom + 200, w.s_nBottom);
    EXPECT_EQ((bFacing ? Mirror(f.s_BoxA) : f.s_BoxA).s_nLeft, m_Char.GetHitRect().s_nLeft);
    EXPECT_EQ((bFacing ? Mirror(f.s_PointA) : f.s_PointA).s_nX, m_Char.GetAimCenter().s_nX);
    EXPECT_EQ((bFacing ? Mirror(f.s_PointB) : f.s_PointB).s_nX, m_Char.GetStrikePoint().s_nX);
    EXPECT_EQ((bFacing ? Mirror(f.s_PointC) : f.s_PointC).s_nX, m_Char.GetBodyPoint().s_nX);
  }
  // The radius is the frame's byte read unsigned; the muzzle lies at it from the aim centre.
  SFakeSprite& s = m_Char.m_Sprites.m_aSprite[0];
  // Read as a signed byte, 0xC8 would be -56 and put the muzzle on the wrong side of the aim
  // centre.
  s.s_vFrames[0].s_nAngle = 0xC8;
  EXPECT_EQ(200, m_Char.GetAimRadius());
  s.s_vFrames[0].s_nAngle = 10;
  // Facing 0 and angle 0 leave cos 1 and sin 0, so the muzzle is the aim centre 4, -20 moved by 10
  // in x. The position 100, 200 is not added.
  m_Char.SetFacing(0);
  m_Char.SetAngleInt(0);
  const SStagePoint m = m_Char.GetMuzzlePoint(0);
  EXPECT_EQ(4 + 10, m.s_nX);
  EXPECT_EQ(-20, m.s_nY);
  // The argument is added to the aim angle in radians, although SetAngleInt takes degrees.
  const SStagePoint m2 = m_Char.GetMuzzlePoint(1);  // one radian
  EXPECT_EQ(int32_t(4 + std::cos(1.0) * 10), m2.s_nX);
  // The sum is cut, not the offset: -20 + 8.41 = -11.59 gives -11, where cutting the offset first
  // would give -12.
  EXPECT_EQ(int32_t(-20 + std::sin(1.0) * 10), m2.s_nY);
}

}  // namespace
