// A 5 x 7 pixel font of the demo art: capital letters (small ones drawn as capitals),
// digits and a little punctuation, stamped into 16-bit pictures so that generated
// backgrounds and buttons show their screen's or stage's name. Platform-free, no state.
#ifndef Q7_TOOLS_DEMOART_PIXELFONT_H
#define Q7_TOOLS_DEMOART_PIXELFONT_H

#include <cstdint>

enum { kPixelGlyphWidth = 5, kPixelGlyphHeight = 7, kPixelGlyphAdvance = 6 };

// Width in pixels of pText at nScale (each glyph cell nScale x nScale pixels, one blank
// column between glyphs).
int32_t PixelTextWidth(const char* pText, int32_t nScale);
// Stamps pText with its top-left at (x, y) into the nWidth x nHeight picture, cut to the
// picture. Characters outside the font are drawn as a hollow box.
void DrawPixelText(uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y, const char* pText,
                   uint16_t nColor, int32_t nScale);

#endif
