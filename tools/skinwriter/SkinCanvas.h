// CSkinCanvas: a 24-bit picture being drawn by the skin writers (top-down rows of red,
// green, blue bytes) and its encoding as an uncompressed 24-bit Windows bitmap file.
// Owns its pixel vector; one thread. Platform-free; every drawing call clips to the canvas.
#ifndef Q7_TOOLS_SKINCANVAS_H
#define Q7_TOOLS_SKINCANVAS_H

#include <cstdint>
#include <vector>

// A colour as 0xRRGGBB.
typedef uint32_t SkinRgb;

class CSkinCanvas {
 public:
  CSkinCanvas();
  // A canvas of the size filled with the colour; 1, or 0 for a size outside 1..8192 (cleared).
  int Init(int32_t nWidth, int32_t nHeight, SkinRgb nFill);
  void Release();

  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, SkinRgb nColour);
  // A one-pixel frame inside the rectangle.
  void Frame(int32_t x, int32_t y, int32_t w, int32_t h, SkinRgb nColour);
  // A top-to-bottom blend from one colour to the other over the rectangle.
  void Gradient(int32_t x, int32_t y, int32_t w, int32_t h, SkinRgb nTop, SkinRgb nBottom);
  void Set(int32_t x, int32_t y, SkinRgb nColour);
  // The colour at (x, y); 0 outside.
  SkinRgb Get(int32_t x, int32_t y) const;

  // The canvas as a .bmp file: bottom-up rows, each padded to 4 bytes.
  std::vector<uint8_t> EncodeBmp() const;

  int32_t m_nWidth;
  int32_t m_nHeight;
  std::vector<uint8_t> m_vRgb;
};

#endif
