/*
 * Copies a window's area of the screen into a bitmap and writes it as a JPEG file. Capture leaves
 * the bitmap in m_hBitmap, and SaveJpeg, which fails without it, turns it into 24-bit pixels,
 * encodes them and writes the result. Release frees the handles and runs at the start of Capture
 * and on destruction, so one object can be used repeatedly. TakeScreenshot runs the whole sequence
 * on one static object.
 */
#include "ScreenShot.h"

#include <cstring>
#include <vector>

#include "JpegEncoder.h"

CScreenShot::CScreenShot() : m_hBitmap(0), m_hWindow(0), m_hScreenDC(0), m_hMemoryDC(0) {
  std::memset(&m_Header, 0, sizeof(m_Header));
}

CScreenShot::~CScreenShot() { Release(); }

void CScreenShot::Release() {
  if (m_hBitmap) {
    DeleteObject(m_hBitmap);
    m_hBitmap = 0;
  }
  if (m_hMemoryDC) {
    DeleteDC(m_hMemoryDC);
    m_hMemoryDC = 0;
  }
  if (m_hScreenDC) {
    // This context came from CreateDCA, so DeleteDC frees it; ReleaseDC is for those from GetDC.
    DeleteDC(m_hScreenDC);
    m_hScreenDC = 0;
  }
  std::memset(&m_Header, 0, sizeof(m_Header));
  m_hWindow = 0;
}

bool CScreenShot::Capture(HWND hWindow) {
  Release();
  m_hWindow = hWindow;
  RECT rc;
  if (!GetWindowRect(hWindow ? hWindow : GetDesktopWindow(), &rc) || rc.right <= rc.left || rc.bottom <= rc.top) {
    return false;
  }
  m_hScreenDC = CreateDCA("DISPLAY", 0, 0, 0);
  if (!m_hScreenDC) {
    return false;
  }
  m_hMemoryDC = CreateCompatibleDC(m_hScreenDC);
  if (!m_hMemoryDC) {
    Release();
    return false;
  }
  // Cuts the rectangle to the screen: a window from -50 to 750 on a screen 1024 wide is copied
  // from 0 to 750, a picture 750 wide.
  if (rc.left < 0) {
    rc.left = 0;
  }
  if (rc.top < 0) {
    rc.top = 0;
  }
  LONG nRight = GetDeviceCaps(m_hScreenDC, HORZRES);
  LONG nBottom = GetDeviceCaps(m_hScreenDC, VERTRES);
  if (rc.right > nRight) {
    rc.right = nRight;
  }
  if (rc.bottom > nBottom) {
    rc.bottom = nBottom;
  }
  if (rc.right <= rc.left || rc.bottom <= rc.top) {
    Release();
    return false;  // wholly off the screen
  }
  m_hBitmap = CreateCompatibleBitmap(m_hScreenDC, rc.right - rc.left, rc.bottom - rc.top);
  if (!m_hBitmap) {
    Release();
    return false;
  }
  HGDIOBJ hOld = SelectObject(m_hMemoryDC, m_hBitmap);
  BOOL bCopied = BitBlt(m_hMemoryDC, 0, 0, rc.right - rc.left, rc.bottom - rc.top, m_hScreenDC, rc.left, rc.top,
                        SRCCOPY);
  // GetDIBits needs a bitmap that is selected into no context, and DeleteObject cannot delete one
  // that still is.
  SelectObject(m_hMemoryDC, hOld);
  if (!bCopied) {
    Release();
    return false;
  }
  return true;
}

bool CScreenShot::SaveJpeg(const char* pPath) {
  if (!m_hBitmap || !pPath) {
    return false;
  }
  // The system palette, for screens of 256 colours.
  HDC hDisplay = CreateDCA("DISPLAY", 0, 0, 0);
  if (!hDisplay) {
    return false;
  }
  // LOGPALETTE already holds one entry, so this leaves room for 256 and one to spare.
  std::vector<uint8_t> vPal(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY), 0);
  LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(vPal.data());
  pLog->palVersion = 0x300;
  pLog->palNumEntries = 256;
  GetSystemPaletteEntries(hDisplay, 0, 256, pLog->palPalEntry);
  DeleteDC(hDisplay);
  HPALETTE hPal = CreatePalette(pLog);
  if (!hPal) {
    return false;
  }
  BITMAP bm;
  if (!GetObjectA(m_hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
    DeleteObject(hPal);
    return false;
  }
  std::memset(&m_Header, 0, sizeof(m_Header));
  m_Header.biSize = sizeof(BITMAPINFOHEADER);
  m_Header.biWidth = bm.bmWidth;
  // A positive height asks for bottom-up rows.
  m_Header.biHeight = bm.bmHeight;
  m_Header.biPlanes = 1;
  m_Header.biBitCount = 24;
  m_Header.biCompression = BI_RGB;
  size_t nStride = CJpegEncoder::Stride(bm.bmWidth);
  size_t nImage = nStride * static_cast<size_t>(bm.bmHeight);
  m_Header.biSizeImage = static_cast<DWORD>(nImage);
  std::vector<uint8_t> vDib(sizeof(BITMAPINFOHEADER) + nImage);
  std::memcpy(vDib.data(), &m_Header, sizeof(m_Header));
  HDC hDC = GetDC(0);
  HPALETTE hOldPal = SelectPalette(hDC, hPal, FALSE);
  RealizePalette(hDC);
  // Pixels of 24 bits need no colour table, so the header alone can stand as the BITMAPINFO, with
  // the pixels right behind it.
  int nLines = GetDIBits(hDC, m_hBitmap, 0, static_cast<UINT>(bm.bmHeight), vDib.data() + sizeof(BITMAPINFOHEADER),
                         reinterpret_cast<BITMAPINFO*>(vDib.data()), DIB_RGB_COLORS);
  SelectPalette(hDC, hOldPal, FALSE);
  ReleaseDC(0, hDC);
  DeleteObject(hPal);
  if (nLines != bm.bmHeight) {
    return false;
  }
  std::vector<uint8_t> vJpeg;
  CJpegEncoder encoder;
  if (!encoder.EncodeDib(vDib.data() + sizeof(BITMAPINFOHEADER), nImage, bm.bmWidth, bm.bmHeight, vJpeg)) {
    return false;
  }
  HANDLE h = CreateFileA(pPath, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (h == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD nWritten = 0;
  BOOL bOk = WriteFile(h, vJpeg.data(), static_cast<DWORD>(vJpeg.size()), &nWritten, 0) && nWritten == vJpeg.size();
  // CloseHandle stands first so that the handle is closed even after a failed write.
  bOk = CloseHandle(h) && bOk;
  if (!bOk) {
    DeleteFileA(pPath);  // a cut file would go out as a broken picture
  }
  return bOk != FALSE;
}

// The static object is shared by all callers, so calls must not overlap. The final Release frees
// the bitmap and contexts after a failure too.
int TakeScreenshot(HWND hWindow, const char* pPath) {
  static CScreenShot s_Shot;
  int nOk = s_Shot.Capture(hWindow) && s_Shot.SaveJpeg(pPath);
  s_Shot.Release();
  return nOk;
}
