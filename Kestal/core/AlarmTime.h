// Time-of-day arithmetic of the alarm scheduler: how long until a clock time comes
// round. Platform-free, no state.
#ifndef KESTAL_ALARMTIME_H
#define KESTAL_ALARMTIME_H

#include <cstdint>

#include "KestalApi.h"

namespace Kestal {
namespace AlarmTime {

const uint32_t kDayMs = 86400000u;

// Milliseconds of the day of hour:minute:second (no range check: 25:00:00 is a day and
// an hour); saturates at 0xFFFFFFFF.
KESTAL_API uint32_t TimeOfDayMs(uint32_t nHour, uint32_t nMinute, uint32_t nSecond);
// Milliseconds from nNowMs (of the day) until the target time of day: target - now when
// now is earlier, else the same time a day later (a target equal to now is 24 h away).
KESTAL_API uint32_t MsUntil(uint32_t nHour, uint32_t nMinute, uint32_t nSecond, uint32_t nNowMs);

}  // namespace AlarmTime
}  // namespace Kestal

#endif
