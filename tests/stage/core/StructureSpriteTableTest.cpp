// The structure sprite table: every slot once per stage and inside 0..79, every kind but
// 19 given once by its own stage, stage 4's order, stage 5's second copies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "StructureSpriteTable.h"

namespace {

// Each set's insert reports false for a value it already holds, so a doubled slot or kind fails at
// the row that repeats it and prints that row's name.
TEST(StructureSpriteTable, SlotsAndKindsAreGivenOnce) {
  size_t n = 0;
  const SStructureSpriteRow* p = StructureSpriteRows(&n);
  std::set<int32_t> slots, kinds;
  for (size_t i = 0; i < n; ++i) {
    EXPECT_TRUE(slots.insert(p[i].s_nSlot).second) << p[i].s_pName;
    EXPECT_GE(p[i].s_nSlot, 0);
    EXPECT_LT(p[i].s_nSlot, 80);
    // Rows with a negative kind belong to no structure kind. They may repeat, so they stay out of
    // the kind set, but their slots still count.
    if (p[i].s_nKind >= 0) {
      EXPECT_TRUE(kinds.insert(p[i].s_nKind).second) << p[i].s_pName;
    }
    EXPECT_LT(p[i].s_nKind, int32_t(kStructureKinds));
  }
  // Eighty different values that all lie in 0..79 leave no gap, so this count also proves that no
  // slot is missing.
  EXPECT_EQ(slots.size(), 80u);
  EXPECT_EQ(kinds.size(), 42u);
  EXPECT_EQ(kinds.count(19), 0u);
}

TEST(StructureSpriteTable, StageFourQueuesSlotTwentyBeforeSeventeen) {
  size_t n = 0;
  const SStructureSpriteRow* p = StructureSpriteRows(&n);
  std::vector<int32_t> v;
  for (size_t i = 0; i < n; ++i)
    if (p[i].s_nStage == 4) v.push_back(p[i].s_nSlot);
  // The vectors compare element by element, so the row order of the table is tested here and not
  // just its contents.
  EXPECT_EQ(v, (std::vector<int32_t>{13, 14, 15, 16, 20, 17, 18, 19}));
}

TEST(StructureSpriteTable, StageFiveHasSecondCopies) {
  size_t n = 0;
  const SStructureSpriteRow* p = StructureSpriteRows(&n);
  int nLeft = 0, nRight = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i].s_nStage != 5) continue;
    // The name is wrapped in a std::string because == on two char pointers would compare
    // addresses. Each comparison adds 0 or 1.
    nLeft += std::string(p[i].s_pName) == "back_left_c.dms";
    nRight += std::string(p[i].s_pName) == "back_right_d.dms";
  }
  EXPECT_EQ(nLeft, 2);
  EXPECT_EQ(nRight, 2);
}

TEST(StructureSpriteTable, DrumStageHasStageZerosSlotsInItsOwnFolder) {
  size_t n = 0, nStage = 0;
  const SStructureSpriteRow* p = DrumStageSpriteRows(&n);
  const SStructureSpriteRow* pStage = StructureSpriteRows(&nStage);
  std::vector<int32_t> vDrum, vSeoul;
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(p[i].s_nStage, 0);
    // rfind with position 0 can match only at the start of the string, so a result of 0 means the
    // folder begins with this prefix.
    EXPECT_EQ(std::string(p[i].s_pFolder).rfind("data\\map\\shinjuku\\", 0), 0u) << p[i].s_pName;
    vDrum.push_back(p[i].s_nSlot);
  }
  for (size_t i = 0; i < nStage; ++i)
    if (pStage[i].s_nStage == 0) vSeoul.push_back(pStage[i].s_nSlot);
  EXPECT_EQ(vDrum, vSeoul);
  EXPECT_EQ(p[0].s_nKind, 0);
  EXPECT_EQ(std::string(p[4].s_pName), "crack.dms");
  EXPECT_EQ(std::string(p[4].s_pFolder), "data\\map\\shinjuku\\st_effect\\");
}

}  // namespace
