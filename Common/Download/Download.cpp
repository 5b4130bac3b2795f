/*
 * Fetches text lists and files over one HTTP connection that Open must have made first. Each fetch
 * takes one deadline at its start and hands it to the request, its redirects and each block read,
 * so the limit covers the whole exchange and not single calls. The body goes from ReadBlock
 * through a CBodyMeter, which checks it against the announced length and the cap, and then into
 * the line splitter or a temporary file. A failure is recorded through SetErrorLoc, and cleanup
 * saves and restores the last-error value so that the caller sees the first cause.
 */
#include "Download.h"

#include <cstdio>
#include <cstdlib>

#include "ErrorLoc.h"
#include "PatchConfig.h"

namespace {

const char kSource[] = "Download";
// Size of the stack buffers and so the most that one ReadBlock call brings.
const DWORD kBlock = 4096;
const char kLogDone[] = "Download : %s \xBC\xBA\xB0\xF8";  // Download : %s 성공
// [오류] Download [%s] 실패 : 0x%08X at %s
const char kLogFailed[] = "[\xBF\xC0\xB7\xF9] Download [%s] \xBD\xC7\xC6\xD0 : 0x%08X at %s";

// Lines of the bounds' failures (beside the transfer's own).
const int32_t kLineRedirect = 180;
const int32_t kLineConfigCap = 222;
const int32_t kLineConfigShort = 223;
const int32_t kLineFileShort = 330;
const int32_t kLineFileCap = 331;
// The wait for one receive, within the deadline: a silent server fails in this time.
const DWORD kReceiveMs = 30000;

// Must directly follow the failed call, since it reads that call's last-error value.
void Fail(int32_t nLine) { SetErrorLoc(GetLastError(), kSource, nLine); }

// Other 3xx statuses, such as 304, are not followed and end in HttpStatusError.
bool IsRedirect(int32_t nStatus) {
  return nStatus == 301 || nStatus == 302 || nStatus == 303 || nStatus == 307 || nStatus == 308;
}

// The waits of one call, each within what is left of the deadline.
void SetWaits(HINTERNET h, DWORD nLeft) {
  // With 50000 ms left each wait is 30000, with 12000 left it is 12000. Zero is raised to 1, so a
  // wait of 0 is never set.
  DWORD nMs = nLeft < kReceiveMs ? nLeft : kReceiveMs;
  if (nMs == 0) nMs = 1;
  InternetSetOptionA(h, INTERNET_OPTION_CONNECT_TIMEOUT, &nMs, sizeof(nMs));
  InternetSetOptionA(h, INTERNET_OPTION_SEND_TIMEOUT, &nMs, sizeof(nMs));
  InternetSetOptionA(h, INTERNET_OPTION_RECEIVE_TIMEOUT, &nMs, sizeof(nMs));
}

}  // namespace

CDownload::CDownload()
    : m_pProgress(nullptr), m_pLog(nullptr), m_hInternet(nullptr), m_hConnect(nullptr), m_strHost(), m_nPort(0),
      m_Limits(DefaultPatchLimits()) {}

CDownload::~CDownload() { Close(); }

int CDownload::Open(const char* pHost, uint16_t nPort) {
  // Closing first lets an open object be opened again without leaking its two handles.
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
  // Kept for OpenRequestBy, which compares redirect targets with this host and port.
  m_strHost = pHost != nullptr ? pHost : "";
  m_nPort = nPort;
  return 1;
}

void CDownload::Close() {
  // Open calls this after recording a failure, so closing the handles must not replace the error.
  // The connection goes before the session it was made from.
  const DWORD nError = GetLastError();
  if (m_hConnect != nullptr) InternetCloseHandle(m_hConnect);
  if (m_hInternet != nullptr) InternetCloseHandle(m_hInternet);
  m_hConnect = m_hInternet = nullptr;
  SetLastError(nError);
}

CDeadline CDownload::StartDeadline() const { return CDeadline(GetTickCount(), m_Limits.s_nFileDeadlineMs); }

// Here the deadline covers only the request and its redirects; GetLines and DownloadFile use
// OpenRequestBy with their own deadline, so that it runs on through the body.
HINTERNET CDownload::OpenRequest(const char* pPath) { return OpenRequestBy(pPath, StartDeadline()); }

// Each pass sends one GET. A 200 returns the open handle, an accepted redirect puts its target in
// strPath and loops, and anything else closes the handle and returns null. The deadline is not
// restarted between hops.
HINTERNET CDownload::OpenRequestBy(const char* pPath, const CDeadline& deadline) {
  std::string strPath;
  for (uint32_t nHop = 0;; ++nHop) {
    const char* pAsk = nHop == 0 ? pPath : strPath.c_str();
    if (pAsk == nullptr || IsBadStringPtrA(pAsk, 100)) {
      SetErrorLoc(PATCH_E_BAD_PATH, kSource, 98);
      return nullptr;
    }
    if (m_hConnect == nullptr) {
      SetErrorLoc(ERROR_NOT_CONNECTED, kSource, 105);
      return nullptr;
    }
    // Redirects are ours to judge: WinINet would follow one to any host.
    HINTERNET h = HttpOpenRequestA(m_hConnect, "GET", pAsk, nullptr, nullptr, nullptr,
                                   INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_PRAGMA_NOCACHE |
                                       INTERNET_FLAG_NO_AUTO_REDIRECT,
                                   1);
    if (h == nullptr) {
      Fail(121);
      return nullptr;
    }
    SetWaits(h, deadline.Remaining(GetTickCount()));
    if (!HttpSendRequestA(h, nullptr, 0, nullptr, 0)) {
      // A send that fails after the deadline is reported as a timeout, whatever WinINet gave. The
      // code is taken before the handle is closed, which could change it.
      const DWORD nError = deadline.Passed(GetTickCount()) ? PATCH_E_TIMEOUT : GetLastError();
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
    char szLocation[1024] = {};
    DWORD nLocation = sizeof(szLocation) - 1;
    const bool bLocation = IsRedirect(nStatus) &&
                           HttpQueryInfoA(h, HTTP_QUERY_LOCATION, szLocation, &nLocation, nullptr) != FALSE;
    // The location is already copied, so this response can be closed before the next hop or the
    // error.
    InternetCloseHandle(h);
    if (bLocation) {
      // nHop counts the redirects already followed: with a limit of 3, hops 0, 1 and 2 may
      // redirect, which makes four requests at most.
      if (nHop < m_Limits.s_nMaxRedirects && SameHostRedirect(szLocation, m_strHost, m_nPort, &strPath)) continue;
      SetErrorLoc(PATCH_E_REDIRECT, kSource, kLineRedirect);
      return nullptr;
    }
    int32_t nLine = 0;
    const uint32_t nCode = HttpStatusError(nStatus, &nLine);
    // When HttpStatusError gives no line, the null source leaves the recorded location alone and
    // only the last-error value is set.
    SetErrorLoc(nCode, nLine != 0 ? kSource : nullptr, nLine);
    return nullptr;
  }
}

int CDownload::ReadBlock(HINTERNET hRequest, char* pBuffer, DWORD nSize, DWORD* pRead, const CDeadline& deadline,
                         int32_t nLine) {
  *pRead = 0;
  // What has arrived, never a wait for a whole block: a dripping server meets the deadline.
  DWORD nLeft = deadline.Remaining(GetTickCount());
  // Stays 0 when the deadline has passed, but the timeout test below comes before the test for the
  // end, so lateness is never taken for a complete body.
  DWORD nAvailable = 0;
  if (nLeft != 0) {
    SetWaits(hRequest, nLeft);
    if (!InternetQueryDataAvailable(hRequest, &nAvailable, 0, 0)) {
      if (!deadline.Passed(GetTickCount())) {
        Fail(nLine);
        return 0;
      }
      // A query that failed because time ran out joins the timeout path below.
      nLeft = 0;
    }
  }
  if (nLeft == 0) {
    SetErrorLoc(PATCH_E_TIMEOUT, kSource, nLine);
    return 0;
  }
  if (nAvailable == 0) return 1;  // the end
  // Asking for no more than has arrived keeps the read from waiting: 1460 bytes available are read
  // as 1460, 10000 as one block of 4096.
  if (!InternetReadFile(hRequest, pBuffer, nAvailable < nSize ? nAvailable : nSize, pRead)) {
    Fail(nLine);
    return 0;
  }
  return 1;
}

// Lines are handed over only for a complete body: once the request is open, each failure empties
// pLines, so a caller never works with half a list.
int CDownload::GetLines(const char* pPath, std::vector<std::string>* pLines) {
  const CDeadline deadline = StartDeadline();
  HINTERNET h = OpenRequestBy(pPath, deadline);
  if (h == nullptr) return 0;
  CBodyMeter meter(AnnouncedLength(h), m_Limits.s_nMaxConfigBytes);
  CLineSplitter split(pLines);
  char aBlock[kBlock];
  // Nonzero marks a failure and also keeps the read loop from starting when the announced length
  // is already over the cap.
  int32_t nFailLine = 0;
  uint32_t nCode = 0;
  if (meter.Start() != CBodyMeter::eGood) {
    nCode = PATCH_E_TOO_LARGE;
    nFailLine = kLineConfigCap;
  }
  // A short block is not the end of the text: read until a read brings nothing.
  while (nFailLine == 0) {
    DWORD nRead = 0;
    if (!ReadBlock(h, aBlock, kBlock, &nRead, deadline, 221)) {
      // ReadBlock has already recorded the location, so only the code must survive the cleanup.
      const DWORD nError = GetLastError();
      InternetCloseHandle(h);
      pLines->clear();
      SetLastError(nError);
      return 0;
    }
    if (nRead == 0) {
      if (meter.End() != CBodyMeter::eGood) {
        nCode = PATCH_E_SHORT_BODY;
        nFailLine = kLineConfigShort;
      }
      break;
    }
    // Metered before it is split, so bytes over the limit never become lines.
    const CBodyMeter::EState e = meter.Add(nRead);
    if (e != CBodyMeter::eGood) {
      nCode = CBodyMeter::ErrorOf(e);
      nFailLine = kLineConfigCap;
      break;
    }
    split.Feed(aBlock, nRead);
  }
  InternetCloseHandle(h);
  if (nFailLine != 0) {
    pLines->clear();
    SetErrorLoc(nCode, kSource, nFailLine);
    return 0;
  }
  // Hands over a last line that has no line feed; it runs only once the length has been checked.
  split.Finish();
  return 1;
}

int64_t CDownload::AnnouncedLength(HINTERNET hRequest) {
  char sz[32] = {};
  DWORD nLen = sizeof(sz) - 1;
  if (!HttpQueryInfoA(hRequest, HTTP_QUERY_CONTENT_LENGTH, sz, &nLen, nullptr)) return -1;
  char* pEnd = nullptr;
  const long long n = std::strtoll(sz, &pEnd, 10);
  // The whole text must be a number that is not negative: "123" gives 123, while "12x" and "-5"
  // give -1.
  return pEnd != sz && *pEnd == 0 && n >= 0 ? int64_t(n) : -1;
}

int64_t CDownload::ResponseSize(HINTERNET hRequest) {
  const DWORD nEnd = InternetSetFilePointer(hRequest, 0, nullptr, FILE_END, 0);
  if (nEnd == DWORD(-1)) return -1;
  // Back to the start, or the reads that follow would begin at the end of the body.
  InternetSetFilePointer(hRequest, 0, nullptr, FILE_BEGIN, 0);
  return int64_t(nEnd);
}

// Each stage runs only if the one before left a valid handle, so all failures reach the single
// cleanup at the end. That part closes the handles, moves or deletes the temporary file, writes
// the log line and sets the last-error value, which is 0 on success.
int CDownload::DownloadFile(const char* pPath, const char* pLocalName, const char* pFolder) {
  const char* pName = pLocalName != nullptr && pLocalName[0] != 0 ? pLocalName : pPath;
  char szLocal[MAX_PATH] = {};
  int bOk = 0;
  HINTERNET hRequest = nullptr;
  HANDLE hFile = INVALID_HANDLE_VALUE;
  std::string strTemp;
  const CDeadline deadline = StartDeadline();
  // A name from the server's list may name a file below the folder only.
  if (pName == nullptr || IsBadStringPtrA(pName, MAX_PATH) || !IsSafeRelativeName(pName)) {
    SetErrorLoc(PATCH_E_BAD_PATH, kSource, 98);
  } else {
    std::snprintf(szLocal, sizeof(szLocal), "%s\\%s", pFolder != nullptr ? pFolder : ".", pName);
    // In the same folder as the target, so the final move stays on one volume and is a rename.
    strTemp = std::string(szLocal) + ".tmp";
    hRequest = OpenRequestBy(pPath, deadline);
  }
  if (hRequest != nullptr) {
    // CREATE_ALWAYS empties a temporary file left by an earlier run.
    hFile = CreateFileA(strTemp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (hFile == INVALID_HANDLE_VALUE) Fail(283);
  }
  if (hFile != INVALID_HANDLE_VALUE) {
    // The announced length first: finding the end otherwise may read the whole body.
    const int64_t nAnnounced = AnnouncedLength(hRequest);
    const int64_t nSize = nAnnounced >= 0 ? nAnnounced : ResponseSize(hRequest);
    CBodyMeter meter(nSize, m_Limits.s_nMaxFileBytes);
    if (nSize < 0) {
      Fail(299);
    } else if (meter.Start() != CBodyMeter::eGood) {
      SetErrorLoc(PATCH_E_TOO_LARGE, kSource, kLineFileCap);
    } else {
      char aBlock[kBlock];
      char szText[MAX_PATH + 32];
      std::snprintf(szText, sizeof(szText), "Downloading %s ...", pPath);
      for (;;) {
        DWORD nRead = 0, nWritten = 0;
        if (!ReadBlock(hRequest, aBlock, kBlock, &nRead, deadline, 316)) break;
        if (nRead == 0) {
          // A body closed early is not the file: the old copy stays.
          if (meter.End() != CBodyMeter::eGood) SetErrorLoc(PATCH_E_SHORT_BODY, kSource, kLineFileShort);
          else bOk = 1;
          break;
        }
        const CBodyMeter::EState e = meter.Add(nRead);
        if (e != CBodyMeter::eGood) {
          SetErrorLoc(CBodyMeter::ErrorOf(e), kSource, kLineFileCap);
          break;
        }
        // A short write counts as a failure, or the file would have a gap although the meter
        // counted all its bytes.
        if (!WriteFile(hFile, aBlock, nRead, &nWritten, nullptr) || nWritten != nRead) {
          Fail(324);
          break;
        }
        if (m_pProgress != nullptr) {
          // A response of size 0 counts as complete.
          const double fSum = double(meter.Received());
          // Progress is in thousandths: 4096 of 16384 bytes give 250.
          m_pProgress->SetProgress(nSize > 0 ? int32_t(fSum / double(nSize) * 1000.0) : 1000);
          m_pProgress->SetText(0, szText);
        }
      }
    }
  }
  // Read before the handles are closed, since closing may change it.
  DWORD nFinal = bOk ? 0 : GetLastError();
  if (hRequest != nullptr) InternetCloseHandle(hRequest);
  if (hFile != INVALID_HANDLE_VALUE) {
    // The handle does not share deletion, so the file must be closed before it can be moved or
    // deleted.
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
  // Set last, because deleting the file and logging may have changed it.
  SetLastError(nFinal);
  return bOk;
}
