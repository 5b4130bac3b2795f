/*
 * Keeps a hidden EDIT control for a text field and translates between its UTF-16 positions and the
 * byte counts its callers use. Create makes the control and puts a slot procedure in front of it;
 * from then on, messages sent to it pass through that procedure, which answers next to nothing
 * while m_Core is inactive. Reading, setting and limiting text therefore need Activate first,
 * while Wipe calls the control's own procedure directly. The boxes share one game window handle,
 * set by Create, which takes the focus when a box is deactivated.
 */
#include "EditBox.h"

#include <cstring>
#include <string>

#include "AnsiText.h"
#include "ImmTable.h"
#include "SecureWipe.h"

namespace {

// "굴림체" in code page 949.
const char kKoreanFace[] = "\xB1\xBC\xB8\xB2\xC3\xBC";
const char kJapaneseFace[] = "MS Gothic";

// Copies of the control's text may hold a password: zeroed before their memory goes back.
void WipeText(std::string& s) {
  if (!s.empty()) SecureWipe(&s[0], s.size());
}
void WipeText(std::wstring& s) {
  if (!s.empty()) SecureWipe(&s[0], s.size() * sizeof(wchar_t));
}
}  // namespace

CEditBox::SState::~SState() { WipeText(s_strText); }

HWND CEditBox::s_hGame = 0;
CEditBox* CEditBox::s_pSlots[CEditBox::kSlots] = {0, 0};
WNDPROC CEditBox::s_pSaved[CEditBox::kSlots] = {0, 0};

CEditBox::CEditBox() : m_hControl(0), m_hFont(0), m_pOldProc(0), m_nSlot(0), m_Core() {}

CEditBox::~CEditBox() { Close(); }

int CEditBox::Create(HWND hParent, HINSTANCE hInstance, int32_t nSlot) {
  // Slot 0 stays 0 and any other number, 5 for example, becomes 1. A slot already taken is
  // refused, since its procedure finds its one box through s_pSlots.
  const int32_t nUse = nSlot == 0 ? 0 : 1;
  if (m_hControl || s_pSlots[nUse]) return 0;
  m_Core.Reset();
  s_hGame = hParent;
  // A UTF-16 control: its positions are units on every system, turned into bytes here.
  HWND hControl = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 1000, 645, 20, hParent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)), hInstance, nullptr);
  if (!hControl) {
    m_Core = CEditBoxCore();
    return 0;
  }
  // Handle and slot are recorded before the procedure is swapped, because Dispatch forwards to a
  // box only if it finds both.
  m_hControl = hControl;
  m_nSlot = nUse;
  s_pSlots[nUse] = this;
  WNDPROC pProc = nUse == 0 ? ProcSlot0 : ProcSlot1;
  m_pOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pProc)));
  s_pSaved[nUse] = m_pOldProc;
  SendMessageW(hControl, EM_LIMITTEXT, static_cast<WPARAM>(m_Core.GetLimit()), 0);  // lost: inactive
  return 1;
}

void CEditBox::Close() {
  if (m_hControl) {
    // The control is not destroyed here, so it gets its own procedure back before the slot is
    // emptied; IsWindow covers a control that is already gone.
    if (IsWindow(m_hControl) && m_pOldProc)
      SetWindowLongPtrW(m_hControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pOldProc));
    if (s_pSlots[m_nSlot] == this) {
      s_pSlots[m_nSlot] = 0;
      s_pSaved[m_nSlot] = 0;
    }
  }
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = 0;
  m_hControl = 0;
  m_pOldProc = 0;
  m_nSlot = 0;
}

void CEditBox::SetLanguage(int32_t nLanguage) {
  m_Core.SetLanguage(nLanguage);
  if (m_hFont) DeleteObject(m_hFont);
  const char* pFace = nLanguage == 0 ? kKoreanFace : (nLanguage == 1 ? kJapaneseFace : "");
  m_hFont = CreateFontA(12, 6, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, pFace);
  if (m_hControl) SendMessageW(m_hControl, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
}

void CEditBox::Activate() {
  // Active first, so that the control takes its own focus message.
  m_Core.SetActive(1);
  if (m_hControl) SetFocus(m_hControl);
}

void CEditBox::Deactivate() {
  // Focus moves while the core is still active, so the control can handle its loss of focus; after
  // m_Core.Deactivate that message would be swallowed.
  if (s_hGame) SetFocus(s_hGame);
  m_Core.Deactivate();
  CloseIme();
}

void CEditBox::Focus() {
  HWND hTo = m_Core.IsActive() ? m_hControl : s_hGame;
  if (hTo) SetFocus(hTo);
}

CEditBox::SState CEditBox::ReadState() {
  SState st;
  st.s_nBytes = st.s_nCaret = st.s_nSelected = 0;
  if (!m_hControl) return st;
  const int n = GetWindowTextLengthW(m_hControl);
  if (n > 0) {
    // One extra unit holds the terminator that GetWindowTextW writes, and the resize then cuts the
    // string to the units really copied.
    st.s_strText.assign(static_cast<size_t>(n) + 1, L'\0');
    st.s_strText.resize(static_cast<size_t>(GetWindowTextW(m_hControl, &st.s_strText[0], n + 1)));
  }
  // Zeroed first because an inactive box does not answer EM_GETSEL, which leaves both variables
  // unwritten; such a box reads as empty text with the caret at 0.
  DWORD nStart = 0, nEnd = 0;
  SendMessageW(m_hControl, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
  st.s_nBytes = AnsiText::BytesOfUnits(st.s_strText, static_cast<int32_t>(st.s_strText.size()));
  st.s_nCaret = AnsiText::BytesOfUnits(st.s_strText, static_cast<int32_t>(nEnd));
  // Units become bytes before they are subtracted. In code page 949, with a two-byte Hangul
  // syllable followed by the letter a, selecting units 1 to 2 gives bytes 2 to 3, so s_nSelected
  // is 1.
  const int32_t nFrom = AnsiText::BytesOfUnits(st.s_strText, static_cast<int32_t>(nStart < nEnd ? nStart : nEnd));
  const int32_t nTo = AnsiText::BytesOfUnits(st.s_strText, static_cast<int32_t>(nStart < nEnd ? nEnd : nStart));
  st.s_nSelected = nTo - nFrom;
  return st;
}

void CEditBox::GetText(char* pOut, int32_t nSize) {
  const SState st = ReadState();
  std::string strText = AnsiText::ToBytes(st.s_strText);
  char comp[CEditBoxCore::kBytes];
  uint32_t clauses[CEditBoxCore::kMaxClauses];
  SEditComposition c = {comp, 0, clauses, 0};
  if (m_Core.MergesComposition()) {
    c.s_nBytes = ReadComposition(m_hControl, GCS_COMPSTR, comp, sizeof(comp));
    // The IME reports the clause data in bytes: 12 bytes are three 4-byte offsets, so s_nClauses
    // becomes 3.
    c.s_nClauses = ReadComposition(m_hControl, GCS_COMPCLAUSE, clauses, CEditBoxCore::kClauseBytes) / 4;
  }
  m_Core.BuildText(strText.data(), static_cast<int32_t>(strText.size()), st.s_nCaret,
                   m_Core.MergesComposition() ? &c : nullptr, pOut, nSize, AnsiText::CodePage());
  WipeText(strText);
  SecureWipe(comp, sizeof comp);
}

int CEditBox::SetText(const char* pText) {
  if (!m_hControl) return 1;
  // strlen must not see a null pText, so null counts as length 0.
  std::wstring str = AnsiText::ToUnits(pText, pText ? static_cast<int32_t>(strlen(pText)) : 0);
  SetWindowTextW(m_hControl, str.c_str());
  WipeText(str);
  return 1;
}

void CEditBox::Clear() {
  if (m_hControl) SetWindowTextW(m_hControl, L"");
  if (m_Core.GetLanguage() == CEditBoxCore::eJapanese) m_Core.EndComposing();
}

void CEditBox::Wipe() {
  // Straight to the control, active or not: an empty text alone writes only a terminator,
  // and the typed characters would stay in the control's buffer behind it.
  if (m_hControl && m_pOldProc) {
    const LRESULT nUnits = PassOn(m_hControl, WM_GETTEXTLENGTH, 0, 0);
    if (nUnits > 0) {
      // A filler of the same length is written over the text where it lies; deleted and
      // replaced with undo kept, it is also what the undo buffer holds.
      const std::wstring strFill(static_cast<size_t>(nUnits), L'*');
      PassOn(m_hControl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strFill.c_str()));
      PassOn(m_hControl, EM_SETSEL, 0, -1);
      PassOn(m_hControl, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
      PassOn(m_hControl, EM_EMPTYUNDOBUFFER, 0, 0);
    }
    PassOn(m_hControl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  }
  if (m_Core.GetLanguage() == CEditBoxCore::eJapanese) m_Core.EndComposing();
  m_Core.WipeCopies();
}

void CEditBox::SetLimit(int32_t nLimit) {
  m_Core.SetLimit(nLimit);
  // The control counts units, never more than the bytes of the same text: a looser guard
  // under the byte limit that the procedure keeps.
  if (m_hControl) SendMessageW(m_hControl, EM_LIMITTEXT, static_cast<WPARAM>(m_Core.GetLimit()), 0);
}

void CEditBox::SetCaretEnd() {
  if (!m_hControl) return;
  std::string strText = AnsiText::ReadText(m_hControl);
  // The limit is in bytes and the control's caret in units, so the text is cut in bytes first and
  // the cut converted back; equal start and end then select nothing.
  const int32_t n = CEditBoxCore::CutToLimit(strText.data(), static_cast<int32_t>(strText.size()), m_Core.GetLimit(),
                                             AnsiText::CodePage());
  const int32_t nUnits = AnsiText::UnitsOfBytes(strText, n);
  WipeText(strText);
  SendMessageW(m_hControl, EM_SETSEL, static_cast<WPARAM>(nUnits), static_cast<LPARAM>(nUnits));
}

void CEditBox::SetCaret(int32_t nPos) {
  if (!m_hControl) return;
  std::string strText = AnsiText::ReadText(m_hControl);
  // An offset inside a character goes back to its start: offset 3 in two two-byte characters
  // becomes unit 1.
  const int32_t nUnits = AnsiText::UnitsOfBytes(strText, nPos);
  WipeText(strText);
  SendMessageW(m_hControl, EM_SETSEL, static_cast<WPARAM>(nUnits), static_cast<LPARAM>(nUnits));
}

int32_t CEditBox::GetCaret() { return ReadState().s_nCaret; }

void CEditBox::CompleteComposition() {
  if (m_Core.GetLanguage() == CEditBoxCore::eKorean || !m_Core.IsComposing()) return;
  HIMC hImc = m_hControl ? Imm().s_pGetContext(m_hControl) : 0;
  if (hImc) {
    Imm().s_pNotifyIME(hImc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    Imm().s_pReleaseContext(m_hControl, hImc);
  }
  // Clear comes after the IME was told to commit, so text that the commit has put into the control
  // goes too; without an input context the field is still emptied.
  Clear();
  m_Core.ForgetComposition();
}

void CEditBox::CancelComposition() {
  if (m_Core.GetLanguage() != CEditBoxCore::eKorean || !m_Core.IsComposing()) return;
  HIMC hImc = m_hControl ? Imm().s_pGetContext(m_hControl) : 0;
  if (hImc) {
    Imm().s_pNotifyIME(hImc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    Imm().s_pReleaseContext(m_hControl, hImc);
  }
  m_Core.ForgetCompositionString();
}

void CEditBox::SetOpenStatus(BOOL bOpen) {
  if (!s_hGame) return;
  // The context is that of the game window, not of a box's control, so this works with no box
  // active.
  HIMC hImc = Imm().s_pGetContext(s_hGame);
  if (!hImc) return;
  Imm().s_pSetOpenStatus(hImc, bOpen);
  Imm().s_pReleaseContext(s_hGame, hImc);
}

void CEditBox::CloseIme() { SetOpenStatus(FALSE); }
