// The serving clock: 33 ms ticks numbered from 1, counted from the milliseconds its
// owner reads, the remainder carried. A slow turn owes every tick it passed, in order;
// a stall longer than kMaxOwed ticks is not made up past that (its ticks are skipped
// and counted). Tick-count readers (Kestal::Sys::SetTickHook) can run on it through
// DemoClock::TickHook. Pure; one thread advances it, any may read it.
#ifndef Q7_DEMOSERVER_DEMOCLOCK_H
#define Q7_DEMOSERVER_DEMOCLOCK_H

#include <atomic>
#include <cstdint>

class CDemoClock {
 public:
  static constexpr uint32_t kTickMs = 33;
  static constexpr uint32_t kMaxOwed = 300;  // ten seconds

  CDemoClock();
  // Starts at tick 0 at this reading.
  void Start(uint64_t nNowMs);
  // The number of ticks due at this reading (at most kMaxOwed); the caller plays
  // them as Last() + 1 ... Last() + n through Next.
  uint32_t Due(uint64_t nNowMs);
  // The next due tick's number; advances Last().
  uint32_t Next();
  uint32_t Last() const { return m_nLast.load(); }
  uint32_t Skipped() const { return m_nSkipped; }
  // Milliseconds of the clock: Last() * kTickMs.
  uint32_t Milliseconds() const { return Last() * kTickMs; }

 private:
  uint64_t m_nStartMs;
  uint64_t m_nCounted;    // ticks counted from the start (played, owed or skipped)
  std::atomic<uint32_t> m_nLast;
  uint32_t m_nSkipped;
};

namespace DemoClock {
// A Kestal::Sys::TickHook over a CDemoClock given as the context.
uint32_t TickHook(void* pClock);
}  // namespace DemoClock

#endif
