// The client's main window and DirectDraw 7 device: primary surface with a flip chain (full
// screen) or a clipper and an offscreen back buffer (window), the RGB555/RGB565 decision, up
// to 200 offscreen buffers in plain memory (16-bit DIB sections: fixed address, GDI context),
// present with lost-surface restore, GDI text, pixel primitives and the BMP writer.
// Owned by the application, main thread only: CreateWindow, then draw/Present, then Release.
#ifndef Q7_MEDIA_DISPLAY_DISPLAY_H
#define Q7_MEDIA_DISPLAY_DISPLAY_H

#include <windows.h>
#include <ddraw.h>

#include <cstdint>

#include "PixelOps.h"

// The members below carry these names; the system functions are CreateWindowExA and TextOutA.
#undef CreateWindow
#undef TextOut

enum { kMaxOffscreen = 200 };
// Index result of CreateOffscreen and CreateFromBitmap when no buffer was made.
enum { kNoSurface = -1 };
// Results of Present, Flip and BltWindow.
enum EPresent { ePresentShown = 0, ePresentDropped = 1 };

// Steps of the set-up, in order; each failing one shows its own text (see Display.cpp).
enum EDisplayStep {
  eStepNone = 0, eStepRegisterClass, eStepCreateWindow, eStepDirectDraw, eStepCooperative,
  eStepDisplayMode, eStepPrimary, eStepPixelFormat, eStepColorMode, eStepClipper,
  eStepClipperWindow, eStepClipperSet, eStepAttached, eStepBackBuffer, eStepCount
};

class CDisplay {
 public:
  CDisplay();
  ~CDisplay();

  // Class, window, DirectDraw; the window handle, or 0 after the failing step's box (window destroyed).
  HWND CreateWindow(int32_t nWidth, int32_t nHeight, const char* pTitle, WNDPROC pProc, HINSTANCE hInst,
                    int bFullScreen, int nIconId, int bPopup);
  // Device, primary surface and format, clipper (windowed), back buffer, one step each;
  // 1, or 0 after the failing step's ErrorExit with every DirectDraw object released.
  int InitDirectDraw();
  // Releases the held context, offscreen buffers, clipper, back buffer, primary, DirectDraw,
  // shows the cursor again and unregisters the class once its window is gone; idempotent.
  void Release();
  // Box with text and caption "Error" owned by the window, then the window is destroyed.
  void ErrorExit(const char* pText);

  int Is565() const { return m_b565; }
  HWND GetWindow() const { return m_hWnd; }
  LPDIRECTDRAW7 GetDirectDraw() const { return m_pDD; }
  LPDIRECTDRAWSURFACE7 GetBackSurface() const { return m_pBack; }
  int32_t GetOffscreenCount() const { return m_nSurfaces; }

  // A cleared offscreen buffer; its index, or kNoSurface when 200 exist or memory is short.
  int32_t CreateOffscreen(int32_t nWidth, int32_t nHeight);
  // Index of a new buffer holding a bitmap resource or file (0 = its own size); kNoSurface on failure.
  int32_t CreateFromBitmap(const char* pName, int32_t nWidth, int32_t nHeight);
  // The buffer's lock information (address stays valid until Release); null for a bad index.
  SLockInfo* Lock(int32_t nIndex);
  // The back buffer's size and pitch (its address is valid only inside LockBackKeep/UnlockBack).
  SLockInfo* LockBack();
  // Locks the back buffer (bounded retries, lost surfaces restored); null when it cannot be locked.
  SLockInfo* LockBackKeep();
  void UnlockBack();
  void FillBack(uint16_t nColor);
  void FillSurface(int32_t nIndex, uint16_t nColor);
  // Whole buffer onto the back buffer at (0, 0); nothing for a bad index.
  void BltToBack(int32_t nIndex);
  // The buffer's rectangle (max(x,0), max(y,0)) .. (min(w-x,w), min(h-y,h)) onto the back buffer at (0, 0).
  void BltToBackFrom(int32_t x, int32_t y, int32_t nIndex);
  // One buffer onto another at (x, y), clipped to the destination.
  void BltSurface(int32_t x, int32_t y, int32_t nDst, int32_t nSrc);
  // ePresentShown when the frame was handed on, ePresentDropped when it was not (flip still
  // running, surfaces lost).
  int Present();
  int Flip();
  int BltWindow();

  // Context of a buffer, held until ReleaseDC; "Surface GetDC Failed!!" box and 0 on failure.
  HDC GetDC(int32_t nIndex);
  // As GetDC, with the font selected (the previous one remembered).
  HDC GetDCFont(int32_t nIndex, HFONT hFont);
  // Text on the held context, transparent background, GDI colour.
  void TextOut(int32_t x, int32_t y, const char* pText, COLORREF nColor);
  void TextOutN(int32_t x, int32_t y, const char* pText, int32_t nLen, COLORREF nColor);
  // Puts the remembered font back and releases the held context.
  void ReleaseDC(int32_t nIndex);
  // Text on a buffer (index >= 0) or on the back buffer (-1), taking and releasing a context itself.
  void BackTextOut(int32_t x, int32_t y, const char* pText, COLORREF nColor = RGB(255, 255, 255),
                   int32_t nIndex = -1);
  // GDI ellipse with the context's pen and brush; the colour becomes the text colour only.
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b, COLORREF nColor, int32_t nIndex);

  // The back buffer / a buffer as a 24-bit BMP; 0 when nothing could be written.
  int SaveBmp(const char* pPath);
  int SaveSurfaceBmp(const char* pPath, int32_t nIndex);

  // Primitives on a lock information, clipped and unclipped (PixelOps.h).
  static void PutPixel(int32_t x, int32_t y, uint16_t c, const SLockInfo* p) { PixPut(*p, x, y, c); }
  static void HLine(int32_t x0, int32_t x1, int32_t y, uint16_t c, const SLockInfo* p) { PixHLine(*p, x0, x1, y, c); }
  static void VLine(int32_t x, int32_t y0, int32_t y1, uint16_t c, const SLockInfo* p) { PixVLine(*p, x, y0, y1, c); }
  static void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c, const SLockInfo* p) { PixLine(*p, x0, y0, x1, y1, c); }
  static void Rect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c, const SLockInfo* p) { PixRect(*p, l, t, r, b, c); }
  static void FillRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c, const SLockInfo* p) { PixFillRect(*p, l, t, r, b, c); }
  static void PutPixelRaw(int32_t x, int32_t y, uint16_t c, const SLockInfo* p) { PixPutRaw(*p, x, y, c); }
  static void HLineRaw(int32_t x0, int32_t x1, int32_t y, uint16_t c, const SLockInfo* p) { PixHLineRaw(*p, x0, x1, y, c); }
  static void VLineRaw(int32_t x, int32_t y0, int32_t y1, uint16_t c, const SLockInfo* p) { PixVLineRaw(*p, x, y0, y1, c); }
  static void LineRaw(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c, const SLockInfo* p) { PixLineRaw(*p, x0, y0, x1, y1, c); }
  static void RectRaw(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c, const SLockInfo* p) { PixRectRaw(*p, l, t, r, b, c); }
  static void FillRectRaw(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c, const SLockInfo* p) { PixFillRectRaw(*p, l, t, r, b, c); }
  // The same primitives straight on the back buffer (clipped), each under its own lock.
  void BackPutPixel(int32_t x, int32_t y, uint16_t c);
  void BackLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c);
  void BackRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c);
  void BackFillRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c);

  // RGB565 channels and packing from 8-bit channels.
  static uint32_t Red565(uint16_t p) { return p >> 11; }
  static uint32_t Green565(uint16_t p) { return (p >> 5) & 63; }
  static uint32_t Blue565(uint16_t p) { return p & 31; }
  static uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b);

  // Test seams (process-wide): make one set-up step fail; replace the primary's green mask (0 = real).
  static void InjectSetupFault(EDisplayStep eStep);
  static void InjectGreenMask(uint32_t nMask);

 private:
  struct SOffscreen {
    HBITMAP s_hBitmap;
    uint16_t* s_pPixels;
    int32_t s_nWidth;
    int32_t s_nHeight;
    int32_t s_nPitch;
  };

  bool Failed(EDisplayStep eStep, HRESULT hr);
  // The steps of InitDirectDraw, one resource each; false after the step's box.
  bool CreateDevice();
  bool CreatePrimary();
  bool CreateClipper();
  bool CreateBackBuffer();
  // Frees what the steps made (clipper, back buffer, primary, DirectDraw); idempotent.
  void ReleaseDirectDraw();
  bool Valid(int32_t nIndex) const { return nIndex >= 0 && nIndex < m_nSurfaces; }
  SLockInfo View(int32_t nIndex) const;
  // Copies a rectangle of a buffer onto the locked back buffer at (0, 0).
  void CopyToBack(int32_t nIndex, int32_t l, int32_t t, int32_t r, int32_t b);
  int RestoreAfterLoss(HRESULT hr);
  template <class F> void OnBack(F f);

  BYTE m_bFullScreen;
  HINSTANCE m_hInstance;
  HWND m_hWnd;
  int32_t m_nWidth;
  int32_t m_nHeight;
  int m_b565;
  int32_t m_nPosX;
  int32_t m_nPosY;
  char m_szTitle[64];
  SLockInfo m_Lock;
  HDC m_hHeldDC;
  HFONT m_hOldFont;
  HGDIOBJ m_hOldBitmap;
  LPDIRECTDRAW7 m_pDD;
  LPDIRECTDRAWSURFACE7 m_pPrimary;
  LPDIRECTDRAWSURFACE7 m_pBack;
  LPDIRECTDRAWCLIPPER m_pClipper;
  DDSURFACEDESC2 m_ddsd;
  DDSCAPS2 m_ddscaps;
  int32_t m_nSurfaces;
  SOffscreen m_aSurfaces[kMaxOffscreen];
  int m_bBackLocked;
  int m_bCursorHidden;
  int m_bClassRegistered;
  int32_t m_nScreenWidth;
  int32_t m_nScreenHeight;
};

#endif
