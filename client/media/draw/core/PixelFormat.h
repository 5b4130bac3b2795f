// 16-bit pixel formats of the display: channel layout, colour packing and the format test
// of a surface's green mask. Platform-free; used by the blitter, the display and the BMP writer.
#ifndef Q7_MEDIA_DRAW_CORE_PIXELFORMAT_H
#define Q7_MEDIA_DRAW_CORE_PIXELFORMAT_H

#include <cstdint>

// RGB555 has bit 15 clear, red 10-14, green 5-9, blue 0-4; RGB565 red 11-15, green 5-10, blue 0-4.
enum EPixelFormat { ePixelUnknown = -1, ePixel555 = 0, ePixel565 = 1 };

// Pixel from 8-bit channels (the low bits of each channel are dropped).
inline uint16_t MakeColor565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xFF) >> 3));
}
inline uint16_t MakeColor555(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | ((b & 0xFF) >> 3));
}
inline uint16_t MakeColor(int b565, uint32_t r, uint32_t g, uint32_t b) {
  return b565 ? MakeColor565(r, g, b) : MakeColor555(r, g, b);
}

// The format of a surface from its green mask; ePixelUnknown for any other layout.
inline int FormatFromGreenMask(uint32_t nGreenMask) {
  switch (nGreenMask >> 5) {
    case 31: return ePixel555;
    case 63: return ePixel565;
    default: return ePixelUnknown;
  }
}

#endif
