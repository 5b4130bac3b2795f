// Test helper: an input-method table that answers from a script (composition string,
// attributes, clauses, result, candidate list) and records every call, and a hidden game
// window that records the messages it receives. Install with CScriptedImm in a test.
#ifndef Q7_TESTS_UI_SCRIPTEDIMM_H
#define Q7_TESTS_UI_SCRIPTEDIMM_H

#include <windows.h>
#include <imm.h>

#include <cstring>
#include <string>
#include <vector>

#include "ImmTable.h"

// Stands in for the system's input-method calls: a test fills the one shared script, a window
// message makes the input under test call the table, and the table's functions answer from the
// script and note what was asked. The script and the window's message log are static because these
// callbacks are plain functions without an object. Constructing CScriptedImm resets the script and
// constructing CGameWindow clears the log, so both must exist before a test sets answers or sends
// messages.
struct SImmScript {
  std::string strComp;
  std::string strResult;
  std::vector<uint8_t> attr;
  std::vector<uint32_t> clauses;
  std::vector<uint8_t> candidates;
  bool bNoContext = false;
  std::vector<std::string> calls;  // "Notify 21 1", "Open 0", "SetWindow" ...
  COMPOSITIONFORM form = {};
  HWND hLastContextOf = 0;
  // A refused context (bNoContext) is not counted in nGets, so equal counts mean that as many
  // contexts were released as were handed out.
  int nGets = 0, nReleases = 0;

  static SImmScript& Get() {
    static SImmScript s;
    return s;
  }
  bool Called(const std::string& str) const {
    for (const std::string& c : calls)
      if (c == str) return true;
    return false;
  }
};

class CScriptedImm {
 public:
  // A made-up handle that only has to be non-null; the table's functions ignore it.
  static HIMC Context() { return reinterpret_cast<HIMC>(static_cast<INT_PTR>(0x4D49)); }
  CScriptedImm() {
    SImmScript::Get() = SImmScript();
    // Static, so the address handed to SetImmTable stays valid after the constructor returns. The
    // entries are matched to SImmTable by position.
    static const SImmTable table = {GetContext,      ReleaseContext, GetString,    GetWindow,
                                    SetWindow,       Notify,         SetOpen,      GetCandidates};
    SetImmTable(&table);
  }
  ~CScriptedImm() { SetImmTable(nullptr); }
  SImmScript& S() { return SImmScript::Get(); }

 private:
  static HIMC WINAPI GetContext(HWND hWnd) {
    SImmScript& s = SImmScript::Get();
    s.hLastContextOf = hWnd;
    if (s.bNoContext) return 0;
    ++s.nGets;
    return Context();
  }
  static BOOL WINAPI ReleaseContext(HWND, HIMC) {
    ++SImmScript::Get().nReleases;
    return TRUE;
  }
  // Follows the two-step IMM protocol: without a buffer it returns the full length in bytes,
  // otherwise it copies what fits and returns that count. A 2-byte string gives 2 when asked for
  // its size, and 1 with a 1-byte buffer. No terminating zero is added.
  static LONG Copy(const void* p, size_t n, LPVOID pOut, DWORD nSize) {
    if (!pOut || nSize == 0) return static_cast<LONG>(n);
    const size_t k = n < nSize ? n : nSize;
    memcpy(pOut, p, k);
    return static_cast<LONG>(k);
  }
  static LONG WINAPI GetString(HIMC, DWORD nIndex, LPVOID pOut, DWORD nSize) {
    SImmScript& s = SImmScript::Get();
    switch (nIndex) {
      case GCS_COMPSTR:
        return Copy(s.strComp.data(), s.strComp.size(), pOut, nSize);
      case GCS_COMPATTR:
        return Copy(s.attr.data(), s.attr.size(), pOut, nSize);
      case GCS_COMPCLAUSE:
        // The length is in bytes, as IMM counts it: three clause entries give 12.
        return Copy(s.clauses.data(), s.clauses.size() * 4, pOut, nSize);
      case GCS_RESULTSTR:
        return Copy(s.strResult.data(), s.strResult.size(), pOut, nSize);
      default:
        return IMM_ERROR_GENERAL;
    }
  }
  // The answer is fixed: a form stored by SetWindow is not read back here.
  static BOOL WINAPI GetWindow(HIMC, LPCOMPOSITIONFORM pForm) {
    pForm->dwStyle = CFS_DEFAULT;
    pForm->ptCurrentPos.x = pForm->ptCurrentPos.y = 7;
    pForm->rcArea = RECT{1, 2, 3, 4};
    return TRUE;
  }
  static BOOL WINAPI SetWindow(HIMC, LPCOMPOSITIONFORM pForm) {
    SImmScript::Get().form = *pForm;
    SImmScript::Get().calls.push_back("SetWindow");
    return TRUE;
  }
  static BOOL WINAPI Notify(HIMC, DWORD nAction, DWORD nIndex, DWORD) {
    SImmScript::Get().calls.push_back("Notify " + std::to_string(nAction) + " " + std::to_string(nIndex));
    return TRUE;
  }
  static BOOL WINAPI SetOpen(HIMC, BOOL bOpen) {
    SImmScript::Get().calls.push_back(std::string("Open ") + (bOpen ? "1" : "0"));
    return TRUE;
  }
  // The list index is ignored, so a request for any list gets the same bytes; an empty script
  // returns 0.
  static DWORD WINAPI GetCandidates(HIMC, DWORD, LPCANDIDATELIST pList, DWORD nSize) {
    SImmScript& s = SImmScript::Get();
    return static_cast<DWORD>(Copy(s.candidates.data(), s.candidates.size(), pList, nSize));
  }
};

// A hidden top-level window of an ANSI class standing in for the game window; it keeps
// the messages it receives.
class CGameWindow {
 public:
  struct SMsg {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
  };
  CGameWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Q7TextFieldGame";
    RegisterClassA(&wc);  // again for every test: the second registration fails harmlessly
    m_hWnd = CreateWindowExA(0, "Q7TextFieldGame", "game", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    // Cleared after creation, so messages sent while the window was being made do not count. A
    // second window in the same test empties the log as well.
    Log().clear();
  }
  ~CGameWindow() {
    // A test may have destroyed the window itself, hence the IsWindow check.
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  }
  HWND Handle() const { return m_hWnd; }
  static std::vector<SMsg>& Log() {
    static std::vector<SMsg> v;
    return v;
  }
  // Looks through the whole log and leaves lParam out of the comparison; order and repeats do not
  // matter.
  static bool Got(UINT nMsg, WPARAM wParam) {
    for (const SMsg& m : Log())
      if (m.nMsg == nMsg && m.wParam == wParam) return true;
    return false;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (nMsg == WM_KEYDOWN || nMsg == WM_KEYUP || nMsg == WM_CHAR || nMsg == WM_IME_COMPOSITION ||
        nMsg == WM_IME_NOTIFY || nMsg == WM_SIZE)
      Log().push_back(SMsg{nMsg, wParam, lParam});
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
  }
  HWND m_hWnd;
};

// Control held (or not) for the thread's key state, as GetKeyState reads it.
inline void HoldControl(bool bDown) {
  BYTE keys[256];
  // SetKeyboardState writes all 256 keys, so the current state is read first to leave the others
  // as they were.
  GetKeyboardState(keys);
  // The high bit marks a key as down. The state outlasts this call, so a test releases Control
  // again with false.
  keys[VK_CONTROL] = bDown ? 0x80 : 0;
  SetKeyboardState(keys);
}

#endif
