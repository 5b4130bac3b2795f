/*
 * Formats one text and appends it to a file, all inside CSehGuard, so that a fault in the
 * formatting or file work becomes a return of 0 and does not end the host. The arguments travel to
 * the guarded function in an SAppend on the caller's stack.
 */
#include "ErrorLog.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "SehGuard.h"

namespace {

const size_t kMaxText = 4096;

PFNMODULEPATH volatile g_pfnModulePath = 0;

struct SAppend {
  const char* s_pFileName;
  const char* s_pFormat;
  va_list* s_pArgs;
};

// The folder of the running program with its last backslash, or the temporary folder.
bool LogFolder(char* pFolder, DWORD nSize) {
  PFNMODULEPATH pfn = g_pfnModulePath ? g_pfnModulePath : &GetModuleFileNameA;
  DWORD nLen = pfn(0, pFolder, nSize);
  // A length equal to nSize means the path was cut off, so it is not used.
  if (nLen > 0 && nLen < nSize) {
    pFolder[nLen] = 0;
    char* pSlash = strrchr(pFolder, '\\');
    if (pSlash) {
      // Keeps the backslash, so "C:\App\a.exe" becomes "C:\App\" and the file name can be joined
      // directly.
      pSlash[1] = 0;
      return true;
    }
  }
  // Never a drive root: the temporary folder is the user's own.
  nLen = GetTempPathA(nSize, pFolder);
  return nLen > 0 && nLen < nSize;
}

void Append(void* pArg) {
  SAppend* pAppend = static_cast<SAppend*>(pArg);
  char szText[kMaxText + 1];
  int nLen = _vsnprintf(szText, kMaxText, pAppend->s_pFormat, *pAppend->s_pArgs);
  // _vsnprintf returns a negative value when the text does not fit; the buffer is then full and
  // exactly 4096 bytes are written.
  size_t nBytes = nLen < 0 || static_cast<size_t>(nLen) > kMaxText ? kMaxText : static_cast<size_t>(nLen);
  char szFolder[MAX_PATH + 1];
  if (!LogFolder(szFolder, MAX_PATH)) return;
  char szPath[2 * MAX_PATH + 2];
  _snprintf(szPath, sizeof(szPath) - 1, "%s%s", szFolder, pAppend->s_pFileName ? pAppend->s_pFileName : "");
  // _snprintf adds no terminator when the path fills the buffer.
  szPath[sizeof(szPath) - 1] = 0;
  HANDLE hFile = CreateFileA(szPath, GENERIC_WRITE, FILE_SHARE_WRITE | FILE_SHARE_READ, 0, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, 0);
  if (hFile == INVALID_HANDLE_VALUE) return;
  // OPEN_ALWAYS starts at offset 0, so without this seek the old text would be overwritten.
  SetFilePointer(hFile, 0, 0, FILE_END);
  DWORD nWritten = 0;
  WriteFile(hFile, szText, static_cast<DWORD>(nBytes), &nWritten, 0);
  CloseHandle(hFile);
}

}  // namespace

int AppendErrorLog(const char* pFileName, const char* pFormat, ...) {
  va_list args;
  va_start(args, pFormat);
  SAppend append = {pFileName, pFormat ? pFormat : "", &args};
  int nCaught = CSehGuard::Run(&Append, &append, 0, 0);
  va_end(args);
  return nCaught == CSehGuard::eRunCaught ? 0 : 1;
}

void SetErrorLogPathSource(PFNMODULEPATH pfn) { g_pfnModulePath = pfn; }
