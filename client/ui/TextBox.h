// CTextBox: a multi-line text field drawn by the game: owns a UTF-16 multi-line EDIT child
// (placed off the screen by its creator) and its font; the parent sees its keys too. One
// text box at a time; nothing in the client creates one yet. Main thread: Create, SetFont,
// Activate, read lines a frame, Deactivate; Release (or the destructor) destroys the control.
#ifndef Q7_UI_TEXTBOX_H
#define Q7_UI_TEXTBOX_H

#include <windows.h>

#include <string>

#include "CaretBlink.h"

class CTextBox {
 public:
  static constexpr int32_t kBlinkPeriod = 50;
  static constexpr int32_t kLineStep = 12;  // pixels between drawn lines

  CTextBox();
  virtual ~CTextBox();

  // 0 when another text box lives, this one has a control, or it cannot be made.
  int Create(HWND hParent, HINSTANCE hInstance, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight);
  void Release();
  void SetFont(int32_t nWidth, int32_t nHeight, const char* pFace);
  void Activate();
  void Deactivate();
  void GetRect(RECT* pRect);
  void SetRect(int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom);
  // The text (at most the limit in bytes when a limit is set, whole characters) into nSize bytes.
  void GetText(char* pOut, int32_t nSize);
  void SetText(const char* pText);
  void Clear();
  void SetLimit(int32_t nLimit);
  // The system caret's place in the control.
  POINT GetCaretPos();
  // Selection ends and line starts as byte offsets into the text.
  int32_t GetSelStart();
  int32_t GetSelEnd();
  void PlaceCaretAt(int32_t x, int32_t y);
  int32_t GetLineCount();
  int32_t GetFirstVisibleLine();
  int32_t LineIndex(int32_t nLine);
  void SetReadOnly(int32_t bReadOnly);
  // Line n as bytes (empty past the last line).
  std::string GetLine(int32_t nLine);
  // nCount lines from the first visible one, 12 pixels apart.
  void DrawLines(HDC hDC, int32_t x, int32_t y, int32_t nCount);
  // The bytes of all lines added up reach n.
  int32_t IsLongerThan(int32_t n);
  int32_t IsCaretOn() { return m_Blink.Step(); }

  int32_t IsActive() const { return m_bActive; }
  HWND GetControl() const { return m_hControl; }

 private:
  static LRESULT CALLBACK Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  int32_t BytesAt(int32_t nUnits);

  HWND m_hControl;
  HWND m_hParent;
  int32_t m_nLimit;
  int32_t m_bActive;
  CCaretBlink m_Blink;
  int32_t m_bCaretPlaced;
  HFONT m_hFont;

  static CTextBox* s_pInstance;
  static HWND s_hParent;
  static WNDPROC s_pPrevious;

  CTextBox(const CTextBox&) = delete;
  CTextBox& operator=(const CTextBox&) = delete;
};

#endif
