// CTickScheduler: the main loop's frame clock: how many 33 ms logic ticks are due at a
// reading of the millisecond clock, the remainder carried to the next pass. Owned by the
// main loop (main thread); Reset after every scene creation so loading time is not made up.
// Platform-free; the clock readings come from the caller.
#ifndef Q7_APP_TICKSCHEDULER_H
#define Q7_APP_TICKSCHEDULER_H

#include <cstdint>

class CTickScheduler {
 public:
  static const uint32_t kTickMs = 33;

  CTickScheduler() : m_nNow(0), m_nLast(0), m_nDue(0) {}

  // Counts from nNow on: now = last = nNow, nothing due.
  void Reset(uint32_t nNow) {
    m_nNow = m_nLast = nNow;
    m_nDue = 0;
  }
  // The ticks due at nNow (0 below 33 ms); the time they cover is taken, the rest carries.
  uint32_t Due(uint32_t nNow) {
    m_nNow = nNow;
    const uint32_t nElapsed = nNow - m_nLast;  // unsigned: the clock may wrap
    if (nElapsed < kTickMs) return m_nDue = 0;
    m_nDue = nElapsed / kTickMs;
    m_nLast += kTickMs * m_nDue;
    return m_nDue;
  }
  uint32_t GetLast() const { return m_nLast; }
  uint32_t GetNow() const { return m_nNow; }

 private:
  uint32_t m_nNow;
  uint32_t m_nLast;
  uint32_t m_nDue;
};

#endif
