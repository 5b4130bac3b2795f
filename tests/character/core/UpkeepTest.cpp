// The turn-start upkeep of the hit effects: the curse's cost, the weakening's own-turn
// count, the shield's absorption and fall, and the item boosts' ends.
#include "HitDoubles.h"

namespace {

const int32_t kOwnSlot = 2;
const int32_t kOtherSlot = 5;

class UpkeepTest : public CHitFixture {};

TEST_F(UpkeepTest, CurseCostsFiftyAtEachTurnStartUntilItEnds) {
  struct {
    int32_t s_nHp;
    std::vector<int32_t> s_vHp;  // after each turn start
    size_t s_nEndsAt;            // the turn start after which the curse is over
  } aCases[] = {{120, {70, 20, 1, 1}, 3}, {1000, {950, 900, 850, 800, 750, 750}, 5}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nHp);
    m_Char.SetHP(c.s_nHp);
    m_Char.HitCurse(0, 0);
    for (size_t i = 0; i < c.s_vHp.size(); ++i) {
      m_Char.OnTurnStart(i % 2 ? kOwnSlot : kOtherSlot);
      EXPECT_EQ(c.s_vHp[i], m_Char.GetHP()) << i;
      EXPECT_EQ(i + 1 < c.s_nEndsAt ? 1 : 0, F("m_bCursed")) << i;
    }
  }
}

TEST_F(UpkeepTest, WeakenEndsAtTheFifthOwnTurnStart) {
  const int32_t nPower = F("m_nJumpPower"), nGravity = F("m_nJumpGravity");
  m_Char.HitWeaken(0);
  for (int32_t nOwn = 1; nOwn <= 5; ++nOwn) {
    // Other players' turn starts do not count.
    m_Char.OnTurnStart(kOtherSlot);
    m_Char.OnTurnStart(kOtherSlot);
    EXPECT_EQ(1, F("m_bWeakened")) << nOwn;
    m_Char.OnTurnStart(kOwnSlot);
    EXPECT_EQ(nOwn < 5 ? 1 : 0, F("m_bWeakened")) << nOwn;
  }
  EXPECT_EQ(nPower, F("m_nJumpPower"));
  EXPECT_EQ(nGravity, F("m_nJumpGravity"));
}

TEST_F(UpkeepTest, ShieldCountsItsFirstHitAndFallsAtTheNextTurnStart) {
  for (const SStatCase& c : kStatCases) {
    SCOPED_TRACE(c.s_pName);
    SetStatCase(c, 7);
    m_Scene.m_Effects.m_vLog.clear();
    m_Char.m_nHitEnds = 0;
    F("m_bShield") = 1;
    const int32_t nHp = m_Char.GetHP();
    // Two shots of one turn: both absorbed, only the first counted.
    m_Char.HitCounted();
    m_Char.HitCounted();
    EXPECT_EQ(c.s_nCounted, Stat(7));
    EXPECT_EQ(nHp, m_Char.GetHP());
    EXPECT_EQ((std::vector<std::string>{"hit 400 300 3", "hit 400 300 3"}), m_Scene.m_Effects.m_vLog);
    EXPECT_EQ(2, m_Char.m_nHitEnds);
    EXPECT_EQ(1, m_Char.HasShield());
    m_Char.OnTurnStart(kOtherSlot);
    EXPECT_EQ(0, m_Char.HasShield());
    EXPECT_EQ(0, m_Char.IsShieldUsed());
  }
  // A shield that absorbed nothing stays up.
  F("m_bShield") = 1;
  m_Char.OnTurnStart(kOwnSlot);
  m_Char.OnTurnStart(kOtherSlot);
  EXPECT_EQ(1, m_Char.HasShield());
}

TEST_F(UpkeepTest, BoostsLoseWhatTheirItemsAdded) {
  const SCharacterData& r = Rec();
  const int32_t nShot = m_Char.GetForm()->s_IAttackDamage;
  struct SValues {
    int32_t s_nShot, s_nDAttack, s_nWalk, s_nJump, s_nGravity, s_nDefence;
  };
  struct {
    const char* s_pFlag;
    SValues s_Added;
    bool s_bOwnTurnOnly;
  } aCases[] = {
      {"m_bAttackBoost", {nShot * 30 / 100, r.s_DAttackDamage * 30 / 100, 0, 0, 0, 0}, false},
      {"m_bDAttackBoost", {0, r.s_DAttackDamage * 40 / 100, 0, 0, 0, 0}, false},
      {"m_bSpeedBoost", {0, 0, r.s_WalkSpeed * 50 / 100, 0, 0, 0}, false},
      {"m_bGeneralBoost",
       {nShot * 20 / 100, r.s_DAttackDamage * 20 / 100, r.s_WalkSpeed * 20 / 100, r.s_JumpPower * 20 / 100,
        r.s_Gravity * 20 / 100, 0},
       false},
      {"m_bDefenceBoost", {0, 0, 0, 0, 0, r.s_Defence * 50 / 100}, true},
  };
  const char* aFields[] = {"m_nIAttackDamage", "m_nDAttackDamage", "m_nWalkSpeed", "m_nJumpPower", "m_nJumpGravity",
                           "m_nDefence"};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pFlag);
    const int32_t* pAdded = &c.s_Added.s_nShot;
    int32_t aBase[6];
    for (int i = 0; i < 6; ++i) {
      aBase[i] = F(aFields[i]);
      F(aFields[i]) += pAdded[i];
    }
    F(c.s_pFlag) = 1;
    m_Char.OnTurnStart(kOtherSlot);
    EXPECT_EQ(c.s_bOwnTurnOnly ? 1 : 0, F(c.s_pFlag));
    m_Char.OnTurnStart(kOwnSlot);
    EXPECT_EQ(0, F(c.s_pFlag));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(aBase[i], F(aFields[i])) << aFields[i];
    // A boost that is not in force is never taken off.
    m_Char.OnTurnStart(kOwnSlot);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(aBase[i], F(aFields[i])) << aFields[i];
  }
}

}  // namespace
