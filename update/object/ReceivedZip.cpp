/*
 * Writes one received archive to disk piece by piece and removes it again unless the caller keeps
 * it. Open creates the file, Append adds to it and Close(true) keeps the result; a failed write, a
 * new Open or the destructor deletes what is still open. m_strPath is held for that deletion.
 */
#include "ReceivedZip.h"

#include <cstdio>

#include "SafeFile.h"
#include "UpdateTexts.h"

namespace {
std::string Format(const char* pForm, DWORD n) {
  char sz[160];
  std::snprintf(sz, sizeof(sz), pForm, int(n));
  return sz;
}
}  // namespace

CReceivedZip::CReceivedZip() : m_hFile(INVALID_HANDLE_VALUE), m_strPath() {}

CReceivedZip::~CReceivedZip() { Close(false); }

int CReceivedZip::Open(const char* pPath, std::string* pText) {
  Close(false);
  // A link placed at the zip's name would send the data elsewhere.
  if (HasLinkOnPath(pPath)) {
    *pText = Format(kTextCreateFailed, ERROR_ACCESS_DENIED);
    return 0;
  }
  // Sharing is 0, so no one else can open the archive before Close.
  m_hFile = CreateFileA(pPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (m_hFile == INVALID_HANDLE_VALUE) {
    *pText = Format(kTextCreateFailed, GetLastError());
    return 0;
  }
  m_strPath = pPath;
  return 1;
}

int CReceivedZip::Append(const uint8_t* p, int32_t n, std::string* pText) {
  if (m_hFile == INVALID_HANDLE_VALUE) return 0;
  int32_t nDone = 0;
  while (nDone < n) {
    // Pieces of at most 2048 bytes: 5000 bytes go out as 2048, 2048 and 904.
    const DWORD nPiece = DWORD(n - nDone < 2048 ? n - nDone : 2048);
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, p + nDone, nPiece, &nWritten, nullptr)) {
      *pText = Format(kTextWriteFailed, GetLastError());
      Close(false);
      return 0;
    }
    if (nWritten == 0) break;
    nDone += int32_t(nWritten);
  }
  if (nDone != n) {
    *pText = Format(kTextSizeFailed, GetLastError());
    Close(false);
    return 0;
  }
  return 1;
}

void CReceivedZip::Close(bool bKeep) {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  // Possible only after CloseHandle, since the file was opened without delete sharing.
  if (!bKeep) DeleteFileA(m_strPath.c_str());
  m_strPath.clear();
}
