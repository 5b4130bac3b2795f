// CErrorNo's stack order and CTick's differences, including the counter's wrap.
#include <gtest/gtest.h>

#include "ErrorNo.h"
#include "FakeClock.h"
#include "Tick.h"

namespace {

// Assignment starts the stack with 5, += puts 7 on top, and each Get takes the top off. An empty
// stack gives 0, however often it is asked.
TEST(CErrorNo, ContextComesOutBeforeTheSystemError) {
  Kestal::CErrorNo e;
  EXPECT_EQ(e = 5, 5u);
  EXPECT_EQ(e += 7, 7u);
  EXPECT_EQ(e.Get(), 7u);
  EXPECT_EQ(e.Get(), 5u);
  EXPECT_EQ(e.Get(), 0u);
  EXPECT_EQ(e.Get(), 0u);
}

TEST(CErrorNo, AssignEmptiesTheStack) {
  Kestal::CErrorNo e;
  e += 1;
  e += 2;
  e = 3;
  EXPECT_EQ(e.Get(), 3u);
  EXPECT_EQ(e.Get(), 0u);
  e += 4;
  e.Clear();
  EXPECT_EQ(e.Get(), 0u);
}

// Reading through a const reference still takes the code off, so a second reader gets 0.
TEST(CErrorNo, GetRemovesThroughConst) {
  Kestal::CErrorNo e;
  e = 10;
  const Kestal::CErrorNo& r = e;
  EXPECT_EQ(r.Get(), 10u);
  EXPECT_EQ(r.Get(), 0u);
}

TEST(CTick, SinceAndDifference) {
  CFakeClock clock(1000);
  Kestal::CTick a;
  EXPECT_EQ(a.GetTick(), 1000u);
  clock.Set(1250);
  EXPECT_EQ(a.Since(), 250u);
  Kestal::CTick b;
  EXPECT_EQ(b - a, 250u);
  // A negative difference is not returned as a wrapped number; the maximum stands for it.
  EXPECT_EQ(a - b, 0xFFFFFFFFu);  // the other is the later one
  EXPECT_EQ(a - a, 0u);
  a.Set();
  EXPECT_EQ(a.GetTick(), 1250u);
  EXPECT_EQ(a.Since(), 0u);
}

TEST(CTick, WrappedCounterReadsAsMaximum) {
  CFakeClock clock(0xFFFFFF00u);
  Kestal::CTick a;
  clock.Set(0xFFFFFFFFu);
  EXPECT_EQ(a.Since(), 0xFFu);
  clock.Set(0x10);  // the counter wrapped past the stamp
  // The true distance is 0x110 ticks, but a current value below the stamp gives the maximum.
  EXPECT_EQ(a.Since(), 0xFFFFFFFFu);
  Kestal::CTick b;
  EXPECT_EQ(b - a, 0xFFFFFFFFu);
}

TEST(CTick, RealCounterAdvances) {
  Kestal::CTick a;
  // The bounds are loose because the tick count moves in coarse steps and a busy machine may wake
  // late.
  Sleep(30);
  DWORD nSince = a.Since();
  EXPECT_GE(nSince, 15u);
  EXPECT_LT(nSince, 10000u);
}

}  // namespace
