// CScreenShot: copies a window's area of the screen (the whole primary screen for the
// desktop window or none) into a bitmap, and saves it as a 24-bit DIB through CJpegEncoder.
// Owns the bitmap and the two device contexts of its last capture (freed by the next
// capture, Release and the destructor). One global instance; the report set-up's thread.
// Order: Capture, then SaveJpeg; TakeScreenshot does both.
#ifndef Q7_REPORT_SCREENSHOT_H
#define Q7_REPORT_SCREENSHOT_H

#include <windows.h>

class CScreenShot {
 public:
  CScreenShot();
  virtual ~CScreenShot();

  // True when a bitmap of the window's area was made (clipped to the screen).
  bool Capture(HWND hWindow);
  // True when the DIB was made and the JPEG file written whole to pPath.
  bool SaveJpeg(const char* pPath);
  void Release();

  LONG Width() const { return m_Header.biWidth; }
  LONG Height() const { return m_Header.biHeight; }

 private:
  BITMAPINFOHEADER m_Header;
  HBITMAP m_hBitmap;
  HWND m_hWindow;
  HDC m_hScreenDC;
  HDC m_hMemoryDC;

  CScreenShot(const CScreenShot&);
  CScreenShot& operator=(const CScreenShot&);
};

// Capture and save; 1 when both succeed, else 0 (nothing is left at pPath then).
int TakeScreenshot(HWND hWindow, const char* pPath);

#endif
