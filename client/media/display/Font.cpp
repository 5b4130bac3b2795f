/*
 * Wraps a single GDI font handle, which a new Create replaces and the destructor deletes.
 */
#include "Font.h"

CFont::CFont() : m_hFont(0), m_nWidth(0), m_nHeight(0), m_bBold(FALSE) {}

CFont::~CFont() { Release(); }

HFONT CFont::Create(int nWidth, int nHeight, int bBold, const char* pFace) {
  Release();
  // Width 0 lets GDI pick the width that suits the height; nWidth is only stored.
  m_hFont = CreateFontA(nHeight, 0, 0, 0, bBold ? 900 : 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, pFace ? pFace : "");
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_bBold = bBold ? TRUE : FALSE;
  return m_hFont;
}

void CFont::Release() {
  if (m_hFont) {
    DeleteObject(m_hFont);
    m_hFont = 0;
  }
}
