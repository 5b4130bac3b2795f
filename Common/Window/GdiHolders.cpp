/*
 * Builds an off-screen drawing surface and a font. Both creators call Release first, so a holder
 * can be reused and is empty after a failure.
 */
#include "GdiHolders.h"

#include <string.h>

CMemDC::CMemDC() : m_hDC(0), m_nWidth(0), m_nHeight(0), m_hBitmap(0), m_hOldBitmap(0) {}

CMemDC::~CMemDC() { Release(); }

int CMemDC::Create(int nWidth, int nHeight, COLORREF nColour) {
  Release();
  HDC hScreen = CreateDCA("DISPLAY", 0, 0, 0);
  if (!hScreen) return 0;
  m_hDC = CreateCompatibleDC(hScreen);
  // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
  // compatible with it would be monochrome too.
  m_hBitmap = m_hDC ? CreateCompatibleBitmap(hScreen, nWidth, nHeight) : 0;
  DeleteDC(hScreen);
  if (!m_hBitmap) {
    Release();
    return 0;
  }
  m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
  BITMAP bm;
  if (GetObjectA(m_hBitmap, sizeof(bm), &bm)) {
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
  }
  RECT rc = {0, 0, m_nWidth, m_nHeight};
  SetBkColor(m_hDC, nColour);
  ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rc, 0, 0, 0);
  return 1;
}

void CMemDC::Release() {
  // The old bitmap goes back first, since a bitmap still selected into a context cannot be
  // deleted.
  if (m_hDC && m_hOldBitmap) SelectObject(m_hDC, m_hOldBitmap);
  if (m_hDC) DeleteDC(m_hDC);
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hDC = 0;
  m_hBitmap = 0;
  m_hOldBitmap = 0;
  m_nWidth = 0;
  m_nHeight = 0;
}

int CFontHolder::CreateByName(int nTenthsOfPoint, const char* pFace, HDC hDC) {
  Release();
  HDC hUse = hDC ? hDC : GetDC(0);
  if (!hUse) return 0;
  // Tenths of a point to logical units: through device points as the system maps them.
  POINT pt = {0, MulDiv(GetDeviceCaps(hUse, LOGPIXELSY), nTenthsOfPoint, 720)};
  // Subtracting the mapped origin cancels any offset of the context. At 96 dpi, 90 tenths give
  // 96*90/720 = 12 pixels.
  POINT ptOrg = {0, 0};
  DPtoLP(hUse, &pt, 1);
  DPtoLP(hUse, &ptOrg, 1);
  if (!hDC) ReleaseDC(0, hUse);
  LOGFONTA lf = LOGFONTA();
  lf.lfHeight = -abs(pt.y - ptOrg.y);
  lf.lfCharSet = HANGUL_CHARSET;
  if (pFace) lstrcpynA(lf.lfFaceName, pFace, 32);
  m_hFont = CreateFontIndirectA(&lf);
  return m_hFont ? 1 : 0;
}

void CFontHolder::Release() {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = 0;
}
