// CDibDC: a memory device context with a 24-bit top-down DIB section of its own, filled
// at creation. Faces and key-colour pixel reads use it, so colours stay exact whatever the
// screen's depth. Owns both handles; Release is idempotent. Window thread.
#ifndef Q7_LAUNCHER_DIBDC_H
#define Q7_LAUNCHER_DIBDC_H

#include <windows.h>

#include <stdint.h>

class CDibDC {
 public:
  CDibDC();
  ~CDibDC();
  // Releases what it held, then the section of the size filled with the colour; 1 or 0.
  int Create(int nWidth, int nHeight, COLORREF nColour);
  void Release();
  // The pixel's 0x00BBGGRR value; 0 outside.
  COLORREF Pixel(int x, int y) const;

  HDC m_hDC;
  HBITMAP m_hBitmap;
  int m_nWidth;
  int m_nHeight;
  uint8_t* m_pBits;  // top-down rows of blue, green, red; owned by the section
  int m_nStride;

 private:
  HGDIOBJ m_hOldBitmap;
  CDibDC(const CDibDC&);
  CDibDC& operator=(const CDibDC&);
};

#endif
