// The two slot procedures of the edit boxes: what reaches the control, the composition
// flags, the byte limit on typing, and the IME composition window kept off the screen.
#include <string>

#include "AnsiText.h"
#include "DbcsText.h"
#include "EditBox.h"
#include "ImmTable.h"

// Windows calls a plain function with no object, so each slot has its own procedure that adds the
// slot number, from which Dispatch finds the box.
LRESULT CALLBACK CEditBox::ProcSlot0(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(0, hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK CEditBox::ProcSlot1(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(1, hWnd, nMsg, wParam, lParam);
}

LRESULT CEditBox::Dispatch(int32_t nSlot, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CEditBox* pBox = s_pSlots[nSlot];
  // Only the box's own control reaches Proc; a message for any other window goes to the saved
  // procedure, or to the system default once the slot has been emptied.
  if (pBox && pBox->m_hControl == hWnd) return pBox->Proc(hWnd, nMsg, wParam, lParam);
  WNDPROC pSaved = s_pSaved[nSlot];
  return pSaved ? CallWindowProcW(pSaved, hWnd, nMsg, wParam, lParam) : DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

LRESULT CEditBox::PassOn(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // CallWindowProcW is needed because the value SetWindowLongPtrW returned may be a handle rather
  // than a callable address. The call bypasses Proc, so the byte limit and the active check do not
  // apply to it.
  return CallWindowProcW(m_pOldProc, hWnd, nMsg, wParam, lParam);
}

LRESULT CEditBox::Act(EEditAction eAction, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  switch (eAction) {
    case eEditDrop:
      return 0;
    case eEditToGame:
      if (s_hGame) SendMessageA(s_hGame, nMsg, wParam, lParam);
      return 0;
    case eEditPlace:
      PlaceComposition();
      return PassOn(hWnd, nMsg, wParam, lParam);
    default:
      return PassOn(hWnd, nMsg, wParam, lParam);
  }
}

LRESULT CEditBox::Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_NCDESTROY) {
    // The control goes with its parent: let it free itself and forget it.
    const LRESULT r = PassOn(hWnd, nMsg, wParam, lParam);
    // PassOn needs m_pOldProc, so the fields are cleared only after it. This message is the last a
    // window gets, and a later Close then finds no control to restore.
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pOldProc));
    s_pSlots[m_nSlot] = 0;
    s_pSaved[m_nSlot] = 0;
    m_hControl = 0;
    m_pOldProc = 0;
    return r;
  }
  // Passed on before the active check, or an inactive control would miss its own clean-up.
  if (nMsg == WM_DESTROY) return PassOn(hWnd, nMsg, wParam, lParam);
  // Print Screen is the game's from any focus, an inactive box's too.
  if (nMsg == WM_KEYUP && m_Core.KeyUp(static_cast<uint32_t>(wParam)) == eEditToGame)
    return Act(eEditToGame, hWnd, nMsg, wParam, lParam);
  // An inactive box answers nothing: text, limit and font sent to it are lost.
  if (!m_Core.IsActive()) return 0;
  switch (nMsg) {
    case WM_IME_STARTCOMPOSITION:
      if (m_Core.StartComposition()) SetOpenStatus(TRUE);
      return PassOn(hWnd, nMsg, wParam, lParam);
    case WM_IME_COMPOSITION: {
      uint8_t attr[CEditBoxCore::kBytes];
      // The attributes are read before the control handles the message, and m_Core learns from the
      // lParam bits whether a result, a composition string or both have arrived.
      const int32_t nAttr = ReadComposition(hWnd, GCS_COMPATTR, attr, sizeof(attr));
      m_Core.Composition((lParam & GCS_RESULTSTR) != 0, (lParam & GCS_COMPSTR) != 0, attr, nAttr);
      return PassOn(hWnd, nMsg, wParam, lParam);
    }
    case WM_CONTEXTMENU:
      return 0;
    case WM_KEYDOWN: {
      // Caret and length are taken before the control handles the key, which may change both.
      const SState st = ReadState();
      return PassLimited(m_Core.KeyDown(static_cast<uint32_t>(wParam), st.s_nCaret, st.s_nBytes), hWnd, nMsg, wParam,
                         lParam);
    }
    case WM_KEYUP:
      return Act(eEditPlace, hWnd, nMsg, wParam, lParam);
    case WM_CHAR:
      if (m_Core.Char(static_cast<uint32_t>(wParam), GetKeyState(VK_CONTROL) < 0) == eEditDrop) return 0;
      return TypeChar(hWnd, nMsg, wParam, lParam);
    case WM_IME_CHAR:
      // Typed as a character: Wine's EDIT control drops IME characters, Windows' types them.
      return TypeChar(hWnd, WM_CHAR, wParam, lParam);
    case EM_REPLACESEL:
      return ReplaceSel(hWnd, wParam, lParam);
    case WM_PASTE:
      return PassLimited(eEditPass, hWnd, nMsg, wParam, lParam);
    case WM_SIZE:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case 0x3B9:
      return Act(eEditPlace, hWnd, nMsg, wParam, lParam);
    default:
      if (nMsg >= 0x200 && nMsg <= 0x206) return Act(eEditPlace, hWnd, nMsg, wParam, lParam);
      return PassOn(hWnd, nMsg, wParam, lParam);
  }
}

LRESULT CEditBox::TypeChar(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Character 8, the backspace, adds no text, so it passes even when the field is full.
  if (wParam != 8) {
    const wchar_t c = static_cast<wchar_t>(wParam);
    const SState st = ReadState();
    // Counted in bytes, not units: with room for 1, a two-byte character is dropped while a
    // one-byte letter still goes in. Room is given the selection because typing replaces it.
    const int32_t nBytes = static_cast<int32_t>(AnsiText::ToBytes(&c, 1).size());
    if (nBytes > m_Core.Room(st.s_nBytes, st.s_nSelected)) return 0;  // the limit is full
  }
  return PassOn(hWnd, nMsg, wParam, lParam);
}

LRESULT CEditBox::ReplaceSel(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  const wchar_t* pNew = reinterpret_cast<const wchar_t*>(lParam);
  if (!pNew) return PassOn(hWnd, EM_REPLACESEL, wParam, lParam);
  const SState st = ReadState();
  const std::string strNew = AnsiText::ToBytes(std::wstring(pNew));
  const int32_t nRoom = m_Core.Room(st.s_nBytes, st.s_nSelected);
  if (static_cast<int32_t>(strNew.size()) <= nRoom) return PassOn(hWnd, EM_REPLACESEL, wParam, lParam);
  // As much of the new text as fits, whole characters only.
  const int32_t nKeep =
      DbcsText::Floor(strNew.data(), static_cast<int32_t>(strNew.size()), nRoom, AnsiText::CodePage());
  // With room for 3 and three two-byte characters, nKeep is 2 and one character goes in. strCut
  // must live until PassOn returns, as the control reads it through the pointer.
  const std::wstring strCut = AnsiText::ToUnits(strNew.data(), nKeep);
  return PassOn(hWnd, EM_REPLACESEL, wParam, reinterpret_cast<LPARAM>(strCut.c_str()));
}

LRESULT CEditBox::PassLimited(EEditAction eAction, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // These actions do not reach the control, so there is no text to compare.
  if (eAction == eEditDrop || eAction == eEditToGame) return Act(eAction, hWnd, nMsg, wParam, lParam);
  const SState before = ReadState();
  const LRESULT r = Act(eAction, hWnd, nMsg, wParam, lParam);
  const SState after = ReadState();
  // Both tests are needed: at limit 10, a step from 8 to 13 bytes is taken back, while one from 12
  // to 11 stands, so a text already too long can still be shortened.
  if (after.s_nBytes > m_Core.GetLimit() && after.s_nBytes > before.s_nBytes) {
    // A paste past the limit: the text as it was.
    PassOn(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(before.s_strText.c_str()));
    // Setting the text loses the caret, so the old byte position is converted to units and set
    // again.
    const int32_t nCaret = AnsiText::UnitsOfBytes(AnsiText::ToBytes(before.s_strText), before.s_nCaret);
    PassOn(hWnd, EM_SETSEL, static_cast<WPARAM>(nCaret), static_cast<LPARAM>(nCaret));
  }
  return r;
}

void CEditBox::PlaceComposition() {
  HIMC hImc = Imm().s_pGetContext(m_hControl);
  if (!hImc) return;
  COMPOSITIONFORM form = {};
  Imm().s_pGetCompositionWindow(hImc, &form);
  // CFS_FORCE_POSITION keeps the IME from adjusting the point, which could bring its window back
  // onto the screen.
  form.dwStyle = CFS_FORCE_POSITION | CFS_RECT;
  form.ptCurrentPos.x = kCompositionX;
  form.ptCurrentPos.y = kCompositionY;
  SetRectEmpty(&form.rcArea);
  Imm().s_pSetCompositionWindow(hImc, &form);
  Imm().s_pReleaseContext(m_hControl, hImc);
}
