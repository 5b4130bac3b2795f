// Pixels, lines and rectangles on a 16-bit pixel view (address, size, pitch in pixels).
// The clipped forms keep every write inside the view; the Raw forms write without a test
// and the caller keeps them inside. Platform-free; the view's memory belongs to the caller.
#ifndef Q7_MEDIA_DRAW_CORE_PIXELOPS_H
#define Q7_MEDIA_DRAW_CORE_PIXELOPS_H

#include <cstdint>

// Lock information of a surface; also the view the blitter draws on.
struct SLockInfo {
  uint16_t* s_pPixels;
  int32_t s_nWidth;
  int32_t s_nHeight;
  int32_t s_nPitch;
};

// One pixel when inside the view.
void PixPut(const SLockInfo& v, int32_t x, int32_t y, uint16_t nColor);
// Row y from x0 to x1 (either order), ends clamped; nothing when the row or the run is outside.
void PixHLine(const SLockInfo& v, int32_t x0, int32_t x1, int32_t y, uint16_t nColor);
// Column x from y0 to y1 (either order), ends clamped; nothing when outside.
void PixVLine(const SLockInfo& v, int32_t x, int32_t y0, int32_t y1, uint16_t nColor);
// Nothing when x0 >= width, y0 >= height, x1 < 0 or y1 < 0; else the ends are clamped into the
// view and a line drawn with both ends lit (Bresenham, one pixel per step of the longer axis).
void PixLine(const SLockInfo& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t nColor);
// Outline: rows top and bottom, columns left and right between them.
void PixRect(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor);
// Every row from top to bottom, left to right.
void PixFillRect(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor);

// Unclipped forms (ends in order: x0 <= x1, y0 <= y1, left <= right, top <= bottom).
void PixPutRaw(const SLockInfo& v, int32_t x, int32_t y, uint16_t nColor);
void PixHLineRaw(const SLockInfo& v, int32_t x0, int32_t x1, int32_t y, uint16_t nColor);
void PixVLineRaw(const SLockInfo& v, int32_t x, int32_t y0, int32_t y1, uint16_t nColor);
void PixLineRaw(const SLockInfo& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t nColor);
void PixRectRaw(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor);
void PixFillRectRaw(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t nColor);

#endif
