/*
 * Keeps the last error location under one lock, while the error code itself stays in the calling
 * thread's last-error value.
 */
#include "ErrorLoc.h"

#include <windows.h>

#include "PatchConfig.h"

namespace {
// The section is initialised on first use, so code running during static construction can already
// record an error.
CRITICAL_SECTION* Lock() {
  static CRITICAL_SECTION s_Lock;
  static bool s_bMade = [] {
    InitializeCriticalSection(&s_Lock);
    return true;
  }();
  (void)s_bMade;
  return &s_Lock;
}
std::string g_strSource;
int32_t g_nLine = 0;
}  // namespace

void SetErrorLoc(uint32_t nCode, const char* pSource, int32_t nLine) {
  if (pSource != nullptr && nLine != 0) {
    EnterCriticalSection(Lock());
    g_strSource = SourceBaseName(pSource);
    g_nLine = nLine;
    LeaveCriticalSection(Lock());
  }
  // Comes last, so the locking and string work above cannot change the code the caller reads.
  SetLastError(nCode);
}

std::string GetErrorLocText() {
  // Saved and restored, so asking for the text does not disturb the error being reported.
  const DWORD nError = GetLastError();
  EnterCriticalSection(Lock());
  const std::string s = g_nLine != 0 ? ErrorLocText(g_strSource, g_nLine) : std::string();
  LeaveCriticalSection(Lock());
  SetLastError(nError);
  return s;
}

bool HasErrorLoc() {
  EnterCriticalSection(Lock());
  const bool b = g_nLine != 0;
  LeaveCriticalSection(Lock());
  return b;
}
