// Ozzrik: the direct attack's end replaced by strike chain A (curse) or B (knock back)
// while armed, the facing reversed and restored, one reaction per chain.
#include <gtest/gtest.h>

#include <cstring>

#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

// An ozzrik at (100, 119) facing left and a plain victim at 122 in reach of its chains.
class COzzrikBattle {
 public:
  COzzrikBattle() {
    m_pChar = &m_World.Add(eLineOzzrik, 100, kLineStandY, 0);
    m_pVictim = &m_World.AddPlain(122);
    // The chains' last sprites reach right of the body once the character is turned round:
    // world 105..130, over the victim's 112..131.
    for (int32_t nSlot : {93, 96})
      for (SFakeFrame& f : m_World.Set(0).Edit(nSlot).s_vFrames) f.s_BoxB = SStageRect{-30, -30, -5, -5};
    LineField(*m_pChar, "m_nDAttackDamage") = LineField(*m_pVictim, "m_nDefence") + 50;
    m_World.Record(eLineOzzrik).s_DAttackScale = 100;
  }
  std::vector<std::string> Effects(const char* pPrefix) const {
    std::vector<std::string> v;
    for (const std::string& s : m_World.m_Scene.m_Effects.m_vLog)
      if (s.compare(0, std::strlen(pPrefix), pPrefix) == 0) v.push_back(s);
    return v;
  }

  CLineWorld m_World;
  CLineCharacter* m_pChar = nullptr;
  CCharacter* m_pVictim = nullptr;
};

TEST(Ozzrik, ArmedDirectAttackEndsInTheChainOfTheVariant) {
  struct {
    int32_t s_nKind;
    std::vector<int32_t> s_vChain;
    int32_t s_nHpLost;
    int32_t s_bCursed;
    uint8_t s_bVictimFacing;
  } aCases[] = {{0, {eActDAttack1, eActDAttack2, 5001, 5002, 5003, eActStand}, 25, 1, 0},
                {1, {eActDAttack1, eActDAttack2, 5004, 5005, 5006, eActStand}, 100, 0, 1},
                {7, {eActDAttack1, eActDAttack2, 5004, 5005, 5006, eActStand}, 100, 0, 1}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nKind);
    COzzrikBattle b;
    b.m_pChar->SetExtraAction(1, c.s_nKind);
    const int32_t nHp = b.m_pVictim->GetHP();
    // One swing of power 100: T = 50 x 100 x 100 / 10000, the chain's curse deals T / 2.
    b.m_pChar->StartDAttack(0);
    LineField(*b.m_pChar, "m_nDAttackPower") = 100;
    EXPECT_EQ(c.s_vChain, LineChain(*b.m_pChar, eActStand, 40));
    EXPECT_EQ(0, b.m_pChar->GetFacing());
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
    EXPECT_EQ(std::vector<std::string>{"launch 100 99 0"}, b.Effects("launch"));
    // One reaction, at the first strike; the second strike of the last step only sparks.
    EXPECT_EQ(nHp - c.s_nHpLost, b.m_pVictim->GetHP());
    EXPECT_EQ(c.s_bCursed, LineField(*b.m_pVictim, "m_bCursed"));
    EXPECT_EQ(c.s_bVictimFacing, b.m_pVictim->GetFacing());
    EXPECT_EQ(2u, b.Effects("spark").size());
    EXPECT_EQ(0, LineField(*b.m_pChar, "m_bDAttackArmed"));
  }
}

TEST(Ozzrik, UnarmedDirectAttackEndsWithTheFinishingBlow) {
  COzzrikBattle b;
  b.m_pChar->StartDAttack(0);
  EXPECT_EQ((std::vector<int32_t>{eActDAttack1, eActDAttack2, eActDAttack3}), LineChain(*b.m_pChar, eActDAttack3, 20));
  EXPECT_TRUE(b.Effects("launch").empty());
  EXPECT_EQ(0, b.m_pChar->GetFacing());
}

TEST(Ozzrik, ChainTurnsTheCharacterRoundWhileItRuns) {
  COzzrikBattle b;
  for (uint8_t bFacing : {0, 1}) {
    SCOPED_TRACE(bFacing);
    b.m_pChar->SetFacing(bFacing);
    b.m_pChar->SetExtraAction(1, 0);
    b.m_pChar->StartDAttackFinish();
    EXPECT_EQ(5001, b.m_pChar->GetAction());
    EXPECT_EQ(bFacing ? 0 : 1, b.m_pChar->GetFacing());
    EXPECT_EQ(1, LineField(*b.m_pChar, "m_bDAttackArmed"));
    LineChain(*b.m_pChar, eActStand, 20);
    EXPECT_EQ(bFacing, b.m_pChar->GetFacing());
  }
}

}  // namespace
