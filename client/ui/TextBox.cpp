/*
 * Wraps a Win32 multi-line EDIT control so that the game can draw the text itself. Create
 * subclasses the control with Proc, which passes keys to the parent window and then on to the
 * control's former procedure; Release or the control's own destruction undoes this. Proc finds its
 * object through the statics, which is why only one box can exist at a time. The control works in
 * UTF-16 units while callers see bytes, so text and offsets are converted through AnsiText and
 * BytesAt.
 */
#include "TextBox.h"

#include <cstring>
#include <vector>

#include "AnsiText.h"
#include "DbcsText.h"

CTextBox* CTextBox::s_pInstance = 0;
HWND CTextBox::s_hParent = 0;
WNDPROC CTextBox::s_pPrevious = 0;

CTextBox::CTextBox()
    : m_hControl(0), m_hParent(0), m_nLimit(0), m_bActive(0), m_Blink(), m_bCaretPlaced(0),
      m_hFont(0) {}

CTextBox::~CTextBox() { Release(); }

int CTextBox::Create(HWND hParent, HINSTANCE hInstance, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight) {
  if (s_pInstance || m_hControl) return 0;
  const DWORD nStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  HWND hControl = CreateWindowExW(0, L"EDIT", L"", nStyle, x, y, nWidth, nHeight, hParent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)), hInstance, nullptr);
  if (!hControl) return 0;
  m_hControl = hControl;
  m_hParent = s_hParent = hParent;
  s_pInstance = this;
  s_pPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
  m_Blink = CCaretBlink(kBlinkPeriod);
  return 1;
}

// The former procedure goes back before DestroyWindow, so Proc doesn't see the destruction and its
// WM_NCDESTROY branch doesn't run. If the control went earlier with its parent, that branch has
// cleared m_hControl and only the font is left to free.
void CTextBox::Release() {
  if (m_hControl && s_pInstance == this) {
    if (IsWindow(m_hControl)) {
      SetWindowLongPtrW(m_hControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pPrevious));
      DestroyWindow(m_hControl);
    }
    s_pInstance = 0;
    s_hParent = 0;
    s_pPrevious = 0;
  }
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = 0;
  m_hControl = m_hParent = 0;
  m_nLimit = m_bActive = m_bCaretPlaced = 0;
  m_Blink = CCaretBlink();
}

LRESULT CALLBACK CTextBox::Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Copied first because WM_NCDESTROY clears the static, yet the message must still reach the
  // former procedure at the end.
  WNDPROC pPrevious = s_pPrevious;
  CTextBox* pBox = s_pInstance && s_pInstance->m_hControl == hWnd ? s_pInstance : 0;
  if (!pPrevious) return DefWindowProcW(hWnd, nMsg, wParam, lParam);
  switch (nMsg) {
    case WM_CONTEXTMENU:
      return 0;
    case WM_CHAR:
      if (wParam == '\t') return 0;
      [[fallthrough]];
    case WM_KEYDOWN:
      if (pBox) pBox->m_Blink.Restart();
      [[fallthrough]];
    case WM_KEYUP:
    case WM_SIZE:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case 0x3B9:
      // The game sees the keys too (shortcuts, the screenshot key) before the control.
      if (s_hParent) SendMessageW(s_hParent, nMsg, wParam, lParam);
      break;
    case WM_NCDESTROY:
      // This is the last message a window gets. The handles are cleared so that later calls find
      // no control and another box can be created.
      if (pBox) {
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pPrevious));
        pBox->m_hControl = 0;
        s_pInstance = 0;
        s_hParent = 0;
        s_pPrevious = 0;
      }
      break;
    default:
      break;
  }
  return CallWindowProcW(pPrevious, hWnd, nMsg, wParam, lParam);
}

// Call it after Create, which sends no font to the control. CreateFontA takes the height before
// the width, the reverse of this method.
void CTextBox::SetFont(int32_t nWidth, int32_t nHeight, const char* pFace) {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = CreateFontA(nHeight, nWidth, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, pFace ? pFace : "");
  if (m_hControl) SendMessageW(m_hControl, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
}

void CTextBox::Activate() {
  if (m_hControl) SetFocus(m_hControl);
  m_bActive = 1;
}

void CTextBox::Deactivate() {
  if (m_hParent) SetFocus(m_hParent);
  m_bActive = 0;
}

void CTextBox::GetRect(RECT* pRect) {
  if (!pRect) return;
  SetRectEmpty(pRect);
  if (m_hControl) SendMessageW(m_hControl, EM_GETRECT, 0, reinterpret_cast<LPARAM>(pRect));
}

void CTextBox::SetRect(int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom) {
  RECT rc = {nLeft, nTop, nRight, nBottom};
  if (m_hControl) SendMessageW(m_hControl, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rc));
}

void CTextBox::GetText(char* pOut, int32_t nSize) {
  if (!pOut || nSize <= 0) return;
  const std::string s = m_hControl ? AnsiText::ReadText(m_hControl) : std::string();
  int32_t n = static_cast<int32_t>(s.size());
  // The limit counts bytes here, but EM_LIMITTEXT counts UTF-16 units, so five two-byte characters
  // pass a limit of 5 with 10 bytes. Floor then cuts to whole characters: 4 bytes, two characters.
  if (m_nLimit > 0 && n > m_nLimit) n = DbcsText::Floor(s.data(), n, m_nLimit, AnsiText::CodePage());
  DbcsText::CopyBounded(pOut, nSize, s.data(), n, AnsiText::CodePage());
}

void CTextBox::SetText(const char* pText) {
  if (!m_hControl) return;
  SetWindowTextW(m_hControl, AnsiText::ToUnits(pText, pText ? static_cast<int32_t>(strlen(pText)) : 0).c_str());
}

void CTextBox::Clear() {
  if (m_hControl) SetWindowTextW(m_hControl, L"");
}

// A negative limit becomes 0, which means no limit for GetText and the control's own maximum for
// EM_LIMITTEXT.
void CTextBox::SetLimit(int32_t nLimit) {
  m_nLimit = nLimit < 0 ? 0 : nLimit;
  if (m_hControl) SendMessageW(m_hControl, EM_LIMITTEXT, static_cast<WPARAM>(m_nLimit), 0);
}

POINT CTextBox::GetCaretPos() {
  POINT pt = {0, 0};
  ::GetCaretPos(&pt);
  return pt;
}

// Turns an offset in UTF-16 units into one in bytes: after one ASCII letter and one two-byte
// character, 2 units become 3 bytes.
int32_t CTextBox::BytesAt(int32_t nUnits) {
  if (!m_hControl || nUnits <= 0) return 0;
  const int n = GetWindowTextLengthW(m_hControl);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  s.resize(static_cast<size_t>(GetWindowTextW(m_hControl, &s[0], n + 1)));
  return AnsiText::BytesOfUnits(s, nUnits);
}

int32_t CTextBox::GetSelStart() {
  DWORD nStart = 0, nEnd = 0;
  if (m_hControl) SendMessageW(m_hControl, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
  return BytesAt(static_cast<int32_t>(nStart));
}

int32_t CTextBox::GetSelEnd() {
  DWORD nStart = 0, nEnd = 0;
  if (m_hControl) SendMessageW(m_hControl, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
  return BytesAt(static_cast<int32_t>(nEnd));
}

void CTextBox::PlaceCaretAt(int32_t x, int32_t y) {
  if (!m_hControl) return;
  const LRESULT r = SendMessageW(m_hControl, EM_CHARFROMPOS, 0, MAKELPARAM(x, y));
  // The low word is the character index, the high word the line. The index is already in units, so
  // it goes to EM_SETSEL unconverted, and equal ends set the caret without selecting text.
  const WPARAM nAt = LOWORD(r);
  SendMessageW(m_hControl, EM_SETSEL, nAt, static_cast<LPARAM>(nAt));
  m_bCaretPlaced = 1;
}

int32_t CTextBox::GetLineCount() {
  return m_hControl ? static_cast<int32_t>(SendMessageW(m_hControl, EM_GETLINECOUNT, 0, 0)) : 0;
}

int32_t CTextBox::GetFirstVisibleLine() {
  return m_hControl ? static_cast<int32_t>(SendMessageW(m_hControl, EM_GETFIRSTVISIBLELINE, 0, 0)) : 0;
}

int32_t CTextBox::LineIndex(int32_t nLine) {
  if (!m_hControl) return -1;
  const LRESULT r = SendMessageW(m_hControl, EM_LINEINDEX, static_cast<WPARAM>(nLine), 0);
  return r < 0 ? -1 : BytesAt(static_cast<int32_t>(r));
}

void CTextBox::SetReadOnly(int32_t bReadOnly) {
  if (m_hControl) SendMessageW(m_hControl, EM_SETREADONLY, bReadOnly ? TRUE : FALSE, 0);
}

std::string CTextBox::GetLine(int32_t nLine) {
  if (!m_hControl || nLine < 0 || nLine >= GetLineCount()) return std::string();
  // EM_LINELENGTH takes a character index, not a line number, so the line's start is looked up
  // first.
  const LRESULT nIndex = SendMessageW(m_hControl, EM_LINEINDEX, static_cast<WPARAM>(nLine), 0);
  if (nIndex < 0) return std::string();
  const int32_t nUnits = static_cast<int32_t>(SendMessageW(m_hControl, EM_LINELENGTH, static_cast<WPARAM>(nIndex), 0));
  // EM_GETLINE: the first word of the buffer holds its size in units; no zero is written.
  std::vector<wchar_t> buf(static_cast<size_t>(nUnits > 1 ? nUnits : 1) + 1, L'\0');
  buf[0] = static_cast<wchar_t>(nUnits > 1 ? nUnits : 1);
  const LRESULT nGot = SendMessageW(m_hControl, EM_GETLINE, static_cast<WPARAM>(nLine), reinterpret_cast<LPARAM>(buf.data()));
  // For an empty line buf[0] still holds the size 1, so the nUnits test keeps it from being
  // returned as a character.
  return AnsiText::ToBytes(buf.data(), nUnits > 0 && nGot > 0 ? static_cast<int32_t>(nGot < nUnits ? nGot : nUnits) : 0);
}

void CTextBox::DrawLines(HDC hDC, int32_t x, int32_t y, int32_t nCount) {
  if (!hDC) return;
  const int32_t nFirst = GetFirstVisibleLine();
  const int32_t nLines = GetLineCount();
  for (int32_t i = 0; i < nCount && nFirst + i < nLines; ++i) {
    const std::string s = GetLine(nFirst + i);
    TextOutA(hDC, x, y + kLineStep * i, s.data(), static_cast<int>(s.size()));
  }
}

// Line breaks aren't counted, because EM_LINELENGTH leaves them out, and equality is enough: lines
// of 4 and 6 bytes reach n = 10.
int32_t CTextBox::IsLongerThan(int32_t n) {
  int32_t nTotal = 0;
  const int32_t nLines = GetLineCount();
  for (int32_t i = 0; i < nLines; ++i) nTotal += static_cast<int32_t>(GetLine(i).size());
  return nTotal >= n;
}

