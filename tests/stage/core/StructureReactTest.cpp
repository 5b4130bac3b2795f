// The reactions: the cannon's one return shot a turn (and its break after it), shot power
// and lightning column from the synced generator (worked out by hand for seed 1), the
// raging monster's time stop, kind 42's volley and its relocation.
#include <gtest/gtest.h>

#include "StructureDoubles.h"

namespace {

// Ticks until the structure's state is nState (at most nMax), the ticks taken or -1.
int TicksUntil(SStructureWorld& w, CStructureBase* p, int32_t nState, int nMax = 100) {
  // The state is checked after each tick, so a structure already in nState still costs one tick.
  // The world is left at the tick that matched.
  for (int t = 1; t <= nMax; ++t) {
    w.Ticks(1);
    if (p->GetState() == nState) return t;
  }
  return -1;
}

TEST(StructureReact, CannonHitTwiceInATurnFiresOnce) {
  SStructureWorld w(6);
  // The wind is chosen for the seed: damage 0 plus 30 minus 29 gives 1, whose first draw is known.
  w.m_Scene.m_nWind = -29;
  CStructureBase* p = w.Make(19, 300, 200);
  p->TakeDamage(0);  // seed 0 + 30 - 29 = 1: first draw 41, power 71, term 19
  EXPECT_EQ(w.m_Set.IsAllIdle(), 0);
  ASSERT_EQ(TicksUntil(w, p, 8), 4);
  ASSERT_EQ(w.m_Shots.m_vShots.size(), 1u);
  const SShotCall& s = w.m_Shots.m_vShots[0];
  EXPECT_EQ(s.s_cKind, 'A');
  EXPECT_EQ(s.x, 305);  // the firing sprite's point A (5, -7)
  EXPECT_EQ(s.y, 193);
  EXPECT_EQ(s.nFacing, 1);
  EXPECT_EQ(s.dAngle, 30);
  EXPECT_EQ(s.dPower, 19);
  EXPECT_EQ(s.nValue, 37);
  EXPECT_EQ(s.nWind, -29);
  EXPECT_EQ(w.m_Set.IsAllIdle(), 1);
  // A hit while the cannon is firing costs no HP; the count stays at the full 300.
  p->TakeDamage(100);
  EXPECT_EQ(p->GetHp(), 300);
  ASSERT_EQ(TicksUntil(w, p, 0), 3);
  // The cannon is idle again, but its shot for this turn is spent, so twenty more ticks add none.
  p->TakeDamage(100);
  w.Ticks(20);
  EXPECT_EQ(w.m_Shots.m_vShots.size(), 1u);
  // The new turn allows another shot and lets damage count again.
  w.m_Set.OnTurnStart(0, 0);
  p->TakeDamage(100);
  // Of the three hits of 100 only this one has counted: 300 - 100 = 200.
  EXPECT_EQ(p->GetHp(), 200);
  w.Ticks(20);
  EXPECT_EQ(w.m_Shots.m_vShots.size(), 2u);
  EXPECT_EQ(p->GetOffTableCount(), 0);
}

TEST(StructureReact, MirroredCannonFiresLeft) {
  SStructureWorld w(6);
  CStructureBase* p = w.Make(18, 300, 200, 0, 1);
  p->TakeDamage(10);
  TicksUntil(w, p, 8);
  ASSERT_EQ(w.m_Shots.m_vShots.size(), 1u);
  EXPECT_EQ(w.m_Shots.m_vShots[0].nFacing, 0);
  // The mirrored point A is 5 to the left, 300 - 5, matching the facing of 0.
  EXPECT_EQ(w.m_Shots.m_vShots[0].x, 295);
}

TEST(StructureReact, SecondHitDuringTheHitAnimationFiresThenBreaks) {
  SStructureWorld w(6);
  CStructureBase* p = w.Make(19, 300, 200);
  p->TakeDamage(50);
  w.Ticks(1);
  ASSERT_EQ(p->GetState(), 1);
  p->TakeDamage(300);
  // Damage is taken at once, 300 - 50 - 300 = -50, but the hit animation is not cut short: the
  // state stays 1 and the break waits for the shot.
  EXPECT_EQ(p->GetHp(), -50);
  EXPECT_EQ(p->GetState(), 1);
  w.Ticks(3);
  // The third of these ticks ends the wait: the shot leaves and the state goes to 7 instead of 8.
  // One tick later the structure is gone from the set.
  EXPECT_EQ(w.m_Shots.m_vShots.size(), 1u);
  EXPECT_EQ(p->GetState(), 7);
  w.Ticks(1);
  EXPECT_EQ(w.m_Set.GetCount(), 0);
  EXPECT_EQ(w.m_Effects.Count("attack51"), 1u);
}

TEST(StructureReact, CannonDestroyedByAHitDoesNotFire) {
  SStructureWorld w(6);
  // Here the first hit already takes all 300 HP, so no return shot is due. The pointer is not
  // kept, since the structure is removed within these ticks.
  w.Make(19, 300, 200)->TakeDamage(300);
  w.Ticks(2);
  EXPECT_TRUE(w.m_Shots.m_vShots.empty());
  EXPECT_EQ(w.m_Set.GetCount(), 0);
  EXPECT_EQ(w.m_Set.IsAllIdle(), 1);
}

// The lightning column for seed 1 (41, 18467, 6334, 26500, 19169, 15724): 1525, and
// 1525 - 500 when the monster man stands 10..260 pixels left of it.
TEST(StructureReact, LightningColumnByHandForSeedOne) {
  // The rows sit on both sides of each limit. From 1265 the column is 260 away and moves to 1025,
  // from 1264 it is 261 away and stays; 1515 is 10 away and moves, 1516 is 9 away and stays.
  struct {
    int32_t nManX, nColumn;
  } rows[] = {{100, 1525}, {1400, 1025}, {1265, 1025}, {1264, 1525}, {1515, 1025}, {1516, 1525}};
  for (const auto& r : rows) {
    SStructureWorld w(7, 2000, 480);
    w.m_Scene.m_nWind = 1;
    CStructureBase* p = w.Make(25, r.nManX, 200);
    // The hit has to come first, as it seeds the generator that the column is drawn from.
    // CallLightning is then called directly, without running the animation.
    p->TakeDamage(0);
    p->CallLightning(-10, 260, 0);
    ASSERT_EQ(w.m_Shots.m_vShots.size(), 1u);
    EXPECT_EQ(w.m_Shots.m_vShots[0].x, r.nColumn) << r.nManX;
    EXPECT_EQ(w.m_Shots.m_vShots[0].s_cKind, 'L');
    EXPECT_EQ(w.m_Shots.m_vShots[0].dPower, 100);
  }
}

TEST(StructureReact, SameDamageAndWindGiveTheSameShotsOnTwoClients) {
  // Even 250 leaves the cannon 50 of its 300 HP, so it survives to fire in each combination.
  for (int32_t nDamage : {0, 17, 250}) {
    for (int32_t nWind : {-30, 0, 30}) {
      std::vector<SShotCall> v[2];
      for (int n = 0; n < 2; ++n) {
        SStructureWorld w(7, 1600, 480);
        w.m_Scene.m_nWind = nWind;
        // The two worlds start from seeds 0 and 977. Their shots can agree only if a hit seeds the
        // generator anew from the damage and wind.
        w.m_Rand.Seed(uint32_t(n * 977));  // whatever the generator drew before
        CStructureBase* c = w.Make(19, 300, 200);
        CStructureBase* m = w.Make(26, 900, 200);
        c->TakeDamage(nDamage);
        m->TakeDamage(nDamage);
        w.Ticks(30);
        v[n] = w.m_Shots.m_vShots;
      }
      // One shot from the cannon and one lightning from the monster; thirty ticks are enough for
      // both to finish.
      ASSERT_EQ(v[0].size(), 2u);
      ASSERT_EQ(v[1].size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(v[0][i].x, v[1][i].x);
        EXPECT_EQ(v[0][i].dPower, v[1][i].dPower);
      }
    }
  }
}

TEST(StructureReact, LightningStaysWithin50OfTheMapsEdges) {
  for (int32_t nW : {640, 1280, 2000}) {
    SStructureWorld w(7, nW, 480);
    CStructureBase* aMonsters[2] = {w.Make(25, 0, 200), w.Make(26, 0, 200)};
    size_t nShots = 0;
    for (int32_t d = 0; d < 400; d += 7) {
      for (int32_t nWind = -30; nWind <= 30; nWind += 15) {
        // Steps of 7 alternate between odd and even, so both monsters take turns, and d * 13
        // modulo the width spreads their positions over the map.
        CStructureBase* p = aMonsters[d % 2];
        w.m_Scene.m_nWind = nWind;
        p->SetPosition((d * 13) % nW, 200);
        // Each hit is given a turn of its own, so that the limit of one reaction a turn does not
        // hold it back.
        p->OnTurnStart(0, 0);
        p->TakeDamage(d);
        // The window of distances differs by kind: -10 to 260 for kind 25, -130 to 130 for the
        // other.
        p->CallLightning(p->GetKind() == 25 ? -10 : -130, p->GetKind() == 25 ? 260 : 130, 0);
        ASSERT_EQ(w.m_Shots.m_vShots.size(), ++nShots);
        EXPECT_GE(w.m_Shots.m_vShots.back().x, 50);
        EXPECT_LE(w.m_Shots.m_vShots.back().x, nW - 50);
      }
    }
  }
}

TEST(StructureReact, MonsterRagesInATimeStopOnceATurn) {
  SStructureWorld w(7);
  // The rage sprite gets four frames, one more than the rest, so the rage's length can be told
  // apart from the hit animation's.
  w.m_Sprites.m_aSprites[50] = MakeSprite(4);
  CStructureBase* shadow = w.Make(23, 100, 100);
  CStructureBase* cloud = w.Make(22, 400, 100);
  CStructureBase* man = w.Make(25, 100, 200);
  man->TakeDamage(40);
  man->TakeDamage(40);
  EXPECT_EQ(man->GetHp(), 300);
  EXPECT_EQ(man->GetState(), 1);
  // Compared by address: the hit animation plays from slot 48, and the second hit has not replaced
  // it.
  EXPECT_EQ(SStructureWorld::Player(man)->GetSprite(), &w.m_Sprites.m_aSprites[48]);
  EXPECT_EQ(w.m_Set.IsAllIdle(), 0);
  // The three frames of the hit animation pass, and the same tick that starts the rage freezes the
  // others. The man himself stays unfrozen, or his rage could never end.
  ASSERT_EQ(TicksUntil(w, man, 8), 3);
  EXPECT_EQ(w.m_Scene.m_nFreezes, 1);
  EXPECT_EQ(cloud->IsFrozen(), 1);
  EXPECT_EQ(man->IsFrozen(), 0);
  EXPECT_EQ(SStructureWorld::Player(shadow)->GetFrameNo(), 1);
  w.Ticks(3);  // to the rage's last frame, 3
  EXPECT_EQ(SStructureWorld::Player(shadow)->GetFrameNo(), 1);
  EXPECT_EQ(w.m_Set.IsAllIdle(), 0);
  EXPECT_TRUE(w.m_Shots.m_vShots.empty());
  // The tick that wraps the rage's last frame does everything at once: the shadow returns to frame
  // 0, the scene thaws, the lightning is made and the turn is free again.
  w.Ticks(1);
  EXPECT_EQ(SStructureWorld::Player(shadow)->GetFrameNo(), 0);
  EXPECT_EQ(man->GetState(), 0);
  EXPECT_EQ(w.m_Set.IsAllIdle(), 1);
  EXPECT_EQ(w.m_Scene.m_nThaws, 1);
  EXPECT_EQ(cloud->IsFrozen(), 0);
  ASSERT_EQ(w.m_Shots.m_vShots.size(), 1u);
  // A further hit in the same turn brings no second time stop; the count rises only after
  // OnTurnStart.
  man->TakeDamage(40);
  w.Ticks(10);
  EXPECT_EQ(w.m_Scene.m_nFreezes, 1);
  w.m_Set.OnTurnStart(0, 0);
  man->TakeDamage(40);
  w.Ticks(10);
  EXPECT_EQ(w.m_Scene.m_nFreezes, 2);
  EXPECT_EQ(man->GetOffTableCount(), 0);
}

TEST(StructureReact, Kind42FiresOneVolleyAtFrame10AndALaterHitKeepsTheTurnFree) {
  SStructureWorld w(9);
  SFakeSprite attack = MakeSprite(12);
  // Frame 10 lasts three ticks, so a volley tied only to the frame number would fire three times.
  // The test expects it once.
  attack.s_vFrames[10].s_nTicks = 3;
  w.m_Sprites.m_aSprites[78] = attack;
  CStructureBase* p = w.Make(42, 200, 100);
  p->TakeDamage(90);
  EXPECT_EQ(p->GetHp(), 400);  // stage 9: no damage
  EXPECT_EQ(w.m_Set.IsAllIdle(), 0);
  ASSERT_EQ(TicksUntil(w, p, 8), 3);
  w.Ticks(10);
  EXPECT_TRUE(w.m_Shots.m_vShots.empty());
  w.Ticks(1);  // frame 10
  ASSERT_EQ(w.m_Shots.m_vShots.size(), 4u);
  EXPECT_EQ(w.m_Shots.m_vShots[0].s_cKind, 'B');
  // With the structure at (200, 100), the first shot starts at an offset of (11, 132) and the
  // fourth at (83, 156).
  EXPECT_EQ(w.m_Shots.m_vShots[0].x, 211);
  EXPECT_EQ(w.m_Shots.m_vShots[0].y, 232);
  EXPECT_EQ(w.m_Shots.m_vShots[3].x, 283);
  EXPECT_EQ(w.m_Shots.m_vShots[3].y, 256);
  // Two more ticks use up frame 10 and one passes frame 11, which returns the state to 0.
  EXPECT_EQ(TicksUntil(w, p, 0), 3);
  EXPECT_EQ(w.m_Shots.m_vShots.size(), 4u);
  EXPECT_EQ(w.m_Set.IsAllIdle(), 1);
  // No volley follows this hit, so it must not mark the set as busy: nothing would come later to
  // release the turn.
  p->TakeDamage(90);
  EXPECT_EQ(w.m_Set.IsAllIdle(), 1);
  w.Ticks(30);
  EXPECT_EQ(w.m_Shots.m_vShots.size(), 4u);
  EXPECT_EQ(p->GetOffTableCount(), 0);
}

TEST(StructureReact, Kind42ElsewhereLosesHpAndBreaks) {
  SStructureWorld w(3);
  CStructureBase* p = w.Make(42, 200, 100);
  p->TakeDamage(100);
  // Away from stage 9 the same kind takes damage: 400 - 100 = 300, which the later hit of 300
  // brings to 0.
  EXPECT_EQ(p->GetHp(), 300);
  w.Ticks(40);
  w.m_Set.OnTurnStart(0, 0);
  p->TakeDamage(300);
  EXPECT_EQ(p->GetState(), 7);
  w.Ticks(5);
  EXPECT_EQ(w.m_Set.GetCount(), 1);  // kind 42 does nothing further when destroyed
}

TEST(StructureReact, RelocationTakes64StepsAndATargetAtZeroStays) {
  SStructureWorld w(9);
  CStructureBase* p = w.Make(42, 200, 100);
  // A target of (0, 0) means no move. A single zero does not: (0, 5) below is a real target.
  w.m_Set.OnTurnStart(0, 0);
  EXPECT_EQ(w.m_Set.IsAnyRelocating(), 0);
  w.m_Set.OnTurnStart(0, 5);
  // After 63 steps the structure already stands on its target, yet it still counts as relocating
  // until the 64th.
  for (int i = 0; i < 63; ++i) w.m_Set.StepRelocations();
  EXPECT_EQ(w.m_Set.IsAnyRelocating(), 1);
  EXPECT_EQ(p->GetX(), 0);
  EXPECT_EQ(p->GetY(), 5);
  w.m_Set.StepRelocations();
  EXPECT_EQ(w.m_Set.IsAnyRelocating(), 0);
  // The level is back at 32, the one this kind has at rest, so the move leaves no lasting change
  // in its look.
  EXPECT_EQ(p->GetOwnLevel(), 32);
  // The scene is focused twice, at the old place and at the new one, not on each step.
  ASSERT_EQ(w.m_Scene.m_vFocus.size(), 2u);
  EXPECT_EQ(w.m_Scene.m_vFocus[0], std::make_pair(200, 100));
  EXPECT_EQ(w.m_Scene.m_vFocus[1], std::make_pair(0, 5));
}

}  // namespace
