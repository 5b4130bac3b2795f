/*
 * Turns a window's mouse and enable messages into one of three states, normal, hover or disabled,
 * and into calls on the owner. ProcessMessage unpacks the message and passes it to a virtual
 * handler, which changes m_nState, repaints and, for entry, release and enabling, notifies the
 * owner. DrawLabelText reads the same state to pick the text colour.
 */
#include "TextButton.h"

#include <string.h>

#include "ToolTip.h"

CTextButton::CTextButton(CCommandTarget* pOwner, int32_t nId, const char* pToolTip)
    : CTextLabel(pOwner, nId, 0xFFFFFF),
      m_nTextColour(0),
      m_nHoverTextColour(0),
      m_nAlign(eAlignNone),
      m_nGap(0),
      m_nCharExtra(0),
      m_nTextX(0),
      m_nTextY(0),
      m_hToolTip(0) {
  m_szText[0] = 0;
  lstrcpynA(m_szToolTip, pToolTip ? pToolTip : "", sizeof(m_szToolTip));
  // The owner is told of the normal state during construction, so its OnState must not expect a
  // finished widget.
  if (m_pOwner) m_pOwner->OnState(m_nId, eStateNormal);
}

CTextButton::~CTextButton() {
  if (m_hToolTip) ::DestroyWindow(m_hToolTip);
  m_hToolTip = 0;
}

bool CTextButton::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The casts keep the sign: a low word of 0xFFFF becomes -1, not 65535.
  POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (nMsg) {
    case WM_ENABLE:
      OnEnable(wParam != 0);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(pt);
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(pt);
      break;
    case WM_LBUTTONUP:
      OnLButtonUp(pt);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    case WM_DESTROY:
      // The tooltip names this window as its tool: it goes with it.
      if (m_hToolTip) ::DestroyWindow(m_hToolTip);
      m_hToolTip = 0;
      return CTextLabel::ProcessMessage(nMsg, wParam, lParam, pResult);
    default:
      return CTextLabel::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CTextButton::OnCreate() {
  if (m_szToolTip[0]) CreateToolTip(m_szToolTip, m_hWnd, &m_hToolTip);
  AfterCreate();
}

void CTextButton::OnLButtonDown(POINT) {}

void CTextButton::OnLButtonUp(POINT) {
  if (m_pOwner) m_pOwner->OnCommand(m_nId);
}

void CTextButton::OnMouseMove(POINT) {
  if (m_nState != eStateHover) {
    m_nState = eStateHover;
    Rerender();
    if (m_pOwner) m_pOwner->OnCommand(m_nId + kHoverCommand);
  }
  // Leave tracking is one-shot: it ends with the WM_MOUSELEAVE it delivers, so each move asks
  // again. Without it the hover state would stay after the pointer had left.
  TrackLeave();
}

void CTextButton::OnMouseLeave() {
  if (m_nState != eStateNormal) {
    m_nState = eStateNormal;
    Rerender();
  }
}

void CTextButton::OnEnable(bool bEnabled) {
  m_nState = bEnabled ? eStateNormal : eStateDisabled;
  Rerender();
  if (m_pOwner) m_pOwner->OnState(m_nId, m_nState);
}

void CTextButton::TrackLeave() {
  TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
  TrackMouseEvent(&tme);
}

void CTextButton::DrawLabelText(HDC hDC, int nFaceWidth) {
  if (!m_font.m_hFont) return;
  RECT rc;
  GetClientRect(m_hWnd, &rc);
  SetTextColor(hDC, m_nState == eStateHover ? m_nHoverTextColour : m_nTextColour);
  HGDIOBJ hOld = SelectObject(hDC, m_font.m_hFont);
  SetBkMode(hDC, TRANSPARENT);
  SetTextCharacterExtra(hDC, m_nCharExtra);
  int nLen = lstrlenA(m_szText), x = 0, y = 0;
  switch (m_nAlign) {
    case eAlignAfterImage:
      SetTextAlign(hDC, TA_LEFT | TA_TOP);
      x = nFaceWidth + m_nGap;
      break;
    case eAlignCentre:
      SetTextAlign(hDC, TA_CENTER | TA_TOP);
      // Centres in the space right of the image: a width of 120 with a face of 20 gives 20 + 100 /
      // 2 = 70, the middle that TA_CENTER expects.
      x = nFaceWidth + (rc.right - nFaceWidth) / 2;
      break;
    case eAlignRight:
      SetTextAlign(hDC, TA_RIGHT | TA_TOP);
      x = rc.right - m_nGap;
      break;
  }
  if (m_nAlign != eAlignNone) {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(hDC, m_szText, nLen, &size);
    // A height of 30 and text 12 high give 15 - 6 = 9 as the top edge.
    y = rc.bottom / 2 - size.cy / 2;
  }
  TextOutA(hDC, x + m_nTextX, y + m_nTextY, m_szText, nLen);
  SelectObject(hDC, hOld);
}
