// The direct attack against the others: the guard test of its start, the strike tests of
// box B in list order, the split of its damage into swings and the last blow, the spark
// and the kill statistic; the test creature's swing on its parsed sprite file.
#include "CreatureSet.h"
#include "DmsFramePlayer.h"
#include "HitDoubles.h"

namespace {

const int32_t kStrikeSlot = 40;  // the sprite of action 400

// The list runs near, attacker, far, which puts the attacker between its possible victims: a
// strike has to look both before and after itself. The near one at x 380 stands inside box B's
// 370..395, the far one at 300 well to its left.
class StrikeTest : public CHitFixture {
 protected:
  void SetUp() override {
    CHitFixture::SetUp();
    // Box B left of the attacker at (400, 300): world 370..395 x 270..295.
    for (SFakeFrame& f : m_Char.m_Sprites.m_aSprite[kStrikeSlot].s_vFrames) f.s_BoxB = SStageRect{-30, -30, -5, -5};
    Make(m_Near, 3, 380);
    Make(m_Far, 4, 300);
    Link({&m_Near, &m_Char, &m_Far});
  }
  // The attack of power 55 (3 swings) armed, its T = (damage - defence) x 55 x scale / 10000.
  void Arm(int32_t nScale) {
    // The damage is set to the near one's defence plus 20, so the difference is 20 whatever the
    // record says. Scale 910 gives 20 x 55 x 910 / 10000 = 100.1, cut to 100; scale 919 gives
    // 101.09, cut to 101.
    Rec().s_DAttackScale = nScale;
    F("m_nDAttackDamage") = F(m_Near, "m_nDefence") + 20;
    m_Char.StartDAttack(55);
    F("m_bDAttackArmed") = 1;
  }

  CHitLine m_Near, m_Far;
};

TEST_F(StrikeTest, SwingsAndTheLastBlowDealT) {
  // T is split in four, three swings and the last blow, and the last blow also takes the
  // remainder: 101 / 4 is 25 a swing, and 101 - 3 x 25 leaves 26.
  struct {
    int32_t s_nScale, s_nT, s_nSwing, s_nLast;
  } aCases[] = {{910, 100, 25, 25}, {919, 101, 25, 26}, {0, 0, 0, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nScale);
    Arm(c.s_nScale);
    EXPECT_EQ(3, F("m_nDAttackHits"));
    EXPECT_EQ(c.s_nSwing, m_Char.CalcDAttackHitDamage(m_Near));
    EXPECT_EQ(c.s_nLast, m_Char.CalcDAttackLastDamage(m_Near));
    EXPECT_EQ(c.s_nT, 3 * c.s_nSwing + c.s_nLast);
  }
  // A victim whose defence outdoes the attack takes nothing.
  F(m_Near, "m_nDefence") = F("m_nDAttackDamage") + 50;
  m_Near.SetAction(eActStand);
  const int32_t nHp = m_Near.GetHP();
  // Set by hand because Arm would put the damage back to 20 above the defence and undo the case.
  // The hit still shows in the victim's action, only its HP stays.
  F("m_bDAttackArmed") = 1;
  m_Char.StrikeTest(0);
  EXPECT_EQ(nHp, m_Near.GetHP());
  EXPECT_EQ(eActHitSlide, m_Near.GetAction());
}

TEST_F(StrikeTest, KindsOfTheArmedSwing) {
  // Kind 0 takes one swing and turns the victim to face the attacker, kind 1 takes one swing and
  // curses without turning it, and kind 2 takes the whole T of 100 at once.
  struct {
    int32_t s_nKind;
    int32_t s_nHpLost;
    int32_t s_nAction;
    uint8_t s_bFacing;
    int32_t s_bCursed;
  } aCases[] = {{0, 25, eActHitSlide, 1, 0}, {1, 25, eActHitSlide, 0, 1}, {2, 100, eActHitSlide, 0, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nKind);
    Arm(910);
    // The victim is shared by the cases, so its action, facing and curse are put back each time.
    // Its HP is not refilled; the loss is measured from nHp instead.
    m_Near.SetAction(eActStand);
    m_Near.SetFacing(0);
    F(m_Near, "m_bCursed") = 0;
    const int32_t nHp = m_Near.GetHP();
    m_Scene.m_Effects.m_vLog.clear();
    m_Char.StrikeTest(c.s_nKind);
    EXPECT_EQ(nHp - c.s_nHpLost, m_Near.GetHP());
    EXPECT_EQ(c.s_nAction, m_Near.GetAction());
    EXPECT_EQ(c.s_bFacing, m_Near.GetFacing());
    EXPECT_EQ(c.s_bCursed, F(m_Near, "m_bCursed"));
    EXPECT_EQ(0, F("m_bDAttackArmed"));
    EXPECT_EQ(Rec().s_HitPause, F("m_nHoldTicks"));
    // The spark at the strike point (10, -15) of the attacker, with its team.
    EXPECT_EQ((std::vector<std::string>{"spark 410 285 3"}), m_Scene.m_Effects.m_vLog);
    // The far one is out of reach.
    EXPECT_EQ(Rec().s_MaxHp, m_Far.GetHP());
  }
}

TEST_F(StrikeTest, TheSameSwingAgainOnlyHoldsTheVictim) {
  Arm(910);
  m_Char.StrikeTest(0);
  const int32_t nHp = m_Near.GetHP();
  m_Near.SetAction(eActHitSlide);
  // Cleared so that the hold checked below can only come from the second strike, which finds the
  // attack no longer armed. That strike still draws its spark, hence two in the log.
  F(m_Near, "m_nHoldTicks") = 0;
  m_Char.StrikeTest(0);
  EXPECT_EQ(nHp, m_Near.GetHP());
  EXPECT_EQ(Rec().s_HitPause, F(m_Near, "m_nHoldTicks"));
  EXPECT_EQ(2u, m_Scene.m_Effects.m_vLog.size());
}

TEST_F(StrikeTest, StrikesInListOrderOnlyTheStrikable) {
  // Both in reach: the first in the list takes the armed swing, the second is only held.
  CHitLine second;
  Make(second, 5, 385);
  Link({&m_Char, &second, &m_Near});
  Arm(910);
  m_Char.StrikeTest(0);
  // The first victim uses up the armed flag, so the near one, later in the list, is held but loses
  // no HP.
  EXPECT_EQ(Rec().s_MaxHp - 25, second.GetHP());
  EXPECT_EQ(Rec().s_MaxHp, m_Near.GetHP());
  EXPECT_EQ(Rec().s_HitPause, F(m_Near, "m_nHoldTicks"));

  struct {
    int32_t s_nAction;
    // The two strikes differ only for action 102: a swing hits it, the last blow passes it by.
    bool s_bStruck, s_bStruckLast;
  } aCases[] = {{0, true, true},    {102, true, false}, {99, true, true},   {2, true, true},   {3, true, true},
                {12, true, true},   {200, true, true},  {14, false, false}, {31, false, false}, {203, false, false},
                {400, false, false}};
  Link({&m_Char, &m_Near});
  for (const auto& c : aCases) {
    for (bool bLast : {false, true}) {
      SCOPED_TRACE(std::to_string(c.s_nAction) + (bLast ? " last" : ""));
      // Armed anew for each try, since a strike that hits spends the flag.
      Arm(910);
      m_Near.SetAction(c.s_nAction);
      m_Scene.m_Effects.m_vLog.clear();
      if (bLast) m_Char.StrikeTestLast();
      else m_Char.StrikeTest(0);
      // The spark tells whether the victim was struck: one for a hit, none when its action rules
      // it out.
      EXPECT_EQ((bLast ? c.s_bStruckLast : c.s_bStruck) ? 1u : 0u, m_Scene.m_Effects.m_vLog.size());
    }
  }
}

TEST_F(StrikeTest, AFrameWithoutBoxBStrikesNothing) {
  // Box B is emptied in every frame of the sprite, so the result does not depend on which frame is
  // showing.
  for (SFakeFrame& f : m_Char.m_Sprites.m_aSprite[kStrikeSlot].s_vFrames) f.s_BoxB = SStageRect{-7, -7, -7, -7};
  Arm(910);
  m_Char.StrikeTest(0);
  m_Char.StrikeTestLast();
  EXPECT_EQ(Rec().s_MaxHp, m_Near.GetHP());
  EXPECT_TRUE(m_Scene.m_Effects.m_vLog.empty());
}

TEST_F(StrikeTest, TheLastBlowThrowsAway) {
  // Scale 919 makes the last blow 26 and a swing 25, so the check below shows which of the two was
  // dealt.
  Arm(919);
  m_Char.StrikeTestLast();
  EXPECT_EQ(Rec().s_MaxHp - 26, m_Near.GetHP());
  EXPECT_EQ(eActThrown1, m_Near.GetAction());
  // The attacker faces left: the victim flies left and up.
  EXPECT_EQ(-4, F(m_Near, "m_nVx"));
  EXPECT_EQ(-60, F(m_Near, "m_nVy"));
}

TEST_F(StrikeTest, AKillIsCountedOnceForTheLocalPlayer) {
  for (const SStatCase& c : kStatCases) {
    SCOPED_TRACE(c.s_pName);
    SetStatCase(c, 8);
    // The attacker and its mark are shared by the cases; a mark left from the previous case would
    // keep this one from counting.
    F("m_bKillCounted") = 0;
    CHitLine a, b;
    Make(a, 5, 380);
    Make(b, 6, 385);
    // With 10 HP either one dies of a single blow of 25.
    a.SetHP(10);
    b.SetHP(10);
    Link({&m_Char, &a, &b});
    Arm(910);
    m_Char.StrikeTest(0);
    EXPECT_EQ(0, a.IsAlive());
    // The swing killed a, the first in the list, and only held b. The last blow then kills b
    // although the armed flag is already spent, and this second kill must not raise the count
    // again.
    m_Char.StrikeTestLast();
    EXPECT_EQ(0, b.GetHP());
    EXPECT_EQ(c.s_nCounted, Stat(8));
    EXPECT_EQ(c.s_nCounted, F("m_bKillCounted"));
  }
  // The own turn start clears the mark.
  m_Char.OnTurnStart(2);
  EXPECT_EQ(0, F("m_bKillCounted"));
}

TEST_F(StrikeTest, AShieldInReachTurnsTheAttackStartIntoAFailure) {
  // An attacker in the air form fails into 407, otherwise into 403. The guard must be alive,
  // shielded and near: at 395 it is 5 pixels from the attacker, at 360 it is 40 away.
  struct {
    const char* s_pName;
    int32_t x;
    int32_t bShield, bAlive, bAir;
    int32_t s_nAction;
  } aCases[] = {{"shield in reach", 395, 1, 1, 0, 403}, {"air form", 395, 1, 1, 1, 407},
                {"no shield", 395, 0, 1, 0, 400},       {"dead", 395, 1, 0, 0, 400},
                {"out of reach", 360, 1, 1, 0, 400}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CHitLine guard;
    // A new guard for each case, so a shield used in one case does not show as used in the next.
    Make(guard, 5, c.x);
    F(guard, "m_bShield") = c.bShield;
    F(guard, "m_bAlive") = c.bAlive;
    F("m_bAirForm") = c.bAir;
    Link({&m_Char, &guard});
    m_Char.StartDAttack(55);
    EXPECT_EQ(c.s_nAction, m_Char.GetAction());
    EXPECT_EQ(c.s_nAction != 400 ? 1 : 0, guard.IsShieldUsed());
    EXPECT_EQ(guard.GetHP(), Rec().s_MaxHp);
  }
}

// Replaces the fake sprites with a set read by the sprite parser, so the strike box comes from
// file data. The line owns the set, which its sprite pointer refers to.
class CParsedLine : public CHitLine {
 public:
  int CreateSprites() override {
    m_pSprites = &m_Set;
    return m_Set.Load([](CDmsData& d, const CDmsBytes& v) { return d.Parse(v.data(), v.size(), 1) == eDmsOk; },
                      [] { return new CDmsFramePlayer; });
  }
  CCreatureSet<CDmsData> m_Set;
};

class CParsedScene : public CFakeCharScene {
 public:
  IFramePlayer* CreatePlayer() override { return new CDmsFramePlayer; }
};

TEST(StrikeOnSpriteData, OnlyTheStrikingFrameOfTheSwingStrikes) {
  CParsedScene scene;
  CCharacter head;
  scene.m_pHead = &head;
  scene.m_Table.s_aRecord[0].s_DAttackScale = 100;  // swings of 15
  CParsedLine attacker, victim;
  ASSERT_EQ(1, attacker.Init(&scene, "a", 1, 0, 0, 0, 0, 400, 300, 0));
  ASSERT_EQ(1, victim.Init(&scene, "v", 2, 1, 0, 1, 0, 380, 300, 0));
  attacker.Reset();
  victim.Reset();
  head.SetLinks(nullptr, &attacker);
  attacker.SetLinks(&head, &victim);
  victim.SetLinks(&attacker, nullptr);
  victim.SetAction(eActStand);
  attacker.StartDAttack(55);
  // The loop below picks frames by number, which means something only if the start really put up
  // the strike sprite.
  ASSERT_EQ(attacker.m_Set.GetSprite(eCreatureStrikeSlot), attacker.GetBody()->GetSprite());
  const int32_t nHp = victim.GetHP();
  for (int32_t nFrame = 0; nFrame < 3; ++nFrame) {
    SCOPED_TRACE(nFrame);
    attacker.GetBody()->SetFrame(nFrame);
    // Armed for every frame, because the striking frame spends the flag.
    CCharacterTestAccess::Named(attacker, "m_bDAttackArmed") = 1;
    attacker.StrikeTest(0);
    EXPECT_EQ(nFrame == eCreatureStrikeFrame ? 1u : 0u, scene.m_Effects.m_vLog.size());
    EXPECT_EQ(nFrame == eCreatureStrikeFrame ? eActHitSlide : eActStand, victim.GetAction());
    scene.m_Effects.m_vLog.clear();
    victim.SetAction(eActStand);
  }
  EXPECT_GT(nHp, victim.GetHP());
  // Out of reach in front: 7 pixels beyond the body's edge and no more.
  victim.SetPosition(400 - 11 - 7 - 12, 300);
  // The loop ends on frame 2 whichever frame strikes, so the striking one is put back. The victim
  // now stands at x 370, and the miss is due to the distance alone.
  attacker.GetBody()->SetFrame(eCreatureStrikeFrame);
  attacker.StrikeTest(0);
  EXPECT_TRUE(scene.m_Effects.m_vLog.empty());
}

}  // namespace
