// The hit reactions, heals, impacts and starters: one table of (reaction, state) ->
// (HP, damage counter, action, fields, console and OnHitEnd calls).
#include <functional>
#include <utility>

#include "HitDoubles.h"

namespace {

// Puts a character into a known state, applies one reaction and checks everything it may touch:
// HP, the numbers shown, the action, fields, and the calls to the console and OnHitEnd. The large
// table builds a new CHitLine for each row, while the other tests mostly work on the fixture's
// m_Char and carry its state from step to step. The numbers shown are read from the scene's log,
// so the log is cleared after the setup and before the hit. Death, healing, item use and crashes
// have tests of their own further down.
enum EWho { eRemote, eLocal };
// Goes into m_bAirForm. At 0 HP HitNormal kills the plain form at once, while the air form drops
// first and is still alive.
enum EForm { ePlain, eAir };

// The first fields describe the state before the hit, those after s_fnHit the state expected
// afterwards. s_eWho chooses whether a console is linked and the turn is the character's own.
// s_vFields lists just the fields that matter to a row.
struct SReactionCase {
  const char* s_pName;
  int32_t s_nHp;
  int32_t s_nAction;
  EForm s_eForm;
  EWho s_eWho;
  std::function<void(CCharacter&)> s_fnHit;
  int32_t s_nHpAfter;
  std::vector<std::string> s_vShown;
  int32_t s_nActionAfter;
  std::vector<std::pair<const char*, int32_t>> s_vFields;
  int s_nEndTurns, s_nSyncs, s_nHitEnds;
};

class HitReactionTest : public CHitFixture {};

TEST_F(HitReactionTest, ReactionsTable) {
  using C = CCharacter;
  // The number shown is the damage before HP limits it: 30 against 20 HP shows 30 and leaves 0.
  // Side 1 slides to the left and 0 to the right. A death or an air form's drop ends the turn for
  // the local player alone. A frozen or thrown character stays alive at 0 HP and ends no turn yet.
  const SReactionCase aCases[] = {
      {"normal kills the plain form, local", 20, eActStand, ePlain, eLocal, [](C& c) { c.HitNormal(30, 1, 0); }, 0,
       {"30"}, 31, {{"m_bAlive", 0}, {"m_nSlideVx", 0}, {"m_bHitThisTurn", 1}}, 1, 0, 1},
      {"normal kills the plain form, remote", 20, eActStand, ePlain, eRemote, [](C& c) { c.HitNormal(30, 1, 0); }, 0,
       {"30"}, 31, {{"m_bAlive", 0}}, 0, 0, 1},
      {"normal drops the air form, local", 20, eActAirStand, eAir, eLocal, [](C& c) { c.HitNormal(30, 1, 0); }, 0,
       {"30"}, 27, {{"m_bAlive", 1}, {"m_nVy", 0}, {"m_nSlideVx", 0}}, 1, 0, 1},
      {"normal drops the air form, remote", 20, eActAirStand, eAir, eRemote, [](C& c) { c.HitNormal(30, 1, 0); }, 0,
       {"30"}, 27, {{"m_bAlive", 1}}, 0, 0, 1},
      {"normal slides away from the right", 100, eActStand, ePlain, eRemote, [](C& c) { c.HitNormal(30, 1, 6); }, 70,
       {"30"}, 12, {{"m_nSlideVx", -3}, {"m_nHoldTicks", 6}, {"m_bHitThisTurn", 1}}, 0, 0, 1},
      {"normal below 1 is 0, slides right", 100, eActStand, ePlain, eRemote, [](C& c) { c.HitNormal(-7, 0, 0); }, 100,
       {"0"}, 12, {{"m_nSlideVx", 3}}, 0, 0, 1},
      {"normal on the dead", 100, 31, ePlain, eLocal, [](C& c) { c.HitNormal(30, 1, 0); }, 100, {}, 31, {}, 0, 0, 0},
      // Every reaction in an evolved action: nothing but one sync.
      {"normal evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitNormal(30, 1, 0); }, 100, {}, 1005, {}, 0, 1, 0},
      {"curse evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitCurse(30, 1); }, 100, {}, 1005, {{"m_bCursed", 0}},
       0, 1, 0},
      {"freeze evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitFreezeHold(30, 1, 0); }, 100, {}, 1005,
       {{"m_bFreezeHold", 0}}, 0, 1, 0},
      {"knock side evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitKnockSide(30, 1, 0, -60); }, 100, {}, 1005,
       {}, 0, 1, 0},
      {"knock evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitKnock(30, 1, 8); }, 100, {}, 1005, {}, 0, 1, 0},
      {"plain evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitPlain(30, 1, 0); }, 100, {}, 1005, {}, 0, 1, 0},
      {"thunder evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitThunder(30); }, 100, {}, 1005,
       {{"m_nThunderLeft", 0}}, 0, 1, 0},
      {"weaken evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitWeaken(0); }, 100, {}, 1005, {{"m_bWeakened", 0}},
       0, 1, 0},
      {"counted evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.HitCounted(); }, 100, {}, 1005,
       {{"m_bShieldUsed", 0}}, 0, 1, 0},
      {"impact evolved", 100, 1005, ePlain, eLocal, [](C& c) { c.ApplyImpactDamage(0, 120, 4); }, 100, {}, 1005, {},
       0, 1, 0},
      {"freeze keeps the frozen alive at 0", 20, eActStand, ePlain, eLocal, [](C& c) { c.HitFreezeHold(40, 1, 0); }, 0,
       {"40"}, 203, {{"m_bFreezeHold", 1}, {"m_nFreezeTurns", 0}, {"m_nJumpVy", 0}, {"m_bAlive", 1}}, 0, 0, 1},
      {"knock side throws", 100, eActStand, ePlain, eRemote, [](C& c) { c.HitKnockSide(30, 0, 9, -60); }, 70, {"30"},
       14, {{"m_nVx", 4}, {"m_nVy", -60}, {"m_nSlideVx", 0}}, 0, 0, 1},
      {"knock side flies on at 0", 10, eActStand, ePlain, eLocal, [](C& c) { c.HitKnockSide(30, 1, 9, -60); }, 0,
       {"30"}, 14, {{"m_nVx", -4}, {"m_bAlive", 1}}, 0, 0, 1},
      {"knock faces the attacker, no slide", 100, eActStand, ePlain, eRemote, [](C& c) { c.HitKnock(30, 0, 8); }, 70,
       {"30"}, 12, {{"m_nSlideVx", 0}, {"m_nHoldTicks", 8}, {"m_bHitThisTurn", 0}}, 0, 0, 1},
      {"knock kills", 10, eActStand, ePlain, eLocal, [](C& c) { c.HitKnock(30, 0, 8); }, 0, {"30"}, 31,
       {{"m_bAlive", 0}}, 1, 0, 1},
      {"plain starts nothing", 100, eActStand, ePlain, eRemote, [](C& c) { c.HitPlain(30, 0, 0); }, 70, {"30"},
       eActStand, {}, 0, 0, 1},
      {"thunder", 100, eActStand, ePlain, eLocal, [](C& c) { c.HitThunder(30); }, 70, {"30"}, 201,
       {{"m_nThunderLeft", 2}}, 0, 0, 1},
      {"thunder kills", 20, eActStand, ePlain, eLocal, [](C& c) { c.HitThunder(30); }, 0, {"30"}, 31,
       {{"m_nThunderLeft", 0}}, 1, 0, 1},
      {"curse", 100, eActStand, ePlain, eLocal, [](C& c) { c.HitCurse(0, 1); }, 100, {"0"}, 12,
       {{"m_bCursed", 1}, {"m_nCurseTurns", 5}}, 0, 0, 1},
      {"curse kills the air form too", 20, eActAirStand, eAir, eLocal, [](C& c) { c.HitCurse(30, 1); }, 0, {"30"}, 31,
       {{"m_bCursed", 0}, {"m_bAlive", 0}}, 1, 0, 1},
      // ((12 x 10 - 20) x 50 x 150) / 10000 = 75 against defence 30: 45 lost.
      {"impact over the defence", 100, eActStand, ePlain, eRemote, [](C& c) { c.ApplyImpactDamage(0, 12, 4); }, 55,
       {"75"}, eActStand, {}, 0, 0, 1},
      {"impact at or below defence 75 does no harm", 100, eActStand, ePlain, eRemote,
       [](C& c) {
         // The impact of 75 has to exceed the defence to count. When equal it takes no HP and
         // shows no number, but OnHitEnd is still called.
         CCharacterTestAccess::Named(c, "m_nDefence") = 75;
         c.ApplyImpactDamage(0, 12, 4);
       },
       100, {}, eActStand, {}, 0, 0, 1},
      {"impact strength 40 as 4", 100, eActStand, ePlain, eRemote, [](C& c) { c.ApplyImpactDamage(12, 0, 40); }, 55,
       {"75"}, eActStand, {}, 0, 0, 1},
      {"impact strength -1 as 0 (80: 40)", 100, eActStand, ePlain, eRemote,
       [](C& c) { c.ApplyImpactDamage(0, -12, -1); }, 90, {"40"}, eActStand, {}, 0, 0, 1},
      {"impact never below 0", 20, eActStand, ePlain, eRemote, [](C& c) { c.ApplyImpactDamage(0, 60, 4); }, 0,
       {"435"}, eActStand, {}, 0, 0, 1},
  };
  for (const SReactionCase& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CFakeCharScene& scene = m_Scene;
    scene.m_vLog.clear();
    // A new console sets its counters back to 0, so each row counts its own calls.
    m_Console = CFakeConsole();
    // A new line for each row, so that no curse, freeze or slide of an earlier row is left in it.
    CHitLine ch;
    ASSERT_EQ(1, ch.Init(&scene, "x", 1, 3, 0, 2, 0, 400, 300, 0));
    SCharacterData& rec = scene.m_Table.s_aRecord[0];
    // These three values enter the impact sums: speed x 10 - 20, times 50, times a factor of 150
    // at strength 4 or 80 at 0, divided by 10000. A speed of 60 gives (600 - 20) x 50 x 150 /
    // 10000 = 435.
    rec.s_CrashSpeed = 10;
    rec.s_Defence = 20;
    rec.s_CrashScale = 50;
    ch.Reset();
    // This is the character's own defence, separate from the record's 20, and it is subtracted
    // from the finished impact: 75 - 30 = 45 lost, 40 - 30 = 10.
    F(ch, "m_nDefence") = 30;
    if (c.s_eWho == eLocal) {
      ch.SetConsole(&m_Console);
      ch.SetTurn(1);
    }
    F(ch, "m_bAirForm") = c.s_eForm == eAir;
    ch.SetAction(c.s_nAction);
    // The action number alone does not make the character dead, so the flag is set as well.
    if (c.s_nAction == 31) F(ch, "m_bAlive") = 0;
    ch.SetHP(c.s_nHp);
    // Drops whatever the setup logged, so that Shown returns the numbers of this hit alone.
    scene.m_vLog.clear();
    c.s_fnHit(ch);
    EXPECT_EQ(c.s_nHpAfter, ch.GetHP());
    EXPECT_EQ(c.s_vShown, Shown());
    EXPECT_EQ(c.s_nActionAfter, ch.GetAction());
    for (const auto& f : c.s_vFields) EXPECT_EQ(f.second, F(ch, f.first)) << f.first;
    EXPECT_EQ(c.s_nEndTurns, m_Console.m_nEndTurns);
    EXPECT_EQ(c.s_nSyncs, m_Console.m_nSyncs);
    EXPECT_EQ(c.s_nHitEnds, ch.m_nHitEnds);
  }
}

TEST_F(HitReactionTest, ReactionsFaceTheirSide) {
  struct {
    const char* s_pName;
    std::function<void(CCharacter&, int32_t)> s_fnHit;
    bool s_bToward;  // faces the side's opposite (the attacker)
  } aCases[] = {{"normal", [](CCharacter& c, int32_t s) { c.HitNormal(1, s, 0); }, false},
                {"knock", [](CCharacter& c, int32_t s) { c.HitKnock(1, s, 0); }, true},
                {"plain", [](CCharacter& c, int32_t s) { c.HitPlain(1, s, 0); }, true}};
  for (const auto& c : aCases) {
    for (int32_t nSide : {0, 1}) {
      SCOPED_TRACE(std::string(c.s_pName) + " side " + std::to_string(nSide));
      // Starting away from nSide makes the normal hit turn the body round, while knock and plain
      // have to leave it as it is.
      m_Char.SetFacing(uint8_t(!nSide));
      m_Char.SetAction(eActStand);
      c.s_fnHit(m_Char, nSide);
      EXPECT_EQ(c.s_bToward ? !nSide : nSide, m_Char.GetFacing());
    }
  }
}

TEST_F(HitReactionTest, SlidesAndKnocksRewindTheBody) {
  // The character is already in the slide that HitNormal starts, so the reaction has to rewind an
  // action that does not change. Frame 2 is set again before the knock because the first hit has
  // rewound it.
  m_Char.SetAction(eActHitSlide);
  m_Char.Body().SetFrame(2);
  m_Char.HitNormal(10, 0, 0);
  EXPECT_EQ(0, m_Char.Body().GetFrameNo());
  m_Char.Body().SetFrame(2);
  m_Char.HitKnock(10, 0, 0);
  EXPECT_EQ(0, m_Char.Body().GetFrameNo());
}

TEST_F(HitReactionTest, FreezeAndCurseTellTheirSeams) {
  MakeLocal();
  m_Char.HitFreezeHold(10, 0, 0);
  EXPECT_EQ((std::vector<std::string>{"knock 400 300 3"}), m_Scene.m_Effects.m_vLog);
  // A curse restarts at 5 turns; under the time stop the body takes the dimmed look.
  F("m_bCursed") = 1;
  // Two turns are left, so the 5 checked below shows that a new curse restarts the count and
  // neither adds to it nor keeps the old one.
  F("m_nCurseTurns") = 2;
  m_Char.Freeze();
  // Cleared after the time stop, so that the draw mode of 4 must come from the curse itself.
  F("m_nDrawMode") = 0;
  m_Char.SetAction(eActStand);
  m_Char.HitCurse(10, 0);
  EXPECT_EQ(5, F("m_nCurseTurns"));
  EXPECT_EQ(4, m_Char.GetDrawMode());
  EXPECT_EQ((std::vector<int>{0}), m_Console.m_vRefreshes);
  m_Char.HitThunder(10);
  // The counter has run since the start of the test, so the freeze and the curse before it added
  // nothing.
  EXPECT_EQ(1, m_Console.m_nPenaltiesA);
}

TEST_F(HitReactionTest, WeakenTakesHalfTheJumpOnce) {
  const int32_t nPower = F("m_nJumpPower"), nGravity = F("m_nJumpGravity");
  // The second call must change nothing: half of the record's values is taken off once, and
  // OnHitEnd is called once for the two calls.
  m_Char.HitWeaken(0);
  m_Char.HitWeaken(0);
  EXPECT_EQ(1, F("m_bWeakened"));
  EXPECT_EQ(5, F("m_nWeakTurns"));
  EXPECT_EQ(nPower - Rec().s_JumpPower * 50 / 100, F("m_nJumpPower"));
  EXPECT_EQ(nGravity - Rec().s_Gravity * 50 / 100, F("m_nJumpGravity"));
  EXPECT_EQ(1, m_Char.m_nHitEnds);
  // What the halving would leave below 1 stays 1.
  CHitLine low;
  Make(low, 3, 100);
  // Taking half the record's gravity from 2 would leave less than 1, and the field is held at 1.
  F(low, "m_nJumpGravity") = 2;
  low.HitWeaken(0);
  EXPECT_EQ(1, F(low, "m_nJumpGravity"));
  // A damage takes HP down to 0 at most; below 1 it is none.
  struct {
    int32_t s_nHp, s_nDamage, s_nHpAfter;
  } aCases[] = {{100, 30, 70}, {10, 30, 0}, {100, -5, 100}, {0, 30, 0}};
  for (const auto& c : aCases) {
    m_Char.SetHP(c.s_nHp);
    // m_Char is weakened already, yet the damage counts on each call; just the weakening itself is
    // not repeated.
    m_Char.HitWeaken(c.s_nDamage);
    EXPECT_EQ(c.s_nHpAfter, m_Char.GetHP()) << c.s_nHp << " " << c.s_nDamage;
  }
}

TEST_F(HitReactionTest, HealOnceATurnUpToTheMaximum) {
  Rec().s_MaxHp = 400;
  m_Char.SetHP(50);
  m_Char.HealOnce(100);
  // The second heal of a turn is ignored: HP stays at 50 + 100 = 150 and one mark is logged.
  m_Char.HealOnce(100);
  EXPECT_EQ(150, m_Char.GetHP());
  EXPECT_EQ((std::vector<std::string>{"mark 400 300 3"}), m_Scene.m_Effects.m_vLog);
  // A new turn allows a heal again. 150 + 1000 is cut to the maximum of 400.
  m_Char.OnTurnStart(5);
  m_Char.HealOnce(1000);
  EXPECT_EQ(400, m_Char.GetHP());
  // The dead are not healed.
  m_Char.OnTurnStart(5);
  // The turn was started anew just before, so it is death that stops this heal and not the rule of
  // one heal a turn.
  m_Char.SetHP(0);
  m_Char.Die();
  m_Char.HealOnce(100);
  EXPECT_EQ(0, m_Char.GetHP());
}

TEST_F(HitReactionTest, Starters) {
  // Death ends a curse and restores the palette; a second death starts nothing.
  F("m_bCursed") = 1;
  const int nRestores = m_Char.Body().m_nRestores;
  m_Char.Die();
  EXPECT_EQ(31, m_Char.GetAction());
  EXPECT_EQ(0, F("m_bCursed"));
  EXPECT_EQ(nRestores + 1, m_Char.Body().m_nRestores);
  // Standing up by SetAction does not bring the character back to life, so the second Die finds it
  // dead and leaves the action alone. DieDown sets its own action even then.
  m_Char.SetAction(eActStand);
  m_Char.Die();
  EXPECT_EQ(eActStand, m_Char.GetAction());
  EXPECT_EQ(0, m_Char.IsAlive());
  m_Char.DieDown();
  EXPECT_EQ(32, m_Char.GetAction());

  struct {
    bool s_bAir;
    int32_t s_nWin, s_nItem;
  } aForms[] = {{false, 211, 34}, {true, 111, 108}};
  for (const auto& f : aForms) {
    F("m_bAirForm") = f.s_bAir;
    // Both fields are set to 1 so that the sum of 0 after StartWin shows that each was cleared.
    // The character is still dead here, and the starters work all the same.
    F("m_bFreezeHold") = F("m_nFreezeTurns") = 1;
    m_Char.StartWin();
    EXPECT_EQ(f.s_nWin, m_Char.GetAction());
    EXPECT_EQ(0, F("m_bFreezeHold") + F("m_nFreezeTurns"));
    m_Scene.m_Effects.m_vLog.clear();
    m_Char.StartUseItem(16);
    EXPECT_EQ(f.s_nItem, m_Char.GetAction());
    EXPECT_EQ(16, F("m_nItemId"));
    EXPECT_EQ((std::vector<std::string>{"mark 400 300 3"}), m_Scene.m_Effects.m_vLog);
  }
}

TEST_F(HitReactionTest, CrashesIntoAnotherCharacter) {
  CHitLine other;
  // Placed 20 pixels to the left of m_Char, which decides the side the struck one turns to.
  Make(other, 3, 380);
  // Line 0: ((5 x 10 - 10) x 10 x 80) / 10000 = 3 at speed 5 (3, 4).
  m_Char.CollideWithCharacter(&other, 3, 4);
  EXPECT_EQ(Rec().s_MaxHp - 3, other.GetHP());
  EXPECT_EQ(eActHitSlide, other.GetAction());
  EXPECT_EQ(1, other.GetFacing());  // the flier is right of it
  // One crash adds two numbers to the counter, though the struck character loses the 3 HP once.
  EXPECT_EQ((std::vector<std::string>{"3", "3"}), Shown());
  EXPECT_EQ(1, m_Char.m_nHitEnds);
  // One already flying takes the impact itself (at or below its defence: no harm).
  m_Scene.m_vLog.clear();
  // In flight the other keeps its action and is measured against its defence. An impact of 3 does
  // not exceed it, so no HP is lost and no number shown, but its OnHitEnd runs a second time.
  other.SetAction(eActThrown1);
  m_Char.CollideWithCharacter(&other, 3, 4);
  EXPECT_EQ(Rec().s_MaxHp - 3, other.GetHP());
  EXPECT_EQ(eActThrown1, other.GetAction());
  EXPECT_EQ(2, other.m_nHitEnds);
  EXPECT_TRUE(Shown().empty());
  // A slow crash deals 0 and still slides the other.
  other.SetAction(eActStand);
  // At speed 1 the sum is (1 x 10 - 10) = 0. Unlike the impact in flight, this zero is shown.
  m_Char.CollideWithCharacter(&other, 0, 1);
  EXPECT_EQ((std::vector<std::string>{"0", "0"}), Shown());
  // Without another character the call has to return and do nothing; reaching the end of the test
  // is the check.
  m_Char.CollideWithCharacter(nullptr, 3, 4);
}

}  // namespace
