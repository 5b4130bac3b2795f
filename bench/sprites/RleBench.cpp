// Mpixel/s (pixels of the frame's rectangle) of run-length sprite drawing on RGB565, whole
// and half off the left edge, plain and mirrored, modes 0 and 1, beside SDL2's software
// blit of the same picture with a colour key and SDL_RLEACCEL; and sprite-set parsing in
// MB/s beside copying the same bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BenchReport.h"
#include "DmsData.h"
#include "DmsWriter.h"
#include "RleDraw.h"

namespace {

const int kW = 800, kH = 600;
const uint16_t kKey = 0xF81F;

// A disc over a checker with holes: runs of several lengths per row.
SDmsFrameDesc Picture(int32_t n) {
  SDmsFrameDesc f;
  f.s_nWidth = f.s_nHeight = n;
  FillDisc(f, 0);
  for (int32_t i = 0; i < n * n; ++i)
    if (f.s_vPixels[size_t(i)] >= 0) f.s_vPixels[size_t(i)] = (((i % n) / 4 + (i / n) / 4) % 5) ? 0x1234 + i % 97 : -1;
  return f;
}

struct SScreen {
  std::vector<uint16_t> v;
  CFrameBuffer fb;
  SScreen() : v(kW * kH, 0x4208) { fb.Init(SLockInfo{v.data(), kW, kH, kW}, 1); }
};

void Ours(benchmark::State& st, int32_t n, bool bClip, bool bMirror, int32_t nMode) {
  SScreen s;
  std::vector<uint16_t> runs;
  EncodeRows16(Picture(n), runs);
  const int32_t x = bClip ? -n / 2 : 100, y = 50;
  for (auto _ : st) {
    Rle::Draw16(s.fb, x, y, n, n, runs.data(), nMode, 16, bMirror);
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, double(n) * n);
}

void Sdl(benchmark::State& st, int32_t n, bool bClip, int32_t nMode) {
  SDL_Surface* pDst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* pSrc = SDL_CreateRGBSurfaceWithFormat(0, n, n, 16, SDL_PIXELFORMAT_RGB565);
  SDmsFrameDesc f = Picture(n);
  for (int32_t y = 0; y < n; ++y) {
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(pSrc->pixels) + y * pSrc->pitch);
    for (int32_t x = 0; x < n; ++x) {
      const int32_t p = f.s_vPixels[size_t(y * n + x)];
      row[x] = p < 0 ? kKey : uint16_t(p);
    }
  }
  SDL_SetColorKey(pSrc, SDL_TRUE, kKey);
  SDL_SetSurfaceRLE(pSrc, 1);
  if (nMode == 1) {
    SDL_SetSurfaceBlendMode(pSrc, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(pSrc, 128);
  }
  SDL_Rect r{bClip ? -n / 2 : 100, 50, n, n};
  for (auto _ : st) {
    SDL_Rect d = r;
    SDL_BlitSurface(pSrc, nullptr, pDst, &d);
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, double(n) * n);
  SDL_FreeSurface(pSrc);
  SDL_FreeSurface(pDst);
}

CDmsBytes SetOfFrames() {
  SDmsDesc d;
  d.s_nFormat = eDmsRgb565;
  d.s_strName = "bench.dms";
  for (int i = 0; i < 16; ++i) d.s_vFrames.push_back(Picture(128));
  return WriteDms(d);
}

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

}  // namespace

#define Q7_RLE(n)                                                                   \
  BENCHMARK_CAPTURE(Ours, n##_copy, n, false, false, 0);                            \
  BENCHMARK_CAPTURE(Sdl, n##_copy, n, false, 0);                                    \
  BENCHMARK_CAPTURE(Ours, n##_copy_clipped, n, true, false, 0);                     \
  BENCHMARK_CAPTURE(Sdl, n##_copy_clipped, n, true, 0);                             \
  BENCHMARK_CAPTURE(Ours, n##_copy_mirrored, n, false, true, 0);                    \
  BENCHMARK_CAPTURE(Ours, n##_blend, n, false, false, 1);                           \
  BENCHMARK_CAPTURE(Sdl, n##_blend, n, false, 1);                                   \
  BENCHMARK_CAPTURE(Ours, n##_blend_clipped, n, true, false, 1);                    \
  BENCHMARK_CAPTURE(Sdl, n##_blend_clipped, n, true, 1);                            \
  BENCHMARK_CAPTURE(Ours, n##_blend_mirrored, n, false, true, 1);
Q7_RLE(64)
Q7_RLE(256)
BENCHMARK_CAPTURE(Parse, as_stored, -1);
BENCHMARK_CAPTURE(Parse, converted, 0);
BENCHMARK(Copy);

BENCHMARK_MAIN();
