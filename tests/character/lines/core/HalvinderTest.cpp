// Halvinder: three shots from the first fire pose (one item shot), a shot that starts
// afresh after one broken off, the armed damage fall turned into a glide down at 2 pixels
// a tick that lands gently or sinks out through a pit.
#include <gtest/gtest.h>

#include "Character1.h"
#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

// Ground from row 15; with a pit, columns 10..14 open to the bottom.
std::vector<std::string> Ground(bool bPit) {
  std::vector<std::string> v = LineFlat();
  if (bPit)
    for (size_t r = 15; r < v.size(); ++r) v[r].replace(10, 5, ".....");
  return v;
}

// Counts the item shots it fires.
class CItemHalvinder : public CCharacter1 {
 public:
  void FireItemShot() override { ++m_nItemShots; }
  int m_nItemShots = 0;
};

class CHalvinderBattle {
 public:
  explicit CHalvinderBattle(bool bPit = false) : m_World(Ground(bPit)) {
    m_pChar = m_pItem = new CItemHalvinder;
    m_World.Add(m_pChar, 100);
    SCharacterForm& form = m_World.Record(eLineHalvinder).s_aForm[0];
    form.s_AngleMin = 10;
    form.s_AngleMax = 70;
    form.s_SpeedScale = 100;
    m_pChar->SetAngleInt(20);
  }
  // The shot from its start to the stand, its power set at once.
  std::vector<int32_t> Shoot() {
    m_pChar->StartIAttack();
    m_pChar->SetPower(500);
    return LineChain(*m_pChar, eActStand, 60);
  }
  CFakeShots& Shots() { return m_World.m_Scene.m_Raw; }

  CLineWorld m_World;
  CLineCharacter* m_pChar = nullptr;
  CItemHalvinder* m_pItem = nullptr;
};

TEST(Halvinder, BaseShotFiresThreeTimesAndAnItemShotOnce) {
  struct {
    int32_t s_bItemShot;
    size_t s_nShots;
    int s_nItemShots;
  } aCases[] = {{0, 3, 0}, {1, 0, 1}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_bItemShot);
    CHalvinderBattle b;
    b.m_World.Record(eLineHalvinder).s_aForm[0].s_ShotGravity = 0;
    LineField(*b.m_pChar, "m_bItemShot") = c.s_bItemShot;
    b.m_pChar->StartIAttack();
    b.m_pChar->SetPower(500);
    // The first fire pose plays once per shot: 3 ticks each.
    std::vector<int32_t> vChain = LineChain(*b.m_pChar, eActStand, 60);
    EXPECT_EQ((std::vector<int32_t>{eActIAttackStart, eActIAttackCharge, eActIAttackAim, eActFireA1, eActFireA2,
                                    eActIAttackEnd, eActStand}),
              vChain);
    EXPECT_EQ(c.s_nItemShots, b.m_pItem->m_nItemShots);
    ASSERT_EQ(c.s_nShots, b.Shots().m_vShots.size());
    for (const CFakeShots::SShot& s : b.Shots().m_vShots) EXPECT_EQ("Ex 7 1 104 99 0 20 50 0 0 0 0 0 0 0 0", s.s_strLine);
  }
}

TEST(Halvinder, ShotBrokenOffLeavesNoCountBehind) {
  CHalvinderBattle b;
  b.m_pChar->StartIAttack();
  b.m_pChar->SetPower(500);
  LineChain(*b.m_pChar, eActFireA1, 20);
  LineTicks(*b.m_pChar, 3);  // one shot of the pose
  ASSERT_EQ(1u, b.Shots().m_vShots.size());
  b.m_pChar->SetAction(eActHitSlide);
  b.Shoot();
  EXPECT_EQ(4u, b.Shots().m_vShots.size());
}

TEST(Halvinder, ArmedDamageFallGlidesDownAndLands) {
  CHalvinderBattle b;
  b.m_pChar->SetPosition(100, 61);
  b.m_pChar->SetExtraAction(1, 0);
  b.m_pChar->StartDamageFall2();
  EXPECT_EQ(5001, b.m_pChar->GetAction());
  EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
  EXPECT_EQ(std::vector<std::string>{"launch 100 46 0"}, b.m_World.m_Scene.m_Effects.m_vLog);
  LineTicks(*b.m_pChar, 3);
  EXPECT_EQ(5002, b.m_pChar->GetAction());
  EXPECT_EQ(61, b.m_pChar->GetY());
  std::vector<int32_t> vY;
  for (int i = 0; i < 4; ++i) {
    b.m_pChar->Update();
    vY.push_back(b.m_pChar->GetY());
  }
  EXPECT_EQ((std::vector<int32_t>{63, 65, 67, 69}), vY);
  EXPECT_EQ(100, b.m_pChar->GetX());
  const int32_t nHp = b.m_pChar->GetHP();
  EXPECT_EQ(eActLand, LineChain(*b.m_pChar, eActLand, 40).back());
  EXPECT_EQ(kLineStandY, b.m_pChar->GetY());
  EXPECT_EQ(nHp, b.m_pChar->GetHP());
  EXPECT_EQ(0u, b.m_World.m_Scene.m_Effects.m_vLog.back().find("dust "));
  // Disarmed: the next damage fall is the common one.
  b.m_pChar->StartDamageFall2();
  EXPECT_EQ(eActDamageFall2, b.m_pChar->GetAction());
}

TEST(Halvinder, GlideOverAPitSinksOutOfTheBattle) {
  CHalvinderBattle b(true);
  b.m_pChar->SetPosition(100, 61);
  b.m_pChar->SetExtraAction(1, 0);
  b.m_pChar->StartDamageFall2();
  LineTicks(*b.m_pChar, 3);
  int nTicks = 0;
  while (b.m_pChar->IsAlive() && nTicks < 100) {
    const int32_t y = b.m_pChar->GetY();
    b.m_pChar->Update();
    ++nTicks;
    if (b.m_pChar->IsAlive()) {
      EXPECT_EQ(y + 2, b.m_pChar->GetY());
    }
  }
  EXPECT_EQ(50, nTicks);  // from 61 to the map's height 160 (the tick that reaches 161)
  EXPECT_EQ(eActLose, b.m_pChar->GetAction());
}

}  // namespace
