/*
 * Pairs a DIB section with a memory context, so that GDI can draw into pixels the program also
 * reads directly. Create builds both or leaves the object empty.
 */
#include "DibDC.h"

CDibDC::CDibDC() : m_hDC(0), m_hBitmap(0), m_nWidth(0), m_nHeight(0), m_pBits(0), m_nStride(0), m_hOldBitmap(0) {}

CDibDC::~CDibDC() { Release(); }

int CDibDC::Create(int nWidth, int nHeight, COLORREF nColour) {
  Release();
  if (nWidth <= 0 || nHeight <= 0) return 0;
  BITMAPINFO bi = BITMAPINFO();
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = nWidth;
  // A negative height makes row 0 the top row, which the offset in Pixel relies on.
  bi.bmiHeader.biHeight = -nHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* pBits = 0;
  m_hBitmap = CreateDIBSection(0, &bi, DIB_RGB_COLORS, &pBits, 0, 0);
  m_hDC = m_hBitmap ? CreateCompatibleDC(0) : 0;
  if (!m_hDC) {
    Release();
    return 0;
  }
  m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
  m_pBits = static_cast<uint8_t*>(pBits);
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  // Rows are padded to four bytes: 73 pixels take 219 bytes and a stride of 220.
  m_nStride = (nWidth * 3 + 3) & ~3;
  RECT rc = {0, 0, nWidth, nHeight};
  SetBkColor(m_hDC, nColour);
  ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rc, 0, 0, 0);
  GdiFlush();
  return 1;
}

void CDibDC::Release() {
  // A bitmap cannot be deleted while a context has it selected, so the old one goes back first.
  if (m_hDC && m_hOldBitmap) SelectObject(m_hDC, m_hOldBitmap);
  if (m_hDC) DeleteDC(m_hDC);
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hDC = 0;
  m_hBitmap = 0;
  m_hOldBitmap = 0;
  m_pBits = 0;
  m_nWidth = 0;
  m_nHeight = 0;
  m_nStride = 0;
}

COLORREF CDibDC::Pixel(int x, int y) const {
  if (!m_pBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
  // GDI batches drawing calls; the flush completes them before the bits are read.
  GdiFlush();
  const uint8_t* p = m_pBits + y * m_nStride + x * 3;
  return RGB(p[2], p[1], p[0]);
}
