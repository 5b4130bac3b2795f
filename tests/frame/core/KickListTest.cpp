// Rooms the player was kicked from.
#include <gtest/gtest.h>

#include "KickList.h"

namespace {

// Checks that a lookup in the kick list answers 1 only when both numbers of a pair match, up to
// 255 and 65535.
TEST(KickList, FindsOnlyTheExactPair) {
  CKickList list;
  EXPECT_EQ(list.Find(3, 12), 0);
  list.Add(3, 12);
  EXPECT_EQ(list.Find(3, 12), 1);
  EXPECT_EQ(list.Find(4, 12), 0);
  EXPECT_EQ(list.Find(3, 13), 0);
  list.Add(255, 65535);
  EXPECT_EQ(list.Find(255, 65535), 1);
  EXPECT_EQ(list.Find(3, 12), 1);
}

TEST(KickList, DuplicatesAreKeptAndClearEmptiesIt) {
  CKickList list;
  list.Add(3, 12);
  list.Add(3, 12);
  EXPECT_EQ(list.Find(3, 12), 1);
  list.Clear();
  EXPECT_EQ(list.Find(3, 12), 0);
  // Clearing a list that is already empty must do no harm.
  list.Clear();
  list.Add(1, 2);  // still usable after Clear
  EXPECT_EQ(list.Find(1, 2), 1);
}

}  // namespace
