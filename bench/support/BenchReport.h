// The rates Google Benchmark cases report, one unit per kind of work, so that every
// picture case reads in Mpix/s and every file case in bytes per second, whichever
// benchmark it is in. The library times the cases (BenchTimer.h is for the others).
#ifndef Q7_BENCH_BENCHREPORT_H
#define Q7_BENCH_BENCHREPORT_H

#include <benchmark/benchmark.h>

#include <cstdint>

// Pixels drawn per iteration, as the rate "Mpix/s".
inline void BenchReportPixels(benchmark::State& st, double fPixelsPerIteration) {
  st.counters["Mpix/s"] =
      benchmark::Counter(fPixelsPerIteration * static_cast<double>(st.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// Bytes handled per iteration, as the library's bytes per second.
inline void BenchReportBytes(benchmark::State& st, int64_t nBytesPerIteration) {
  st.SetBytesProcessed(nBytesPerIteration * static_cast<int64_t>(st.iterations()));
}

#endif
