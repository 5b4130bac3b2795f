#include "RleDraw.h"

namespace {

template <class T>
const T* SkipRow(const T* p) {
  uint32_t nRuns = *p++;
  for (uint32_t k = 0; k < nRuns; ++k) {
    p += 1;
    p += 1 + *p;
  }
  return p;
}

// Draws a block of rows of 16-bit or 8-bit run-length data through the buffer's row routine.
struct SRows16 {
  const SSpanSet& m_Spans;
  const uint16_t* operator()(const SRleRows& r, const uint16_t* p, int32_t nMode, int32_t nLevel) const {
    return m_Spans.s_pRleRows(r, p, nMode, nLevel);
  }
};
struct SRows8 {
  const SSpanSet& m_Spans;
  const uint16_t* m_pPal;
  const uint8_t* operator()(const SRleRows& r, const uint8_t* p, int32_t nMode, int32_t nLevel) const {
    return m_Spans.s_pRleRows8(r, p, nMode, nLevel, m_pPal);
  }
};

// Whole frame, with an optional shear (x + r on row r). Rows above the buffer are walked for
// their data only; runs are cut against the buffer's sides only when the frame crosses one.
// bFade: blend with the level falling row by row (one block per row), else one block.
template <class T, class R>
void DrawFrame(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const T* p, const R& rows,
               int32_t nMode, int32_t nLevel, bool bMirror, int32_t nShear, bool bFade) {
  const int32_t W = fb.Width(), H = fb.Height();
  const int32_t nSpread = nShear * (h > 0 ? h - 1 : 0);
  if (!p || w <= 0 || h <= 0 || x >= W || x + w + nSpread <= 0 || y >= H || y + h <= 0) return;
  const int32_t r0 = y < 0 ? -y : 0;
  const int32_t r1 = y + h > H ? H - y : h;
  for (int32_t r = 0; r < r0; ++r) p = SkipRow(p);
  SRleRows job = {fb.Rows() + (y + r0), r1 - r0, x + nShear * r0, nShear, w, 0, W,
                  !(x >= 0 && x + w + nSpread <= W), bMirror};
  if (!bFade) {
    rows(job, p, nMode, nLevel);
    return;
  }
  // Row k of n drawn rows: accumulator level x 256 less k steps of (level x 256) / n.
  const int32_t n = job.s_nRows, nStart = nLevel * 256, nStep = nStart / n;
  job.s_nRows = 1;
  for (int32_t k = 0; k < n; ++k, ++job.s_ppRows, job.s_nX += nShear)
    p = rows(job, p, nMode, (nStart - k * nStep) >> 8);
}

// Part of a frame: frame columns [l, r) of rows [t, b) with column l at screen x; with a
// shear the part moves right by one column per row, so each row is a block of its own.
void DrawPartRows(CFrameBuffer& fb, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b,
                  const uint16_t* p, int32_t nMode, int32_t nLevel, int32_t nShear) {
  for (int32_t k = 0; k < t; ++k) p = SkipRow(p);
  SRleRows job = {fb.Rows() + y, nShear ? 1 : b - t, x - l, 0, 0, x, x + r - l, 1, 0};
  for (int32_t k = 0; k < b - t; k += job.s_nRows) {
    p = fb.Spans().s_pRleRows(job, p, nMode, nLevel);
    job.s_ppRows += job.s_nRows;
    job.s_nX += nShear;
    job.s_nMin += nShear;
    job.s_nMax += nShear;
  }
}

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
  DrawFrame(fb, x, y, w, h, pRuns, SRows16{fb.Spans()}, nMode, nLevel, bMirror, 0, false);
}

void Draw8(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
           const uint16_t* pPalette, int32_t nMode, int32_t nLevel, bool bMirror) {
  if (!pPalette) return;
  DrawFrame(fb, x, y, w, h, pRuns, SRows8{fb.Spans(), pPalette}, nMode, nLevel, bMirror, 0, false);
}

void Draw8Fade(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
               const uint16_t* pPalette, int32_t nLevel) {
  if (!pPalette || h <= 0) return;
  DrawFrame(fb, x, y, w, h, pRuns, SRows8{fb.Spans(), pPalette}, eModeBlend, nLevel, false, 0, true);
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
  DrawFrame(fb, x, y, w, h, pRuns, SRows16{fb.Spans()}, nMode, nLevel, false, 1, false);
}

void DrawSheared8(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
                  const uint16_t* pPalette, int32_t nMode, int32_t nLevel) {
  if (!pPalette) return;
  DrawFrame(fb, x, y, w, h, pRuns, SRows8{fb.Spans(), pPalette}, nMode, nLevel, false, 1, false);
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
