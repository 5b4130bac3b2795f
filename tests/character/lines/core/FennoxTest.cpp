// Fennox: the guard's trigger while standing (mode x no shot, its own shot, another's),
// the defence raised once per hit reaction (7 -> 2) and lowered by its end or the guard's,
// the hold until the shots are gone, knock slides ignored, and the airborne phases.
#include <gtest/gtest.h>

#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

class CFennoxBattle {
 public:
  CFennoxBattle() {
    m_pChar = &m_World.Add(eLineFennox, 100);
    m_World.Record(eLineFennox).s_Defence = 7;
    LineField(*m_pChar, "m_nDefence") = 7;
  }
  int32_t& InFlight() { return m_World.m_Scene.m_Raw.m_nInFlight; }
  int32_t Defence() { return LineField(*m_pChar, "m_nDefence"); }

  CLineWorld m_World;
  CLineCharacter* m_pChar = nullptr;
};

TEST(Fennox, StandingStartsTheGuardOnlyForAnothersShot) {
  const int32_t kOwn = 1;  // slot 0
  struct {
    int32_t s_bOn, s_nInFlight;
    bool s_bGuard;
  } aCases[] = {{1, 0, false}, {1, kOwn, false}, {1, 5, true}, {0, 0, false}, {0, kOwn, false}, {0, 5, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::to_string(c.s_bOn) + " " + std::to_string(c.s_nInFlight));
    CFennoxBattle b;
    b.m_pChar->SetExtraAction(c.s_bOn, 0);
    b.InFlight() = c.s_nInFlight;
    b.m_pChar->Update();
    EXPECT_EQ(c.s_bGuard ? 5001 : eActStand, b.m_pChar->GetAction());
    EXPECT_EQ(c.s_bGuard ? std::vector<std::string>{"launch 100 104 0"} : std::vector<std::string>{},
              b.m_World.m_Scene.m_Effects.m_vLog);
    // Asked as a query, the hit state changes nothing; the guard raises the defence of a
    // reaction, and without it nothing changes.
    EXPECT_EQ(0, b.m_pChar->GetHitState());
    EXPECT_EQ(7, b.Defence());
    b.m_pChar->OnHitStart();
    EXPECT_EQ(c.s_bGuard ? 9 : 7, b.Defence());
    b.m_pChar->OnHitEnd();
    EXPECT_EQ(7, b.Defence());
  }
}

TEST(Fennox, DefenceIsRaisedOnceAndLoweredByTheReactionOrTheGuardsEnd) {
  CFennoxBattle b;
  b.m_pChar->SetExtraAction(1, 0);
  b.InFlight() = 5;
  b.m_pChar->Update();
  for (int i = 0; i < 3; ++i) b.m_pChar->OnHitStart();
  EXPECT_EQ(9, b.Defence());
  b.m_pChar->OnHitEnd();
  b.m_pChar->OnHitEnd();
  EXPECT_EQ(7, b.Defence());
  // A reaction that stopped before its end: the guard's end takes the raise back.
  b.m_pChar->OnHitStart();
  b.m_pChar->SetExtraAction(0, 0);
  EXPECT_EQ(7, b.Defence());
  b.m_pChar->OnHitStart();
  EXPECT_EQ(7, b.Defence());
}

TEST(Fennox, HoldLastsUntilTheShotsAreGoneAndIgnoresKnockSlides) {
  CFennoxBattle b;
  b.m_pChar->SetExtraAction(1, 0);
  b.InFlight() = 5;
  EXPECT_EQ((std::vector<int32_t>{eActStand, 5001, 5002}), LineChain(*b.m_pChar, 5002, 10));
  LineTicks(*b.m_pChar, 10);
  EXPECT_EQ(5002, b.m_pChar->GetAction());
  const int32_t nHp = b.m_pChar->GetHP();
  b.m_pChar->HitNormal(30, 1, 0);
  EXPECT_EQ(5002, b.m_pChar->GetAction());
  EXPECT_EQ(nHp - 30, b.m_pChar->GetHP());
  EXPECT_EQ(7, b.Defence());
  b.InFlight() = 0;
  b.m_pChar->Update();
  EXPECT_EQ(5003, b.m_pChar->GetAction());
  EXPECT_EQ(0, LineField(*b.m_pChar, "m_bExtraOn"));
  EXPECT_EQ(eActStand, LineChain(*b.m_pChar, eActStand, 10).back());
  // Off, standing starts nothing more.
  b.InFlight() = 5;
  LineTicks(*b.m_pChar, 3);
  EXPECT_EQ(eActStand, b.m_pChar->GetAction());
}

TEST(Fennox, AirbornePhasesFallAndLandInTheirGroundedTwins) {
  struct {
    int32_t s_nStart, s_nInFlight;
    std::vector<int32_t> s_vChain;
  } aCases[] = {{5001, 5, {5001, 5004, 5005, 5002}},
                {5002, 5, {5002, 5005, 5002}},
                {5002, 0, {5002, 5005, 5002, 5003}},
                {5003, 5, {5003, 5006, 5005, 5002}}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nStart);
    CFennoxBattle b;
    b.m_pChar->SetExtraAction(1, 0);
    b.InFlight() = c.s_nInFlight;
    // A fall of 1, 2, 3 ... pixels a tick lands after about 12 ticks, the airborne
    // phases' animations wrapping every third.
    LineField(*b.m_pChar, "m_nFallGravity") = 10;
    b.m_pChar->SetPosition(100, 60);
    b.m_pChar->SetAction(c.s_nStart);
    std::vector<int32_t> v{c.s_nStart};
    bool bLanded = false;
    for (int i = 0; i < 60 && v.size() < c.s_vChain.size(); ++i) {
      b.m_pChar->Update();
      if (b.m_pChar->GetAction() != v.back()) v.push_back(b.m_pChar->GetAction());
      bLanded = bLanded || b.m_pChar->GetY() == kLineStandY;
    }
    EXPECT_EQ(c.s_vChain, v);
    EXPECT_TRUE(bLanded);
    EXPECT_EQ(kLineStandY, b.m_pChar->GetY());
  }
}

}  // namespace
