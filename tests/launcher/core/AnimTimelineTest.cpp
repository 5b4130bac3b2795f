// The animated buttons' frame schedule with the tabs' table: two normal frames alternate
// (200 ms, 300 ms), the pressed frame waits its long delay and then stays, hover plays four
// frames and stops on the fourth, a missing delay is 0 (the system's shortest period).
#include <gtest/gtest.h>

#include <vector>

#include "AnimTimeline.h"

namespace {

CAnimTimeline TabTimeline() {
  CAnimTimeline t;
  t.SetLastFrames(1, 0, 3, 0);
  t.SetLoop(0, true);
  const uint32_t aDelays[][2] = {{0, 200}, {1, 300}, {100, 500000}, {200, 300}, {201, 400}, {202, 200}, {203, 1000}};
  for (const auto& d : aDelays) t.AddDelay(static_cast<int32_t>(d[0]), d[1]);
  return t;
}

struct SShown {
  int32_t s_nFrame;
  bool s_bTimer;
  uint32_t s_nDelay;
};

// The frames shown from a start through n ticks (stopping when no timer runs).
std::vector<SShown> Play(const CAnimTimeline& t, int32_t nState, int nTicks) {
  std::vector<SShown> v;
  CAnimTimeline::SStep s = t.Start(nState);
  v.push_back({s.s_nFrame, s.s_bTimer, s.s_nDelay});
  for (int i = 0; i < nTicks && s.s_bTimer; ++i) {
    s = t.Tick(nState, s.s_nFrame);
    v.push_back({s.s_nFrame, s.s_bTimer, s.s_nDelay});
  }
  return v;
}

void ExpectPlays(const std::vector<SShown>& got, const std::vector<SShown>& want, const char* pWhat) {
  ASSERT_EQ(got.size(), want.size()) << pWhat;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].s_nFrame, want[i].s_nFrame) << pWhat << " step " << i;
    EXPECT_EQ(got[i].s_bTimer, want[i].s_bTimer) << pWhat << " step " << i;
    EXPECT_EQ(got[i].s_nDelay, want[i].s_nDelay) << pWhat << " step " << i;
  }
}

TEST(AnimTimeline, TheTabTablePlaysEachStateAsItsRowSays) {
  CAnimTimeline t = TabTimeline();
  EXPECT_EQ(t.Columns(), 4);
  ExpectPlays(Play(t, 0, 4), {{0, true, 200}, {1, true, 300}, {0, true, 200}, {1, true, 300}, {0, true, 200}},
              "normal loops");
  ExpectPlays(Play(t, 1, 4), {{0, true, 500000}, {0, false, 0}}, "pressed keeps its one frame");
  ExpectPlays(Play(t, 2, 9), {{0, true, 300}, {1, true, 400}, {2, true, 200}, {3, false, 0}}, "hover stops on the fourth");
  ExpectPlays(Play(t, 3, 4), {{0, true, 0}, {0, false, 0}}, "disabled has no delay");
}

TEST(AnimTimeline, ALoopingStateRestartsPastItsLastFrame) {
  CAnimTimeline t = TabTimeline();
  CAnimTimeline::SStep s = t.Tick(0, 1);
  EXPECT_TRUE(s.s_bRestart);
  EXPECT_EQ(s.s_nFrame, 0);
  EXPECT_EQ(s.s_nDelay, 200u);
  EXPECT_FALSE(t.Tick(2, 1).s_bRestart);
}

TEST(AnimTimeline, AMissingDelayIsZeroAndStatesOutsideTheRangeAreClamped) {
  CAnimTimeline t;
  t.SetLastFrames(2, 0, 0, 0);
  EXPECT_EQ(t.Start(0).s_nDelay, 0u);
  EXPECT_EQ(t.Tick(0, 0).s_nFrame, 1);
  EXPECT_TRUE(t.Tick(0, 0).s_bTimer);
  EXPECT_EQ(t.LastFrame(7), 0);
  EXPECT_EQ(t.LastFrame(-1), 2);
}

}  // namespace
