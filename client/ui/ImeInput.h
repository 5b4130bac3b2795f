// CImeInput: the chat input that keeps its text itself. Subclasses the game window and,
// while active, takes its key, character and IME messages into its own text (owns only
// that text; the window is the application's). Nothing in the client creates one yet.
// Main thread: Attach, Activate, read GetText a frame, Deactivate; Detach (or the destructor).
#ifndef Q7_UI_IMEINPUT_H
#define Q7_UI_IMEINPUT_H

#include <windows.h>

#include "ImeInputCore.h"

class CImeInput {
 public:
  CImeInput();
  virtual ~CImeInput();

  // Subclasses hWnd; 0 when hWnd is none or another input is attached.
  int Attach(HWND hWnd);
  // Gives the window its procedure back; idempotent.
  void Detach();
  void Activate() { m_Core.SetActive(1); }
  void Deactivate() { m_Core.SetActive(0); }
  void SetLimit(int32_t nLimit) { m_Core.SetLimit(nLimit); }
  int32_t IsFull() const { return m_Core.IsFull(); }
  void Clear() { m_Core.Clear(); }
  void GetText(char* pOut, int32_t nSize) const { m_Core.GetText(pOut, nSize); }
  void SetText(const char* pText) { m_Core.SetText(pText); }
  void AppendBlank() { m_Core.AppendBlank(); }
  void Home() { m_Core.Home(); }
  void End() { m_Core.End(); }
  void Left() { m_Core.Left(); }
  void Right() { m_Core.Right(); }
  void SnapCaret() { m_Core.SnapCaret(); }
  int32_t IsCaretOn() { return m_Core.IsCaretOn(); }
  const CImeInputCore& GetCore() const { return m_Core; }

 private:
  static LRESULT CALLBACK Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  void KeyDown(WPARAM wParam, LPARAM lParam);
  void Composition(LPARAM lParam);
  void Notify(WPARAM wParam);

  HIMC m_hImc;  // taken for one message
  HWND m_hWnd;
  CImeInputCore m_Core;

  static CImeInput* s_pInstance;
  static WNDPROC s_pPrevious;

  CImeInput(const CImeInput&) = delete;
  CImeInput& operator=(const CImeInput&) = delete;
};

#endif
