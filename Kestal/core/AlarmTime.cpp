/*
 * Computes in 64 bits and clamps the result, so huge arguments saturate instead of wrapping.
 */
#include "AlarmTime.h"

namespace Kestal {
namespace AlarmTime {

namespace {
uint32_t Clamp(uint64_t n) { return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(n); }
}  // namespace

uint32_t TimeOfDayMs(uint32_t nHour, uint32_t nMinute, uint32_t nSecond) {
  uint64_t nMs = ((static_cast<uint64_t>(nHour) * 60 + nMinute) * 60 + nSecond) * 1000;
  return Clamp(nMs);
}

uint32_t MsUntil(uint32_t nHour, uint32_t nMinute, uint32_t nSecond, uint32_t nNowMs) {
  uint64_t nTarget = TimeOfDayMs(nHour, nMinute, nSecond);
  if (nNowMs < nTarget) return Clamp(nTarget - nNowMs);
  // At 23:00 with a 01:00 target: 3600000 + 86400000 - 82800000 = 7200000 ms, two hours.
  uint64_t nNext = nTarget + kDayMs;
  return nNext > nNowMs ? Clamp(nNext - nNowMs) : 0;  // a "now" past the day's end
}

}  // namespace AlarmTime
}  // namespace Kestal
