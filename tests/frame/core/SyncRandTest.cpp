// The synced generator: its first values for seed 1 and a reseed that repeats the sequence.
#include <gtest/gtest.h>

#include "SyncRand.h"

namespace {

TEST(SyncRand, SeedOneGivesTheKnownSequence) {
  CSyncRand r;
  r.Seed(1);
  const int32_t an[] = {41, 18467, 6334, 26500, 19169};
  for (int32_t n : an) EXPECT_EQ(r.Next(), n);
}

TEST(SyncRand, ReseedRepeatsAndValuesStayInFifteenBits) {
  CSyncRand a, b;
  a.Seed(0xFFFFFFFFu);
  b.Seed(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    const int32_t n = a.Next();
    ASSERT_EQ(n, b.Next());
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 32767);
  }
  a.Seed(7);
  const int32_t nFirst = a.Next();
  a.Seed(7);
  EXPECT_EQ(a.Next(), nFirst);
}

}  // namespace
