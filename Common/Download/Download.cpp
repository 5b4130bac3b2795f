#include "Download.h"

#include <cstdio>
#include <cstdlib>

#include "ErrorLoc.h"
#include "PatchConfig.h"

namespace {

const char kSource[] = "Download";
const DWORD kBlock = 4096;
const char kLogDone[] = "Download : %s \xBC\xBA\xB0\xF8";  // Download : %s 성공
// [오류] Download [%s] 실패 : 0x%08X at %s
const char kLogFailed[] = "[\xBF\xC0\xB7\xF9] Download [%s] \xBD\xC7\xC6\xD0 : 0x%08X at %s";

void Fail(int32_t nLine) { SetErrorLoc(GetLastError(), kSource, nLine); }

}  // namespace

CDownload::CDownload() : m_pProgress(nullptr), m_pLog(nullptr), m_hInternet(nullptr), m_hConnect(nullptr) {}

CDownload::~CDownload() { Close(); }

int CDownload::Open(const char* pHost, uint16_t nPort) {
  Close();
  m_hInternet = InternetOpenA("Q7Protect", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (m_hInternet == nullptr) {
    Fail(33);
    Close();
    return 0;
  }
  m_hConnect = InternetConnectA(m_hInternet, pHost, nPort, "", nullptr, INTERNET_SERVICE_HTTP, 0, 1);
  if (m_hConnect == nullptr) {
    Fail(49);
    Close();
    return 0;
  }
  return 1;
}

void CDownload::Close() {
  const DWORD nError = GetLastError();
  if (m_hConnect != nullptr) InternetCloseHandle(m_hConnect);
  if (m_hInternet != nullptr) InternetCloseHandle(m_hInternet);
  m_hConnect = m_hInternet = nullptr;
  SetLastError(nError);
}

HINTERNET CDownload::OpenRequest(const char* pPath) {
  if (pPath == nullptr || IsBadStringPtrA(pPath, 100)) {
    SetErrorLoc(PATCH_E_BAD_PATH, kSource, 98);
    return nullptr;
  }
  if (m_hConnect == nullptr) {
    SetErrorLoc(ERROR_NOT_CONNECTED, kSource, 105);
    return nullptr;
  }
  HINTERNET h = HttpOpenRequestA(m_hConnect, "GET", pPath, nullptr, nullptr, nullptr,
                                 INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_PRAGMA_NOCACHE, 1);
  if (h == nullptr) {
    Fail(121);
    return nullptr;
  }
  if (!HttpSendRequestA(h, nullptr, 0, nullptr, 0)) {
    const DWORD nError = GetLastError();
    InternetCloseHandle(h);
    SetErrorLoc(nError, kSource, 129);
    return nullptr;
  }
  char szStatus[10] = {};
  DWORD nLen = sizeof(szStatus);
  if (!HttpQueryInfoA(h, HTTP_QUERY_STATUS_CODE, szStatus, &nLen, nullptr)) {
    const DWORD nError = GetLastError();
    InternetCloseHandle(h);
    SetErrorLoc(nError, kSource, 147);
    return nullptr;
  }
  const int32_t nStatus = std::atoi(szStatus);
  if (nStatus == 200) return h;
  InternetCloseHandle(h);
  int32_t nLine = 0;
  const uint32_t nCode = HttpStatusError(nStatus, &nLine);
  SetErrorLoc(nCode, nLine != 0 ? kSource : nullptr, nLine);
  return nullptr;
}

int CDownload::GetLines(const char* pPath, std::vector<std::string>* pLines) {
  HINTERNET h = OpenRequest(pPath);
  if (h == nullptr) return 0;
  CLineSplitter split(pLines);
  char aBlock[kBlock];
  // A short block is not the end of the text: read until a read brings nothing.
  for (;;) {
    DWORD nRead = 0;
    if (!InternetReadFile(h, aBlock, kBlock, &nRead)) {
      const DWORD nError = GetLastError();
      InternetCloseHandle(h);
      SetErrorLoc(nError, kSource, 221);
      return 0;
    }
    if (nRead == 0) break;
    split.Feed(aBlock, nRead);
  }
  split.Finish();
  InternetCloseHandle(h);
  return 1;
}

int64_t CDownload::ResponseSize(HINTERNET hRequest) {
  const DWORD nEnd = InternetSetFilePointer(hRequest, 0, nullptr, FILE_END, 0);
  if (nEnd != DWORD(-1)) {
    InternetSetFilePointer(hRequest, 0, nullptr, FILE_BEGIN, 0);
    return int64_t(nEnd);
  }
  // Wine's InternetSetFilePointer is a stub: the header says the size.
  char sz[32] = {};
  DWORD nLen = sizeof(sz);
  if (HttpQueryInfoA(hRequest, HTTP_QUERY_CONTENT_LENGTH, sz, &nLen, nullptr)) return std::atoll(sz);
  return -1;
}

int CDownload::DownloadFile(const char* pPath, const char* pLocalName, const char* pFolder) {
  const char* pName = pLocalName != nullptr && pLocalName[0] != 0 ? pLocalName : pPath;
  char szLocal[MAX_PATH] = {};
  int bOk = 0;
  HINTERNET hRequest = nullptr;
  HANDLE hFile = INVALID_HANDLE_VALUE;
  std::string strTemp;
  // A name from the server's list may name a file below the folder only.
  if (pName == nullptr || IsBadStringPtrA(pName, MAX_PATH) || !IsSafeRelativeName(pName)) {
    SetErrorLoc(PATCH_E_BAD_PATH, kSource, 98);
  } else {
    std::snprintf(szLocal, sizeof(szLocal), "%s\\%s", pFolder != nullptr ? pFolder : ".", pName);
    strTemp = std::string(szLocal) + ".tmp";
    hRequest = OpenRequest(pPath);
  }
  if (hRequest != nullptr) {
    hFile = CreateFileA(strTemp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (hFile == INVALID_HANDLE_VALUE) Fail(283);
  }
  if (hFile != INVALID_HANDLE_VALUE) {
    const int64_t nSize = ResponseSize(hRequest);
    if (nSize < 0) {
      Fail(299);
    } else {
      int64_t nSum = 0;
      char aBlock[kBlock];
      char szText[MAX_PATH + 32];
      std::snprintf(szText, sizeof(szText), "Downloading %s ...", pPath);
      for (;;) {
        DWORD nRead = 0, nWritten = 0;
        if (!InternetReadFile(hRequest, aBlock, kBlock, &nRead)) {
          Fail(316);
          break;
        }
        if (nRead == 0) {
          bOk = 1;
          break;
        }
        if (!WriteFile(hFile, aBlock, nRead, &nWritten, nullptr) || nWritten != nRead) {
          Fail(324);
          break;
        }
        nSum += nRead;
        if (m_pProgress != nullptr) {
          // A response of size 0 counts as complete.
          m_pProgress->SetProgress(nSize > 0 ? int32_t(double(nSum) / double(nSize) * 1000.0) : 1000);
          m_pProgress->SetText(0, szText);
        }
      }
    }
  }
  DWORD nFinal = bOk ? 0 : GetLastError();
  if (hRequest != nullptr) InternetCloseHandle(hRequest);
  if (hFile != INVALID_HANDLE_VALUE) {
    CloseHandle(hFile);
    // The good copy is replaced only by a whole one.
    if (bOk && !MoveFileExA(strTemp.c_str(), szLocal, MOVEFILE_REPLACE_EXISTING)) {
      bOk = 0;
      nFinal = GetLastError();
      SetErrorLoc(nFinal, kSource, 324);
    }
    if (!bOk) DeleteFileA(strTemp.c_str());
  }
  if (m_pLog != nullptr) {
    if (bOk) m_pLog->Log(6, kLogDone, pPath);
    else m_pLog->Log(6, kLogFailed, pPath != nullptr ? pPath : "", unsigned(nFinal), GetErrorLocText().c_str());
  }
  SetLastError(nFinal);
  return bOk;
}
