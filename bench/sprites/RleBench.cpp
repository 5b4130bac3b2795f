// Run-length sprite drawing on RGB565 beside SDL2's software blit of the same picture with a
// colour key and SDL_RLEACCEL (copy; surface alpha 128 for the blend at level 16), whole and
// half off an edge, plain and mirrored; brighten beside a plain copy of the same pixels, as
// sprites and as bare spans; sprite-set parsing in MB/s beside copying the same bytes.
// Without flags it runs 9 interleaved repetitions and ends with a table of ratios of the
// median CPU times: ours / SDL2 as speed, mirrored / plain and brighten / copy as time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "DmsData.h"
#include "DmsWriter.h"
#include "RleDraw.h"

namespace {

const int kW = 800, kH = 600, kLevel = 16;
// Must differ from every colour Picture produces. Those run from 0x1234 to 0x1294, so no opaque
// pixel is lost to the key.
const uint16_t kKey = 0xF81F;

// A disc over a checker with holes: runs of several lengths per row.
SDmsFrameDesc Picture(int32_t n) {
  SDmsFrameDesc f;
  f.s_nWidth = f.s_nHeight = n;
  FillDisc(f, 0);
  // Cells of 4x4 pixels turn transparent (-1) where the cell column plus the cell row is a
  // multiple of 5. For n = 64, column 28 of row 32 gives 7 + 8 = 15, a hole; column 32 gives 16
  // and stays opaque. Pixels already outside the disc are left alone.
  for (int32_t i = 0; i < n * n; ++i)
    if (f.s_vPixels[size_t(i)] >= 0) f.s_vPixels[size_t(i)] = (((i % n) / 4 + (i / n) / 4) % 5) ? 0x1234 + i % 97 : -1;
  return f;
}

// The frame buffer points into the vector beside it, so the vector must be declared first and
// neither resized nor copied away from it.
struct SScreen {
  std::vector<uint16_t> v;
  CFrameBuffer fb;
  SScreen() : v(kW * kH, 0x4208) { fb.Init(SLockInfo{v.data(), kW, kH, kW}, 1); }
};

// Where a frame of side n goes: inside, half off the left or half off the right edge.
enum EPlace { eInside, eClipLeft, eClipRight };
// For n = 64 this gives x = -32, 768 or 100, so the clipped cases show 32 columns.
int32_t PlaceX(int32_t n, EPlace e) { return e == eClipLeft ? -n / 2 : e == eClipRight ? kW - n / 2 : 100; }

// Counts the full square, with holes and clipped columns included, so the pixel rate of a clipped
// case is nominal. The ratios at the end use times instead.
void SetPixels(benchmark::State& st, int32_t n) {
  BenchReportPixels(st, double(n) * n);
}

// The picture is encoded once, ahead of the timed loop, so only drawing is measured. At y = 50
// even the 256 sprite ends at row 306, so clipping is horizontal only.
void Ours(benchmark::State& st, int32_t n, EPlace e, bool bMirror, int32_t nMode) {
  SScreen s;
  std::vector<uint16_t> runs;
  EncodeRows16(Picture(n), runs);
  const int32_t x = PlaceX(n, e);
  for (auto _ : st) {
    Rle::Draw16(s.fb, x, 50, n, n, runs.data(), nMode, kLevel, bMirror);
    benchmark::ClobberMemory();
  }
  SetPixels(st, n);
}

void Ours8(benchmark::State& st, int32_t n, EPlace e, bool bMirror, int32_t nMode) {
  SScreen s;
  SDmsFrameDesc f = Picture(n);
  // Reduces colours to palette indices. Transparent pixels must be skipped, since -1 & 0xFF would
  // become the opaque index 255.
  for (int32_t& p : f.s_vPixels)
    if (p >= 0) p &= 0xFF;
  std::vector<uint8_t> runs;
  EncodeRows8(f, runs);
  uint16_t aPal[256];
  for (int i = 0; i < 256; ++i) aPal[i] = uint16_t(0x1234 + i * 0x0301);
  const int32_t x = PlaceX(n, e);
  for (auto _ : st) {
    Rle::Draw8(s.fb, x, 50, n, n, runs.data(), aPal, nMode, kLevel, bMirror);
    benchmark::ClobberMemory();
  }
  SetPixels(st, n);
}

void Sdl(benchmark::State& st, int32_t n, EPlace e, int32_t nMode) {
  SDL_Surface* pDst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* pSrc = SDL_CreateRGBSurfaceWithFormat(0, n, n, 16, SDL_PIXELFORMAT_RGB565);
  SDmsFrameDesc f = Picture(n);
  for (int32_t y = 0; y < n; ++y) {
    // The pitch is in bytes and may exceed 2 * n, so the row offset is added to a byte pointer
    // before the cast.
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(pSrc->pixels) + y * pSrc->pitch);
    for (int32_t x = 0; x < n; ++x) {
      const int32_t p = f.s_vPixels[size_t(y * n + x)];
      row[x] = p < 0 ? kKey : uint16_t(p);
    }
  }
  SDL_SetColorKey(pSrc, SDL_TRUE, kKey);
  // SDL builds the run-length form at the first blit, so the pixels and the key have to be final
  // before the loop.
  SDL_SetSurfaceRLE(pSrc, 1);
  if (nMode == 1) {
    SDL_SetSurfaceBlendMode(pSrc, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(pSrc, 128);
  }
  SDL_Rect r{PlaceX(n, e), 50, n, n};
  for (auto _ : st) {
    // The blit writes the clipped rectangle back. With a reused one, a sprite at x = -32 would be
    // drawn whole at x = 0 from the second pass on.
    SDL_Rect d = r;
    SDL_BlitSurface(pSrc, nullptr, pDst, &d);
    benchmark::ClobberMemory();
  }
  SetPixels(st, n);
  SDL_FreeSurface(pSrc);
  SDL_FreeSurface(pDst);
}

// Bare spans: n rows of n pixels from a source picture into the screen.
void Spans(benchmark::State& st, int32_t n, int32_t nMode) {
  SScreen s;
  std::vector<uint16_t> vSrc(size_t(n) * n);
  for (size_t i = 0; i < vSrc.size(); ++i) vSrc[i] = uint16_t(i * 40503u >> 3);
  const SpanFunc f = s.fb.Spans().s_pSpan;
  // The 800 case has more rows than the screen, so it stops at 600; the pixel count below uses the
  // same number.
  const int32_t nRows = n < kH ? n : kH;
  for (auto _ : st) {
    for (int32_t y = 0; y < nRows; ++y) f(s.fb.Row(y) + (kW - n) / 2, &vSrc[size_t(y) * n], n, nMode, kLevel);
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, double(n) * nRows);
}

CDmsBytes SetOfFrames() {
  SDmsDesc d;
  d.s_nFormat = eDmsRgb565;
  d.s_strName = "bench.dms";
  for (int i = 0; i < 16; ++i) d.s_vFrames.push_back(Picture(128));
  return WriteDms(d);
}

// One CDmsData object is parsed into again on each pass, so later passes start from an object that
// already holds a set. The rate is in input bytes, which makes it comparable with Copy.
void Parse(benchmark::State& st, int nTarget) {
  CDmsBytes b = SetOfFrames();
  CDmsData d;
  for (auto _ : st) benchmark::DoNotOptimize(d.Parse(b.data(), b.size(), nTarget));
  BenchReportBytes(st, int64_t(b.size()));
}

void Copy(benchmark::State& st) {
  CDmsBytes b = SetOfFrames();
  std::vector<uint8_t> c(b.size());
  for (auto _ : st) {
    std::memcpy(c.data(), b.data(), b.size());
    benchmark::ClobberMemory();
  }
  BenchReportBytes(st, int64_t(b.size()));
}

// Indexed by EPlace, so the order must follow the enum.
const char* const kPlace[3] = {"", "_clipped", "_clipped_right"};

// The names built here are the keys PrintRatios looks up. A name changed on one side only makes
// its ratio print as 0.00 without any error.
void RegisterAll() {
  const struct {
    const char* pName;
    int32_t nMode;
  } kModes[] = {{"copy", 0}, {"blend", 1}, {"brighten", 3}};
  for (int32_t n : {64, 256}) {
    const std::string strSize = "rle" + std::to_string(n) + "/";
    for (const auto& m : kModes) {
      for (int e = eInside; e <= eClipRight; ++e) {
        const std::string strCase = std::string(m.pName) + kPlace[e];
        benchmark::RegisterBenchmark((strSize + "q7/" + strCase).c_str(), Ours, n, EPlace(e), false, m.nMode);
        benchmark::RegisterBenchmark((strSize + "q7/" + strCase + "_mirrored").c_str(), Ours, n, EPlace(e), true,
                                     m.nMode);
        // Brighten has no SDL2 counterpart here; it is compared with our own copy instead.
        if (m.nMode != 3)
          benchmark::RegisterBenchmark((strSize + "sdl2/" + strCase).c_str(), Sdl, n, EPlace(e), m.nMode);
      }
      // Palette sprites are registered unclipped only, which is why the ratio tables have no
      // clipped pal_ rows.
      benchmark::RegisterBenchmark((strSize + "q7/pal_" + m.pName).c_str(), Ours8, n, eInside, false, m.nMode);
      benchmark::RegisterBenchmark((strSize + "q7/pal_" + m.pName + "_mirrored").c_str(), Ours8, n, eInside, true,
                                   m.nMode);
    }
  }
  for (int32_t n : {64, 800})
    for (const auto& m : kModes)
      benchmark::RegisterBenchmark(("span" + std::to_string(n) + "/q7/" + m.pName).c_str(), Spans, n, m.nMode);
  benchmark::RegisterBenchmark("dms/parse_as_stored", Parse, -1);
  benchmark::RegisterBenchmark("dms/parse_converted", Parse, 0);
  benchmark::RegisterBenchmark("dms/memcpy", Copy);
}

// Keeps the median CPU time per iteration of every benchmark (the single run without repetitions).
class CRatioReporter : public benchmark::ConsoleReporter {
 public:
  CRatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& v) override {
    ConsoleReporter::ReportRuns(v);
    for (const Run& r : v) {
      // This name leaves out the repetition and aggregate suffixes, so it equals the registered
      // string.
      const std::string& strName = r.run_name.function_name;
      const bool bMedian = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      // Mean, deviation and other aggregates are dropped. A single run is stored too, but it never
      // replaces a median already kept.
      if (r.run_type == Run::RT_Aggregate && !bMedian) continue;
      if (!bMedian && m_mapMedian.count(strName)) continue;
      m_mapTime[strName] = r.GetAdjustedCPUTime();
      if (bMedian) m_mapMedian[strName] = 1;
    }
  }
  // a / b of the two benchmarks' times; 0 when either is missing.
  double Ratio(const std::string& a, const std::string& b) const {
    auto i = m_mapTime.find(a), j = m_mapTime.find(b);
    // A zero or negative divisor also gives 0, so the tables never print infinity.
    return i == m_mapTime.end() || j == m_mapTime.end() || j->second <= 0 ? 0 : i->second / j->second;
  }

 private:
  std::map<std::string, double> m_mapTime;
  std::map<std::string, int> m_mapMedian;
};

void PrintRatios(const CRatioReporter& r) {
  std::printf("\nRatios of median CPU times (interleaved repetitions)\n");
  std::printf("%-40s %8s %8s\n", "speed ours / SDL2 (goal >= 1)", "64", "256");
  for (const char* c :
       {"copy", "copy_clipped", "copy_clipped_right", "blend", "blend_clipped", "blend_clipped_right"}) {
    std::printf("%-40s", c);
    // SDL2's time is on top, so this is a speed: 30 us against our 20 us prints 1.50, and higher
    // is better. The later tables divide times the other way, where lower is better.
    for (const char* n : {"rle64/", "rle256/"})
      std::printf(" %8.2f", r.Ratio(std::string(n) + "sdl2/" + c, std::string(n) + "q7/" + c));
    std::printf("\n");
  }
  std::printf("%-40s %8s %8s\n", "time mirrored / plain (goal <= 1.2)", "64", "256");
  for (const char* c : {"copy", "copy_clipped", "copy_clipped_right", "blend", "blend_clipped", "blend_clipped_right",
                        "brighten", "brighten_clipped", "brighten_clipped_right", "pal_copy", "pal_blend",
                        "pal_brighten"}) {
    std::printf("%-40s", c);
    for (const char* n : {"rle64/q7/", "rle256/q7/"})
      std::printf(" %8.2f", r.Ratio(std::string(n) + c + "_mirrored", std::string(n) + c));
    std::printf("\n");
  }
  std::printf("%-40s %8s %8s\n", "time brighten / copy (goal <= 1.5)", "64", "256");
  for (const char* c : {"", "_mirrored", "_clipped"}) {
    std::printf("%-40s", (std::string("rle") + c).c_str());
    for (const char* n : {"rle64/q7/", "rle256/q7/"})
      std::printf(" %8.2f", r.Ratio(std::string(n) + "brighten" + c, std::string(n) + "copy" + c));
    std::printf("\n");
  }
  std::printf("%-40s %8.2f %8s\n", "rle palette", r.Ratio("rle64/q7/pal_brighten", "rle64/q7/pal_copy"), "");
  std::printf("%-40s %8s %8s\n", "", "64x64", "800x600");
  std::printf("%-40s %8.2f %8.2f\n", "span", r.Ratio("span64/q7/brighten", "span64/q7/copy"),
              r.Ratio("span800/q7/brighten", "span800/q7/copy"));
}

}  // namespace

int main(int argc, char** argv) {
  // Interleaved repetitions unless the caller chooses; the machine may be shared.
  std::vector<char*> vArgs(argv, argv + argc);
  bool bOwnRepeats = false;
  for (int i = 1; i < argc; ++i)
    if (!std::strncmp(argv[i], "--benchmark_repetitions", 23)) bOwnRepeats = true;
  static char szRepeats[] = "--benchmark_repetitions=9", szShuffle[] = "--benchmark_enable_random_interleaving=true",
              szOnly[] = "--benchmark_report_aggregates_only=true";
  // Placed right after the program name, so flags given by the caller are parsed later and win
  // over these defaults.
  if (!bOwnRepeats) vArgs.insert(vArgs.begin() + 1, {szRepeats, szShuffle, szOnly});
  int nArgs = static_cast<int>(vArgs.size());
  RegisterAll();
  benchmark::Initialize(&nArgs, vArgs.data());
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
