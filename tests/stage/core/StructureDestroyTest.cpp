// Destruction: the drum's crater and its hits, the tombstone's 41-pixel reach, the trap
// variants, the chain of the net stage's blocks, the treasure block's late item card, the
// characters on a breaking block and a crater far above the map.
#include <gtest/gtest.h>

#include "StructureDoubles.h"

namespace {

// The fake character records each call as text, so comparing whole lists checks the arguments, the
// order and that nothing else was called.
typedef std::vector<std::string> TCalls;

TEST(StructureDestroy, DrumHitsCharactersUnderItsCraterOnce) {
  SStructureWorld w(0);
  w.m_Sprites.SetSolidMask(25, 41, 41, 30);
  CFakeCharacter inGround(190, 335), inAir(210, 305), outside(300, 300);
  w.m_Scene.m_vCharacters = {&inGround, &inAir, &outside};
  CStructureBase* p = w.Make(0, 200, 320);
  p->TakeDamage(400);
  w.Ticks(1);
  EXPECT_EQ(w.m_Set.GetCount(), 0);
  // The last figure tells the two hits apart: 1 for the character down in the ground at y 335, 0
  // for the one above it at y 305.
  EXPECT_EQ(inGround.m_vCalls, TCalls{"normal 70 1"});
  EXPECT_EQ(inAir.m_vCalls, TCalls{"normal 70 0"});
  EXPECT_TRUE(outside.m_vCalls.empty());
  EXPECT_EQ(w.m_Effects.Count("debris3"), 1u);
  EXPECT_EQ(w.m_Effects.Count("attack52 200,320"), 1u);
  EXPECT_FALSE(w.m_Fires.m_vStructureFires.empty());
}

TEST(StructureDestroy, ShieldOnlyCountsTheHit) {
  SStructureWorld w(0);
  w.m_Sprites.SetSolidMask(25, 41, 41, 30);
  CFakeCharacter c(200, 320);
  c.m_bShield = 1;
  w.m_Scene.m_vCharacters = {&c};
  w.Make(0, 200, 320)->TakeDamage(400);
  w.Ticks(1);
  // The character stands at the drum's own position, yet neither damage nor any other call reaches
  // it.
  EXPECT_EQ(c.m_vCalls, TCalls{"counted"});
}

TEST(StructureDestroy, TombstoneCursesWithin20PixelsAndHoldsTheTurnUntilItsCrater) {
  for (int32_t d : {20, 21, -20, -21}) {
    SStructureWorld w(9);
    w.m_Sprites.SetSolidMask(74, 1, 1, 9);
    // Both coordinates move by the same distance, so 20 is the last position inside on both axes
    // and 21 the first outside. The reach is 20 + 1 + 20 = 41 pixels.
    CFakeCharacter c(200 + d, 300 - d);
    c.m_bLocal = 1;
    w.m_Scene.m_vCharacters = {&c};
    CStructureBase* p = w.Make(41, 200, 300);
    p->TakeDamage(400);
    // The set counts as busy from the damage until the crater is done, although the cells are
    // given back at once.
    EXPECT_EQ(w.m_Set.IsAllIdle(), 0);
    EXPECT_EQ(w.m_Scene.m_vReleased.size(), w.m_Scene.m_vHeld.size());  // cells freed as it breaks
    w.Ticks(3);  // the broken tombstone's 3 frames
    ASSERT_EQ(w.m_Set.GetCount(), 1);
    EXPECT_EQ(p->GetState(), 6);
    EXPECT_EQ(w.m_Effects.Count("stage effect 200,300"), 1u);
    // Three ticks play the frames and a fourth makes the crater and removes the stone.
    w.Ticks(1);
    EXPECT_EQ(w.m_Set.GetCount(), 0);
    EXPECT_EQ(w.m_Set.IsAllIdle(), 1);
    if (d == 20 || d == -20) {
      // The last figure is the side: 0 for a character to the right of the stone, 1 for one to the
      // left.
      EXPECT_EQ(c.m_vCalls, TCalls{d > 0 ? "curse 20 0" : "curse 20 1"}) << d;
      EXPECT_EQ(w.m_Effects.Count("status hit"), 1u);
    } else {
      EXPECT_TRUE(c.m_vCalls.empty()) << d;
    }
    EXPECT_TRUE(w.m_Fires.m_vStructureFires.empty());
  }
}

TEST(StructureDestroy, TrapVariantsHitCurseHealOrNothing) {
  struct {
    int32_t nVariant;
    TCalls calls;
    const char* pEffect;
    bool bFires;
  } rows[] = {{0, {"normal 70 0"}, "attack54", true},
              {1, {"curse 20 0"}, "attack55", false},
              {2, {"heal 400"}, "attack56", false},
              {7, {}, "attack54", false}};
  for (const auto& r : rows) {
    SStructureWorld w(8);
    w.m_Sprites.SetSolidMask(69, 21, 21, 10);
    CFakeCharacter c(200, 320);
    w.m_Scene.m_vCharacters = {&c};
    w.Make(36, 200, 320);
    // The variant is set through the slot after the trap is made and before it breaks. Value 7
    // shows the same effect as 0 but hits nobody and lights no fire.
    w.m_Set.SetSlotValue(0, r.nVariant);
    w.m_Set.GetTrap(0)->TakeDamage(300);
    w.Ticks(1);
    EXPECT_EQ(c.m_vCalls, r.calls) << r.nVariant;
    EXPECT_EQ(w.m_Effects.Count(r.pEffect), 1u) << r.nVariant;
    EXPECT_EQ(w.m_Effects.Count("debris5"), 1u);
    EXPECT_EQ(!w.m_Fires.m_vStructureFires.empty(), r.bFires) << r.nVariant;
  }
}

// Blocks 32 pixels wide side by side: A A A B in the front list, an A behind B.
TEST(StructureDestroy, BlockBDetonatesTheTouchingABlocksTenTicksApart) {
  SStructureWorld w(4);
  CStructureBase* a[3];
  for (int i = 0; i < 3; ++i) a[i] = w.Make(8, 200 + 32 * i, 300);
  CStructureBase* b = w.Make(9, 296, 300);
  // This block touches B as well, but it is in the back list, which the chain does not enter.
  CStructureBase* behind = w.Make(8, 328, 300, 1);
  b->TakeDamage(300);
  std::vector<int> vGoneAt;
  int nCount = w.m_Set.GetCount();
  for (int t = 1; t <= 40; ++t) {
    w.Ticks(1);
    if (w.m_Set.GetCount() != nCount) vGoneAt.push_back(t);
    nCount = w.m_Set.GetCount();
  }
  // B goes in tick 1, then the three front blocks one at a time, ten ticks apart.
  EXPECT_EQ(vGoneAt, (std::vector<int>{1, 11, 21, 31}));
  EXPECT_EQ(w.m_Set.GetCount(), 1);
  // GetBack() returns the head of the list, so the first structure is the one after it.
  EXPECT_EQ(w.m_Set.GetBack()->GetNext(), behind);
  EXPECT_EQ(w.m_Effects.Count("spark 266,270"), 1u);
  (void)a;
}

TEST(StructureDestroy, ABlockBrokenByAShotDoesNotChain) {
  SStructureWorld w(4);
  CStructureBase* a0 = w.Make(8, 200, 300);
  w.Make(8, 232, 300);
  a0->TakeDamage(300);
  // Thirty ticks is well past tick 11, when a chain would have taken the neighbour.
  w.Ticks(30);
  EXPECT_EQ(w.m_Set.GetCount(), 1);
  EXPECT_EQ(w.m_Set.GetFront()->GetNext()->GetX(), 232);
}

TEST(StructureDestroy, CharactersOnABreakingBlockFallOrLeaveTheirEvolvedForm) {
  SStructureWorld w(4);
  // The first two stand over the block, which is 32 pixels wide around x 300; the third is far to
  // its side.
  CFakeCharacter base(300, 284), evolved(310, 284), aside(400, 284);
  evolved.m_nEvolution = 2;
  w.m_Scene.m_vCharacters = {&base, &evolved, &aside};
  w.Make(9, 300, 300)->TakeDamage(300);
  w.Ticks(1);
  EXPECT_EQ(base.m_vCalls, TCalls{"fall"});
  EXPECT_EQ(evolved.m_vCalls, (TCalls{"cancel", "sync"}));
  EXPECT_TRUE(aside.m_vCalls.empty());
}

TEST(StructureDestroy, TreasureBlockVanishesAndLeavesItsCardFifteenTicksLater) {
  SStructureWorld w(2);
  CStructureBase* p = w.Make(2, 150, 300);
  p->TakeDamage(300);
  w.Ticks(1);
  // The block turns inactive in tick 1 but stays in the set to wait for its card. That comes in
  // tick 16 (1 + 14 + 1), and the block leaves with it.
  EXPECT_EQ(p->IsActive(), 0);
  EXPECT_EQ(w.m_Effects.Count("dust"), 5u);
  EXPECT_EQ(w.m_Effects.Count("dust 140,310 -1"), 1u);
  p->Draw();
  EXPECT_TRUE(SStructureWorld::Player(p)->m_vDraws.empty());
  w.Ticks(14);
  EXPECT_EQ(w.m_Effects.Count("card"), 0u);
  w.Ticks(1);
  EXPECT_EQ(w.m_Effects.Count("card 170,300"), 1u);
  EXPECT_EQ(w.m_Set.GetCount(), 0);
}

TEST(StructureDestroy, CraterFarAboveOrBelowTheMapTouchesNothing) {
  for (int32_t y : {-100000, 100000}) {
    SStructureWorld w(0);
    w.m_Sprites.SetSolidMask(25, 41, 41, 200);
    // The character stands right at the structure, so it is the crater's place off the map, not
    // distance, that spares it.
    CFakeCharacter c(200, y);
    w.m_Scene.m_vCharacters = {&c};
    w.Make(0, 200, y)->TakeDamage(400);
    w.Ticks(1);
    EXPECT_TRUE(c.m_vCalls.empty());
    EXPECT_EQ(w.m_Set.GetCount(), 0);
  }
}

TEST(StructureDestroy, CraterClearsOrdinaryFiresInItsWidenedBox) {
  SStructureWorld w(0);
  w.m_Sprites.SetSolidMask(25, 41, 41, 1);
  // The box: x 168..225, y 282..339 for a drum at (200, 320).
  w.m_Fires.m_vFires = {{1, 168, 282, false}, {1, 225, 339, false}, {1, 226, 300, false},
                        {1, 200, 281, false}, {0, 200, 300, false}};
  w.Make(0, 200, 320)->TakeDamage(400);
  w.Ticks(1);
  std::vector<bool> vGone;
  for (const auto& f : w.m_Fires.m_vFires) vGone.push_back(f.s_bGone);
  // Both corners of the box are inside it, while x 226 and y 281 are one pixel out. The last fire
  // lies within the box but has 0 as its first field, and it stays.
  EXPECT_EQ(vGone, (std::vector<bool>{true, true, false, false, false}));
}

}  // namespace
