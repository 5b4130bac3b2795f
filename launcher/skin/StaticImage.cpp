/*
 * Separates rendering from painting: WM_SIZE rebuilds the back buffer and invalidates the window,
 * and WM_PAINT copies the part that needs repainting. Other messages go on to the base class.
 */
#include "StaticImage.h"

void CStaticImage::Rerender() { Render(); }

void CStaticImage::Render() {
  // SendMessage returns only after the message was handled; the zero size does no harm, as OnSize
  // reads the client rectangle.
  if (m_hWnd) SendMessageA(m_hWnd, WM_SIZE, 0, 0);
}

bool CStaticImage::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_SIZE:
      OnSize();
      *pResult = 0;
      return true;
    case WM_PAINT:
      OnPaint();
      *pResult = 0;
      return true;
    case WM_ERASEBKGND:
      *pResult = 0;
      return true;
  }
  return CSkinWindow::ProcessMessage(nMsg, wParam, lParam, pResult);
}

void CStaticImage::OnSize() {
  RECT rc;
  GetClientRect(m_hWnd, &rc);
  m_backBuffer.Create(rc.right, rc.bottom, m_nBackColour);
  InvalidateRect(m_hWnd, 0, FALSE);
}

void CStaticImage::OnPaint() {
  PAINTSTRUCT ps;
  HDC hDC = BeginPaint(m_hWnd, &ps);
  if (hDC && m_backBuffer.m_hDC) {
    const RECT& rc = ps.rcPaint;
    BitBlt(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_backBuffer.m_hDC, rc.left, rc.top, SRCCOPY);
  }
  EndPaint(m_hWnd, &ps);
}
