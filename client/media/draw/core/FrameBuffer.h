// The blitter's drawing core on a 16-bit frame buffer: row table, span routines of the
// buffer's pixel format, clipped pixels, lines and rectangles, and the whole-buffer effects.
// Owns only its row table; the pixels belong to the caller (the display's surface) and must
// outlive it. Init, then draw on one thread, then Release.
#ifndef Q7_MEDIA_DRAW_CORE_FRAMEBUFFER_H
#define Q7_MEDIA_DRAW_CORE_FRAMEBUFFER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PixelOps.h"
#include "SpanKernels.h"

class CFrameBuffer {
 public:
  CFrameBuffer();
  ~CFrameBuffer();

  // Takes the view (pitch >= width) and the format; 0 (cleared) for a null or empty view.
  int Init(const SLockInfo& view, int b565);
  // Forgets the view and frees the row table; idempotent.
  void Release();

  int32_t Width() const { return m_View.s_nWidth; }
  int32_t Height() const { return m_View.s_nHeight; }
  int Is565() const { return m_b565; }
  const SLockInfo& View() const { return m_View; }
  // Row y's first pixel; y must be inside.
  uint16_t* Row(int32_t y) const { return m_vRows[static_cast<size_t>(y)]; }
  // Address of the row table (Height() entries), for callers that walk rows themselves.
  uint16_t* const* Rows() const { return m_vRows.data(); }
  const SSpanSet& Spans() const { return *m_pSpans; }

  uint16_t MakeColor(uint32_t r, uint32_t g, uint32_t b) const { return m_pSpans->s_pMakeColor(r, g, b); }
  void PutPixel(int32_t x, int32_t y, uint16_t nColor) { PixPut(m_View, x, y, nColor); }
  // One pixel through the span routine; not clipped.
  void DrawSpan(int32_t x, int32_t y, uint16_t nColor, int32_t nMode, int32_t nLevel);
  void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t nColor) { PixLine(m_View, x0, y0, x1, y1, nColor); }
  void DrawRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor) { PixRect(m_View, l, t, r, b, nColor); }
  void FillRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor) { PixFillRect(m_View, l, t, r, b, nColor); }

  // Every pixel darkened in place (0 black, 32 as it was).
  void FadeBlack(int32_t nLevel);
  // Every pixel whitened in place (0 white, 32 as it was).
  void FadeWhite(int32_t nLevel);
  // Within each whole band of nBand rows, row i takes a copy of row pTable[i], in order and in
  // place; table entries outside 0 .. nBand - 1 leave their row as it is.
  void Wave(const int32_t* pTable, int32_t nBand);

 private:
  void EachRow(int32_t nMode, int32_t nLevel);

  SLockInfo m_View;
  int m_b565;
  const SSpanSet* m_pSpans;
  std::vector<uint16_t*> m_vRows;
};

#endif
