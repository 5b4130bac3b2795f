// Mpix/s of the blitter's drawing modes on RGB565, for a full-screen span pass and for
// 64x64 blocks, beside the same work done by SDL2's software blitter (copy; surface alpha
// blend), pixman (SRC; OVER through a constant mask) and memcpy of the same bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "FrameBuffer.h"
#include "SpanKernels.h"

namespace {

// 96 blocks of 64x64 make 393,216 pixels a pass against 480,000 for the full screen, so the two
// shapes compare by pixel rate and not by time per pass.
const int kW = 800, kH = 600, kBlock = 64, kBlocks = 96;

struct SFrames {
  std::vector<uint16_t> vSrc, vDst, vBack;
  SFrames() : vSrc(kW * kH), vDst(kW * kH), vBack(kW * kH) {
    // A fixed seed and wrapping 32-bit arithmetic give the same pixels in every run. The two
    // buffers take different bits of each value, so source and destination differ.
    uint32_t n = 1;
    for (int i = 0; i < kW * kH; ++i) {
      n = n * 1664525u + 1013904223u;
      vSrc[i] = static_cast<uint16_t>(n >> 16);
      vDst[i] = static_cast<uint16_t>(n >> 3);
    }
  }
};
// Built on first use and shared by every case. Nothing refills vDst, so a case starts from the
// pixels the one before it left.
SFrames& Frames() {
  static SFrames f;
  return f;
}

// Where block b lands: spread over the screen, never outside.
inline int BlockX(int b) { return (b * 97) % (kW - kBlock); }
// The remainder is at most 535, so a block's last row is at most 535 + 63 = 599; for x it is 735 +
// 63 = 799. Block 9 lands at (137, 13) and overlaps block 1 at (97, 61), so some pixels are drawn
// more than once in a pass.
inline int BlockY(int b) { return (b * 61) % (kH - kBlock); }

void SpanFull(benchmark::State& st, const SSpanSet* pSet, int nMode) {
  SFrames& f = Frames();
  for (auto _ : st) {
    for (int y = 0; y < kH; ++y) pSet->s_pSpan(&f.vDst[y * kW], &f.vSrc[y * kW], kW, nMode, 16);
    // Makes the compiler treat the written pixels as observed, so it cannot drop the stores of a
    // pass.
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, kW * kH);
}

// Each block reads the top-left 64x64 of vSrc, so only the destination moves. Rows are kW apart in
// both buffers: row 2 of block 1 starts at (61 + 2) * 800 + 97 = 50497.
void SpanBlocks(benchmark::State& st, const SSpanSet* pSet, int nMode) {
  SFrames& f = Frames();
  for (auto _ : st) {
    for (int b = 0; b < kBlocks; ++b)
      for (int y = 0; y < kBlock; ++y)
        pSet->s_pSpan(&f.vDst[(BlockY(b) + y) * kW + BlockX(b)], &f.vSrc[y * kW], kBlock, nMode, 16);
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, kBlocks * kBlock * kBlock);
}

void MemcpyFull(benchmark::State& st) {
  SFrames& f = Frames();
  for (auto _ : st) {
    // One call a row, as in the span pass, so both carry the same number of calls; two bytes a
    // pixel make 1600 a row.
    for (int y = 0; y < kH; ++y) std::memcpy(&f.vDst[y * kW], &f.vSrc[y * kW], kW * 2);
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, kW * kH);
}

void MemcpyBlocks(benchmark::State& st) {
  SFrames& f = Frames();
  for (auto _ : st) {
    for (int b = 0; b < kBlocks; ++b)
      for (int y = 0; y < kBlock; ++y) std::memcpy(&f.vDst[(BlockY(b) + y) * kW + BlockX(b)], &f.vSrc[y * kW], kBlock * 2);
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, kBlocks * kBlock * kBlock);
}

// SDL2: RGB565 surfaces over the same memory; bAlpha blends with surface alpha 128 (level 16).
void Sdl(benchmark::State& st, bool bAlpha, bool bBlocks) {
  SFrames& f = Frames();
  // The surface borrows the vector's memory and its pitch is in bytes. Freeing the surface later
  // leaves the pixels alone.
  SDL_Surface* pSrc = SDL_CreateRGBSurfaceWithFormatFrom(f.vSrc.data(), kW, kH, 16, kW * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* pDst = SDL_CreateRGBSurfaceWithFormatFrom(f.vDst.data(), kW, kH, 16, kW * 2, SDL_PIXELFORMAT_RGB565);
  // RGB565 has no alpha of its own, so the blend's weight comes from the surface alpha alone.
  SDL_SetSurfaceBlendMode(pSrc, bAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetSurfaceAlphaMod(pSrc, bAlpha ? 128 : 255);
  for (auto _ : st) {
    if (bBlocks) {
      for (int b = 0; b < kBlocks; ++b) {
        // Both rectangles are made anew for each block because SDL_BlitSurface writes the clipped
        // result back into the destination one.
        SDL_Rect rs = {0, 0, kBlock, kBlock}, rd = {BlockX(b), BlockY(b), kBlock, kBlock};
        SDL_BlitSurface(pSrc, &rs, pDst, &rd);
      }
    } else {
      SDL_BlitSurface(pSrc, nullptr, pDst, nullptr);
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(pSrc);
  SDL_FreeSurface(pDst);
  BenchReportPixels(st, bBlocks ? kBlocks * kBlock * kBlock : kW * kH);
}

// pixman: r5g6b5 images over the same memory; bOver composites OVER through a solid 50% mask.
void Pixman(benchmark::State& st, bool bOver, bool bBlocks) {
  SFrames& f = Frames();
  pixman_image_t* pSrc = pixman_image_create_bits(PIXMAN_r5g6b5, kW, kH, reinterpret_cast<uint32_t*>(f.vSrc.data()), kW * 2);
  pixman_image_t* pDst = pixman_image_create_bits(PIXMAN_r5g6b5, kW, kH, reinterpret_cast<uint32_t*>(f.vDst.data()), kW * 2);
  // 0x8000 of 0xFFFF is about one half. The source format has no alpha and counts as opaque, so
  // OVER through this mask mixes source and destination about equally.
  pixman_color_t half = {0, 0, 0, 0x8000};
  pixman_image_t* pMask = bOver ? pixman_image_create_solid_fill(&half) : nullptr;
  pixman_op_t op = bOver ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
  for (auto _ : st) {
    if (bBlocks) {
      for (int b = 0; b < kBlocks; ++b)
        pixman_image_composite(op, pSrc, pMask, pDst, 0, 0, 0, 0, static_cast<int16_t>(BlockX(b)),
                               static_cast<int16_t>(BlockY(b)), kBlock, kBlock);
    } else {
      pixman_image_composite(op, pSrc, pMask, pDst, 0, 0, 0, 0, 0, 0, kW, kH);
    }
    benchmark::ClobberMemory();
  }
  // The copy case has no mask to release. The images do not own the pixel memory, so it outlives
  // them.
  if (pMask) pixman_image_unref(pMask);
  pixman_image_unref(pSrc);
  pixman_image_unref(pDst);
  BenchReportPixels(st, bBlocks ? kBlocks * kBlock * kBlock : kW * kH);
}

// A fade step of the screen transitions: darken in place, then the copy to the back buffer.
void FadeBlackAndCopy(benchmark::State& st) {
  // The fade works on vDst itself, so each pass darkens what the last one left. A pixel counts
  // once in the rate though it is both faded and copied.
  SFrames& f = Frames();
  CFrameBuffer fb;
  fb.Init(SLockInfo{f.vDst.data(), kW, kH, kW}, 1);
  for (auto _ : st) {
    fb.FadeBlack(31);
    for (int y = 0; y < kH; ++y) std::memcpy(&f.vBack[y * kW], fb.Row(y), kW * 2);
    benchmark::ClobberMemory();
  }
  BenchReportPixels(st, kW * kH);
}

// The index is the mode number handed to the span function, so the order here must follow those
// numbers.
const char* const kModeName[8] = {"copy", "blend", "half", "brighten", "shade", "tint", "whiten", "darken"};

void RegisterAll() {
  for (int bBlocks = 0; bBlocks < 2; ++bBlocks) {
    const std::string strShape = bBlocks ? "block64/" : "full/";
    // Both functions share one signature, so a single pointer serves either shape. Names come out
    // as "block64/q7ref/blend", which a benchmark filter can select by part.
    auto span = bBlocks ? SpanBlocks : SpanFull;
    for (int m = 0; m < 8; ++m) {
      benchmark::RegisterBenchmark((strShape + "q7/" + kModeName[m]).c_str(), span, &GetSpanSet(1), m);
      benchmark::RegisterBenchmark((strShape + "q7ref/" + kModeName[m]).c_str(), span, &GetReferenceSpanSet(1), m);
    }
    // The libraries stand beside copy and blend only; the other six modes have just the reference
    // spans to compare with.
    benchmark::RegisterBenchmark((strShape + "sdl2/copy").c_str(), Sdl, false, bBlocks != 0);
    benchmark::RegisterBenchmark((strShape + "sdl2/blend").c_str(), Sdl, true, bBlocks != 0);
    benchmark::RegisterBenchmark((strShape + "pixman/copy").c_str(), Pixman, false, bBlocks != 0);
    benchmark::RegisterBenchmark((strShape + "pixman/blend").c_str(), Pixman, true, bBlocks != 0);
    benchmark::RegisterBenchmark((strShape + "memcpy/copy").c_str(), bBlocks ? MemcpyBlocks : MemcpyFull);
  }
  benchmark::RegisterBenchmark("frame/q7/fadeblack+copytoback", FadeBlackAndCopy);
}

}  // namespace

int main(int argc, char** argv) {
  // Cases must be registered before the run, which goes through those known by then; Initialize
  // takes the library's own flags, such as the filter, out of the arguments first.
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
