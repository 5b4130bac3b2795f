// The damage states: the HP bands, hit animations by band and the rest that follows,
// two hits in a tick, a hit during a hit animation, and the states table itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "StructureDoubles.h"

namespace {

TEST(StructureStates, TableNamesEveryStateOnceAndAllowsTheBands) {
  std::set<std::string> names;
  for (int32_t s = 0; s < kStructureStateCount; ++s) {
    ASSERT_NE(StructureStateRow(s), nullptr);
    EXPECT_EQ(StructureStateRow(s)->s_nState, s);
    names.insert(StructureStateName(s));
    for (int32_t b : {0, 2, 4, 7}) EXPECT_TRUE(IsStructureTransition(s, b)) << s << "->" << b;
  }
  EXPECT_EQ(names.size(), size_t(kStructureStateCount));
  EXPECT_EQ(StructureStateRow(11), nullptr);
  EXPECT_FALSE(IsStructureTransition(0, 3));
  EXPECT_FALSE(IsStructureTransition(6, 1));
}

TEST(StructureStates, BandsOfMaxHp300) {
  struct {
    int32_t nHp, nState;
  } rows[] = {{300, 0}, {180, 0}, {179, 2}, {90, 2}, {89, 4}, {1, 4}, {0, 7}, {-50, 7}, {450, 0}};
  for (const auto& r : rows) EXPECT_EQ(BandState(r.nHp, 300), r.nState) << r.nHp;
  EXPECT_EQ(RestAfter(1, 0), 0);
  EXPECT_EQ(RestAfter(3, 1), 2);
  EXPECT_EQ(RestAfter(5, 0), 7);
  EXPECT_EQ(RestAfter(10, 2), 4);
  EXPECT_EQ(RestAfter(1, 3), -1);
  EXPECT_EQ(RestAfter(0, 0), -1);
}

// A drum of max HP 400 and one of 300 (ice reflector) hit once; the rest after the hit
// animation (3 frames of 1 tick) and the frame it shows.
TEST(StructureStates, OneHitRestsInTheBandOfTheNewHp) {
  struct {
    int32_t nKind, nDamage, nBand, nHitState, nRest, nFrame;
  } rows[] = {
      {1, 120, 0, 1, 0, 0}, {1, 121, 2, 3, 2, 1}, {1, 211, 4, 5, 4, 2}, {0, 170, 2, 3, 2, 1}, {0, 0, 0, 1, 0, 0},
  };
  for (const auto& r : rows) {
    SStructureWorld w(r.nKind);
    CStructureBase* p = w.Make(r.nKind, 100, 300);
    p->TakeDamage(r.nDamage);
    EXPECT_EQ(p->GetState(), r.nBand) << r.nDamage;
    EXPECT_EQ(p->IsHit(), 1);
    w.Ticks(1);
    EXPECT_EQ(p->GetState(), r.nHitState) << r.nDamage;
    EXPECT_EQ(p->IsHit(), 0);
    w.Ticks(3);
    EXPECT_EQ(p->GetState(), r.nRest) << r.nDamage;
    EXPECT_EQ(SStructureWorld::Player(p)->GetFrameNo(), r.nFrame);
    EXPECT_EQ(p->GetOffTableCount(), 0);
  }
}

TEST(StructureStates, ExactlyZeroHpIsDestroyed) {
  SStructureWorld w(1);
  CStructureBase* p = w.Make(1, 100, 300);
  p->TakeDamage(300);
  EXPECT_EQ(p->GetState(), 7);
  EXPECT_EQ(p->GetDamageLevel(), 3);
}

TEST(StructureStates, SecondHitInATickOnlyLowersHp) {
  SStructureWorld w(1);
  CStructureBase* p = w.Make(1, 100, 300);
  p->TakeDamage(50);
  p->TakeDamage(200);  // 50 HP left: band 4, but the first hit chose band 0
  EXPECT_EQ(p->GetHp(), 50);
  EXPECT_EQ(p->GetState(), 0);
  w.Ticks(1);
  EXPECT_EQ(p->GetState(), 1);
}

TEST(StructureStates, HitDuringAHitAnimationRestartsTheNewBandsAnimation) {
  SStructureWorld w(1);
  CStructureBase* p = w.Make(1, 100, 300);
  p->TakeDamage(10);
  w.Ticks(2);  // into hit animation 1, one frame on
  ASSERT_EQ(p->GetState(), 1);
  ASSERT_EQ(SStructureWorld::Player(p)->GetFrameNo(), 1);
  p->TakeDamage(150);  // 140 HP: band 2 at once, cutting the animation short
  EXPECT_EQ(p->GetState(), 2);
  w.Ticks(1);
  EXPECT_EQ(p->GetState(), 3);
  EXPECT_EQ(SStructureWorld::Player(p)->GetFrameNo(), 0);
  EXPECT_EQ(SStructureWorld::Player(p)->GetSprite(), &w.m_Sprites.m_aSprites[11]);
  w.Ticks(3);
  EXPECT_EQ(p->GetState(), 2);
}

TEST(StructureStates, WallPaintingShowsItsBandWithoutAnimation) {
  SStructureWorld w(7);
  CStructureBase* p = w.Make(30, 100, 300);
  p->TakeDamage(200);
  EXPECT_EQ(p->GetState(), 2);
  EXPECT_EQ(SStructureWorld::Player(p)->GetFrameNo(), 1);
  w.Ticks(5);
  EXPECT_EQ(p->GetState(), 2);
  EXPECT_EQ(p->IsHit(), 0);
}

TEST(StructureStates, CragIgnoresHitsAndSceneryHasNoHp) {
  SStructureWorld w(9);
  CStructureBase* p = w.Make(40, 100, 300);
  p->TakeDamage(500);
  EXPECT_EQ(p->GetHp(), 0);
  EXPECT_EQ(p->GetState(), 0);
  EXPECT_EQ(p->IsHit(), 0);
  EXPECT_EQ(w.Make(38, 10, 10)->GetHp(), 0);
}

}  // namespace
