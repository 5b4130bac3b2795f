// The blitter's span routines: write count destination pixels from count source pixels in
// one of the drawing modes 0..7 at a level 0..32. One set per pixel format, chosen once;
// the fast set works on eight pixels at a time, the reference set is the plain per-pixel
// rule the fast one is tested against. Platform-free, no allocation, any thread.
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

struct SSpanSet {
  SpanFunc s_pSpan;
  SpanFunc s_pSpanMirror;
  PalSpanFunc s_pPalSpan;
  PalSpanFunc s_pPalSpanMirror;
  ColorFunc s_pMakeColor;
};

// The routines of a format (b565: 1 RGB565, 0 RGB555); static, never freed.
const SSpanSet& GetSpanSet(int b565);
// The plain per-pixel routines of the same rules (tests and benchmarks).
const SSpanSet& GetReferenceSpanSet(int b565);

#endif
