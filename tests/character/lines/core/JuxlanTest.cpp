// Juxlan: the two extra attacks of an armed base form (the shot's steps on 5002..5011 and
// 5102..5111), the boosted shot damage restored, the stage flag, disarming, the aim bands,
// a later shot waiting for its own power, the item shot, the evolved and the unarmed start.
#include <gtest/gtest.h>

#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

// A juxlan at (100, 119) in slot 0 with form limits 10..70, shot damage 55, aim 20.
class CJuxlanBattle {
 public:
  // The form record and the character's own m_nIAttackDamage are both set to 55, so that a shot's
  // raised value and its return to 55 can be told apart. The limits 10..70 put the aim of 20 in
  // the lowest band, which is why the chains below fire from 5005 and 5105.
  CJuxlanBattle() {
    m_pChar = &m_World.Add(eLineJuxlan, 100);
    SCharacterForm& form = m_World.Record(eLineJuxlan).s_aForm[0];
    form.s_IAttackDamage = 55;
    form.s_SpeedScale = 77;
    form.s_ShotGravity = 9;
    form.s_AngleMin = 10;
    form.s_AngleMax = 70;
    LineField(*m_pChar, "m_nIAttackDamage") = 55;
    m_pChar->SetAngleInt(20);
    m_World.m_Scene.m_nWind = 3;
    // The hook gets the character as its context and gives each recorded shot the damage at its
    // launch. Reading the field after the chain would not do, since by then it is 55 again.
    m_World.m_Scene.m_Raw.m_pfnDamage = &LineShotDamage;
    m_World.m_Scene.m_Raw.m_pCtx = m_pChar;
  }
  CRawShots& Shots() { return m_World.m_Scene.m_Raw; }

  CLineWorld m_World;
  CLineCharacter* m_pChar = nullptr;
};

// Kind 0 takes the chain from 5002 and fires with 71 in place of 55. Kinds 1 and 4 share the chain
// from 5102 and keep 55. The number after the wind in the shot line is the variant: 0 for kind 0,
// and 1 for kind 4 as well as kind 1.
TEST(Juxlan, ArmedShotRunsTheVariantsChain) {
  struct {
    int32_t s_nKind;
    std::vector<int32_t> s_vChain;
    std::string s_strShot;
    int32_t s_nDamage;
  } aCases[] = {{0, {5002, 5003, 5004, 5005, 5006, 5011, eActStand}, "Ex 2 1 104 99 0 20 25 9 3 0 0 0 0 0 0", 71},
                {1, {5102, 5103, 5104, 5105, 5106, 5111, eActStand}, "Ex 2 1 104 99 0 20 25 9 3 1 0 0 0 0 0", 55},
                {4, {5102, 5103, 5104, 5105, 5106, 5111, eActStand}, "Ex 2 1 104 99 0 20 25 9 3 1 0 0 0 0 0", 55}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nKind);
    CJuxlanBattle b;
    b.m_pChar->SetExtraAction(1, c.s_nKind);
    b.m_pChar->StartIAttack();
    EXPECT_EQ(std::vector<std::string>{"launch 100 99 0"}, b.m_World.m_Scene.m_Effects.m_vLog);
    // The charge holds until the power is set.
    std::vector<int32_t> v = LineChain(*b.m_pChar, -1, 12);
    // Minus one matches no action of the chain, so the 12 ticks run out with the character still
    // in the charge.
    EXPECT_EQ((std::vector<int32_t>{c.s_vChain[0], c.s_vChain[1]}), v);
    b.m_pChar->SetPower(333);
    v = LineChain(*b.m_pChar, eActStand, 40);
    // The second run starts in the charge, so the start action seen by the first run is put back
    // in front before the whole chain is compared.
    v.insert(v.begin(), c.s_vChain[0]);
    EXPECT_EQ(c.s_vChain, v);
    ASSERT_EQ(1u, b.Shots().m_vShots.size());
    EXPECT_EQ(c.s_strShot, b.Shots().m_vShots[0].s_strLine);
    EXPECT_EQ(c.s_nDamage, b.Shots().m_vShots[0].s_nDamage);
    // 77 x 333 / 1000 is 25.641, cut to 25 because the extra shot scales its power in integers.
    // The common shot keeps the fraction.
    EXPECT_EQ(25.0, b.Shots().m_vRaw[0].s_dPower);
    EXPECT_EQ(55, LineField(*b.m_pChar, "m_nIAttackDamage"));
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
  }
}

// The two variants disarm at different points. The second is still armed on entering 5106 and
// loses the mode on the way to the stand. The first has to drop it before 5011, since a full run
// ends disarmed although 5011 itself leaves the flag alone.
TEST(Juxlan, SecondVariantDisarmsAgainAtItsEnd) {
  CJuxlanBattle b;
  b.m_pChar->SetExtraAction(1, 1);
  b.m_pChar->SetAction(5106);
  EXPECT_EQ(1, LineField(*b.m_pChar, "m_bExtraOn"));
  LineChain(*b.m_pChar, eActStand, 20);
  EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
  // The first variant's end leaves an armed mode alone.
  b.m_pChar->SetExtraAction(1, 0);
  b.m_pChar->SetAction(5011);
  LineChain(*b.m_pChar, eActStand, 20);
  EXPECT_EQ(1, LineField(*b.m_pChar, "m_bExtraOn"));
}

// The span 70 - 10 is cut in three, so 10..29 fires from 5005, 30..49 from 5007 and the rest from
// 5009. An angle under the minimum, such as 9 or -40, also lands in the last band and not in the
// first.
TEST(Juxlan, AimBandsByTheFormsLimits) {
  CJuxlanBattle b;
  // Limits 10 and 70, third 20.
  struct {
    int32_t s_nAngle, s_nFire;
  } aCases[] = {{9, 5009}, {10, 5005}, {29, 5005}, {30, 5007}, {49, 5007}, {50, 5009}, {70, 5009}, {-40, 5009}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nAngle);
    b.m_pChar->SetAngleInt(c.s_nAngle);
    // Entering the aim action directly skips the charge, so no power is needed to see which fire
    // pose it picks.
    b.m_pChar->SetAction(5004);
    EXPECT_EQ(c.s_nFire, LineChain(*b.m_pChar, c.s_nFire, 5).back());
    b.m_pChar->SetAction(5104);
    EXPECT_EQ(c.s_nFire + 100, LineChain(*b.m_pChar, c.s_nFire + 100, 5).back());
  }
}

// Starting a shot has to clear the power-set flag. If it stayed set from the first shot, the
// second charge would end at once with the old 333 instead of holding at 5003 for the 12 ticks.
TEST(Juxlan, LaterShotWaitsForItsOwnPower) {
  CJuxlanBattle b;
  b.m_pChar->SetExtraAction(1, 0);
  b.m_pChar->StartIAttack();
  b.m_pChar->SetPower(333);
  LineChain(*b.m_pChar, eActStand, 40);
  // The first shot used up the armed mode, so it has to be armed again to reach 5003.
  b.m_pChar->SetExtraAction(1, 0);
  b.m_pChar->StartIAttack();
  LineTicks(*b.m_pChar, 12);
  EXPECT_EQ(5003, b.m_pChar->GetAction());
  EXPECT_EQ(1u, b.Shots().m_vShots.size());
  b.m_pChar->SetPower(600);
  LineChain(*b.m_pChar, eActStand, 40);
  ASSERT_EQ(2u, b.Shots().m_vRaw.size());
  EXPECT_EQ(46.0, b.Shots().m_vRaw[1].s_dPower);  // 77 x 600 / 1000 in integers
}

// An item shot takes the place of the extra shot but keeps its variant and its damage: the line
// ends with the item id 12 and the variant, and kind 0 still fires with 71. The item flag and the
// armed mode are both spent by it.
TEST(Juxlan, ItemShotReplacesTheExtraShot) {
  struct {
    int32_t s_nKind;
    std::string s_strShot;
    int32_t s_nDamage;
  } aCases[] = {{0, "Special 1 104 99 0 20 25 9 3 12 0", 71}, {1, "Special 1 104 99 0 20 25 9 3 12 1", 55}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nKind);
    CJuxlanBattle b;
    b.m_pChar->SetExtraAction(1, c.s_nKind);
    LineField(*b.m_pChar, "m_bItemShot") = 1;
    LineField(*b.m_pChar, "m_nItemId") = 12;
    // The power goes in before the jump to the fire pose, which lands past the charge that would
    // have waited for it.
    b.m_pChar->SetPower(333);
    b.m_pChar->SetAction(c.s_nKind == 0 ? 5005 : 5105);
    LineChain(*b.m_pChar, eActStand, 20);
    ASSERT_EQ(1u, b.Shots().m_vShots.size());
    EXPECT_EQ(c.s_strShot, b.Shots().m_vShots[0].s_strLine);
    EXPECT_EQ(c.s_nDamage, b.Shots().m_vShots[0].s_nDamage);
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bItemShot"));
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
    EXPECT_EQ(55, LineField(*b.m_pChar, "m_nIAttackDamage"));
  }
}

// The extra chain needs both an armed mode and stage 0. An armed character at stage 1 or 2 takes
// its stage's fire action, stays armed and shows no launch effect.
TEST(Juxlan, EvolvedOrUnarmedStartsTheCommonShot) {
  struct {
    int32_t s_bArmed, s_nStage, s_nAction;
  } aCases[] = {{0, 0, eActIAttackStart}, {1, 1, eActEvo1Fire}, {1, 2, eActEvo2Fire}, {0, 1, eActEvo1Fire}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::to_string(c.s_bArmed) + " stage " + std::to_string(c.s_nStage));
    CJuxlanBattle b;
    b.m_pChar->SetExtraAction(c.s_bArmed, 0);
    LineField(*b.m_pChar, "m_nEvoStage") = c.s_nStage;
    // Set beforehand so that the check below proves the start clears it on each of these paths.
    LineField(*b.m_pChar, "m_bPowerSet") = 1;
    b.m_pChar->StartIAttack();
    EXPECT_EQ(c.s_nAction, b.m_pChar->GetAction());
    EXPECT_EQ(c.s_bArmed, LineField(*b.m_pChar, "m_bExtraOn"));
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bPowerSet"));
    EXPECT_TRUE(b.m_World.m_Scene.m_Effects.m_vLog.empty());
  }
}

}  // namespace
