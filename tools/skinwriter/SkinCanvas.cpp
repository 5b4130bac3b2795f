/*
 * Keeps a picture as top-down rows of three bytes per pixel (red, green, blue) and encodes it as a
 * 24-bit BMP. Init must succeed before drawing has an effect. Shapes are built from Fill, which
 * clips to the canvas and writes through Set, so callers may draw across the edges.
 */
#include "SkinCanvas.h"

#include <algorithm>

CSkinCanvas::CSkinCanvas() : m_nWidth(0), m_nHeight(0) {}

int CSkinCanvas::Init(int32_t nWidth, int32_t nHeight, SkinRgb nFill) {
  // Released first, so a refused size leaves an empty canvas rather than the old picture.
  Release();
  if (nWidth < 1 || nHeight < 1 || nWidth > 8192 || nHeight > 8192) return 0;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_vRgb.resize(static_cast<size_t>(nWidth) * nHeight * 3);
  Fill(0, 0, nWidth, nHeight, nFill);
  return 1;
}

void CSkinCanvas::Release() {
  m_nWidth = 0;
  m_nHeight = 0;
  m_vRgb.clear();
}

void CSkinCanvas::Set(int32_t x, int32_t y, SkinRgb nColour) {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
  uint8_t* p = &m_vRgb[(static_cast<size_t>(y) * m_nWidth + x) * 3];
  p[0] = static_cast<uint8_t>(nColour >> 16);
  p[1] = static_cast<uint8_t>(nColour >> 8);
  p[2] = static_cast<uint8_t>(nColour);
}

SkinRgb CSkinCanvas::Get(int32_t x, int32_t y) const {
  // Outside the canvas the answer is 0, the same as a black pixel.
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
  const uint8_t* p = &m_vRgb[(static_cast<size_t>(y) * m_nWidth + x) * 3];
  return (static_cast<SkinRgb>(p[0]) << 16) | (p[1] << 8) | p[2];
}

void CSkinCanvas::Fill(int32_t x, int32_t y, int32_t w, int32_t h, SkinRgb nColour) {
  int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The far edge is summed in 64 bits so that x + w cannot overflow before it is clipped; x = -5
  // with w = 10 fills columns 0 to 4.
  int32_t x1 = std::min<int64_t>(static_cast<int64_t>(x) + w, m_nWidth);
  int32_t y1 = std::min<int64_t>(static_cast<int64_t>(y) + h, m_nHeight);
  for (int32_t yy = y0; yy < y1; ++yy)
    for (int32_t xx = x0; xx < x1; ++xx) Set(xx, yy, nColour);
}

void CSkinCanvas::Frame(int32_t x, int32_t y, int32_t w, int32_t h, SkinRgb nColour) {
  // Needed because the edge strips are 1 pixel thick whatever the size: with h = 0 the top line
  // would still be drawn.
  if (w <= 0 || h <= 0) return;
  Fill(x, y, w, 1, nColour);
  Fill(x, y + h - 1, w, 1, nColour);
  Fill(x, y, 1, h, nColour);
  Fill(x + w - 1, y, 1, h, nColour);
}

void CSkinCanvas::Gradient(int32_t x, int32_t y, int32_t w, int32_t h, SkinRgb nTop, SkinRgb nBottom) {
  for (int32_t r = 0; r < h; ++r) {
    SkinRgb n = 0;
    for (int s = 0; s < 24; s += 8) {
      int32_t a = (nTop >> s) & 0xFF, b = (nBottom >> s) & 0xFF;
      // The last row lands exactly on nBottom, and a single row takes nTop, avoiding a division by
      // zero. From 40 to 16 over 22 rows, row 10 gives 40 - 240 / 21 = 29.
      int32_t c = h > 1 ? a + (b - a) * r / (h - 1) : a;
      n |= static_cast<SkinRgb>(c) << s;
    }
    Fill(x, y + r, w, 1, n);
  }
}

std::vector<uint8_t> CSkinCanvas::EncodeBmp() const {
  // BMP rows are padded to a multiple of 4 bytes: 593 pixels take 1779 bytes, stored as 1780.
  size_t nRow = (static_cast<size_t>(m_nWidth) * 3 + 3) & ~static_cast<size_t>(3);
  uint32_t nImage = static_cast<uint32_t>(nRow * m_nHeight);
  std::vector<uint8_t> v(54, 0);
  auto put32 = [&v](size_t o, uint32_t n) {
    for (int i = 0; i < 4; ++i) v[o + i] = static_cast<uint8_t>(n >> (8 * i));
  };
  v[0] = 'B';
  v[1] = 'M';
  put32(2, nImage + 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(m_nWidth));
  put32(22, static_cast<uint32_t>(m_nHeight));
  v[26] = 1;   // planes
  v[28] = 24;  // bits per pixel
  put32(34, nImage);
  put32(38, 2835);  // 72 dpi
  put32(42, 2835);
  v.reserve(54 + nImage);
  // A positive height in the header means bottom row first, and BMP pixels are stored blue, green,
  // red.
  for (int32_t y = m_nHeight - 1; y >= 0; --y) {
    const uint8_t* p = &m_vRgb[static_cast<size_t>(y) * m_nWidth * 3];
    for (int32_t x = 0; x < m_nWidth; ++x, p += 3) {
      v.push_back(p[2]);
      v.push_back(p[1]);
      v.push_back(p[0]);
    }
    for (size_t k = static_cast<size_t>(m_nWidth) * 3; k < nRow; ++k) v.push_back(0);
  }
  return v;
}
