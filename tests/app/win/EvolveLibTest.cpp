// The evolution sprite libraries on a load queue: each stage queues its files; a set whose
// load was refused half way releases only what it made and leaves nothing on the queue.
#include <gtest/gtest.h>

#include "DmsFile.h"
#include "EvolveSpriteLib.h"
#include "LoadQueue.h"

namespace {

TEST(EvolveSpriteLib, EachStageQueuesItsFiles) {
  CDmsFile::SetTarget(nullptr, 1);
  CLoadQueue queue;
  CEvolveSpriteLib1 lib1;
  CEvolveSpriteLib2 lib2;
  CEvolveSpriteLib3 lib3;
  EXPECT_EQ(1, lib1.Load(&queue));
  EXPECT_EQ(66, queue.GetCount());
  EXPECT_EQ(1, lib2.Load(&queue));
  EXPECT_EQ(66 + 74, queue.GetCount());
  EXPECT_EQ(1, lib3.Load(&queue));
  EXPECT_EQ(66 + 74 + 69, queue.GetCount());
  EXPECT_NE(nullptr, lib3.Set(5)->Member(EvolveFiles::eStart1));
  EXPECT_EQ(nullptr, lib3.Set(5)->Member(EvolveFiles::eStart));
  EXPECT_EQ(nullptr, lib1.Set(8));
  EXPECT_EQ(nullptr, lib1.GetBlackPalette(3));
}

TEST(EvolveSpriteLib, ARefusedLoadLeavesNoEntryOnTheQueue) {
  CDmsFile::SetTarget(nullptr, 1);
  const EvolveFiles::SFile files[] = {{EvolveFiles::eReady, "ready.dms"},
                                      {EvolveFiles::eStart, "start.dms"},
                                      {EvolveFiles::eCharge, "a_name_far_too_long_for_the_queue_to_keep.dms"},
                                      {EvolveFiles::eEnd, "end.dms"}};
  const EvolveFiles::SSlot slot = {0, "data\\test\\", files, 4, nullptr, nullptr};
  CLoadQueue queue;
  CEvolveSpriteSet* pSet = new CEvolveSpriteSet1;
  EXPECT_EQ(0, pSet->Load(slot, &queue));
  EXPECT_EQ(2, queue.GetCount() - queue.GetDone());
  EXPECT_EQ(nullptr, pSet->Member(EvolveFiles::eEnd)) << "nothing after the refusal";
  delete pSet;
  EXPECT_EQ(0, queue.GetCount() - queue.GetDone());
}

}  // namespace
