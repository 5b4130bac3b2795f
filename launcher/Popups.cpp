/*
 * Paints the bar and the two popups from pieces of the skin atlas and handles their keys, buttons
 * and dragging. The bar's marquee advances one step with each paint, so whoever invalidates the
 * bar sets its speed. The popups are hidden rather than destroyed when they are closed, and can be
 * shown again. Both pass their mouse messages to a CPopupDrag, which moves an outline and then, on
 * release, the window. ShowNotice keeps its own copy of a block, from which the text popup's
 * OnPaint draws the title and tag.
 */
#include "Popups.h"

#include <string.h>

#include <string>

#include "LauncherFrame.h"
#include "ProgramStart.h"
#include "SkinImage.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";                 // 굴림
const char kSupport[] = "\xB0\xED\xB0\xB4\xBC\xBE\xC5\xCD";  // 고객센터
const char kOk[] = "\xC8\xAE\xC0\xCE";                      // 확인

void Copy(HDC hTo, int x, int y, int w, int h, int nFromX, int nFromY) {
  if (SkinAtlas().m_hDC) BitBlt(hTo, x, y, w, h, SkinAtlas().m_hDC, nFromX, nFromY, SRCCOPY);
}

// Hides a popup on Enter, Esc and Space.
bool IsClosingKey(WPARAM c) { return c == 13 || c == 27 || c == 32; }

}  // namespace

// ---- CMemberPanel

CMemberPanel::CMemberPanel() : m_nScrollOffset(0), m_button(this, 1, kSupport, 0, false) {
  SetRect(&m_rcText, 17, 4, 461, 24);
  m_szMarquee[0] = 0;
}

bool CMemberPanel::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      OnCreate();
      break;
    case WM_DESTROY:
      m_button.DestroyWindow();
      break;
    case WM_CLOSE:
    case WM_ERASEBKGND:
      break;
    case WM_PAINT:
      OnPaint();
      break;
    default:
      return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CMemberPanel::OnCreate() {
  RECT rcNormal = SkinRect(215, 828, 97, 22), rcPressed = SkinRect(313, 828, 97, 22);
  m_button.SetImages(SkinAtlas().m_hDC, rcNormal, rcPressed, rcPressed, rcNormal, 0);
  // 97 x 22, the size of both atlas images.
  RECT rc = {479, 3, 576, 25};
  m_button.Create(m_hWnd, rc);
  // Off-screen buffers: the narrow one cuts the moving text off at its 444 x 20 box, and the wide
  // one assembles the bar so that it reaches the screen in one copy.
  m_text.Create(444, 20, 0);
  m_strip.Create(593, 33, 0);
  SetRect(&m_rcText, 17, 4, 461, 24);
}

void CMemberPanel::OnPaint() {
  PAINTSTRUCT ps;
  HDC hDC = BeginPaint(m_hWnd, &ps);
  CFontHolder font;
  font.CreateByName(90, kGulim, 0);
  if (m_text.m_hDC && m_strip.m_hDC) {
    // The background piece at 17, 969 is the strip's own piece at 0, 965 moved by 17, 4, the place
    // where the box is put back below, so no seam shows.
    Copy(m_text.m_hDC, 0, 0, 444, 20, 17, 969);
    HGDIOBJ hOld = SelectObject(m_text.m_hDC, font.m_hFont);
    SetTextColor(m_text.m_hDC, 0x00FFC0);
    SetBkMode(m_text.m_hDC, TRANSPARENT);
    size_t nLen = strnlen(m_szMarquee, sizeof(m_szMarquee));
    // Offset 0 starts the text just past the right edge, offset 100 at x 344, and offsets above
    // 444 push its beginning out on the left.
    TextOutA(m_text.m_hDC, 444 - m_nScrollOffset, 4, m_szMarquee, static_cast<int>(nLen));
    // This context outlives the paint, so the old font must be back in it before the local font
    // goes out of scope.
    SelectObject(m_text.m_hDC, hOld);
    Copy(m_strip.m_hDC, 0, 0, 593, 33, 0, 965);
    BitBlt(m_strip.m_hDC, 17, 4, 444, 20, m_text.m_hDC, 0, 0, SRCCOPY);
    // Advances on every paint that has both buffers, including one caused by the bar being
    // uncovered.
    m_nScrollOffset = NextMarqueeOffset(m_nScrollOffset, nLen);
    BitBlt(hDC, 0, 0, 593, 33, m_strip.m_hDC, 0, 0, SRCCOPY);
  }
  EndPaint(m_hWnd, &ps);
}

void CMemberPanel::OnCommand(int32_t nId) {
  if (nId != 1) return;
  char szAddress[512];
  SitePage("Q7DavedaSite", "/membership/center.asp", szAddress);
  OpenPage(szAddress);
}

// ---- caption drag

bool CPopupDrag::Handle(HWND hWnd, UINT nMsg, LPARAM lParam) {
  // Screen coordinates, independent of the window's position; client coordinates would shift once
  // the window moves.
  POINT pt;
  GetCursorPos(&pt);
  if (nMsg == WM_LBUTTONDOWN) {
    // The halves are signed: 0xFFFB is -5, not 65531.
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    // Only the top 15 rows start a drag. With a width of 191, x 190 still counts and 191 does not;
    // a press elsewhere is reported as handled.
    if (x < 0 || y < 0 || x >= m_nStripWidth || y >= 15) return true;
    m_outline.Begin();
    // With the capture, moves and the release arrive even when the cursor is outside the window.
    SetCapture(hWnd);
    m_ptStart = pt;
    return true;
  }
  // No capture means no drag is under way, so moves and releases are taken without effect.
  if (GetCapture() != hWnd) return nMsg == WM_MOUSEMOVE || nMsg == WM_LBUTTONUP;
  RECT rc;
  GetWindowRect(hWnd, &rc);
  // The window stays put until release, so the offset from the start point is always applied to
  // its original place: from 100, 50 to 130, 45 gives +30, -5.
  OffsetRect(&rc, pt.x - m_ptStart.x, pt.y - m_ptStart.y);
  if (nMsg == WM_MOUSEMOVE) {
    m_outline.Move(rc);
  } else if (nMsg == WM_LBUTTONUP) {
    // The outline must be erased before the window moves; the repaint would change the pixels
    // under it, and the second inversion would then leave marks.
    m_outline.End();
    ReleaseCapture();
    MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  }
  return true;
}

// ---- CTextPopup

// The edit control's messages pass here first: no context menu.
class CTextPopup::CEditHook : public CWindowBase {
 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (nMsg == WM_RBUTTONDOWN) {
      *pResult = 0;
      return true;
    }
    return CWindowBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
};

CTextPopup::CTextPopup() : m_button(this, 1, kOk, 0, false), m_hEdit(0), m_hEditBrush(0), m_pEditHook(0) {
  memset(&m_notice, 0, sizeof(m_notice));
  m_drag.m_nStripWidth = 400;
}

CTextPopup::~CTextPopup() {
  delete m_pEditHook;
  if (m_hEditBrush) DeleteObject(m_hEditBrush);
}

bool CTextPopup::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      OnCreate();
      break;
    case WM_DESTROY:
      m_button.DestroyWindow();
      // A parent gets WM_DESTROY before its children, so the edit control still exists here and
      // can get its own window procedure back.
      if (m_pEditHook) m_pEditHook->UnsubclassWindow();
      break;
    case WM_CLOSE:
      break;
    case WM_PAINT:
      OnPaint();
      break;
    case WM_KILLFOCUS:
      // Character messages go to the window with the focus, so a visible popup takes it back to
      // keep the closing keys working. A hidden one lets it go.
      if (IsWindowVisible(m_hWnd)) SetFocus(m_hWnd);
      break;
    case WM_CHAR:
      if (IsClosingKey(wParam) && IsWindowVisible(m_hWnd)) ShowWindow(m_hWnd, SW_HIDE);
      break;
    case WM_CTLCOLOREDIT:
      // Only the notice's edit control is coloured. The text background must equal the brush
      // colour, or the lines would stand out from the rest of the control.
      if (reinterpret_cast<HWND>(lParam) != m_hEdit) return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
      SetTextColor(reinterpret_cast<HDC>(wParam), 0x666666);
      SetBkColor(reinterpret_cast<HDC>(wParam), 0xEDEDED);
      *pResult = reinterpret_cast<LRESULT>(m_hEditBrush);
      return true;
    case WM_MOUSEWHEEL:
      // The wheel delta is in the high word, so its sign is that of the low 32 bits: -120 scrolls
      // one line down. Each message scrolls one line, whatever the delta's size.
      SendMessageA(m_hEdit, EM_SCROLL, static_cast<int32_t>(wParam) < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
      break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      m_drag.Handle(m_hWnd, nMsg, lParam);
      break;
    default:
      return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CTextPopup::OnCreate() {
  // Covers y 60 to 270, just above the button at 272, with 10 pixels free on either side of the
  // 400 wide popup.
  m_hEdit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", 0x56300004, 10, 60, 380, 210, m_hWnd, 0,
                            GetModuleHandleA(0), 0);
  if (m_hEdit) {
    m_pEditHook = new CEditHook;
    m_pEditHook->SubclassWindow(m_hEdit);
    // The control only borrows the font, so the frame's font must outlive it.
    if (LauncherFrame()) SendMessageA(m_hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(LauncherFrame()->m_font.m_hFont), TRUE);
  }
  m_hEditBrush = CreateSolidBrush(0xEDEDED);
  RECT rcNormal = SkinRect(440, 1147, 44, 16), rcPressed = SkinRect(440, 1130, 44, 16);
  m_button.SetImages(SkinAtlas().m_hDC, rcNormal, rcPressed, rcPressed, rcNormal, 0);
  RECT rc = {178, 272, 222, 288};
  m_button.Create(m_hWnd, rc);
  // Creation empties the notice, so a block has to be shown after the window exists.
  memset(&m_notice, 0, sizeof(m_notice));
}

void CTextPopup::OnCommand(int32_t nId) {
  if (nId == 1) ShowWindow(m_hWnd, SW_HIDE);
}

void CTextPopup::ShowNotice(const SNoticeBlock& block) {
  memcpy(&m_notice, &block, sizeof(m_notice));
  std::string strText = NoticeText(m_notice);
  if (m_hEdit) SetWindowTextA(m_hEdit, strText.c_str());
  RECT rc = {0, 0, 0, 0};
  if (LauncherFrame() && LauncherFrame()->m_hWnd) GetWindowRect(LauncherFrame()->m_hWnd, &rc);
  // Centred on the frame, with the top 80 below its middle: for a frame of 100, 50, 693, 163 the
  // popup goes to 196, 186.
  MoveWindow(m_hWnd, (rc.left + rc.right) / 2 - 200, (rc.top + rc.bottom) / 2 + 80, 400, 300, TRUE);
  ShowWindow(m_hWnd, SW_SHOW);
  // Needed when the popup is already visible in the same place, where moving and showing it would
  // not redraw the title and tag.
  InvalidateRect(m_hWnd, 0, TRUE);
}

void CTextPopup::OnPaint() {
  PAINTSTRUCT ps;
  HDC hDC = BeginPaint(m_hWnd, &ps);
  Copy(hDC, 0, 0, 2, 15, 440, 1164);
  Copy(hDC, 0, 291, 2, 9, 440, 1203);
  // Four tiles at x 2, 101, 200 and 299 fill the 396 pixels between the two corner pieces.
  for (int x = 2; x < 398; x += 99) {
    Copy(hDC, x, 0, 99, 15, 442, 1164);
    Copy(hDC, x, 291, 99, 9, 442, 1203);
  }
  Copy(hDC, 398, 0, 2, 15, 629, 1164);
  Copy(hDC, 398, 291, 2, 9, 629, 1203);
  // Twelve tiles of 22 run from 15 to 279; the 12 high pieces below close the gap to the bottom
  // edge at 291.
  for (int y = 15; y < 279; y += 22) {
    Copy(hDC, 0, y, 2, 22, 440, 1180);
    Copy(hDC, 398, y, 2, 22, 629, 1180);
  }
  Copy(hDC, 0, 279, 2, 12, 440, 1180);
  Copy(hDC, 398, 279, 2, 12, 629, 1180);
  CFontHolder font;
  font.CreateByName(90, kGulim, 0);
  HGDIOBJ hOld = SelectObject(hDC, font.m_hFont);
  SetTextColor(hDC, 0x666666);
  SetBkMode(hDC, TRANSPARENT);
  TextOutA(hDC, 10, 45, m_notice.s_Tag, static_cast<int>(strnlen(m_notice.s_Tag, sizeof(m_notice.s_Tag))));
  // Centres the title on x 200, half the popup's width.
  SetTextAlign(hDC, TA_CENTER);
  TextOutA(hDC, 200, 30, m_notice.s_Title, static_cast<int>(strnlen(m_notice.s_Title, sizeof(m_notice.s_Title))));
  SetTextAlign(hDC, TA_LEFT);
  SelectObject(hDC, hOld);
  EndPaint(m_hWnd, &ps);
}

// ---- CNoticePopup

CNoticePopup::CNoticePopup() : m_button(this, 1, kOk, 0, false) {
  m_szLine1[0] = m_szLine2[0] = 0;
  m_drag.m_nStripWidth = 191;
}

bool CNoticePopup::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE: {
      RECT rcNormal = SkinRect(97, 531, 44, 16), rcPressed = SkinRect(97, 548, 44, 16);
      m_button.SetImages(SkinAtlas().m_hDC, rcNormal, rcPressed, rcPressed, rcNormal, 0);
      RECT rc = {73, 85, 117, 101};
      m_button.Create(m_hWnd, rc);
      // Lines set before the window is created are lost here.
      m_szLine1[0] = m_szLine2[0] = 0;
      break;
    }
    case WM_CLOSE:
      break;
    case WM_PAINT:
      OnPaint();
      break;
    case WM_KILLFOCUS:
      if (IsWindowVisible(m_hWnd)) SetFocus(m_hWnd);
      break;
    case WM_CHAR:
      // Keys take the same way out as the button, where visibility is tested.
      if (IsClosingKey(wParam)) OnCommand(1);
      break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      m_drag.Handle(m_hWnd, nMsg, lParam);
      break;
    default:
      return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CNoticePopup::OnCommand(int32_t nId) {
  if (nId == 1 && IsWindowVisible(m_hWnd)) ShowWindow(m_hWnd, SW_HIDE);
}

void CNoticePopup::OnPaint() {
  PAINTSTRUCT ps;
  HDC hDC = BeginPaint(m_hWnd, &ps);
  Copy(hDC, 0, 0, 191, 15, 97, 482);
  // Five tiles, at y 15 to 95, reach 115, where the 9 high bottom edge begins.
  for (int y = 15; y <= 95; y += 20) Copy(hDC, 0, y, 191, 20, 97, 498);
  Copy(hDC, 0, 115, 191, 9, 97, 521);
  CFontHolder font;
  font.CreateByName(90, kGulim, 0);
  HGDIOBJ hOld = SelectObject(hDC, font.m_hFont);
  SetTextColor(hDC, 0x666666);
  SetBkMode(hDC, TRANSPARENT);
  SetTextAlign(hDC, TA_CENTER);
  TextOutA(hDC, 95, 45, m_szLine1, static_cast<int>(strnlen(m_szLine1, sizeof(m_szLine1))));
  TextOutA(hDC, 95, 60, m_szLine2, static_cast<int>(strnlen(m_szLine2, sizeof(m_szLine2))));
  SelectObject(hDC, hOld);
  EndPaint(m_hWnd, &ps);
}
