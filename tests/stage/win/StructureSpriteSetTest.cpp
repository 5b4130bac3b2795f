// The structure sprite set against a real load queue: stage 5's four copies, stage 2's
// kinds, stage 10, and a release before the queue read anything.
#include <gtest/gtest.h>

#include <set>

#include "DmsFile.h"
#include "LoadQueue.h"
#include "StructureSpriteSet.h"

namespace {

// Loads sprite sets into a queue and checks which slots and kinds are filled and what a release
// leaves in the queue. The sprites are only queued here, not read. The queue is declared before
// the set, so the set goes first and can still settle its jobs with the queue.
TEST(StructureSpriteSet, StageFiveQueuesFourSeparateCopies) {
  CLoadQueue queue;
  CStructureSpriteSet set;
  ASSERT_EQ(set.Load(5, &queue), 1);
  EXPECT_EQ(queue.GetCount(), 8);
  std::set<CDmsFile*> files;
  for (int32_t s = 35; s <= 42; ++s) {
    ASSERT_NE(set.GetSprite(s), nullptr) << s;
    files.insert(set.GetSprite(s));
  }
  // Equal pointers would collapse in the std::set, so a size of 8 proves that slots 35 to 42 share
  // no file object.
  EXPECT_EQ(files.size(), 8u);
  EXPECT_EQ(set.GetKindSprite(16), set.GetSprite(41));
  EXPECT_EQ(set.GetSprite(21), nullptr);
  set.Release();
  // Nothing was pumped, yet released jobs count as done and leave the queue idle.
  EXPECT_EQ(queue.GetDone(), 8);
  EXPECT_EQ(queue.Pump(), CLoadQueue::ePumpIdle);
}

TEST(StructureSpriteSet, StageTwoSetsOnlyItsKinds) {
  CLoadQueue queue;
  CStructureSpriteSet set;
  ASSERT_EQ(set.Load(2, &queue), 1);
  // Kind and slot numbers differ: kinds 2, 3 and 4 use slots 0, 4 and 5.
  EXPECT_EQ(set.GetKindSprite(2), set.GetSprite(0));
  EXPECT_EQ(set.GetKindSprite(3), set.GetSprite(4));
  EXPECT_EQ(set.GetKindSprite(4), set.GetSprite(5));
  for (int32_t k = 0; k < kStructureKinds; ++k) {
    if (k < 2 || k > 4) {
      EXPECT_EQ(set.GetKindSprite(k), nullptr) << k;
    }
  }
  EXPECT_EQ(set.GetKindSprite(43), nullptr);
}

TEST(StructureSpriteSet, StageTenQueuesNothing) {
  CLoadQueue queue;
  CStructureSpriteSet set;
  EXPECT_EQ(set.Load(10, &queue), 0);
  EXPECT_EQ(set.Load(-1, &queue), 0);
  EXPECT_EQ(queue.GetCount(), 0);
}

TEST(StructureSpriteSet, DrumStageReplacesTheEarlierSet) {
  CLoadQueue queue;
  CStructureSpriteSet set;
  ASSERT_EQ(set.Load(2, &queue), 1);
  ASSERT_EQ(set.LoadDrumStage(&queue), 1);
  EXPECT_EQ(set.GetKindSprite(2), nullptr);
  for (int32_t s = 21; s <= 25; ++s) EXPECT_NE(set.GetSprite(s), nullptr) << s;
  EXPECT_EQ(set.GetKindSprite(0), set.GetSprite(21));
  // A null queue fails the load, and the drum set loaded before is dropped as well.
  EXPECT_EQ(set.LoadDrumStage(nullptr), 0);
  EXPECT_EQ(set.GetSprite(21), nullptr);
}

TEST(StructureSpriteSet, ReleasedSetLeavesNoJobBehind) {
  CLoadQueue queue;
  {
    // The inner scope ends the set while the queue lives, so its destructor alone must settle the
    // unread jobs.
    CStructureSpriteSet set;
    ASSERT_EQ(set.Load(9, &queue), 1);
  }
  EXPECT_EQ(queue.GetDone(), queue.GetCount());
  EXPECT_EQ(queue.Pump(), CLoadQueue::ePumpIdle);
}

}  // namespace
