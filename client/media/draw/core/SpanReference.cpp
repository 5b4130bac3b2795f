// Reference span routines: the drawing-mode rules written per pixel and per channel, as
// plainly as possible, so the fast routines can be checked against them.
#include "SpanKernels.h"

#include "PixelFormat.h"

namespace {

struct SChannels {
  uint32_t r, g, b;
};

// A 16-bit pixel layout: blue sits in bits 0 to 4, green starts at bit 5 and red at rShift. gMax
// serves as both the mask and the largest value of green.
struct SRefFormat {
  uint32_t rShift, gMax, halfMask, tint;

  SChannels Split(uint32_t p) const { return {(p >> rShift) & 31u, (p >> 5) & gMax, p & 31u}; }
  // Nothing is masked here, so each channel must already be in range or it spills into its
  // neighbour.
  uint16_t Join(SChannels c) const { return static_cast<uint16_t>((c.r << rShift) | (c.g << 5) | c.b); }
};

// halfMask clears the lowest bit of each channel; tint is red and green at full with no blue.
const SRefFormat kRef555 = {10, 31, 0x7BDE, 0x7FE0};
const SRefFormat kRef565 = {11, 63, 0xF7DE, 0xFFE0};

uint32_t Lo(uint32_t a, uint32_t b) { return a < b ? a : b; }
uint32_t Hi(uint32_t a, uint32_t b) { return a > b ? a : b; }

enum EBrighten { eAddSaturate, eMaximum };

// One pixel of mode nMode; returns false when the mode writes nothing.
bool OnePixel(const SRefFormat& f, uint16_t& d, uint32_t s, int32_t nMode, uint32_t a, EBrighten eBright) {
  SChannels cs = f.Split(s), cd = f.Split(d);
  switch (nMode) {
    // The plain copy does not go through Join, so bit 15 survives even in the 555 layout.
    case 0: d = static_cast<uint16_t>(s); return true;
    case 1:
      // Each product is shifted before the sum, so a blend can lose one: red 31 over 31 at a = 16
      // gives 15 + 15 = 30.
      d = f.Join({((cs.r * a) >> 5) + ((cd.r * (32 - a)) >> 5), ((cs.g * a) >> 5) + ((cd.g * (32 - a)) >> 5),
                  ((cs.b * a) >> 5) + ((cd.b * (32 - a)) >> 5)});
      return true;
    // Dropping the low bits first keeps the shift from moving a bit into the channel below; red 31
    // with 31 gives 30.
    case 2: d = static_cast<uint16_t>(((d & f.halfMask) >> 1) + ((s & f.halfMask) >> 1)); return true;
    case 3:
      // Red 20 on red 20 gives 31 when saturating and 20 when taking the maximum.
      if (eBright == eAddSaturate) d = f.Join({Lo(cd.r + cs.r, 31), Lo(cd.g + cs.g, f.gMax), Lo(cd.b + cs.b, 31)});
      else d = f.Join({Hi(cd.r, cs.r), Hi(cd.g, cs.g), Hi(cd.b, cs.b)});
      return true;
    case 4: d = static_cast<uint16_t>((s & f.halfMask) >> 1); return true;
    case 5: d = static_cast<uint16_t>((s & 0x1F) | f.tint); return true;
    case 6:
      // Fades towards white as a falls: 32 leaves the source, 0 gives full channels, and red 11 at
      // a = 16 becomes 11 + 10 = 21.
      d = f.Join({cs.r + (((31 - cs.r) * (32 - a)) >> 5), cs.g + (((f.gMax - cs.g) * (32 - a)) >> 5),
                  cs.b + (((31 - cs.b) * (32 - a)) >> 5)});
      return true;
    case 7: d = f.Join({(cs.r * a) >> 5, (cs.g * a) >> 5, (cs.b * a) >> 5}); return true;
    default: return false;
  }
}

// The shared walk: nMaxMode is the last mode the routine has.
template <class Fetch>
void RefWalk(const SRefFormat& f, uint16_t* pDst, Fetch fetch, int32_t n, int32_t nMode, int32_t nLevel,
             bool bMirror, int32_t nMaxMode, EBrighten eBright) {
  if (nMode < 0 || nMode > nMaxMode) return;
  bool bLevelled = nMode == 1 || nMode == 6 || nMode == 7;
  // Only the levelled modes refuse a negative level; the others ignore the level altogether.
  if (bLevelled && (n < 1 || nLevel < 0)) return;
  // The cap at 32 keeps the unsigned 32 - a from wrapping.
  uint32_t a = nLevel > 32 ? 32u : (nLevel < 0 ? 0u : static_cast<uint32_t>(nLevel));
  for (int32_t i = 0; i < n; ++i) {
    // Only the destination runs backwards: with n = 4, source pixel 0 lands in pDst[3].
    uint16_t& d = bMirror ? pDst[n - 1 - i] : pDst[i];
    OnePixel(f, d, fetch(i), nMode, a, eBright);
  }
}

template <int F>
void RefSpan(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel) {
  RefWalk(F ? kRef565 : kRef555, pDst, [pSrc](int32_t i) { return uint32_t(pSrc[i]); }, n, nMode, nLevel,
          false, 7, F ? eMaximum : eAddSaturate);
}
// Mirrored spans stop at mode 4 and brighten by maximum in both layouts, unlike RefSpan.
template <int F>
void RefSpanMirror(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel) {
  RefWalk(F ? kRef565 : kRef555, pDst, [pSrc](int32_t i) { return uint32_t(pSrc[i]); }, n, nMode, nLevel,
          true, 4, eMaximum);
}
// Palette spans also stop at mode 4, but they brighten by saturating addition in both layouts and
// directions.
template <int F, bool bMirror>
void RefPalSpan(uint16_t* pDst, const uint8_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel,
                const uint16_t* pPal) {
  if (!pPal) return;
  RefWalk(F ? kRef565 : kRef555, pDst, [pSrc, pPal](int32_t i) { return uint32_t(pPal[pSrc[i]]); }, n, nMode,
          nLevel, bMirror, 4, eAddSaturate);
}

// Run-length rows pixel by pixel: each kept pixel is a span of one through the routine of
// its kind at its own screen column.
template <class T, class Pixel>
const T* RefRows(const SRleRows& r, const T* p, Pixel pixel) {
  // A row is a run count, then for each run a skip, a length and that many pixels, all stored in
  // units of T.
  for (int32_t k = 0; k < r.s_nRows; ++k) {
    const int32_t x = r.s_nX + k * r.s_nShear;
    uint32_t nRuns = *p++;
    int32_t c = 0;
    for (uint32_t i = 0; i < nRuns; ++i) {
      // The skip counts from the end of the previous run, so c carries on through the row.
      c += *p++;
      const int32_t nLen = *p++;
      for (int32_t j = 0; j < nLen; ++j, ++c) {
        // Mirroring counts from the right edge: with x = 10 and s_nW = 8, column 0 lands at 17.
        const int32_t sx = r.s_bMirror ? x + r.s_nW - 1 - c : x + c;
        if (!r.s_bClip || (sx >= r.s_nMin && sx < r.s_nMax)) pixel(r.s_ppRows[k] + sx, p + j);
      }
      // Clipped pixels are stepped over as well, so p stays in step with the data and ends just
      // past the last row.
      p += nLen;
    }
  }
  return p;
}

template <int F>
const uint16_t* RefRleRows(const SRleRows& r, const uint16_t* p, int32_t nMode, int32_t nLevel) {
  if (!p || r.s_nRows <= 0) return p;
  // With spans of one pixel the mirrored routine moves nothing; it is chosen for its own mode
  // limit and brighten rule.
  const SpanFunc f = r.s_bMirror ? &RefSpanMirror<F> : &RefSpan<F>;
  return RefRows(r, p, [&](uint16_t* d, const uint16_t* s) { f(d, s, 1, nMode, nLevel); });
}

template <int F>
const uint8_t* RefRleRows8(const SRleRows& r, const uint8_t* p, int32_t nMode, int32_t nLevel,
                           const uint16_t* pPal) {
  if (!p || r.s_nRows <= 0) return p;
  const PalSpanFunc f = r.s_bMirror ? &RefPalSpan<F, true> : &RefPalSpan<F, false>;
  return RefRows(r, p, [&](uint16_t* d, const uint8_t* s) { f(d, s, 1, nMode, nLevel, pPal); });
}

const SSpanSet g_aRefSets[2] = {
    {&RefSpan<0>, &RefSpanMirror<0>, &RefPalSpan<0, false>, &RefPalSpan<0, true>, &RefRleRows<0>, &RefRleRows8<0>,
     &MakeColor555},
    {&RefSpan<1>, &RefSpanMirror<1>, &RefPalSpan<1, false>, &RefPalSpan<1, true>, &RefRleRows<1>, &RefRleRows8<1>,
     &MakeColor565},
};

}  // namespace

const SSpanSet& GetReferenceSpanSet(int b565) { return g_aRefSets[b565 ? 1 : 0]; }
