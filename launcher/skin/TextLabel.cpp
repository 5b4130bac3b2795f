/*
 * Builds the widget's picture in a back buffer whenever OnSize runs, letting the owner paint
 * before and after DrawFace, and turns WM_CREATE into the OnCreate and AfterCreate hooks.
 */
#include "TextLabel.h"

CTextLabel::CTextLabel(CCommandTarget* pOwner, int32_t nId, COLORREF nBackColour) {
  m_pOwner = pOwner;
  m_nId = nId;
  m_nBackColour = nBackColour;
}

bool CTextLabel::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (nMsg == WM_CREATE) {
    OnCreate();
    *pResult = 0;
    return true;
  }
  return CStaticImage::ProcessMessage(nMsg, wParam, lParam, pResult);
}

void CTextLabel::OnSize() {
  RECT rc;
  GetClientRect(m_hWnd, &rc);
  m_backBuffer.Create(rc.right, rc.bottom, m_nBackColour);
  // Both owner hooks run even if the buffer has no context; only DrawFace is guarded.
  if (m_pOwner) m_pOwner->OnPrePaint(m_nId, &m_backBuffer);
  if (m_backBuffer.m_hDC) DrawFace(m_backBuffer.m_hDC);
  if (m_pOwner) m_pOwner->OnPostPaint(m_nId, &m_backBuffer);
  InvalidateRect(m_hWnd, 0, FALSE);
}

void CTextLabel::DrawFace(HDC) {}

void CTextLabel::AfterCreate() {}

void CTextLabel::OnCreate() { AfterCreate(); }
