// Wistra: the fan of the second firing phase (and the item shot in its place), the
// vanishing on the screens of both teams, its ends, the win palette and the jump's dust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Character2.h"
#include "LineTestSteps.h"
#include "LineWorld.h"

namespace {

// Drives one wistra in a fake world and checks its state, the shots recorded by the scene and the
// effect log. Each scenario builds its own SWistra, puts the character into an action or starts a
// turn, and steps it with Update(), LineChain() or LineTicks() where time has to pass. Frame lists
// in the fake line set are resized to fix how many ticks a firing phase lasts. State hashes are
// compared between the screens of both teams, so whatever differs by viewer has to stay out of the
// simulation.
const int32_t kX = 100;

struct SWistra {
  // The initializer calls w.Add(), so w has to stay declared before c: members are built in
  // declaration order. The cast relies on eLineWistra making a CCharacter2.
  explicit SWistra(int32_t nLocalTeam = 0) : c(static_cast<CCharacter2&>(w.Add(eLineWistra, kX))) {
    w.m_Scene.m_nLocalTeam = nLocalTeam;
  }
  CFakeLineSet& Set() { return w.Set(0); }
  std::vector<std::string>& Effects() { return w.m_Scene.m_Effects.m_vLog; }
  int32_t& F(const char* p) { return LineField(c, p); }
  // Granted at the start of an own turn, then played to the ready stance.
  void Vanish() {
    c.SetTurn(1);
    c.SetExtraAction(1, 7);
    LineChain(c, eActReady, 40);
  }
  CLineWorld w;
  CCharacter2& c;
};

TEST(Wistra, TheSecondPhaseFiresTheFanOneShotATick) {
  struct {
    const char* s_pName;
    int32_t s_nFrames;  // of the second phase's file, a tick each
    int32_t s_nFirst, s_nSecond;
  } aCases[] = {
      {"a phase of 5 ticks", 5, eActFireA1, eActFireA2},
      {"a phase of 8 ticks", 8, eActFireB1, eActFireB2},
      {"a phase of 3 ticks", 3, eActFireC1, eActFireC2},
  };
  const double kOffsets[] = {0, 2, 4, -2, -4};
  for (const auto& k : aCases) {
    SCOPED_TRACE(k.s_pName);
    SWistra a;
    // The frame count sets the phase's length. For eActFireA2 the slot comes out as 47, the one
    // the item shot's test edits directly.
    a.Set().Edit(46 + (k.s_nSecond - eActFireA1)).s_vFrames.resize(size_t(k.s_nFrames));
    a.c.SetAngleInt(30);
    a.c.SetPower(400);
    a.c.SetAction(k.s_nFirst);
    LineChain(a.c, k.s_nSecond, 10);
    ASSERT_EQ(k.s_nSecond, a.c.GetAction());
    EXPECT_EQ(0, a.c.GetShotCount());
    std::vector<size_t> vPerTick;
    // The cap of 20 ticks ends the loop should the action never change.
    while (a.c.GetAction() == k.s_nSecond && vPerTick.size() < 20) {
      a.c.Update();
      vPerTick.push_back(a.w.m_Scene.m_Raw.m_vRaw.size());
    }
    EXPECT_EQ(eActIAttackEnd, a.c.GetAction());
    // One shot leaves per tick, so a short phase cuts the fan: 3 ticks give angles 30, 32 and 34,
    // while 5 or 8 ticks give all five, adding 28 and 26.
    const size_t nShots = size_t(k.s_nFrames < 5 ? k.s_nFrames : 5);
    ASSERT_EQ(nShots, a.w.m_Scene.m_Raw.m_vRaw.size());
    // The total grows by one a tick and then stays: 1, 2, 3, 4, 5, 5, 5, 5 for the phase of 8
    // ticks.
    for (size_t i = 0; i < vPerTick.size(); ++i) EXPECT_EQ(i + 1 < nShots ? i + 1 : nShots, vPerTick[i]);
    for (size_t i = 0; i < nShots; ++i) {
      const CRawShots::SRaw& r = a.w.m_Scene.m_Raw.m_vRaw[i];
      EXPECT_EQ(6, r.s_nKind);
      EXPECT_EQ(30 + kOffsets[i], r.s_dAngle);
      EXPECT_EQ(a.w.m_Scene.m_Raw.m_vRaw[0].s_dPower, r.s_dPower);
    }
  }
}

TEST(Wistra, TheItemFlagFiresOneItemShot) {
  SWistra a;
  a.Set().Edit(47).s_vFrames.resize(6);
  LineField(a.c, "m_bItemShot") = 1;
  a.c.SetAngleInt(30);
  a.c.SetPower(400);
  a.c.SetAction(eActFireA2);
  LineChain(a.c, eActIAttackEnd, 20);
  EXPECT_TRUE(a.w.m_Scene.m_Raw.m_vRaw.empty());
  ASSERT_EQ(1u, a.w.m_Scene.m_Raw.Lines().size());
  EXPECT_EQ(0u, a.w.m_Scene.m_Raw.Lines()[0].find("Special"));
  // The single item shot uses up the whole fan's count, so the remaining ticks of the phase fire
  // nothing more.
  EXPECT_EQ(CCharacter2::kFanShots, a.c.GetShotCount());
}

TEST(Wistra, VanishesByTheLocalTeamWithTheSameSimulation) {
  SWistra own(0), other(1);
  for (SWistra* p : {&own, &other}) {
    p->Vanish();
    EXPECT_EQ(eActReady, p->c.GetAction());
    EXPECT_EQ(1, p->F("m_nDrawMode"));
    EXPECT_EQ(CCharacter2::kVanishTurns, p->c.GetVanishTurns());
    EXPECT_EQ("launch " + std::to_string(kX) + " " + std::to_string(kLineStandY - 22) + " 0", p->Effects().at(0));
  }
  // Alpha and overlay depend on who is watching: team 0 sees a faint body, team 1 nothing at all.
  // The hash must leave both out, or the two screens would disagree about the same battle.
  EXPECT_EQ(16, own.c.GetAlpha());
  EXPECT_EQ(1, own.c.IsOverlayShown());
  EXPECT_EQ(0, other.c.GetAlpha());
  EXPECT_EQ(0, other.c.IsOverlayShown());
  EXPECT_EQ(own.c.HashState(), other.c.HashState());
}

TEST(Wistra, TheVanishingEnds) {
  struct {
    const char* s_pName;
    int s_nTurns;  // own turns started after the grant
    bool s_bHit;
    bool s_bEvolve;
    bool s_bVisible;
  } aCases[] = {
      {"two own turns later", 2, false, false, false},
      {"at the start of the third", 3, false, false, true},
      {"at a hit", 0, true, false, true},
      {"at a hit after a turn", 1, true, false, true},
      {"at the evolution", 1, false, true, true},
  };
  for (const auto& k : aCases) {
    SCOPED_TRACE(k.s_pName);
    // Team 1's screen is used because a vanished wistra has no overlay there, so the overlay flag
    // tells hidden from visible.
    SWistra a(1);
    a.Vanish();
    // Each pass ends the turn and starts another own one; the turn in which the vanishing was
    // granted is not counted.
    for (int i = 0; i < k.s_nTurns; ++i) {
      a.c.SetTurn(0);
      a.c.SetTurn(1);
    }
    if (k.s_bHit) a.c.HitNormal(10, 0, 0);
    if (k.s_bEvolve) {
      a.c.EvolveAndReveal(1, 0);
      EXPECT_EQ(eActEvolveFirst, a.c.GetAction());
    }
    EXPECT_EQ(k.s_bVisible ? 0 : 1, a.F("m_bExtraOn"));
    EXPECT_EQ(k.s_bVisible ? 1 : 0, a.c.IsOverlayShown());
    EXPECT_EQ(k.s_bVisible ? 0 : 1, a.F("m_nDrawMode"));
    // A hit or the evolution must clear the counter too, even with turns left on it.
    if (k.s_bVisible) {
      EXPECT_EQ(0, a.c.GetVanishTurns());
    }
  }
}

TEST(Wistra, ASecondGrantIsIgnored) {
  SWistra a;
  a.Vanish();
  a.c.SetTurn(0);
  a.c.SetTurn(1);
  // The first grant logged its launch effect; clearing the log lets the last check prove that the
  // second grant adds none.
  a.Effects().clear();
  EXPECT_EQ(0, a.c.SetExtraAction(1, 2));
  EXPECT_EQ(eActReady, a.c.GetAction());
  EXPECT_EQ(CCharacter2::kVanishTurns - 1, a.c.GetVanishTurns());
  EXPECT_EQ(7, a.F("m_nExtraKind"));
  EXPECT_TRUE(a.Effects().empty());
}

TEST(Wistra, TheWinShowsTheFilesPaletteAndTheDescentRaisesDust) {
  SWistra a;
  a.c.SetAction(eActWin1);
  EXPECT_EQ(std::vector<std::string>{"own"}, a.w.Body(a.c).m_vPalettes);
  EXPECT_EQ(0, a.w.Body(a.c).m_bLocked);
  a.Effects().clear();
  // Entering the action raises the dust by itself, before any tick.
  a.c.SetAction(eActJumpDescend);
  // The landing dust: three puffs across the feet.
  EXPECT_EQ((std::vector<std::string>{"dust 92 119 0", "dust 100 119 0", "dust 108 119 0"}), a.Effects());
}

// Vanish, fire the fan, turns, then a hit.
uint64_t RunWistraSequence(int32_t nLocalTeam, std::vector<uint64_t>* pSteps) {
  SWistra a(nLocalTeam);
  a.Vanish();
  pSteps->push_back(a.c.HashState());
  // Six frames leave room for all five shots at one a tick.
  a.Set().Edit(47).s_vFrames.resize(6);
  a.c.SetAngleInt(40);
  a.c.SetPower(300);
  a.c.SetAction(eActFireA1);
  LineChain(a.c, eActIAttackEnd, 20);
  pSteps->push_back(a.c.HashState());
  a.c.SetTurn(0);
  a.c.SetTurn(1);
  a.c.HitNormal(10, 1, 0);
  LineTicks(a.c, 40);
  pSteps->push_back(a.c.HashState());
  return a.c.HashState();
}

TEST(Wistra, ASequenceRunTwiceHashesAlike) {
  std::vector<uint64_t> v1, v2, v3;
  EXPECT_EQ(RunWistraSequence(0, &v1), RunWistraSequence(0, &v2));
  EXPECT_EQ(v1, v2);
  // The other team's screen: the same simulation.
  RunWistraSequence(1, &v3);
  EXPECT_EQ(v1, v3);
  ASSERT_EQ(3u, v1.size());
  // Equal runs alone would also pass with a hash that ignored the state, so neighbouring steps
  // must differ.
  EXPECT_NE(v1[0], v1[1]);
  EXPECT_NE(v1[1], v1[2]);
}

}  // namespace
