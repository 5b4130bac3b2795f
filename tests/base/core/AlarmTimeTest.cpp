// Time until an alarm's time of day comes round.
#include <gtest/gtest.h>

#include "AlarmTime.h"

namespace {

using Kestal::AlarmTime::MsUntil;
using Kestal::AlarmTime::TimeOfDayMs;

struct SUntilCase {
  uint32_t nHour, nMinute, nSecond, nNowMs, nWant;
};

class AlarmTimeTable : public ::testing::TestWithParam<SUntilCase> {};

TEST_P(AlarmTimeTable, MsUntil) {
  const SUntilCase& c = GetParam();
  EXPECT_EQ(MsUntil(c.nHour, c.nMinute, c.nSecond, c.nNowMs), c.nWant);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmTimeTable,
    ::testing::Values(SUntilCase{12, 0, 0, 11u * 3600000, 3600000},                 // later today
                      SUntilCase{12, 0, 0, 12u * 3600000, 86400000},                // now: a day later
                      SUntilCase{12, 0, 0, 12u * 3600000 + 250, 86400000 - 250},    // just passed
                      SUntilCase{0, 0, 1, 86399999, 1001},                          // over midnight
                      SUntilCase{23, 59, 59, 0, 86399000},
                      SUntilCase{0, 30, 0, 45u * 60000, 86400000 - 15u * 60000}));

TEST(AlarmTime, TimeOfDay) {
  EXPECT_EQ(TimeOfDayMs(1, 2, 3), 3723000u);
  EXPECT_EQ(TimeOfDayMs(100000, 0, 0), 0xFFFFFFFFu);  // saturates instead of wrapping
}

}  // namespace
