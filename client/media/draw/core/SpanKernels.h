// The blitter's span routines: write count destination pixels from count source pixels in
// one of the drawing modes 0..7 at a level 0..32; and the run-length row routines, which
// draw a block of sprite rows in one mode. One set per pixel format, chosen once; the fast
// set works on eight pixels at a time, the reference set is the plain per-pixel rule the
// fast one is tested against. Platform-free, no allocation, any thread.
#ifndef Q7_MEDIA_DRAW_CORE_SPANKERNELS_H
#define Q7_MEDIA_DRAW_CORE_SPANKERNELS_H

#include <cstdint>

enum EDrawMode {
  eModeCopy = 0, eModeBlend = 1, eModeHalf = 2, eModeBrighten = 3,
  eModeShade = 4, eModeTint = 5, eModeWhiten = 6, eModeDarken = 7
};
enum { kLevelFull = 32 };

// 16-bit source; a mirrored span writes the destination from right to left.
typedef void (*SpanFunc)(uint16_t* pDst, const uint16_t* pSrc, int32_t nCount, int32_t nMode,
                         int32_t nLevel);
// 8-bit source through a 16-bit palette of 256 entries.
typedef void (*PalSpanFunc)(uint16_t* pDst, const uint8_t* pSrc, int32_t nCount, int32_t nMode,
                            int32_t nLevel, const uint16_t* pPalette);
typedef uint16_t (*ColorFunc)(uint32_t r, uint32_t g, uint32_t b);

// A block of run-length rows (per row a run count, then per run a skip, a length and the
// run's pixels; the loader has checked that every row fits the frame's width). Row k goes
// to s_ppRows[k] with frame column 0 at screen column s_nX + k x s_nShear; mirrored, frame
// column c lands on that column + s_nW - 1 - c. With s_bClip runs are cut to the screen
// columns [s_nMin, s_nMax), else the caller keeps every run inside its row.
struct SRleRows {
  uint16_t* const* s_ppRows;
  int32_t s_nRows;
  int32_t s_nX;
  int32_t s_nShear;
  int32_t s_nW;
  int32_t s_nMin;
  int32_t s_nMax;
  int32_t s_bClip;
  int32_t s_bMirror;
};
// Draw the rows in the modes of the matching span routine (16-bit rows: the span or the
// mirrored span; 8-bit rows: the palette spans) and return the data after the last row; a
// mode that writes nothing there only walks the rows.
typedef const uint16_t* (*RleRowsFunc)(const SRleRows& rows, const uint16_t* pRuns, int32_t nMode,
                                       int32_t nLevel);
typedef const uint8_t* (*RleRows8Func)(const SRleRows& rows, const uint8_t* pRuns, int32_t nMode,
                                       int32_t nLevel, const uint16_t* pPalette);

struct SSpanSet {
  SpanFunc s_pSpan;
  SpanFunc s_pSpanMirror;
  PalSpanFunc s_pPalSpan;
  PalSpanFunc s_pPalSpanMirror;
  RleRowsFunc s_pRleRows;
  RleRows8Func s_pRleRows8;
  ColorFunc s_pMakeColor;
};

// The routines of a format (b565: 1 RGB565, 0 RGB555); static, never freed.
const SSpanSet& GetSpanSet(int b565);
// The plain per-pixel routines of the same rules (tests and benchmarks).
const SSpanSet& GetReferenceSpanSet(int b565);

#endif
