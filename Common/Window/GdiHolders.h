// GDI holders: each owns what it made and frees it in Release (idempotent, run by the
// destructor). CMemDC: a memory device context with its bitmap, filled at creation;
// CFontHolder: a font; CRgnHolder: a region until a window takes it (Detach). UI thread.
#ifndef Q7_WINDOW_GDIHOLDERS_H
#define Q7_WINDOW_GDIHOLDERS_H

#include <windows.h>

class CMemDC {
 public:
  CMemDC();
  ~CMemDC();
  // Releases what it held, then a context compatible with the screen and a bitmap of
  // the size compatible with the display, filled with the colour. 1, or 0 (cleared).
  int Create(int nWidth, int nHeight, COLORREF nColour);
  void Release();
  HDC m_hDC;
  int m_nWidth;
  int m_nHeight;
  HBITMAP m_hBitmap;

 private:
  HGDIOBJ m_hOldBitmap;
  CMemDC(const CMemDC&);
  CMemDC& operator=(const CMemDC&);
};

class CFontHolder {
 public:
  CFontHolder() : m_hFont(0) {}
  ~CFontHolder() { Release(); }
  // A default font of the Hangul character set, the face cut to 31 characters, the
  // height from tenths of a point in the context's logical units (the screen's when 0).
  int CreateByName(int nTenthsOfPoint, const char* pFace, HDC hDC);
  void Release();
  HFONT m_hFont;

 private:
  CFontHolder(const CFontHolder&);
  CFontHolder& operator=(const CFontHolder&);
};

class CRgnHolder {
 public:
  CRgnHolder() : m_hRgn(0) {}
  ~CRgnHolder() { Release(); }
  void Attach(HRGN h) {
    Release();
    m_hRgn = h;
  }
  // Hands the region over (to SetWindowRgn, which then owns it).
  HRGN Detach() {
    HRGN h = m_hRgn;
    m_hRgn = 0;
    return h;
  }
  void Release() {
    if (m_hRgn) DeleteObject(m_hRgn);
    m_hRgn = 0;
  }
  HRGN m_hRgn;

 private:
  CRgnHolder(const CRgnHolder&);
  CRgnHolder& operator=(const CRgnHolder&);
};

#endif
