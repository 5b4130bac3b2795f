/*
 * Converts zero-terminated text between UTF-16 and the ANSI code page, shows formatted text in a
 * message box, and sets the process priority class. The conversions reject null pointers and a
 * zero size before they call the system.
 */
#include "KestalFunc.h"

#include <cstdarg>
#include <cstring>

#include "ErrorList.h"
#include "KestalSys.h"
#include "Mbcs.h"

namespace Kestal {

namespace {
const size_t kMsgBoxMax = 255;
}  // namespace

DWORD CnvWideToAnsi(const WORD* pWide, char* pAnsi, DWORD nSize) {
  if (!pWide) return eErrArg1;
  if (!pAnsi) return eErrArg2;
  // A size of 0 would make the system return the needed size instead of converting.
  if (nSize == 0) return eErrBufferTooSmall;
  // The system takes a signed length, so a size such as 0x80000000 is lowered to 0x7FFFFFFF
  // instead of turning negative.
  int nSizeArg = nSize > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(nSize);
  // Length -1 converts up to and including the terminator, so pAnsi is terminated on success.
  if (WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(pWide), -1, pAnsi, nSizeArg,
                          NULL, NULL) == 0)
    return GetLastError();
  return 0;
}

DWORD CnvAnsiToWide(const char* pAnsi, WORD* pWide, DWORD nSize) {
  if (!pAnsi) return eErrArg1;
  if (!pWide) return eErrArg2;
  if (nSize == 0) return eErrBufferTooSmall;
  int nSizeArg = nSize > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(nSize);
  if (MultiByteToWideChar(CP_ACP, 0, pAnsi, -1, reinterpret_cast<LPWSTR>(pWide), nSizeArg) == 0)
    return GetLastError();
  return 0;
}

int MsgBox(const char* pFormat, ...) {
  // 257 bytes: 255 of text plus the two that FormatCut needs beyond its limit.
  char szText[kMsgBoxMax + 2];
  va_list args;
  va_start(args, pFormat);
  Mbcs::FormatCut(szText, kMsgBoxMax, pFormat, args);
  va_end(args);
  int nResult = Sys::ShowMessageBox(NULL, szText, "^MsgBox^", MB_OK);
  if (nResult == 0) return static_cast<int>(GetLastError());
  return nResult;
}

DWORD SetPriorityProcess(DWORD nPriorityClass) {
  if (!SetPriorityClass(GetCurrentProcess(), nPriorityClass)) return GetLastError();
  return 0;
}

}  // namespace Kestal
