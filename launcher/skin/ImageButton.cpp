/*
 * Turns mouse messages into button states and draws the matching row of a four-row face. Pressing
 * takes the mouse capture, moves during the capture decide whether the pointer is inside, and the
 * release sends the command only if it is. The handlers set m_nState before they render, since
 * DrawFace reads the row from it. AfterCreate cuts the shape from the face, so a shaped button
 * needs its images first.
 */
#include "ImageButton.h"

#include "KeyRegion.h"

CImageButton::CImageButton(CCommandTarget* pOwner, int32_t nId, const char* pToolTip, HCURSOR hCursor, bool bShaped)
    : CTextButton(pOwner, nId, pToolTip),
      m_bShaped(bShaped),
      m_hCursor(hCursor),
      m_nKeyColour(0xFFFFFF),
      m_bOutside(false),
      m_nImageWidth(0),
      m_nImageHeight(0) {}

void CImageButton::SetImages(HDC hAtlas, const RECT& rcNormal, const RECT& rcPressed, const RECT& rcHover,
                             const RECT& rcDisabled, COLORREF nKey) {
  int w = rcNormal.right - rcNormal.left, h = rcNormal.bottom - rcNormal.top;
  m_nImageWidth = w;
  m_nImageHeight = h;
  m_nKeyColour = nKey;
  if (m_face.Create(w, 4 * h, 0xFFFFFF) && hAtlas) {
    const RECT* apSource[4] = {&rcNormal, &rcPressed, &rcHover, &rcDisabled};
    // State s lands at y = s * h: with h = 20 the hover row starts at 40.
    for (int s = 0; s < 4; ++s) BitBlt(m_face.m_hDC, 0, s * h, w, h, hAtlas, apSource[s]->left, apSource[s]->top, SRCCOPY);
    GdiFlush();
  }
  if (m_hWnd) Rerender();
}

void CImageButton::SetState(int32_t nState) {
  m_nState = nState;
  if (m_pOwner) m_pOwner->OnState(m_nId, nState);
  Rerender();
}

bool CImageButton::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The button's own cursor over its client area only (the class cursor stays).
  if (nMsg == WM_SETCURSOR && m_hCursor && LOWORD(lParam) == HTCLIENT) {
    SetCursor(m_hCursor);
    *pResult = TRUE;
    return true;
  }
  return CTextButton::ProcessMessage(nMsg, wParam, lParam, pResult);
}

void CImageButton::DrawFace(HDC hDC) {
  if (m_face.m_hDC) {
    // State 4 and other values without a row draw the normal picture.
    int nRow = m_nState >= 0 && m_nState < 4 ? m_nState : 0;
    BitBlt(hDC, 0, 0, m_nImageWidth, m_nImageHeight, m_face.m_hDC, 0, m_nImageHeight * nRow, SRCCOPY);
  }
  DrawLabelText(hDC, m_nImageWidth);
}

void CImageButton::AfterCreate() { ApplyCursorAndRegion(); }

void CImageButton::ApplyCursorAndRegion() {
  if (!m_bShaped || !m_face.m_hDC) return;
  HRGN hRegion = 0;
  RECT rc = {0, 0, m_nImageWidth, m_nImageHeight};
  if (BuildKeyRegion(m_face.m_hDC, rc, m_nKeyColour, &hRegion) != eKeyRegionOk) return;  // stays rectangular
  m_region.Attach(hRegion);
  // After a successful SetWindowRgn the system owns the region, so the holder must let go of it;
  // on failure the holder keeps it.
  if (SetWindowRgn(m_hWnd, m_region.m_hRgn, TRUE)) m_region.Detach();
}

void CImageButton::OnLButtonDown(POINT) {
  m_nState = eStatePressed;
  if (m_pOwner) m_pOwner->OnState(m_nId, m_nState);
  // Capture keeps moves and the release coming here even when the pointer leaves the window.
  SetCapture(m_hWnd);
  m_bOutside = false;
  Rerender();
  if (m_hCursor) SetCursor(m_hCursor);
}

void CImageButton::OnLButtonUp(POINT) {
  if (GetCapture() != m_hWnd) return;
  ReleaseCapture();
  if (!m_bOutside) {
    // The owner must not delete the button inside OnCommand: its members are used afterwards.
    if (m_pOwner) m_pOwner->OnCommand(m_nId);
    if (m_pOwner) m_pOwner->OnState(m_nId, eStateClicked);
  }
  m_nState = eStateNormal;
  Rerender();
}

void CImageButton::OnMouseMove(POINT pt) {
  int32_t nState = eStateHover;
  if (GetCapture() == m_hWnd) {
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    m_bOutside = !PtInRect(&rc, pt);
    nState = m_bOutside ? eStateHover : eStatePressed;
  }
  // Only a change is reported and drawn, so moving about within the button costs no redraw.
  if (nState != m_nState) {
    m_nState = nState;
    if (m_pOwner) m_pOwner->OnState(m_nId, m_nState);
    Rerender();
  }
  TrackLeave();
}

void CImageButton::OnMouseLeave() {
  if (m_nState != eStateNormal) {
    m_nState = eStateNormal;
    if (m_pOwner) m_pOwner->OnState(m_nId, m_nState);
    Rerender();
  }
}
