// Frame timing of sprite animations: how long each frame stays, when the loop wraps and
// when the frame sound is due, call by call.
#include <gtest/gtest.h>

#include <string>

#include "FrameClock.h"

namespace {

struct SClockRow {
  const char* s_pName;
  int32_t s_nFrames;
  uint32_t s_nTicks;  // ticks per frame of every frame
  bool s_bSound;
  uint32_t s_nSoundDelay;
  const char* s_pFrames;  // frame after each call
  const char* s_pEvents;  // per call: '.' nothing, 'W' wrapped, 'S' sound, 'B' both
};

class FrameClock : public ::testing::TestWithParam<SClockRow> {};

}  // namespace

TEST_P(FrameClock, StepsWrapsAndSoundsCallByCall) {
  const SClockRow& row = GetParam();
  CFrameClock clock;
  clock.Start(row.s_bSound);
  std::string frames, events;
  for (size_t i = 0; row.s_pEvents[i] != 0; ++i) {
    const uint32_t n = clock.Advance(row.s_nTicks, row.s_nFrames, row.s_nSoundDelay);
    frames += char('0' + clock.GetFrame());
    const bool bWrap = (n & CFrameClock::eEventWrapped) != 0, bSound = (n & CFrameClock::eEventSound) != 0;
    events += bWrap && bSound ? 'B' : bWrap ? 'W' : bSound ? 'S' : '.';
  }
  EXPECT_EQ(row.s_pFrames, frames) << row.s_pName;
  EXPECT_EQ(row.s_pEvents, events) << row.s_pName;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameClock,
    ::testing::Values(
        // First wrap after T + 1 calls, then every T + 2.
        SClockRow{"OneFrameOfTwoTicks", 1, 2, false, 0, "000000000000", "...W...W...W"},
        SClockRow{"ThreeFramesOfNoTicks", 3, 0, false, 0, "01200120", "...W...W"},
        SClockRow{"FramesOfOneTick", 2, 1, false, 0, "0011000110", "....W....W"},
        // The sound on the first call after the start and after each wrap.
        SClockRow{"SoundWithoutDelay", 2, 0, true, 0, "010010010", "S.WS.WS.W"},
        SClockRow{"SoundDelayOne", 2, 0, true, 1, "0100100100", ".SW.SW.SW."},
        SClockRow{"SoundOnTheWrappingCall", 2, 0, true, 2, "010010", "..B..B"},
        // A delay longer than the loop: the wraps while it counts change nothing.
        SClockRow{"SoundDelayBeyondTheLoop", 2, 0, true, 5, "010010010010", "..W..B..W..B"},
        SClockRow{"NoSoundWithoutAFrameSound", 2, 0, false, 0, "010010", "..W..W"}),
    [](const ::testing::TestParamInfo<SClockRow>& i) { return std::string(i.param.s_pName); });

TEST(FrameClock, SetFrameAndRewindRestartTheFrame) {
  CFrameClock clock;
  clock.Start(true);
  clock.Advance(3, 4, 9);
  clock.Advance(3, 4, 9);
  EXPECT_EQ(2u, clock.GetTick());
  clock.SetFrame(3);
  EXPECT_EQ(3, clock.GetFrame());
  EXPECT_EQ(0u, clock.GetTick());
  // Frame 3 of 4 with 3 ticks: four calls, then the wrap.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(0u, clock.Advance(3, 4, 9) & CFrameClock::eEventWrapped) << i;
  EXPECT_NE(0u, clock.Advance(3, 4, 9) & CFrameClock::eEventWrapped);
  clock.SetFrame(2);
  clock.Advance(3, 4, 9);
  clock.Rewind();
  EXPECT_EQ(0, clock.GetFrame());
  EXPECT_EQ(0u, clock.GetTick());
  clock.Clear();
  EXPECT_EQ(0u, clock.Advance(0, 1, 0) & CFrameClock::eEventSound);
}
