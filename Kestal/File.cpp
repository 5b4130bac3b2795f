/*
 * Wraps one file handle, which Open stores only after its last step succeeded, so the other
 * methods can tell an open file from a closed one by the handle alone. Logging builds the stamp,
 * message and dump lines in fixed stack buffers and passes them to Write one by one. It ignores
 * the results, so one failed write does not hold back the next.
 */
#include "File.h"

#include <cstdarg>
#include <cstring>

#include "ErrorList.h"
#include "LogFormat.h"
#include "Mbcs.h"

namespace Kestal {

CFile::CFile() : _hFile(INVALID_HANDLE_VALUE) {}

CFile::~CFile() { Close(); }

// bAppend has no effect when bRead is set.
DWORD CFile::Open(const char* pName, int bRead, int bAppend) {
  if (_hFile != INVALID_HANDLE_VALUE) return eErrArg1;
  if (!pName) return eErrArg2;
  HANDLE h;
  if (bRead) {
    h = CreateFileA(pName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                    FILE_ATTRIBUTE_READONLY | FILE_FLAG_SEQUENTIAL_SCAN, NULL);
  } else if (!bAppend) {
    DeleteFileA(pName);  // a file that cannot be deleted makes the create fail below
    h = CreateFileA(pName, GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, NULL);
  } else {
    h = CreateFileA(pName, GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, NULL);
  }
  if (h == INVALID_HANDLE_VALUE) return GetLastError();
  // The value that signals failure, 0xFFFFFFFF, is also a possible file position, so the last
  // error decides. The handle is still local at this point and must be closed here, or it would
  // leak.
  if (!bRead && bAppend && SetFilePointer(h, 0, NULL, FILE_END) == INVALID_SET_FILE_POINTER) {
    DWORD nErr = GetLastError();
    if (nErr != NO_ERROR) {
      CloseHandle(h);
      return nErr;
    }
  }
  _hFile = h;
  return 0;
}

DWORD CFile::Read(void* pData, DWORD& nLength) {
  if (!pData) return eErrArg1;
  if (nLength == 0) return eErrArg2;
  if (_hFile == INVALID_HANDLE_VALUE) return eErrArg3;
  DWORD nRead = 0;
  if (!ReadFile(_hFile, pData, nLength, &nRead, NULL)) return GetLastError();
  // At the end of the file this stores 0 and the call still succeeds, which is how a reading loop
  // sees the end. The loop must set nLength to its buffer size again before each call, because the
  // last count has replaced it.
  nLength = nRead;
  return 0;
}

DWORD CFile::Write(const void* pData, DWORD nLength) {
  if (!pData) return eErrArg1;
  if (nLength == 0) return eErrArg2;
  if (_hFile == INVALID_HANDLE_VALUE) return eErrArg3;
  DWORD nWritten = 0;
  if (!WriteFile(_hFile, pData, nLength, &nWritten, NULL)) return GetLastError();
  return 0;
}

DWORD CFile::Seek(long nDistance, DWORD nMethod) {
  if (_hFile == INVALID_HANDLE_VALUE) return eErrArg1;
  if (SetFilePointer(_hFile, nDistance, NULL, nMethod) == INVALID_SET_FILE_POINTER) {
    DWORD nErr = GetLastError();
    if (nErr != NO_ERROR) return nErr;
  }
  return 0;
}

int CFile::IsOpen() const { return _hFile != INVALID_HANDLE_VALUE; }

void CFile::Close() {
  if (_hFile != INVALID_HANDLE_VALUE) {
    CloseHandle(_hFile);
    _hFile = INVALID_HANDLE_VALUE;
  }
}

void CFile::Logging(const void* pData, DWORD nLength, const char* pFormat, ...) {
  // Closed: nothing is formatted and the caller's bytes are not read.
  if (_hFile == INVALID_HANDLE_VALUE) return;
  SYSTEMTIME st;
  GetLocalTime(&st);
  char szStamp[LogFormat::kStampLength + 1];
  size_t nStamp = LogFormat::Stamp(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                                   st.wSecond, szStamp, sizeof(szStamp));
  // An empty stamp is left out and the message still follows.
  if (nStamp) Write(szStamp, static_cast<DWORD>(nStamp));

  char szMsg[_cLogMessageMax + 2];
  va_list args;
  va_start(args, pFormat);
  Mbcs::FormatCut(szMsg, _cLogMessageMax, pFormat, args);
  va_end(args);
  size_t nMsg = std::strlen(szMsg);
  szMsg[nMsg] = '\n';  // over the terminator: nMsg is at most 1024
  Write(szMsg, static_cast<DWORD>(nMsg + 1));

  if (!pData) return;
  const uint8_t* pByte = static_cast<const uint8_t*>(pData);
  char szLine[LogFormat::kDumpLineLength + 1];
  // For 45 bytes the loop writes three lines, of 20, 20 and 5 bytes; the short one is written at
  // the same fixed width as the others.
  for (DWORD nDone = 0; nDone < nLength;) {
    DWORD nCount = nLength - nDone;
    if (nCount > LogFormat::kDumpBytesPerLine) nCount = LogFormat::kDumpBytesPerLine;
    LogFormat::DumpLine(pByte + nDone, nCount, szLine);
    szLine[LogFormat::kDumpLineLength] = '\n';
    Write(szLine, sizeof(szLine));
    nDone += nCount;
  }
}

}  // namespace Kestal
