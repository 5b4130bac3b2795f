// Clipping first, then one shared writer per shape for both forms.
#include "PixelOps.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The pitch counts pixels, not bytes, because it is added to a uint16_t pointer. Nothing is
// checked here; callers keep x and y inside.
inline uint16_t* At(const SLockInfo& v, int32_t x, int32_t y) {
  return v.s_pPixels + static_cast<intptr_t>(y) * v.s_nPitch + x;
}

// Both ends may be outside: only the points between (x0, y0) and (x1, y1) are written.
void Bresenham(const SLockInfo& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // From (0, 0) to (3, 1), dx is 3, dy is 1 and err starts at 1, which writes (0, 0), (1, 0), (2,
  // 1) and (3, 1).
  int32_t err = (dx > dy ? dx : -dy) / 2;
  for (;;) {
    *At(v, x0, y0) = c;
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the value from before this step, so one pass can move in x and y together and
    // go diagonally.
    int32_t e = err;
    if (e > -dx) { err -= dy; x0 += sx; }
    if (e < dy) { err += dx; y0 += sy; }
  }
}

}  // namespace

void PixPutRaw(const SLockInfo& v, int32_t x, int32_t y, uint16_t c) { *At(v, x, y) = c; }

// Both ends are included, and reversed ends write nothing, so callers must order them first.
void PixHLineRaw(const SLockInfo& v, int32_t x0, int32_t x1, int32_t y, uint16_t c) {
  if (x1 >= x0) std::fill_n(At(v, x0, y), x1 - x0 + 1, c);
}

void PixVLineRaw(const SLockInfo& v, int32_t x, int32_t y0, int32_t y1, uint16_t c) {
  for (int32_t y = y0; y <= y1; ++y) *At(v, x, y) = c;
}

// The straight forms need ordered ends, hence min and max; Bresenham takes its ends in either
// order.
void PixLineRaw(const SLockInfo& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  if (y0 == y1) PixHLineRaw(v, std::min(x0, x1), std::max(x0, x1), y0, c);
  else if (x0 == x1) PixVLineRaw(v, x0, std::min(y0, y1), std::max(y0, y1), c);
  else Bresenham(v, x0, y0, x1, y1, c);
}

void PixRectRaw(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
  PixHLineRaw(v, l, r, t, c);
  PixHLineRaw(v, l, r, b, c);
  // The two rows already cover the corners, so the columns run between them: t 2 and b 5 leave
  // rows 3 and 4.
  PixVLineRaw(v, l, t + 1, b - 1, c);
  PixVLineRaw(v, r, t + 1, b - 1, c);
}

void PixFillRectRaw(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
  for (int32_t y = t; y <= b; ++y) PixHLineRaw(v, l, r, y, c);
}

void PixPut(const SLockInfo& v, int32_t x, int32_t y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < v.s_nWidth && y < v.s_nHeight) PixPutRaw(v, x, y, c);
}

void PixHLine(const SLockInfo& v, int32_t x0, int32_t x1, int32_t y, uint16_t c) {
  if (y < 0 || y >= v.s_nHeight) return;
  // Ordering comes first, so that the rejection below can test x1 against the left edge and x0
  // against the right one.
  if (x0 > x1) std::swap(x0, x1);
  if (x1 < 0 || x0 >= v.s_nWidth) return;
  PixHLineRaw(v, std::max(x0, 0), std::min(x1, v.s_nWidth - 1), y, c);
}

void PixVLine(const SLockInfo& v, int32_t x, int32_t y0, int32_t y1, uint16_t c) {
  if (x < 0 || x >= v.s_nWidth) return;
  if (y0 > y1) std::swap(y0, y1);
  if (y1 < 0 || y0 >= v.s_nHeight) return;
  PixVLineRaw(v, x, std::max(y0, 0), std::min(y1, v.s_nHeight - 1), c);
}

void PixLine(const SLockInfo& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  if (x0 >= v.s_nWidth || y0 >= v.s_nHeight || x1 < 0 || y1 < 0) return;
  // Every end inside the view after this, so the whole line is.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, v.s_nWidth - 1);
  y1 = std::min(y1, v.s_nHeight - 1);
  PixLineRaw(v, x0, y0, x1, y1, c);
}

void PixRect(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
  PixHLine(v, l, r, t, c);
  PixHLine(v, l, r, b, c);
  // A rectangle one or two rows high has no column between its rows.
  if (static_cast<int64_t>(b) - t < 2) return;
  // PixVLine swaps reversed ends, so without the return above t = b = 5 would turn into 6 .. 4 and
  // paint rows 4 to 6.
  PixVLine(v, l, t + 1, b - 1, c);
  PixVLine(v, r, t + 1, b - 1, c);
}

void PixFillRect(const SLockInfo& v, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
  // Rows are clipped by the loop bounds and columns by PixHLine, which also accepts l greater than
  // r; t greater than b draws nothing.
  for (int32_t y = std::max(t, 0); y <= b && y < v.s_nHeight; ++y) PixHLine(v, l, r, y, c);
}
