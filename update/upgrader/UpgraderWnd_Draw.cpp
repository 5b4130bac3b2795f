// The window's face: bitmaps 214 (face), 212 (button) and 213 (bar) in their canvases, the
// back buffer every drawing goes to, the status line and the bar's slices.
#include <string.h>

#include "KeyRegion.h"
#include "UpgraderFace.h"
#include "UpgraderTexts.h"
#include "UpgraderWnd.h"

namespace {
enum { kFaceBitmap = 214, kButtonBitmap = 212, kBarBitmap = 213 };
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kTextColour = RGB(102, 102, 102);
const char kCanvasClass[] = "Q7CANVASWND";

// A bitmap of the program into a 24-bit canvas of its size; the canvas stays empty when the
// bitmap cannot be had.
void LoadCanvas(HINSTANCE hInstance, int nId, CDibDC* pCanvas) {
  pCanvas->Release();
  HBITMAP h = static_cast<HBITMAP>(LoadImageA(hInstance, MAKEINTRESOURCEA(nId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP bm;
  if (h && GetObjectA(h, sizeof bm, &bm) && pCanvas->Create(bm.bmWidth, bm.bmHeight, RGB(255, 255, 255))) {
    if (HDC hDC = CreateCompatibleDC(0)) {
      HGDIOBJ hOld = SelectObject(hDC, h);
      BitBlt(pCanvas->m_hDC, 0, 0, bm.bmWidth, bm.bmHeight, hDC, 0, 0, SRCCOPY);
      // A bitmap still selected into a DC cannot be deleted, so the old one goes back before
      // DeleteDC and the DeleteObject below.
      SelectObject(hDC, hOld);
      DeleteDC(hDC);
      // GDI may queue the copy; the flush makes sure it has reached the canvas before its pixels
      // are read from memory.
      GdiFlush();
    }
  }
  if (h) DeleteObject(h);
}
}  // namespace

void CUpgraderWnd::BuildFace() {
  SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~(WS_CAPTION | WS_THICKFRAME));
  // The new style only takes effect once the frame is recalculated, which SWP_FRAMECHANGED forces;
  // GetClientRect below then measures the client area without caption or border.
  SetWindowPos(m_hWnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

  m_Font.CreateByName(90, kFontFace, 0);
  LoadCanvas(m_hResources, kFaceBitmap, &m_Face);
  LoadCanvas(m_hResources, kButtonBitmap, &m_ButtonImage);
  LoadCanvas(m_hResources, kBarBitmap, &m_BarImage);
  m_nBarWidth = m_BarImage.m_nWidth;
  m_nBarHeight = m_BarImage.m_nHeight;

  RECT rc;
  GetClientRect(m_hWnd, &rc);
  m_BackBuffer.Create(rc.right, rc.bottom, RGB(255, 255, 255));
  HDC hDC = m_BackBuffer.m_hDC;
  if (hDC) {
    if (m_Font.m_hFont) SelectObject(hDC, m_Font.m_hFont);
    SetTextColor(hDC, kTextColour);
    SetBkMode(hDC, TRANSPARENT);
    if (m_Face.m_hDC) BitBlt(hDC, 0, 0, kFaceWidth, kFaceHeight, m_Face.m_hDC, 0, 0, SRCCOPY);
    // Needs the font selected above. DrawStatus uses only the height, for the strip it restores
    // and repaints.
    GetTextExtentPoint32A(hDC, kTextInitialising, static_cast<int>(strlen(kTextInitialising)), &m_StatusSize);
  }

  if (m_Face.m_hDC) {
    RECT rcFace = {0, 0, kFaceWidth, kFaceHeight};
    HRGN hRgn = 0;
    if (BuildKeyRegion(m_Face.m_hDC, rcFace, kMagenta, &hRgn) == 0) {
      m_Shape.Attach(hRgn);
      // After SetWindowRgn succeeds the system owns the region, so Detach gives it up first and
      // the holder does not delete it.
      SetWindowRgn(m_hWnd, m_Shape.Detach(), TRUE);
    }
  }

  const RECT rcNormal = {0, 0, kButtonWidth, kButtonHeight};
  const RECT rcHigh = {0, kButtonHeight, kButtonWidth, 2 * kButtonHeight};
  // The bitmap stacks its two pictures: rows 0 to 15 are the normal one, rows 16 to 31 the
  // highlighted one, each used for two of the four states.
  m_Abort.SetImages(m_ButtonImage.m_hDC, rcNormal, rcHigh, rcHigh, rcNormal, kMagenta);
  // The upgrader's controls have a window class of their own; the widget is the same.
  const RECT rcButton = {kButtonX, kButtonY, kButtonX + kButtonWidth, kButtonY + kButtonHeight};
  if (RegisterClassOnce(kCanvasClass, CS_DBLCLKS, LoadCursor(0, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
    m_Abort.CWindowBase::Create(kCanvasClass, m_hWnd, rcButton, 0,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

void CUpgraderWnd::Invalidate(int x, int y, int w, int h) {
  RECT rc = {x, y, x + w, y + h};
  InvalidateRect(m_hWnd, &rc, FALSE);
}

void CUpgraderWnd::DrawStatus(const char* pText) {
  if (!m_pText) return;
  CutStatusText(pText, m_pText);
  const int w = m_nBarWidth, h = m_StatusSize.cy;
  HDC hDC = m_BackBuffer.m_hDC;
  if (!hDC) return;
  // Text is drawn with a transparent background, so the face is copied back first; otherwise the
  // new line would lie over the old one.
  if (m_Face.m_hDC) BitBlt(hDC, kStatusX, kStatusY, w, h, m_Face.m_hDC, kStatusX, kStatusY, SRCCOPY);
  TextOutA(hDC, kStatusX, kStatusY, m_pText, static_cast<int>(strlen(m_pText)));
  Invalidate(kStatusX, kStatusY, w, h);
}

// Draws only the columns added since the last percent. From 25 to 50 on a 228-pixel bar the slice
// is 57 to 114, so 57 columns go to x = 70. A lower percent above 0 draws nothing but is
// remembered: after 50 and then 30, the next 60 starts again at column 68.
void CUpgraderWnd::DrawProgress(int nPercent) {
  const SBarSlice s = BarSlice(nPercent, m_nPreviousPercent, m_nBarWidth);
  m_nPercent = s.s_nKept;
  m_nPreviousPercent = s.s_nKept;
  HDC hDC = m_BackBuffer.m_hDC;
  if (!hDC) return;
  if (s.s_bClear) {
    if (m_Face.m_hDC) BitBlt(hDC, kBarX, kBarY, m_nBarWidth, m_nBarHeight, m_Face.m_hDC, kBarX, kBarY, SRCCOPY);
    Invalidate(kBarX, kBarY, m_nBarWidth, m_nBarHeight);
    return;
  }
  const int w = s.s_nTo - s.s_nFrom;
  if (w <= 0 || !m_BarImage.m_hDC) return;
  BitBlt(hDC, kBarX + s.s_nFrom, kBarY, w, m_nBarHeight, m_BarImage.m_hDC, s.s_nFrom, 0, SRCCOPY);
  Invalidate(kBarX + s.s_nFrom, kBarY, w, m_nBarHeight);
}
