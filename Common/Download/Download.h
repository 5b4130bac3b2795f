// CDownload: the patch library's HTTP client on WinINet. Owns the Internet and connection
// handles (null while closed); links the log and progress sinks it is given. Caller's
// thread: Open (host, port), then GetLines and DownloadFile requests one after another,
// Close (the destructor closes). Failures set the last-error value and a "Download" line.
#ifndef Q7_COMMON_DOWNLOAD_DOWNLOAD_H
#define Q7_COMMON_DOWNLOAD_DOWNLOAD_H

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PatchSinks.h"

class CDownload {
 public:
  CDownload();
  ~CDownload();

  void SetSinks(IPatchLog* pLog, IPatchProgress* pProgress) {
    m_pLog = pLog;
    m_pProgress = pProgress;
  }
  // 1, or 0 (closed again, the WinINet error kept).
  int Open(const char* pHost, uint16_t nPort);
  // Closes both handles; the last-error value stays as it was.
  void Close();
  // A GET whose status is 200, or null with the error set (the caller closes the handle).
  HINTERNET OpenRequest(const char* pPath);
  // The response as lines (a last line without a line feed included): 1, or 0.
  int GetLines(const char* pPath, std::vector<std::string>* pLines);
  // GET of the request path into "<folder>\<local name or the request path>", written to
  // "<that>.tmp" and moved over the old file only when whole: 1, or 0.
  int DownloadFile(const char* pPath, const char* pLocalName, const char* pFolder);

 private:
  int64_t ResponseSize(HINTERNET hRequest);

  IPatchProgress* m_pProgress;
  IPatchLog* m_pLog;
  HINTERNET m_hInternet;
  HINTERNET m_hConnect;

  CDownload(const CDownload&) = delete;
  CDownload& operator=(const CDownload&) = delete;
};

#endif
