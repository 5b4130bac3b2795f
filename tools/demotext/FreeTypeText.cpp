/*
 * Lays out a UTF-8 string glyph by glyph along a pen position, blending coverage into RGB565
 * pixels or only adding up the advance. Open loads the face, then Install registers the static
 * Draw and Width with this object as their context. Both lead into Run, so measured and drawn text
 * follow the same steps.
 */
#include "FreeTypeText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// The next code point of UTF-8 text (a broken sequence gives '?' and moves one byte on).
uint32_t NextCodePoint(const unsigned char*& p) {
  // The lead byte tells how many continuation bytes follow: EA B0 80 has two, starts from EA & 15
  // = 10 and ends as U+AC00.
  const uint32_t c = *p++;
  int nMore = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (c >= 0x80 && nMore == 0) return '?';
  uint32_t n = nMore == 3 ? c & 7 : nMore == 2 ? c & 15 : nMore == 1 ? c & 31 : c;
  for (; nMore > 0; --nMore) {
    // The offending byte is not consumed, so the next call starts with it. The closing NUL fails
    // this test too, which keeps a cut-off sequence from running past the string's end.
    if ((*p & 0xC0) != 0x80) return '?';
    n = (n << 6) | (*p++ & 0x3F);
  }
  return n;
}

// Mixes each channel at its own width (5, 6, 5 bits). The weights add up to 255, so alpha 0
// returns the background and 255 the colour exactly; 31 over 0 at alpha 128 gives 3968 / 255 = 15.
uint16_t Blend(uint16_t nBack, uint16_t nFore, uint32_t nAlpha) {
  const uint32_t r = ((nFore >> 11) * nAlpha + (nBack >> 11) * (255 - nAlpha)) / 255;
  const uint32_t g = (((nFore >> 5) & 63) * nAlpha + ((nBack >> 5) & 63) * (255 - nAlpha)) / 255;
  const uint32_t b = ((nFore & 31) * nAlpha + (nBack & 31) * (255 - nAlpha)) / 255;
  return uint16_t((r << 11) | (g << 5) | b);
}

}  // namespace

CFreeTypeText::CFreeTypeText() : m_pLibrary(nullptr), m_pFace(nullptr), m_bInstalled(false) {}

CFreeTypeText::~CFreeTypeText() {
  // The painter's context is this object, so it is taken out before the face goes; the face must
  // be released before its library.
  if (m_bInstalled) SetDemoTextFont(nullptr);
  if (m_pFace) FT_Done_Face(static_cast<FT_Face>(m_pFace));
  if (m_pLibrary) FT_Done_FreeType(static_cast<FT_Library>(m_pLibrary));
}

int CFreeTypeText::Open(const char* pPath) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return 0;
  // Stored before the face is tried, so that the destructor frees the library even when the font
  // fails to open.
  m_pLibrary = lib;
  FT_Face face = nullptr;
  if (!pPath || FT_New_Face(lib, pPath, 0, &face) != 0) return 0;
  m_pFace = face;
  return 1;
}

void CFreeTypeText::Install() {
  if (!m_pFace) return;
  const SDemoTextFont font = {&CFreeTypeText::Draw, &CFreeTypeText::Width, this};
  SetDemoTextFont(&font);
  m_bInstalled = true;
}

void CFreeTypeText::Draw(void* pCtx, uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y,
                         const char* pUtf8, uint16_t nColor, int32_t nSize) {
  static_cast<CFreeTypeText*>(pCtx)->Run(pPixels, nWidth, nHeight, x, y, pUtf8, nColor, nSize);
}

int32_t CFreeTypeText::Width(void* pCtx, const char* pUtf8, int32_t nSize) {
  // Null pixels make Run measure only, so the zero sizes and position are not used.
  return static_cast<CFreeTypeText*>(pCtx)->Run(nullptr, 0, 0, 0, 0, pUtf8, 0, nSize);
}

// Draws (or with no pixels only measures) the text; the advance in pixels.
int32_t CFreeTypeText::Run(uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y,
                           const char* pUtf8, uint16_t nColor, int32_t nSize) {
  FT_Face face = static_cast<FT_Face>(m_pFace);
  if (!face || !pUtf8 || nSize <= 0) return 0;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(nSize));
  // FreeType's metrics are in 1/64 pixel. The ascent turns y, the top of the line, into the
  // baseline.
  const int32_t nAscent = int32_t(face->size->metrics.ascender >> 6);
  int32_t nPen = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pUtf8); *p;) {
    const uint32_t nCode = NextCodePoint(p);
    // A glyph that fails to load adds no advance; p has already moved on, so the loop still ends.
    if (FT_Load_Char(face, nCode, pPixels ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    if (pPixels) {
      const FT_Bitmap& bm = g->bitmap;
      const int32_t x0 = x + nPen + g->bitmap_left, y0 = y + nAscent - g->bitmap_top;
      for (uint32_t r = 0; r < bm.rows; ++r)
        for (uint32_t c = 0; c < bm.width; ++c) {
          const int32_t px = x0 + int32_t(c), py = y0 + int32_t(r);
          const uint32_t a = bm.buffer[r * uint32_t(bm.pitch) + c];
          // Clipping is done pixel by pixel, so text may begin or end outside the picture.
          if (a == 0 || px < 0 || py < 0 || px >= nWidth || py >= nHeight) continue;
          uint16_t& dst = pPixels[py * nWidth + px];
          dst = Blend(dst, nColor, a);
        }
    }
    nPen += int32_t(g->advance.x >> 6);
  }
  return nPen;
}
