// The load queue's time slice: 20 ms from its start, measured on a clock that wraps.
#include <gtest/gtest.h>

#include "LoadSlice.h"

namespace {

struct SSliceRow {
  uint32_t s_nStart;
  uint32_t s_nNow;
  bool s_bUsedUp;
};

class LoadSlice : public ::testing::TestWithParam<SSliceRow> {};

}  // namespace

TEST_P(LoadSlice, IsUsedUpAfterTwentyMilliseconds) {
  const SSliceRow& row = GetParam();
  CLoadSlice slice;
  slice.Begin(row.s_nStart);
  EXPECT_EQ(row.s_bUsedUp, slice.IsUsedUp(row.s_nNow)) << row.s_nStart << " -> " << row.s_nNow;
}

INSTANTIATE_TEST_SUITE_P(Table, LoadSlice,
                         ::testing::Values(SSliceRow{1000, 1000, false}, SSliceRow{1000, 1019, false},
                                           SSliceRow{1000, 1020, true}, SSliceRow{1000, 1030, true},
                                           SSliceRow{0xFFFFFFF0u, 3, false},   // 19 ms across the wrap
                                           SSliceRow{0xFFFFFFF0u, 4, true},    // 20 ms across the wrap
                                           SSliceRow{0, 0xFFFFFFFFu, true}));  // a clock gone backwards

TEST(LoadSlice, BeginStartsANewSlice) {
  CLoadSlice slice;
  slice.Begin(500);
  EXPECT_TRUE(slice.IsUsedUp(530));
  slice.Begin(530);
  EXPECT_FALSE(slice.IsUsedUp(530));
  EXPECT_EQ(530u, slice.GetStart());
}
