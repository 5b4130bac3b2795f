/*
 * Draws a drag rectangle on the screen by inversion, where the same drawing both shows and erases
 * it. Begin, Move and End share m_rcLast, which must match what is on the screen.
 */
#include "PanelBase.h"

CDragOutline::CDragOutline() : m_hScreen(0) { SetRectEmpty(&m_rcLast); }

CDragOutline::~CDragOutline() { End(); }

void CDragOutline::Begin() {
  End();
  m_hScreen = GetDC(0);
  SetRectEmpty(&m_rcLast);
}

void CDragOutline::Draw(const RECT& rc) {
  // An empty rectangle means no outline, so the first Move after Begin erases nothing.
  if (!m_hScreen || IsRectEmpty(&rc)) return;
  static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
  HBITMAP hPattern = CreateBitmap(8, 8, 1, 1, kHalftone);
  HBRUSH hBrush = CreatePatternBrush(hPattern);
  HGDIOBJ hOld = SelectObject(m_hScreen, hBrush);
  const int b = 3, w = rc.right - rc.left, h = rc.bottom - rc.top;
  PatBlt(m_hScreen, rc.left, rc.top, w, b, PATINVERT);
  PatBlt(m_hScreen, rc.left, rc.bottom - b, w, b, PATINVERT);
  // The side bars start 3 below the top and are h - 6 high; overlapping corners would be inverted
  // twice and vanish.
  PatBlt(m_hScreen, rc.left, rc.top + b, b, h - 2 * b, PATINVERT);
  PatBlt(m_hScreen, rc.right - b, rc.top + b, b, h - 2 * b, PATINVERT);
  SelectObject(m_hScreen, hOld);
  DeleteObject(hBrush);
  DeleteObject(hPattern);
}

void CDragOutline::Move(const RECT& rc) {
  Draw(m_rcLast);  // inversion: drawing again erases
  Draw(rc);
  m_rcLast = rc;
}

void CDragOutline::End() {
  if (!m_hScreen) return;
  Draw(m_rcLast);
  SetRectEmpty(&m_rcLast);
  ReleaseDC(0, m_hScreen);
  m_hScreen = 0;
}
