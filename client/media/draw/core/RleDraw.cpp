#include "RleDraw.h"

namespace {

// The span of a unit type: 16-bit pixels, or 8-bit indices through the palette.
struct SSpan16 {
  const SSpanSet& s;
  bool bMirror;
  void operator()(uint16_t* d, const uint16_t* p, int32_t n, int32_t m, int32_t l) const {
    (bMirror ? s.s_pSpanMirror : s.s_pSpan)(d, p, n, m, l);
  }
};
struct SSpan8 {
  const SSpanSet& s;
  bool bMirror;
  const uint16_t* pPal;
  void operator()(uint16_t* d, const uint8_t* p, int32_t n, int32_t m, int32_t l) const {
    (bMirror ? s.s_pPalSpanMirror : s.s_pPalSpan)(d, p, n, m, l, pPal);
  }
};

template <class T>
const T* SkipRow(const T* p) {
  uint32_t nRuns = *p++;
  for (uint32_t k = 0; k < nRuns; ++k) {
    p += 1;
    p += 1 + *p;
  }
  return p;
}

// One row: frame columns [c0, c0 + len) land at screen x + c (or mirrored at
// x + w - c - len .. reversed); runs are cut to [nMin, nMax) of the screen when bClip.
template <bool bClip, class T, class S>
const T* DrawRow(uint16_t* pRow, const T* p, int32_t x, int32_t w, bool bMirror, int32_t nMin, int32_t nMax,
                 const S& span, int32_t nMode, int32_t nLevel) {
  uint32_t nRuns = *p++;
  int32_t c = 0;
  for (uint32_t k = 0; k < nRuns; ++k) {
    c += *p++;
    const int32_t nLen = *p++;
    const int32_t sx = bMirror ? x + w - c - nLen : x + c;
    if (!bClip) {
      if (nLen > 0) span(pRow + sx, p, nLen, nMode, nLevel);
    } else {
      const int32_t nCutL = sx < nMin ? nMin - sx : 0;
      const int32_t nCutR = sx + nLen > nMax ? sx + nLen - nMax : 0;
      const int32_t n = nLen - nCutL - nCutR;
      // A mirrored run's first source pixel is its rightmost screen pixel.
      if (n > 0) span(pRow + sx + nCutL, p + (bMirror ? nCutR : nCutL), n, nMode, nLevel);
    }
    p += nLen;
    c += nLen;
  }
  return p;
}

// Whole frame, with an optional shear (x + r on row r) and per-row level from f(row index).
template <class T, class S, class L>
void DrawFrame(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const T* p, const S& span,
               int32_t nMode, bool bMirror, int32_t nShear, L level) {
  const int32_t W = fb.Width(), H = fb.Height();
  const int32_t nSpread = nShear * (h > 0 ? h - 1 : 0);
  if (!p || w <= 0 || h <= 0 || x >= W || x + w + nSpread <= 0 || y >= H || y + h <= 0) return;
  const bool bInside = x >= 0 && x + w + nSpread <= W && y >= 0 && y + h <= H;
  const int32_t r0 = y < 0 ? -y : 0;
  const int32_t r1 = y + h > H ? H - y : h;
  for (int32_t r = 0; r < r0; ++r) p = SkipRow(p);
  for (int32_t r = r0; r < r1; ++r) {
    uint16_t* pRow = fb.Row(y + r);
    const int32_t xr = x + nShear * r;
    if (bInside) p = DrawRow<false>(pRow, p, xr, w, bMirror, 0, W, span, nMode, level(r - r0, r1 - r0));
    else p = DrawRow<true>(pRow, p, xr, w, bMirror, 0, W, span, nMode, level(r - r0, r1 - r0));
  }
}

// Part of a frame: frame columns [l, r) of rows [t, b) with column l at screen x.
void DrawPartRows(CFrameBuffer& fb, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b,
                  const uint16_t* p, int32_t nMode, int32_t nLevel, int32_t nShear) {
  SSpan16 span{fb.Spans(), false};
  for (int32_t k = 0; k < t; ++k) p = SkipRow(p);
  for (int32_t k = 0; k < b - t; ++k) {
    // The row drawn with its frame column 0 at x - l, cut to the part's columns.
    const int32_t xr = x - l + nShear * k;
    p = DrawRow<true>(fb.Row(y + k), p, xr, 0, false, xr + l, xr + r, span, nMode, nLevel);
  }
}

struct SFixed {
  int32_t n;
  int32_t operator()(int32_t, int32_t) const { return n; }
};

template <bool bClip>
void ImageRows(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pPixels,
               int32_t nPitch, int32_t nClipW, int32_t nClipH, bool bKeyed, uint16_t nKey, int32_t nMode,
               int32_t nLevel) {
  if (!pPixels || w <= 0 || h <= 0) return;
  int32_t c0 = 0, c1 = w, r0 = 0, r1 = h;
  if (bClip) {
    if (nClipW > fb.Width()) nClipW = fb.Width();
    if (nClipH > fb.Height()) nClipH = fb.Height();
    if (x >= nClipW || x + w <= 0 || y >= nClipH || y + h <= 0) return;
    if (x < 0) c0 = -x;
    if (x + w > nClipW) c1 = nClipW - x;
    if (y < 0) r0 = -y;
    if (y + h > nClipH) r1 = nClipH - y;
  }
  const SpanFunc f = fb.Spans().s_pSpan;
  for (int32_t r = r0; r < r1; ++r) {
    const uint16_t* pSrc = pPixels + static_cast<intptr_t>(r) * nPitch;
    uint16_t* pDst = fb.Row(y + r) + x;
    if (!bKeyed) {
      f(pDst + c0, pSrc + c0, c1 - c0, nMode, nLevel);
      continue;
    }
    for (int32_t c = c0; c < c1;) {
      while (c < c1 && pSrc[c] == nKey) ++c;
      int32_t e = c;
      while (e < c1 && pSrc[e] != nKey) ++e;
      if (e > c) f(pDst + c, pSrc + c, e - c, nMode, nLevel);
      c = e;
    }
  }
}

}  // namespace

namespace Rle {

void Draw16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pRuns,
            int32_t nMode, int32_t nLevel, bool bMirror) {
  DrawFrame(fb, x, y, w, h, pRuns, SSpan16{fb.Spans(), bMirror}, nMode, bMirror, 0, SFixed{nLevel});
}

void Draw8(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
           const uint16_t* pPalette, int32_t nMode, int32_t nLevel, bool bMirror) {
  if (!pPalette) return;
  DrawFrame(fb, x, y, w, h, pRuns, SSpan8{fb.Spans(), bMirror, pPalette}, nMode, bMirror, 0, SFixed{nLevel});
}

void Draw8Fade(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
               const uint16_t* pPalette, int32_t nLevel) {
  if (!pPalette || h <= 0) return;
  // Row k of n drawn rows: accumulator level x 256 less k steps of (level x 256) / n.
  auto level = [nLevel](int32_t k, int32_t n) {
    const int32_t nStart = nLevel * 256, nStep = nStart / n;
    return (nStart - k * nStep) >> 8;
  };
  DrawFrame(fb, x, y, w, h, pRuns, SSpan8{fb.Spans(), false, pPalette}, eModeBlend, false, 0, level);
}

void DrawPart16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b,
                const uint16_t* pRuns, int32_t nMode, int32_t nLevel, bool bClip) {
  if (!pRuns || l < 0 || t < 0) return;
  if (bClip) {
    if (x < 0) { l -= x; x = 0; }
    if (x + (r - l) > fb.Width()) r = l + fb.Width() - x;
    if (y < 0) { t -= y; y = 0; }
    if (y + (b - t) > fb.Height()) b = t + fb.Height() - y;
  }
  if (r <= l || b <= t) return;
  // Rows before t are walked for their data only.
  const uint16_t* p = pRuns;
  DrawPartRows(fb, x, y, l, t, r, b, p, nMode, nLevel, 0);
}

void DrawSheared16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pRuns,
                   int32_t nMode, int32_t nLevel) {
  DrawFrame(fb, x, y, w, h, pRuns, SSpan16{fb.Spans(), false}, nMode, false, 1, SFixed{nLevel});
}

void DrawSheared8(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
                  const uint16_t* pPalette, int32_t nMode, int32_t nLevel) {
  if (!pPalette) return;
  DrawFrame(fb, x, y, w, h, pRuns, SSpan8{fb.Spans(), false, pPalette}, nMode, false, 1, SFixed{nLevel});
}

void DrawPartSheared16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b,
                       const uint16_t* pRuns, int32_t nMode, int32_t nLevel) {
  if (!pRuns || l < 0 || t < 0 || r <= l || b <= t) return;
  DrawPartRows(fb, x, y, l, t, r, b, pRuns, nMode, nLevel, 1);
}

void DrawImage(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pPixels,
               int32_t nPitch, int32_t nClipW, int32_t nClipH, bool bKeyed, uint16_t nKey, int32_t nMode,
               int32_t nLevel) {
  ImageRows<true>(fb, x, y, w, h, pPixels, nPitch, nClipW, nClipH, bKeyed, nKey, nMode, nLevel);
}

void DrawImageNoClip(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pPixels,
                     int32_t nPitch, bool bKeyed, uint16_t nKey, int32_t nMode, int32_t nLevel) {
  ImageRows<false>(fb, x, y, w, h, pPixels, nPitch, 0, 0, bKeyed, nKey, nMode, nLevel);
}

}  // namespace Rle
