/*
 * Due works out how many ticks are owed, but the time readers see moves only as Next is called.
 */
#include "DemoClock.h"

CDemoClock::CDemoClock() : m_nStartMs(0), m_nCounted(0), m_nLast(0), m_nSkipped(0) {}

void CDemoClock::Start(uint64_t nNowMs) {
  m_nStartMs = nNowMs;
  m_nCounted = 0;
  m_nLast = 0;
  m_nSkipped = 0;
}

uint32_t CDemoClock::Due(uint64_t nNowMs) {
  // Dividing the whole span keeps the remainder: 50 ms gives 1 tick, 66 ms gives 2.
  const uint64_t nTotal = nNowMs > m_nStartMs ? (nNowMs - m_nStartMs) / kTickMs : 0;
  if (nTotal <= m_nCounted) return 0;
  uint64_t nOwed = nTotal - m_nCounted;
  if (nOwed > kMaxOwed) {
    m_nSkipped += static_cast<uint32_t>(nOwed - kMaxOwed);
    nOwed = kMaxOwed;
  }
  // Skipped ticks are included, so of 400 owed 300 are returned and 100 never come back.
  m_nCounted = nTotal;
  return static_cast<uint32_t>(nOwed);
}

uint32_t CDemoClock::Next() { return ++m_nLast; }

namespace DemoClock {
uint32_t TickHook(void* pClock) { return static_cast<const CDemoClock*>(pClock)->Milliseconds(); }
}  // namespace DemoClock
