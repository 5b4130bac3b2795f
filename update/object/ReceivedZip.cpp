#include "ReceivedZip.h"

#include <windows.h>

#include <cstdio>

#include "UpdateTexts.h"

namespace {
std::string Format(const char* pForm, DWORD n) {
  char sz[160];
  std::snprintf(sz, sizeof(sz), pForm, int(n));
  return sz;
}
}  // namespace

int WriteReceivedZip(const char* pPath, const uint8_t* p, int32_t n, std::string* pText) {
  HANDLE h = CreateFileA(pPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *pText = Format(kTextCreateFailed, GetLastError());
    return 0;
  }
  int32_t nDone = 0;
  bool bOk = true;
  while (nDone < n) {
    const DWORD nPiece = DWORD(n - nDone < 2048 ? n - nDone : 2048);
    DWORD nWritten = 0;
    if (!WriteFile(h, p + nDone, nPiece, &nWritten, nullptr)) {
      *pText = Format(kTextWriteFailed, GetLastError());
      bOk = false;
      break;
    }
    if (nWritten == 0) break;
    nDone += int32_t(nWritten);
  }
  if (bOk && nDone != n) {
    *pText = Format(kTextSizeFailed, GetLastError());
    bOk = false;
  }
  CloseHandle(h);
  if (!bOk) {
    DeleteFileA(pPath);
    return -1;
  }
  return 1;
}
