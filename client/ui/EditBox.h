// CEditBox: one text field of the game. Owns a hidden UTF-16 EDIT child of the game window
// (0, 1000), subclassed by the fixed procedure of its slot (0 or 1, so at most two boxes),
// and its font; screens read its text, caret and composition every frame and draw them.
// Created by the application's input set-up, main thread only: Create, SetLanguage, then
// Activate/Deactivate as fields open and close, GetText a frame; Close (or the destructor).
#ifndef Q7_UI_EDITBOX_H
#define Q7_UI_EDITBOX_H

#include <windows.h>

#include <string>

#include "EditBoxCore.h"

class CEditBox {
 public:
  static constexpr int32_t kSlots = 2;
  // Where the IME's own composition window is forced: far outside the 800 x 600 screen.
  static constexpr int32_t kCompositionX = 3500;
  static constexpr int32_t kCompositionY = 2900;

  CEditBox();
  virtual ~CEditBox();

  // Makes the control on hParent and binds it to slot 0 (nSlot 0) or 1 (any other value).
  // 0 when this box or the slot already has a control, or the control cannot be made.
  int Create(HWND hParent, HINSTANCE hInstance, int32_t nSlot);
  // Gives the control its own procedure back, frees the slot and the font; idempotent.
  void Close();
  // 0 Korean ("굴림체"), 1 Japanese ("MS Gothic"), else a font without a face name.
  void SetLanguage(int32_t nLanguage);
  void Activate();
  void Deactivate();
  // Focus to the control while active, else to the game window.
  void Focus();
  // The current text into pOut (nSize bytes with its zero, never half a character): the
  // control's text under the limit, or the text with the Japanese composition merged in.
  void GetText(char* pOut, int32_t nSize);
  // Only an active box takes text, limits and caret moves: an inactive control answers nothing.
  int SetText(const char* pText);
  void Clear();
  // The control's text overwritten by filler of its length and emptied (active or not),
  // then every copy of the text zeroed (after a password was typed).
  void Wipe();
  void SetLimit(int32_t nLimit);
  void SetCaretEnd();
  // Caret at a byte offset (moved back to a character boundary).
  void SetCaret(int32_t nPos);
  // The caret's byte offset now.
  int32_t GetCaret();
  int32_t GetTextLength() const { return m_Core.GetTextLength(); }
  int32_t IsCaretOn() { return m_Core.IsCaretOn(); }
  int32_t IsBackAtStart() const { return m_Core.IsBackAtStart(); }
  int32_t IsDeleteAtEnd() const { return m_Core.IsDeleteAtEnd(); }
  int32_t IsEscape() const { return m_Core.IsEscape(); }
  // Japanese: the IME commits its composition; the text and the composition are emptied.
  void CompleteComposition();
  // Korean only while composing, which Korean mode never is: kept for the IME's cancel.
  void CancelComposition();
  // Closes the IME of the game window (every scene change, Deactivate).
  static void CloseIme();

  // The rules' state the drawing code reads: active, language, composition and clauses.
  const CEditBoxCore& GetCore() const { return m_Core; }
  HWND GetControl() const { return m_hControl; }

 private:
  struct SState {
    SState() : s_strText(), s_nBytes(0), s_nCaret(0), s_nSelected(0) {}
    ~SState();             // the text may be a password: zeroed before its memory goes
    std::wstring s_strText;
    int32_t s_nBytes;      // of the text
    int32_t s_nCaret;      // selection end, bytes
    int32_t s_nSelected;   // bytes of the selection
  };

  static LRESULT CALLBACK ProcSlot0(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ProcSlot1(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  static LRESULT Dispatch(int32_t nSlot, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  LRESULT Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  LRESULT PassOn(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  LRESULT Act(EEditAction eAction, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  // The typed unit or string goes in only as far as the byte limit allows.
  LRESULT TypeChar(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  LRESULT ReplaceSel(HWND hWnd, WPARAM wParam, LPARAM lParam);
  // Passes on a message that may insert text (a paste key) and takes it back over the limit.
  LRESULT PassLimited(EEditAction eAction, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  void PlaceComposition();
  SState ReadState();
  static void SetOpenStatus(BOOL bOpen);

  HWND m_hControl;
  HFONT m_hFont;
  WNDPROC m_pOldProc;
  int32_t m_nSlot;
  CEditBoxCore m_Core;

  static HWND s_hGame;
  static CEditBox* s_pSlots[kSlots];
  static WNDPROC s_pSaved[kSlots];

  CEditBox(const CEditBox&) = delete;
  CEditBox& operator=(const CEditBox&) = delete;
};

#endif
