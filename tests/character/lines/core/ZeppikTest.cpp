// Zeppik: the armed shot's end keeps the turn and the second turn starts with half the
// movement gauge (101 -> 50); the direct attack burns its victim on every touch, deals one
// swing per armed touch and a swing as its last blow (n + 1 blows of T / (n + 1)), and a
// victim at 0 HP stays in the burning pose until the last blow.
#include <gtest/gtest.h>

#include <cstring>

#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

class CZeppikBattle {
 public:
  CZeppikBattle() {
    m_pChar = &m_World.Add(eLineZeppik, 100);
    m_pVictim = &m_World.AddPlain(80);
    // The swings reach left of the body: world 70..95 over the victim's 70..89.
    for (int32_t nSlot : {40, 41, 42})
      for (SFakeFrame& f : m_World.Set(0).Edit(nSlot).s_vFrames) f.s_BoxB = SStageRect{-30, -30, -5, -5};
    SCharacterData& rec = m_World.Record(eLineZeppik);
    rec.s_HitPause = 0;
    rec.s_DAttackScale = 100;
    LineField(*m_pChar, "m_nDAttackDamage") = LineField(*m_pVictim, "m_nDefence") + 50;
  }
  size_t Count(const char* pPrefix) const {
    size_t n = 0;
    for (const std::string& s : m_World.m_Scene.m_Effects.m_vLog) n += s.compare(0, std::strlen(pPrefix), pPrefix) == 0;
    return n;
  }

  CLineWorld m_World;
  CLineCharacter* m_pChar = nullptr;
  CCharacter* m_pVictim = nullptr;
};

TEST(Zeppik, ArmedShotEndKeepsTheTurn) {
  for (int32_t bArmed : {0, 1}) {
    SCOPED_TRACE(bArmed);
    CZeppikBattle b;
    b.m_pChar->SetExtraAction(bArmed, 0);
    b.m_pChar->SetAction(eActIAttackEnd);
    LineTicks(*b.m_pChar, 3);
    EXPECT_EQ(bArmed, b.m_World.m_Scene.m_nKeepTurns);
    EXPECT_EQ(bArmed ? eActIAttackEnd : eActStand, b.m_pChar->GetAction());
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
    // The next wrap, disarmed, stands.
    LineTicks(*b.m_pChar, 3);
    EXPECT_EQ(eActStand, b.m_pChar->GetAction());
    EXPECT_EQ(bArmed, b.m_World.m_Scene.m_nKeepTurns);
  }
}

TEST(Zeppik, SecondTurnHasHalfTheMovementGauge) {
  struct {
    int32_t s_nMoveMax, s_nGauge;
  } aCases[] = {{101, 50}, {100, 50}, {1, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nMoveMax);
    CZeppikBattle b;
    b.m_World.Record(eLineZeppik).s_MoveMax = c.s_nMoveMax;
    b.m_pChar->OnExtraTurn(1);
    EXPECT_EQ(c.s_nGauge, b.m_pChar->GetMoveGauge());
    EXPECT_EQ(1, b.m_pChar->IsMyTurn());
    EXPECT_EQ(eActReady, b.m_pChar->GetAction());
    EXPECT_EQ(std::vector<std::string>{"launch 100 101 0"}, b.m_World.m_Scene.m_Effects.m_vLog);
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
  }
}

TEST(Zeppik, SwingBurnsOnEveryTouchAndDealsOnlyWhenArmed) {
  CZeppikBattle b;
  b.m_pChar->StartDAttack(40);  // 3 swings
  LineField(*b.m_pChar, "m_bDAttackArmed") = 1;
  b.m_pChar->SetAction(eActDAttack2);
  const int32_t nHp = b.m_pVictim->GetHP();
  const int32_t nSwing = b.m_pChar->CalcDAttackHitDamage(*b.m_pVictim);
  ASSERT_GT(nSwing, 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    LineField(*b.m_pVictim, "m_bBurning") = 0;
    b.m_pVictim->SetAction(eActStand);
    b.m_pChar->StrikeTest(0);
    EXPECT_EQ(nHp - nSwing, b.m_pVictim->GetHP());
    EXPECT_EQ(eActBurning, b.m_pVictim->GetAction());
    EXPECT_EQ(1, LineField(*b.m_pVictim, "m_bBurning"));
    EXPECT_EQ(0, LineField(*b.m_pVictim, "m_nHoldTicks"));
  }
  // No spark and, outside the first swing, no direct-attack effect.
  EXPECT_EQ(0u, b.Count("spark"));
  EXPECT_EQ(0u, b.Count("dattack"));
}

TEST(Zeppik, DirectAttackDealsNPlusOneSwings) {
  struct {
    int32_t s_nPower, s_nSwings;
    int32_t s_nDealt;  // T = power / 2 here, each blow T / (swings + 1)
  } aCases[] = {{40, 3, 20}, {42, 3, 20}, {0, 1, 0}, {100, 5, 48}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nPower);
    CZeppikBattle b;
    const int32_t nHp = b.m_pVictim->GetHP();
    b.m_pChar->StartDAttack(c.s_nPower);
    EXPECT_EQ(c.s_nSwings, LineField(*b.m_pChar, "m_nDAttackHits"));
    EXPECT_EQ(eActStand, LineChain(*b.m_pChar, eActStand, 200).back());
    EXPECT_EQ(nHp - c.s_nDealt, b.m_pVictim->GetHP());
    // The first swing turns the victim and shows the effect; the last blow throws it.
    EXPECT_LE(1u, b.Count("dattack 1 "));
    EXPECT_EQ(1u, b.Count("dattack2 1"));
    EXPECT_EQ(1u, b.Count("spark 80 119 0"));
    EXPECT_EQ(eActThrown1, b.m_pVictim->GetAction());
  }
}

TEST(Zeppik, VictimAtNoHpBurnsOnUntilTheLastBlow) {
  CZeppikBattle b;
  b.m_pChar->StartDAttack(40);
  const int32_t nSwing = b.m_pChar->CalcDAttackHitDamage(*b.m_pVictim);
  b.m_pVictim->SetHP(nSwing);
  LineChain(*b.m_pChar, eActDAttack3, 100);
  EXPECT_EQ(0, b.m_pVictim->GetHP());
  EXPECT_EQ(1, b.m_pVictim->IsAlive());
  EXPECT_EQ(eActBurning, b.m_pVictim->GetAction());
  LineChain(*b.m_pChar, eActStand, 100);
  EXPECT_EQ(eActThrown1, b.m_pVictim->GetAction());
}

}  // namespace
