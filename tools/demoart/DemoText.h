// The demo art's text: names and captions drawn into 16-bit (RGB565) pictures by the
// installed font painter when a writer program has installed one (FreeType with the
// NanumGothic font in the host build), else with the 5 x 7 pixel font (Latin letters only).
// Process-wide; the painter is installed once before the first picture is made.
#ifndef Q7_TOOLS_DEMOART_DEMOTEXT_H
#define Q7_TOOLS_DEMOART_DEMOTEXT_H

#include <cstdint>

struct SDemoTextFont {
  // Draws UTF-8 text with its top-left at (x, y), nSize pixels high, cut to the picture.
  void (*s_pfnDraw)(void* pCtx, uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y,
                    const char* pUtf8, uint16_t nColor, int32_t nSize);
  // Width in pixels of the text at nSize.
  int32_t (*s_pfnWidth)(void* pCtx, const char* pUtf8, int32_t nSize);
  void* s_pCtx;
};

// Null goes back to the pixel font.
void SetDemoTextFont(const SDemoTextFont* pFont);
// True while a painter is installed (the pixel font has no Korean letters).
bool HasDemoTextFont();
int32_t DemoTextWidth(const char* pUtf8, int32_t nSize);
void DrawDemoText(uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y, const char* pUtf8,
                  uint16_t nColor, int32_t nSize);

#endif
