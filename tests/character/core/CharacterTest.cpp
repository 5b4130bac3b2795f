// The battle character: construction, Init's refusals, Reset, the tick, control bytes,
// turns and turn starts, draw states, burning, leaving the map, the camera, the action
// switch and starters, frame queries, the overlay and the state hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "CharacterDoubles.h"

namespace {

using A = CCharacterTestAccess;

// Tests call Make themselves because some must change the record first, and Reset is a separate
// step that only some of them need. States that would take long to play through, such as a curse
// or an evolution, are written straight into the fields through F, and the public methods are then
// judged by the fields, the value table and the logs of the fakes.
class CharacterTest : public ::testing::Test {
 protected:
  // A character of line nKind in room slot 2 at (400, 300), facing left.
  void Make(int32_t nKind = 0, int32_t nSlot = 2) {
    // A failed ASSERT leaves only Make, not the test that called it, so the lines after the call
    // would still run.
    ASSERT_EQ(1, m_Char.Init(&m_Scene, "player", 77, 3, 5, nSlot, nKind, 400, 300, 0));
  }
  // Reset copies HP, move gauge and angle from the record, so changes meant for it have to come
  // first.
  SCharacterData& Rec(int32_t nKind = 0) { return m_Scene.m_Table.s_aRecord[nKind]; }
  int32_t& F(const char* pName) { return A::Named(m_Char, pName); }
  HSprite Slot(int32_t n) { return m_Char.m_Sprites.Sprite(n); }

  CFakeCharScene m_Scene;
  CTestLine m_Char;
};

// Without Init no scene or sprites are linked, and each tick and draw method has to cope with
// that. The equal hashes show that no simulated state moved.
TEST_F(CharacterTest, ConstructedAndHeadCharacters) {
  CCharacter head;
  EXPECT_EQ(32, A::Named(head, "m_nAlpha"));
  EXPECT_EQ(1, head.IsAlive());
  // A head is never given Init: its tick and frame do nothing.
  const uint64_t n = head.HashState();
  head.Update();
  head.Draw();
  head.DrawOverlay();
  head.DrawAimGauge();
  EXPECT_EQ(n, head.HashState());
  EXPECT_EQ(0, head.GetHP());
}

// Each case spoils one thing only. Slots and kinds both run from 0 to 7, so -1 and 8 are the
// nearest bad values on either side.
TEST_F(CharacterTest, InitRefusesBadArgumentsAndLeavesNothing) {
  struct {
    const char* s_pName;
    int32_t s_nSlot, s_nKind;
    bool s_bNullScene, s_bNoTable, s_bNoPlayer;
    int s_nCreate;
  } aCases[] = {{"slot 8", 8, 0, false, false, false, 1},      {"slot -1", -1, 0, false, false, false, 1},
                {"kind -1", 0, -1, false, false, false, 1},    {"kind 8", 0, 8, false, false, false, 1},
                {"null scene", 0, 0, true, false, false, 1},   {"no table", 0, 0, false, true, false, 1},
                {"no player", 0, 0, false, false, true, 1},    {"sprites fail", 0, 0, false, false, false, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CFakeCharScene scene;
    scene.m_bNoTable = c.s_bNoTable;
    scene.m_bNoPlayer = c.s_bNoPlayer;
    CTestLine ch;
    ch.m_nCreate = c.s_nCreate;
    EXPECT_EQ(0, ch.Init(c.s_bNullScene ? nullptr : &scene, "x", 1, 0, 0, c.s_nSlot, c.s_nKind, 10, 20, 1));
    EXPECT_EQ(nullptr, ch.GetBody());
    EXPECT_EQ(nullptr, ch.GetRecord());
    // 10 was passed as x, so 0 shows that a refused Init does not leave the position behind.
    EXPECT_EQ(0, ch.GetX());
    // Whatever was made was freed again: the counter says so.
    const int nMade = scene.m_nPlayers;
    EXPECT_EQ(nMade, int(std::count(scene.m_vLog.begin(), scene.m_vLog.end(), "counter deleted")));
  }
}

// Fifteen characters of the name are kept, plus the terminator. Kind 4 selects record 4 and its
// first form, and is also what GetRace returns.
TEST_F(CharacterTest, InitLinksRecordsAndCopiesTheNameBounded) {
  ASSERT_EQ(1, m_Char.Init(&m_Scene, "0123456789abcdefXYZ", 77, 3, 5, 2, 4, 400, 300, 7));
  EXPECT_STREQ("0123456789abcde", m_Char.GetName());
  EXPECT_EQ(&m_Scene.m_Table.s_aRecord[4], m_Char.GetRecord());
  EXPECT_EQ(&m_Scene.m_Table.s_aRecord[4].s_aForm[0], m_Char.GetForm());
  // 7 was passed: a facing that is not zero is stored as 1.
  EXPECT_EQ(1, m_Char.GetFacing());
  EXPECT_EQ(1, m_Char.IsOverlayShown());
  EXPECT_EQ(4, m_Char.GetRace());
}

TEST_F(CharacterTest, ResetSetsStatsSlotsAngleAndFalls) {
  Rec().s_aForm[0].s_AngleMin = 20;
  Rec().s_aForm[0].s_AngleMax = 61;
  Rec().s_MaxHp = 1234;
  Rec().s_MoveMax = 777;
  Rec().s_Gravity = 6;
  Make(0, 5);
  m_Char.Reset();
  // The start angle is the middle of the form's range, rounded down: (20 + 61) / 2 = 40.
  EXPECT_EQ(40, m_Char.GetAngle());
  // The value table keeps HP from index 3 and the move gauge from index 11, one entry per room
  // slot. Slot 5 therefore uses 8 and 16, and with eight slots the two ranges do not overlap.
  EXPECT_EQ(1234, m_Scene.m_Values.Get(3 + 5));
  EXPECT_EQ(777, m_Scene.m_Values.Get(11 + 5));
  EXPECT_EQ(eActFall, m_Char.GetAction());
  // The fall begins with a speed of one gravity step, not from rest.
  EXPECT_EQ(6, F("m_nJumpVy"));
  EXPECT_EQ(Slot(8), m_Char.Body().GetSprite());
  EXPECT_EQ(0x00100000u + 3, A::NameColour(m_Char));
  EXPECT_EQ(5, m_Char.m_Sprites.Player(eSlotRankIcon).GetFrameNo());
  EXPECT_EQ(0, m_Char.GetEp());
  EXPECT_EQ(Rec().s_EpPerTurn, m_Char.GetEpPerTurn());
}

// A line that records the order of the tick's steps through its status palette and a
// row of its own (5001) whose handler notes the control bytes it sees.
class COrderLine : public CTestLine {
 public:
  void AnimateStatusPalette() override { m_vLog.push_back("palette low=" + std::to_string(IsLow())); }
  // Other ids go on to CTestLine, since Reset still needs the normal fall row. The row is static
  // because the caller gets a pointer to it.
  const SCharacterAction* LookupAction(int32_t nId) const override {
    static const SCharacterAction kRow = {5001, "Probe", 0, static_cast<PFN_HANDLER>(&COrderLine::DoProbe), eSetupNone};
    return nId == 5001 ? &kRow : CTestLine::LookupAction(nId);
  }
  void DoProbe() {
    m_vLog.push_back("handler move=" + std::to_string(A::Move(*this)));
    // The handler moves the animation itself, which is the single advance the test counts later.
    AdvanceAni();
  }
  std::vector<std::string> m_vLog;
};

TEST(CharacterTick, UpdateRunsItsStepsInOrder) {
  CFakeCharScene scene;
  COrderLine ch;
  ASSERT_EQ(1, ch.Init(&scene, "p", 1, 0, 0, 0, 0, 100, 729, 0));
  ch.Reset();
  ch.SetAction(5001);
  EXPECT_EQ(5001, ch.GetAction());
  // Drops what Init and Reset logged, so that only the tick's own entries are compared.
  scene.m_vLog.clear();
  ch.SetControl(4);
  ch.Update();
  EXPECT_EQ((std::vector<std::string>{"palette low=0", "handler move=4"}), ch.m_vLog);
  EXPECT_EQ(0, A::Move(ch));  // cleared after the handler
  EXPECT_EQ((std::vector<std::string>{"counter update"}), scene.m_vLog);
  EXPECT_EQ(1, ch.Body().m_nAdvances);
  // At y = 730 the overlay goes above the body.
  ch.SetPosition(100, 730);
  ch.Update();
  // Entries 0 and 1 belong to the first tick, so 2 is the palette step of the second.
  EXPECT_EQ("palette low=0", ch.m_vLog[2]);  // the palette runs before the flag is refreshed
  EXPECT_EQ(1, ch.IsLow());
  ch.SetPosition(100, 729);
  ch.Update();
  EXPECT_EQ(0, ch.IsLow());
}

// Codes 1 and 2 go to jump, 3 and 4 to move, 5 to 7 to aim, and 9 to the fourth byte. The codes 0,
// 8, 10 and 255 leave all four at zero.
TEST_F(CharacterTest, SetControlSetsOneGroup) {
  Make();
  struct {
    int32_t s_nCode;
    uint8_t s_cJump, s_cMove, s_cAim, s_cFourth;
  } aCases[] = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 2, 0, 0, 0}, {3, 0, 3, 0, 0}, {4, 0, 4, 0, 0}, {5, 0, 0, 5, 0},
                {6, 0, 0, 6, 0}, {7, 0, 0, 7, 0}, {8, 0, 0, 0, 0}, {9, 0, 0, 0, 9}, {10, 0, 0, 0, 0}, {255, 0, 0, 0, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nCode);
    // Filling every byte with 11 first shows that SetControl clears the groups it does not set.
    m_Char.SetControlJump(11), m_Char.SetControlMove(11), m_Char.SetControlAim(11), m_Char.SetControlFourth(11);
    m_Char.SetControl(c.s_nCode);
    EXPECT_EQ(c.s_cJump, A::Jump(m_Char));
    EXPECT_EQ(c.s_cMove, A::Move(m_Char));
    EXPECT_EQ(c.s_cAim, A::Aim(m_Char));
    EXPECT_EQ(c.s_cFourth, A::Fourth(m_Char));
  }
}

// The groggy pose starts at 30 percent of the maximum: 30 of 100 is in and 31 is out, while for 99
// the limit is 29.7, so 29 is in. A freeze hold replaces the ready action, whereas a curse or low
// HP only changes the body sprite.
TEST_F(CharacterTest, SetTurnReadiesByHoldHpAndCurse) {
  struct {
    const char* s_pName;
    int s_bActive, s_bHeld, s_bCursed;
    int32_t s_nHp, s_nMaxHp;
    int32_t s_nAction, s_nSlot;  // expected action and attached body slot
  } aCases[] = {{"ready", 1, 0, 0, 100, 100, eActReady, 39},   {"held", 1, 1, 0, 100, 100, eActFreeze2, 25},
                {"groggy 30 of 100", 1, 0, 0, 30, 100, eActReady, 27}, {"31 of 100", 1, 0, 0, 31, 100, eActReady, 39},
                {"groggy 29 of 99", 1, 0, 0, 29, 99, eActReady, 27},  {"cursed", 1, 0, 1, 100, 100, eActReady, 23},
                {"ends", 0, 0, 0, 100, 100, eActFall, 8}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CFakeCharScene scene;
    scene.m_Table.s_aRecord[0].s_MaxHp = c.s_nMaxHp;
    CTestLine ch;
    ASSERT_EQ(1, ch.Init(&scene, "p", 1, 0, 0, 1, 0, 100, 100, 0));
    ch.Reset();
    // 3 is a marker: a starting turn refills the gauge from the record, an ending turn leaves the
    // 3. HP likewise has to be set after Reset, which would fill it up.
    ch.SetMoveGauge(3);
    ch.SetHP(c.s_nHp);
    A::Named(ch, "m_bFreezeHold") = c.s_bHeld;
    A::Named(ch, "m_bCursed") = c.s_bCursed;
    A::Named(ch, "m_nEvoStage") = 2;
    A::Named(ch, "m_nEvoIdBase") = 6;
    A::Named(ch, "m_bItemShot") = 1;
    ch.SetTurn(c.s_bActive);
    EXPECT_EQ(c.s_bActive, ch.IsMyTurn());
    EXPECT_EQ(0, ch.GetEvolutionStage());
    EXPECT_EQ(c.s_nAction, ch.GetAction());
    EXPECT_EQ(ch.m_Sprites.Sprite(c.s_nSlot), ch.Body().GetSprite());
    EXPECT_EQ(c.s_bActive ? scene.m_Table.s_aRecord[0].s_MoveMax : 3, ch.GetMoveGauge());
    // Only a starting turn clears the item shot and takes the evolution id from its base. The
    // evolution stage goes to 0 in both directions.
    EXPECT_EQ(c.s_bActive ? 0 : 1, A::Named(ch, "m_bItemShot"));
    EXPECT_EQ(c.s_bActive ? 6 : 0, A::Named(ch, "m_nEvoId"));
  }
}

TEST_F(CharacterTest, TurnStartCursesCountsAndTheOwnersSteps) {
  Make();
  m_Char.Reset();
  // 120 -> 70 -> 20 -> 1, the curse ending on the last.
  m_Char.SetHP(120);
  F("m_bCursed") = 1;
  // Nine turns are more than the test uses, so the curse ends here because HP reached 1, not
  // because the count ran out.
  F("m_nCurseTurns") = 9;
  const int32_t aHp[] = {70, 20, 1};
  for (int32_t nHp : aHp) {
    m_Scene.m_vLog.clear();
    // The character is in slot 2, so the curse also bites when another slot's turn starts.
    m_Char.OnTurnStart(5);
    EXPECT_EQ(nHp, m_Char.GetHP());
    // The full 50 is shown even on the last hit, which takes only 19, from 20 down to 1.
    EXPECT_EQ((std::vector<std::string>{"add 50"}), m_Scene.m_vLog);
  }
  EXPECT_EQ(0, F("m_bCursed"));
  // The body is restored once, when the curse ends, and not on every cursed turn.
  EXPECT_EQ(1, m_Char.Body().m_nRestores);
  // A curse at 30 HP: 50 shown, 1 HP left, the curse over.
  m_Char.SetHP(30);
  F("m_bCursed") = 1;
  F("m_nCurseTurns") = 3;
  m_Char.OnTurnStart(5);
  EXPECT_EQ(1, m_Char.GetHP());
  EXPECT_EQ(0, F("m_bCursed"));
  // The last counted turn ends it too.
  m_Char.SetHP(500);
  F("m_bCursed") = 1;
  F("m_nCurseTurns") = 1;
  m_Char.OnTurnStart(5);
  EXPECT_EQ(450, m_Char.GetHP());
  EXPECT_EQ(0, F("m_bCursed"));

  // Flags and points for everybody; weakening and the knock-out mark only for the owner.
  F("m_bHitThisTurn") = F("m_bHealedThisTurn") = 1;
  F("m_bWeakened") = 1;
  F("m_nWeakTurns") = 1;
  F("m_bKillCounted") = 1;
  F("m_bDefenceBoost") = 1;
  // Taken while weakened, to measure what the end of the weakening gives back.
  const int32_t nEp = m_Char.GetEp(), nJump = F("m_nJumpPower"), nGravity = F("m_nJumpGravity");
  m_Char.OnTurnStart(5);
  EXPECT_EQ(0, F("m_bHitThisTurn") + F("m_bHealedThisTurn"));
  EXPECT_EQ(nEp + m_Char.GetEpPerTurn(), m_Char.GetEp());
  // The sum is 3 while all three flags are set, so 3 - 2 = 1 means that another slot's turn
  // cleared none of them.
  EXPECT_EQ(1, F("m_bWeakened") + F("m_bKillCounted") + F("m_bDefenceBoost") - 2);
  m_Char.OnTurnStart(2);
  EXPECT_EQ(0, F("m_bWeakened") + F("m_bKillCounted") + F("m_bDefenceBoost"));
  // When the weakening ends, half of the record's jump power and gravity is added to the current
  // values; they are not reloaded from the record.
  EXPECT_EQ(nJump + Rec().s_JumpPower * 50 / 100, F("m_nJumpPower"));
  EXPECT_EQ(nGravity + Rec().s_Gravity * 50 / 100, F("m_nJumpGravity"));

  // The dead are left as they are.
  F("m_bAlive") = 0;
  F("m_bCursed") = 1;
  F("m_nCurseTurns") = 5;
  m_Char.SetHP(100);
  const int32_t nEpDead = m_Char.GetEp();
  // Even its own slot's turn changes nothing for a dead character: no curse damage, no points, no
  // count.
  m_Char.OnTurnStart(2);
  EXPECT_EQ(100, m_Char.GetHP());
  EXPECT_EQ(nEpDead, m_Char.GetEp());
  EXPECT_EQ(5, F("m_nCurseTurns"));
}

// Request 0 gives mode 0, or 4 when frozen, but an unfrozen character with a hidden overlay and no
// hit this turn keeps mode 1. Request 1 always gives 1 and request 5 gives 0 even when frozen.
// Request 3 gives 4, or 0 when frozen; request 4 turns mode 0 into 4 but leaves 1 alone. Requests
// 2 and -1 change nothing.
TEST_F(CharacterTest, DrawStateRequests) {
  Make();
  struct {
    int32_t s_nRequest, s_nMode;
    int s_bFrozen, s_bHit, s_bOverlay;
    int32_t s_nWant;
  } aCases[] = {
      {0, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0}, {0, 1, 1, 1, 0, 4}, {0, 4, 0, 0, 0, 0},
      {0, 0, 1, 0, 1, 4}, {1, 0, 0, 0, 1, 1}, {1, 4, 1, 0, 1, 1}, {3, 0, 0, 0, 1, 4}, {3, 0, 1, 0, 1, 0},
      {3, 1, 0, 0, 1, 4}, {4, 0, 0, 0, 1, 4}, {4, 1, 0, 0, 1, 1}, {4, 0, 1, 0, 1, 4}, {2, 1, 0, 0, 1, 1},
      {5, 0, 1, 1, 1, 0}, {-1, 4, 0, 0, 1, 4},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.s_nRequest << " mode " << c.s_nMode << " frozen " << c.s_bFrozen << " hit "
                                    << c.s_bHit << " overlay " << c.s_bOverlay);
    // All four inputs are written for every case, so the result of the last request cannot leak
    // into the next.
    F("m_nDrawMode") = c.s_nMode;
    F("m_bFrozen") = c.s_bFrozen;
    F("m_bHitThisTurn") = c.s_bHit;
    F("m_bOverlayShown") = c.s_bOverlay;
    m_Char.SetDrawState(c.s_nRequest);
    EXPECT_EQ(c.s_nWant, m_Char.GetDrawMode());
  }
  F("m_nDrawMode") = 0;
  F("m_bOverlayShown") = 1;
  m_Char.Freeze();
  EXPECT_EQ(4, m_Char.GetDrawMode());
  EXPECT_EQ(4, m_Char.GetOverlayMode());
  m_Char.Thaw();
  EXPECT_EQ(0, m_Char.GetDrawMode());
  EXPECT_EQ(0, m_Char.GetOverlayMode());
}

// Actions 0, 30 and 102 switch to the burning action 200. Actions 4 and 599 catch fire but carry
// on with what they do. Action 600 and a character with 0 HP do not catch fire at all.
TEST_F(CharacterTest, BurningStartsOnlyWhereItMay) {
  Make();
  m_Char.Reset();
  struct {
    int32_t s_nAction, s_nHp;
    int s_bBurning;
    int32_t s_nAfter;
  } aCases[] = {{0, 50, 1, 200}, {102, 50, 1, 200}, {30, 50, 1, 200}, {4, 50, 1, 4}, {599, 50, 1, 599},
                {600, 50, 0, 600}, {0, 0, 0, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nAction);
    F("m_bBurning") = 0;
    F("m_nAction") = c.s_nAction;
    m_Char.SetHP(c.s_nHp);
    m_Char.SetOnFire();
    EXPECT_EQ(c.s_bBurning, F("m_bBurning"));
    EXPECT_EQ(c.s_nAfter, m_Char.GetAction());
  }
  // Burn damage stops at 1 HP and is shown.
  F("m_nAction") = 0;
  m_Char.SetHP(25);
  m_Char.SetBurnDamage(40);
  m_Scene.m_vLog.clear();
  m_Char.ApplyBurnDamage();
  EXPECT_EQ(1, m_Char.GetHP());
  // HP falls by 24 only, from 25 to the floor of 1, but the counter shows the full 40.
  EXPECT_EQ((std::vector<std::string>{"add 40"}), m_Scene.m_vLog);
  // Not while evolving.
  F("m_nAction") = 600;
  m_Char.SetHP(25);
  m_Char.ApplyBurnDamage();
  EXPECT_EQ(25, m_Char.GetHP());
}

// The last row inside the map is height - 1; y equal to the height is already out. Falling out
// kills the character, ends its turn and tells the console once.
TEST_F(CharacterTest, FellOutAtTheMapsHeight) {
  CFakeConsole console;
  Make();
  m_Char.Reset();
  m_Char.SetConsole(&console);
  m_Char.SetTurn(1);
  m_Char.SetPosition(100, m_Scene.m_nMapHeight - 1);
  EXPECT_EQ(0, m_Char.CheckFellOut());
  EXPECT_EQ(1, m_Char.IsAlive());
  m_Char.SetPosition(100, m_Scene.m_nMapHeight);
  EXPECT_EQ(1, m_Char.CheckFellOut());
  EXPECT_EQ(0, m_Char.IsAlive());
  EXPECT_EQ(0, m_Char.IsMyTurn());
  EXPECT_EQ(eActLose, m_Char.GetAction());
  EXPECT_EQ(1, console.m_nEndTurns);
}

// Actions 600 to 1299, both ends included, answer 2 and their neighbours 0. Asking has no side
// effect: the sync count stays 0 until SyncIfMyTurn is called, and that call does nothing outside
// the character's own turn.
TEST_F(CharacterTest, HitStateOnlyAnswers) {
  CFakeConsole console;
  Make();
  m_Char.SetConsole(&console);
  m_Char.SetTurn(1);
  for (int32_t nAction : {599, 600, 1299, 1300}) {
    F("m_nAction") = nAction;
    EXPECT_EQ(nAction >= 600 && nAction <= 1299 ? 2 : 0, m_Char.GetHitState()) << nAction;
  }
  EXPECT_EQ(0, console.m_nSyncs);
  m_Char.SyncIfMyTurn();
  EXPECT_EQ(1, console.m_nSyncs);
  m_Char.SetTurn(0);
  m_Char.SyncIfMyTurn();
  EXPECT_EQ(1, console.m_nSyncs);
}

// The screen centre is at the view plus (320, 190), here (1320, 390). An offset of 19 on both axes
// snaps with focus, while 21 on just one axis is enough for follow.
TEST_F(CharacterTest, CameraSnapsNearTheCentreElseFollows) {
  CFakeConsole console;
  Make();
  m_Scene.m_anView[0] = 1000;
  m_Scene.m_anView[1] = 200;
  // Remote characters leave the camera alone.
  m_Char.SetPosition(1000 + 320, 200 + 190);
  m_Char.FollowCamera();
  // The character stood exactly on the centre, so the empty log comes from the missing console and
  // not from the distance.
  EXPECT_TRUE(m_Scene.m_vLog.empty());
  m_Char.SetConsole(&console);
  m_Char.SetPosition(1000 + 320 + 19, 200 + 190 - 19);
  m_Char.FollowCamera();
  m_Char.SetPosition(1000 + 320 - 21, 200 + 190);
  m_Char.FollowCamera();
  m_Char.SetPosition(1000 + 320, 200 + 190 + 21);
  m_Char.FollowCamera();
  EXPECT_EQ((std::vector<std::string>{"focus 1339 371", "follow 1299 390", "follow 1320 411"}), m_Scene.m_vLog);
}

}  // namespace
