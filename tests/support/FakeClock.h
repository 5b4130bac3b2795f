// Test helper: the one stand-in for the base library's millisecond clock seam
// (Kestal::Sys::TickCount). Installs itself when made and gives the system counter back
// when it goes; one at a time per process. The test's thread may move it while another
// thread reads it. With a step, every reading first moves the clock on by the step, as
// if the code under test took that long between two readings.
#ifndef Q7_TESTS_FAKECLOCK_H
#define Q7_TESTS_FAKECLOCK_H

#include <atomic>
#include <cstdint>

#include "KestalSys.h"

class CFakeClock {
 public:
  explicit CFakeClock(uint32_t nNow, uint32_t nStep = 0) : m_nNow(nNow), m_nStep(nStep) {
    Kestal::Sys::SetTickHook(&CFakeClock::Hook, this);
  }
  ~CFakeClock() { Kestal::Sys::SetTickHook(0, 0); }

  // The time now, without a step.
  uint32_t Now() const { return m_nNow.load(); }
  void Set(uint32_t nNow) { m_nNow.store(nNow); }
  // Moves the clock on; it wraps at 2^32 as the system counter does.
  void Advance(uint32_t nMs) { m_nNow.fetch_add(nMs); }
  // The amount every reading adds first; 0 for a clock that stands still.
  void SetStep(uint32_t nStep) { m_nStep.store(nStep); }

 private:
  static uint32_t Hook(void* pCtx) {
    CFakeClock* pSelf = static_cast<CFakeClock*>(pCtx);
    const uint32_t nStep = pSelf->m_nStep.load();
    return pSelf->m_nNow.fetch_add(nStep) + nStep;
  }

  std::atomic<uint32_t> m_nNow;
  std::atomic<uint32_t> m_nStep;

  CFakeClock(const CFakeClock&) = delete;
  CFakeClock& operator=(const CFakeClock&) = delete;
};

#endif
