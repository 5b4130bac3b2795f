// The items of action 34: what each id changes and how the item action goes on, the team
// heal, the cure, the time stop, the black form, each boost's exact expiry, and the armed
// item shot fired once (never by an evolved form).
#include <gtest/gtest.h>

#include "EvolveWorld.h"
#include "HitDoubles.h"

namespace {

// Gives a reference to a character's int32_t field by its member name, so a test can both read
// hidden state and force it before a call.
int32_t& F(CCharacter& c, const char* p) { return CHandlerWorld::F(c, p); }

// Keeps one world and one character of kind 0 for each test. m_pChar points into m_World, so it is
// valid only as long as the fixture.
class ItemTest : public ::testing::Test {
 protected:
  // The record is filled before AddLine, so the character is created from these values. They are
  // picked so that each boost gives a number easy to tell apart from the base.
  void SetUp() override {
    SCharacterData& r = m_World.m_Scene.m_Table.s_aRecord[0];
    r.s_MaxHp = 1000;
    r.s_Defence = 100;
    r.s_WalkSpeed = 40;
    r.s_JumpPower = 50;
    r.s_Gravity = 6;
    r.s_DAttackDamage = 200;
    r.s_aForm[0].s_IAttackDamage = 155;
    m_pChar = &m_World.AddLine(0, 100);
  }
  // Stores the id and applies the item directly, without running the item action. The result tells
  // that action where to go: 0 to ready, 1 to stand.
  int Use(int32_t nItem) {
    F(*m_pChar, "m_nItemId") = nItem;
    return m_pChar->UseItem();
  }
  CEvolveWorld m_World;
  CTestLine* m_pChar = nullptr;
};

// The values compared before and after an item. A boost that touches another field needs that
// field listed here, or neither the change nor its expiry is checked.
const char* const kFields[] = {"m_nIAttackDamage", "m_nDAttackDamage", "m_nDefence", "m_nWalkSpeed",
                               "m_nJumpPower",     "m_nJumpGravity",   "m_bItemShot", "m_bShield",
                               "m_bShieldUsed",    "m_bAttackBoost",   "m_bDAttackBoost", "m_bDefenceBoost",
                               "m_bSpeedBoost",    "m_bGeneralBoost"};

TEST_F(ItemTest, EachIdChangesItsValuesAndTellsHowToGoOn) {
  // Boosted values drop the fraction: item 1 takes 155 x 1.3 = 201.5 to 201, and item 5 takes
  // gravity 6 x 1.2 = 7.2 to 7. Items 7 and 8 add up to 200 HP, so 900 stops at the maximum of
  // 1000.
  struct {
    int32_t s_nItem, s_nHpBefore, s_nHpAfter, s_nResult;
    std::vector<std::pair<const char*, int32_t>> s_vChanged;  // field, value after
  } aCases[] = {
      {1, 500, 500, 0, {{"m_nIAttackDamage", 201}, {"m_nDAttackDamage", 260}, {"m_bAttackBoost", 1}}},
      {2, 500, 500, 0, {{"m_nDAttackDamage", 280}, {"m_bDAttackBoost", 1}}},
      {3, 500, 500, 0, {{"m_nDefence", 150}, {"m_bDefenceBoost", 1}}},
      {4, 500, 500, 0, {{"m_nWalkSpeed", 60}, {"m_bSpeedBoost", 1}}},
      {5, 500, 500, 0,
       {{"m_nIAttackDamage", 186}, {"m_nDAttackDamage", 240}, {"m_nWalkSpeed", 48}, {"m_nJumpPower", 60},
        {"m_nJumpGravity", 7}, {"m_bGeneralBoost", 1}}},
      {7, 500, 700, 0, {}},
      {7, 900, 1000, 0, {}},
      {8, 900, 1000, 1, {}},
      {8, 1200, 1200, 1, {}},  // a heal never lowers HP
      {11, 500, 500, 0, {{"m_bItemShot", 1}}},
      {13, 500, 500, 0, {{"m_bItemShot", 1}}},
      {15, 500, 500, 0, {{"m_bItemShot", 1}}},
      {17, 500, 500, 0, {{"m_bItemShot", 1}}},
      {21, 500, 500, 0, {{"m_bItemShot", 1}}},
      {16, 500, 500, 0, {{"m_bShield", 1}, {"m_bShieldUsed", 0}}},
      {0, 500, 500, 0, {}},
      {6, 500, 500, 0, {}},
      {12, 500, 500, 0, {}},
      {22, 500, 500, 0, {}},
      {25, 500, 500, 0, {}},
      {-4, 500, 500, 0, {}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nItem);
    // A fresh world for each case keeps one item's boost from adding to the next one's.
    CEvolveWorld w;
    SCharacterData& r = w.m_Scene.m_Table.s_aRecord[0];
    r = m_World.m_Scene.m_Table.s_aRecord[0];
    CTestLine& ch = w.AddLine(0, 100);
    ch.SetHP(c.s_nHpBefore);
    // Item 16 starts with the used mark set, so the expected 0 proves that a new shield resets it.
    F(ch, "m_bShieldUsed") = c.s_nItem == 16 ? 1 : 0;
    // Starts from the current values and overwrites only the named ones, so a field the case
    // doesn't name must stay as it was.
    std::vector<int32_t> vWant;
    for (const char* p : kFields) vWant.push_back(F(ch, p));
    for (const auto& ch2 : c.s_vChanged)
      for (size_t i = 0; i < sizeof(kFields) / sizeof(kFields[0]); ++i)
        if (std::string(kFields[i]) == ch2.first) vWant[i] = ch2.second;
    const uint64_t nHash = ch.HashState();
    F(ch, "m_nItemId") = c.s_nItem;
    EXPECT_EQ(c.s_nResult, ch.UseItem());
    std::vector<int32_t> vGot;
    for (const char* p : kFields) vGot.push_back(F(ch, p));
    EXPECT_EQ(vWant, vGot);
    EXPECT_EQ(c.s_nHpAfter, ch.GetHP());
    // Nothing else changes: the state differs by the stored id only.
    if (c.s_vChanged.empty() && c.s_nHpBefore == c.s_nHpAfter) {
      // The hash was taken before the id was stored, so the id goes back to 0 before the two are
      // compared.
      F(ch, "m_nItemId") = 0;
      EXPECT_EQ(nHash, ch.HashState());
    }
  }
}

TEST_F(ItemTest, TheItemActionReturnsToReadyOrStands) {
  struct {
    int32_t s_nItem, s_nAction;
  } aCases[] = {{1, eActReady}, {8, eActStand}, {9, eActStand}, {22, eActReady}};
  for (const auto& c : aCases) {
    m_pChar->SetAction(eActReady);
    m_pChar->StartUseItem(c.s_nItem);
    ASSERT_EQ(eActItem, m_pChar->GetAction());
    // Three updates are enough for the item action to end and pick its next action.
    for (int i = 0; i < 3; ++i) m_pChar->Update();
    EXPECT_EQ(c.s_nAction, m_pChar->GetAction()) << c.s_nItem;
  }
}

TEST_F(ItemTest, TeamHealGivesLivingTeammatesTheirShareUpToTheirOwnMaximum) {
  m_World.m_Scene.m_Table.s_aRecord[1].s_MaxHp = 250;
  CTestLine& mate = m_World.AddLine(1, 140);
  CTestLine& dead = m_World.AddLine(0, 180);
  CTestLine& foe = m_World.AddLine(0, 220, 0, 1);
  m_pChar->SetHP(500);
  mate.SetHP(100);
  mate.SetAction(eActReady);
  dead.SetHP(0);
  // Zero HP and the cleared flag together make this teammate dead, and the heal must leave it at
  // 0.
  F(dead, "m_bAlive") = 0;
  foe.SetHP(100);
  foe.SetAction(eActReady);
  for (const SStatCase& s : kStatCases) {
    SCOPED_TRACE(s.s_pName);
    CFakeConsole console;
    m_World.m_Scene.m_bStats = s.s_bStats;
    // The counter is cleared on each pass, so s_nCounted is what this single use adds.
    m_World.m_Scene.m_Values.Set(156, 0);
    m_pChar->SetConsole(s.s_bLocal ? &console : nullptr);
    m_pChar->SetHP(500);
    mate.SetHP(100);
    EXPECT_EQ(1, Use(9));
    EXPECT_EQ(700, m_pChar->GetHP());
    // The share is not scaled to the mate's own maximum: a fifth of 250 would give only 150. 100 +
    // 200 is cut to 250.
    EXPECT_EQ(250, mate.GetHP());
    EXPECT_EQ(eActStand, mate.GetAction());
    EXPECT_EQ(0, dead.GetHP());
    EXPECT_EQ(100, foe.GetHP());
    EXPECT_EQ(eActReady, foe.GetAction());
    EXPECT_EQ(s.s_nCounted, m_World.m_Scene.m_Values.Get(156));
  }
}

// Links the list into a ring: head, user, mate, head. The walk has to stop at the head as well as
// at a null link; a second lap would heal the mate past 300.
TEST_F(ItemTest, TeamHealEndsAtTheHeadOfAListClosedOnIt) {
  CTestLine& mate = m_World.AddLine(0, 140);
  mate.SetLinks(m_pChar, &m_World.m_Head);
  m_World.m_Head.SetLinks(&mate, m_pChar);
  m_pChar->SetHP(500);
  mate.SetHP(100);
  EXPECT_EQ(1, Use(9));
  EXPECT_EQ(700, m_pChar->GetHP());
  EXPECT_EQ(300, mate.GetHP());
}

TEST_F(ItemTest, CureEndsCurseAndWeakening) {
  m_pChar->HitCurse(0, 0);
  m_pChar->HitWeaken(0);
  // Makes sure the weakening really changed the jump power, or its return to 50 would prove
  // nothing.
  ASSERT_NE(50, F(*m_pChar, "m_nJumpPower"));
  m_pChar->Body().m_vPalettes.clear();
  EXPECT_EQ(0, Use(10));
  EXPECT_EQ(0, F(*m_pChar, "m_bCursed"));
  EXPECT_EQ(0, F(*m_pChar, "m_bWeakened"));
  EXPECT_EQ(0, F(*m_pChar, "m_nWeakTurns"));
  EXPECT_EQ(50, F(*m_pChar, "m_nJumpPower"));
  EXPECT_EQ(6, F(*m_pChar, "m_nJumpGravity"));
  // Ending both effects sets the palette once, back to none.
  EXPECT_EQ(std::vector<const uint16_t*>{nullptr}, m_pChar->Body().m_vPalettes);
}

TEST_F(ItemTest, FogPausesTheBattleAndItem24MakesTheFirstThreeKindsBlack) {
  m_World.m_Scene.m_vLog.clear();
  EXPECT_EQ(0, Use(23));
  EXPECT_EQ(std::vector<std::string>{"pause"}, m_World.m_Scene.m_vLog);
  for (int32_t nKind = 0; nKind < 8; ++nKind) {
    CTestLine& ch = m_World.AddLine(nKind, 40 + 40 * nKind);
    const uint64_t nHash = ch.HashState();
    F(ch, "m_nItemId") = 24;
    EXPECT_EQ(0, ch.UseItem());
    EXPECT_EQ(nKind <= 2 ? 1 : 0, F(ch, "m_bBlackForm")) << nKind;
    F(ch, "m_nItemId") = 0;
    // Kinds above 2 must come through item 24 with their whole state unchanged, once the id is
    // cleared.
    if (nKind > 2) {
      EXPECT_EQ(nHash, ch.HashState()) << nKind;
    }
  }
}

// Expiry has to bring back the exact old values, which dividing the boosted ones would not do: 201
// / 1.3 truncates to 154, not 155. All cases share one character, so a leftover would also show in
// the next case.
TEST_F(ItemTest, EachBoostExpiresExactly) {
  struct {
    int32_t s_nItem;
    bool s_bOwnTurnOnly;
  } aCases[] = {{1, false}, {2, false}, {3, true}, {4, false}, {5, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nItem);
    std::vector<int32_t> vBefore;
    for (const char* p : kFields) vBefore.push_back(F(*m_pChar, p));
    Use(c.s_nItem);
    // The start of another slot's turn already ends every boost here but the defence one, which
    // lasts until the character's own turn starts.
    m_pChar->OnTurnStart(m_pChar->GetSlot() + 1);
    std::vector<int32_t> vAfter;
    for (const char* p : kFields) vAfter.push_back(F(*m_pChar, p));
    if (c.s_bOwnTurnOnly) {
      EXPECT_NE(vBefore, vAfter);
      m_pChar->OnTurnStart(m_pChar->GetSlot());
      vAfter.clear();
      for (const char* p : kFields) vAfter.push_back(F(*m_pChar, p));
    }
    EXPECT_EQ(vBefore, vAfter);
  }
}

TEST_F(ItemTest, AnArmedItemShotFiresOnceAndNeverFromAnEvolvedForm) {
  CFakeShots& shots = m_World.m_Scene.m_Shots;
  m_pChar->SetPower(CEvolveWorld::kPower);
  Use(13);
  m_pChar->SetAction(eActFireA1);
  ASSERT_TRUE(CEvolveWorld::Until(*m_pChar, eActFireA2));
  EXPECT_EQ(std::vector<std::string>{"Special 1 104 99 0 45 74 5 7 13 0"}, shots.Lines());
  // Firing again by hand adds no shot, because the first one used up the flag.
  m_pChar->FireItemShot();
  EXPECT_EQ(1u, shots.m_vShots.size());
  EXPECT_EQ(0, F(*m_pChar, "m_bItemShot"));

  // Armed before an evolution: the evolved shots ignore it and the next own turn disarms it.
  Use(13);
  ASSERT_TRUE(m_World.ToReady(*m_pChar, 1));
  // Drops the earlier special shot, so the count below covers the evolved attack alone; an item
  // shot fired with it would make two.
  shots.m_vShots.clear();
  m_pChar->StartIAttack();
  m_pChar->SetPower(CEvolveWorld::kPower);
  ASSERT_TRUE(CEvolveWorld::Until(*m_pChar, eActStand, 400));
  ASSERT_EQ(1u, shots.m_vShots.size());
  EXPECT_EQ(0u, shots.m_vShots[0].s_strLine.find("Ex 10 "));
  m_pChar->SetTurn(1);
  EXPECT_EQ(0, F(*m_pChar, "m_bItemShot"));
}

}  // namespace
