// The client's drawing engine: an 800x600 16-bit frame buffer held as one offscreen buffer
// of the display, its row table and span routines (CFrameBuffer), shapes, text through GDI,
// the whole-buffer effects and the copy to the display's back buffer once per frame.
// Created by the application after the display and released before it; main thread only.
#ifndef Q7_MEDIA_DRAW_SPEEDENGINEMANAGER_H
#define Q7_MEDIA_DRAW_SPEEDENGINEMANAGER_H

#include "Display.h"
#include "FrameBuffer.h"
#include "RleDraw.h"

struct SEngineSize {
  int32_t s_nWidth;
  int32_t s_nHeight;
};

class CSpeedEngineManager {
 public:
  CSpeedEngineManager();
  ~CSpeedEngineManager();

  // Buffer, format and routines; 0 with the "CreateSpeedEngine Faild!" box when there is no
  // display or its buffer cannot be made.
  int CreateSpeedEngine(int32_t nWidth, int32_t nHeight, CDisplay* pDisplay);
  // Frees the row table (the buffer belongs to the display); idempotent.
  void Release();

  void CopyToBack();
  // The buffer's rectangle from (max(x,0), max(y,0)) onto the back buffer at (0, 0).
  void CopyToBackFrom(int32_t x, int32_t y);
  void GetSize(SEngineSize& size) const { size = SEngineSize{m_nWidth, m_nHeight}; }
  void ClearBack();
  // The buffer as a 24-bit BMP; 0 when nothing could be written.
  int SaveBmp(const char* pPath);

  int Is565() const { return m_b565; }
  int32_t GetSurfaceIndex() const { return m_nSurface; }
  uint16_t* GetPixels() const { return m_pPixels; }
  // Row y's first pixel through the row table (y inside the buffer).
  uint16_t* Row(int32_t y) const { return m_Core.Row(y); }
  uint16_t* const* Rows() const { return m_Core.Rows(); }
  // The routines of the buffer's pixel format.
  const SSpanSet& Spans() const { return m_Core.Spans(); }
  // The drawing core, for painters of whole layers (the stage map) that draw through it.
  CFrameBuffer& GetCore() { return m_Core; }

  void PutPixel(int32_t x, int32_t y, uint16_t nColor) { m_Core.PutPixel(x, y, nColor); }
  // One pixel through the span routine; the caller keeps it inside.
  void DrawSpan(int32_t x, int32_t y, uint16_t nColor, int32_t nMode, int32_t nLevel) { m_Core.DrawSpan(x, y, nColor, nMode, nLevel); }
  void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t nColor) { m_Core.DrawLine(x0, y0, x1, y1, nColor); }
  void DrawRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor) { m_Core.DrawRect(l, t, r, b, nColor); }
  void FillRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor) { m_Core.FillRect(l, t, r, b, nColor); }
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b, COLORREF nColor);
  uint16_t MakeColor(uint32_t r, uint32_t g, uint32_t b) const { return m_Core.MakeColor(r, g, b); }

  // Text bracket: BeginText (or GetDC) .. TextOut .. EndText within one frame.
  HDC GetDC();
  HDC BeginText(HFONT hFont);
  void TextOut(int32_t x, int32_t y, const char* pText, COLORREF nColor);
  void TextOutN(int32_t x, int32_t y, const char* pText, int32_t nLen, COLORREF nColor);
  void EndText();

  // Run-length frames with their top-left at (x, y), clipped (the NoClip and sheared part
  // forms trust the caller); 8-bit frames through a palette of 256 display colours.
  void DrawRle(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* p, int32_t m, int32_t l) { Rle::Draw16(m_Core, x, y, w, h, p, m, l, false); }
  void DrawRleMirror(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* p, int32_t m, int32_t l) { Rle::Draw16(m_Core, x, y, w, h, p, m, l, true); }
  void DrawRle8(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* p, const uint16_t* pal, int32_t m, int32_t l) { Rle::Draw8(m_Core, x, y, w, h, p, pal, m, l, false); }
  void DrawRle8Mirror(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* p, const uint16_t* pal, int32_t m, int32_t l) { Rle::Draw8(m_Core, x, y, w, h, p, pal, m, l, true); }
  void DrawRle8Fade(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* p, const uint16_t* pal, int32_t l) { Rle::Draw8Fade(m_Core, x, y, w, h, p, pal, l); }
  void DrawRlePart(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, const uint16_t* p, int32_t m, int32_t lv) { Rle::DrawPart16(m_Core, x, y, l, t, r, b, p, m, lv, true); }
  void DrawRlePartNoClip(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, const uint16_t* p, int32_t m, int32_t lv) { Rle::DrawPart16(m_Core, x, y, l, t, r, b, p, m, lv, false); }
  void DrawRleSheared(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* p, int32_t m, int32_t l) { Rle::DrawSheared16(m_Core, x, y, w, h, p, m, l); }
  void DrawRle8Sheared(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* p, const uint16_t* pal, int32_t m, int32_t l) { Rle::DrawSheared8(m_Core, x, y, w, h, p, pal, m, l); }
  void DrawRlePartSheared(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, const uint16_t* p, int32_t m, int32_t lv) { Rle::DrawPartSheared16(m_Core, x, y, l, t, r, b, p, m, lv); }

  // Plain 16-bit images, rows w pixels apart; clipped unless named NoClip.
  void DrawImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* p, int32_t m, int32_t l) { Rle::DrawImage(m_Core, x, y, w, h, p, w, m_nWidth, m_nHeight, false, 0, m, l); }
  void DrawImageIn(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, const uint16_t* p, int32_t m, int32_t l) { Rle::DrawImage(m_Core, x, y, w, h, p, w, cw, ch, false, 0, m, l); }
  void DrawImageKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* p, uint16_t k, int32_t m, int32_t l) { Rle::DrawImage(m_Core, x, y, w, h, p, w, m_nWidth, m_nHeight, true, k, m, l); }
  void DrawImageKeyedIn(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, const uint16_t* p, uint16_t k, int32_t m, int32_t l) { Rle::DrawImage(m_Core, x, y, w, h, p, w, cw, ch, true, k, m, l); }
  void DrawImageNoClip(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* p, int32_t m, int32_t l) { Rle::DrawImageNoClip(m_Core, x, y, w, h, p, w, false, 0, m, l); }
  void DrawImageKeyedNoClip(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* p, uint16_t k, int32_t m, int32_t l) { Rle::DrawImageNoClip(m_Core, x, y, w, h, p, w, true, k, m, l); }
  // The w x h window at (sx, sy) of a larger image (pitch in pixels) into the buffer's corner; unclipped.
  void BltFrom(int32_t sx, int32_t sy, const uint16_t* p, int32_t w, int32_t h, int32_t nPitch, int32_t m, int32_t l) {
    if (p) Rle::DrawImageNoClip(m_Core, 0, 0, w, h, p + static_cast<intptr_t>(sy) * nPitch + sx, nPitch, false, 0, m, l);
  }
  // bottom - top rows of right - left pixels from p onward (rows nPitch apart) at (x, y); unclipped.
  void DrawImageRect(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nPitch, int32_t, const uint16_t* p, int32_t m, int32_t lv) {
    Rle::DrawImageNoClip(m_Core, x, y, r - l, b - t, p, nPitch, false, 0, m, lv);
  }

  // Darkens every pixel (0 black, 32 as it was), then CopyToBack.
  void FadeBlack(int32_t nLevel);
  // Whitens every pixel (0 white, 32 as it was); no copy.
  void FadeWhite(int32_t nLevel) { m_Core.FadeWhite(nLevel); }
  // Row i of every band takes row pTable[i] of the band, then CopyToBack.
  void Wave(const int32_t* pTable, int32_t nBand);

 private:
  int32_t m_nWidth;
  int32_t m_nHeight;
  int m_b565;
  int32_t m_nSurface;
  SLockInfo m_Lock;
  uint16_t* m_pPixels;
  CDisplay* m_pDisplay;
  CFrameBuffer m_Core;
};

#endif
