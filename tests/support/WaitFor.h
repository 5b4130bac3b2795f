// Test helper (Windows): waits for a condition with a bound, then lets the caller assert.
// A test that looks for a window, a text, a file or a log line waits for that condition,
// never a fixed time past it: on a loaded machine a fixed sleep is sometimes too short.
#ifndef Q7_TESTS_WAITFOR_H
#define Q7_TESTS_WAITFOR_H

#include <windows.h>

#include <string>

// Polls bCondition() every nStepMs until it holds (true) or nMs have passed (false).
template <typename F>
bool WaitFor(F bCondition, DWORD nMs = 10000, DWORD nStepMs = 10) {
  const DWORD nStart = GetTickCount();
  for (;;) {
    if (bCondition()) return true;
    if (GetTickCount() - nStart >= nMs) return bCondition();
    Sleep(nStepMs);
  }
}

// The text of a dialog's control, "" when it has none (yet).
inline std::string DlgItemText(HWND hDlg, int nId) {
  char sz[4096] = {0};
  GetDlgItemTextA(hDlg, nId, sz, sizeof(sz));
  return sz;
}

#endif  // Q7_TESTS_WAITFOR_H
