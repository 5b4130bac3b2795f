/*
 * Reads a whole file in blocks of 64 KB under a size limit, and writes failure lines for the
 * debugger.
 */
#include "StageFile.h"

#include <windows.h>

#include <cstdio>

#include "ErrLog.h"

bool ReadStageFile(const char* pPath, std::vector<uint8_t>* pOut, size_t nMaxBytes) {
  pOut->clear();
  FILE* f = pPath != nullptr ? std::fopen(pPath, "rb") : nullptr;
  if (f == nullptr) return false;
  uint8_t aBuf[65536];
  size_t n;
  bool bOk = true;
  while (bOk && (n = std::fread(aBuf, 1, sizeof(aBuf), f)) > 0) {
    // The size held never exceeds the limit, so this subtraction cannot wrap: with a limit of 100
    // and 90 held, a block of 11 fails.
    if (n > nMaxBytes - pOut->size()) bOk = false;
    else pOut->insert(pOut->end(), aBuf, aBuf + n);
  }
  // fread returns 0 at the end and on an error alike; only ferror tells them apart.
  if (std::ferror(f)) bOk = false;
  std::fclose(f);
  if (!bOk) pOut->clear();
  return bOk;
}

void LogStageFail(const char* pWhere, const char* pCall, uint32_t nErr) {
  char szLine[256];
  Kestal::FormatFail(szLine, sizeof(szLine), Kestal::eFailEnv, pWhere, pCall, nErr);
  OutputDebugStringA(szLine);
  OutputDebugStringA("\n");
}
