/*
 * Sends text measuring and drawing to one process-wide painter record, or to the pixel font where
 * its callback is null.
 */
#include "DemoText.h"

#include "PixelFont.h"

namespace {
SDemoTextFont g_Font = {nullptr, nullptr, nullptr};

// Rounds down to whole glyph cells but never below 1: 32 gives 4, so letters 28 pixels high; 5
// gives 1.
int32_t PixelScale(int32_t nSize) { return nSize / kPixelGlyphHeight > 0 ? nSize / kPixelGlyphHeight : 1; }
}  // namespace

// The record is copied, but s_pCtx must outlive its use.
void SetDemoTextFont(const SDemoTextFont* pFont) { g_Font = pFont ? *pFont : SDemoTextFont{nullptr, nullptr, nullptr}; }

bool HasDemoTextFont() { return g_Font.s_pfnDraw != nullptr; }

int32_t DemoTextWidth(const char* pUtf8, int32_t nSize) {
  if (g_Font.s_pfnWidth) return g_Font.s_pfnWidth(g_Font.s_pCtx, pUtf8, nSize);
  return PixelTextWidth(pUtf8, PixelScale(nSize));
}

void DrawDemoText(uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y, const char* pUtf8,
                  uint16_t nColor, int32_t nSize) {
  if (g_Font.s_pfnDraw)
    g_Font.s_pfnDraw(g_Font.s_pCtx, pPixels, nWidth, nHeight, x, y, pUtf8, nColor, nSize);
  else
    DrawPixelText(pPixels, nWidth, nHeight, x, y, pUtf8, nColor, PixelScale(nSize));
}
