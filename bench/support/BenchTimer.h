// Timing shared by the benchmarks that time themselves: seconds on the steady clock
// (QueryPerformanceCounter under Windows), a timer for intervals and a loop that runs one
// case for a fixed time and gives its rate. Google Benchmark cases are timed by the
// library and report their work through BenchReport.h. Platform-free; header only.
#ifndef Q7_BENCH_BENCHTIMER_H
#define Q7_BENCH_BENCHTIMER_H

#include <algorithm>
#include <chrono>
#include <cstdint>

// Seconds since an arbitrary start, steady: for deadlines and one-off intervals.
inline double BenchSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class CBenchTimer {
 public:
  CBenchTimer() : m_fStart(BenchSeconds()) {}
  void Restart() { m_fStart = BenchSeconds(); }
  // Seconds since the timer was made or restarted.
  double Seconds() const { return BenchSeconds() - m_fStart; }

 private:
  double m_fStart;
};

// Calls fnOne in batches of 64 until fSeconds have passed; returns calls per second.
template <class F>
double BenchCallsPerSecond(double fSeconds, F fnOne) {
  int64_t nCalls = 0;
  CBenchTimer timer;
  double fElapsed = 0;
  do {
    for (int i = 0; i < 64; ++i) fnOne();
    nCalls += 64;
    fElapsed = timer.Seconds();
  } while (fElapsed < fSeconds);
  return static_cast<double>(nCalls) / fElapsed;
}

// The median rate of 9 runs of BenchCallsPerSecond(fSeconds, fnOne).
template <class F>
double BenchMedianCallsPerSecond(double fSeconds, F fnOne) {
  double a[9];
  for (double& f : a) f = BenchCallsPerSecond(fSeconds, fnOne);
  std::sort(a, a + 9);
  return a[4];
}

#endif
