// CDownload: the patch library's HTTP client on WinINet. Owns the Internet and connection
// handles (null while closed); links the log and progress sinks it is given. Caller's
// thread: SetLimits, Open (host, port), then GetLines and DownloadFile requests one after
// another, Close (the destructor closes). Each request is bounded by the limits (size,
// deadline, same-host redirects). Failures set the last-error value and a "Download" line.
#ifndef Q7_COMMON_DOWNLOAD_DOWNLOAD_H
#define Q7_COMMON_DOWNLOAD_DOWNLOAD_H

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PatchSinks.h"
#include "TransferRules.h"

class CDownload {
 public:
  CDownload();
  ~CDownload();

  void SetSinks(IPatchLog* pLog, IPatchProgress* pProgress) {
    m_pLog = pLog;
    m_pProgress = pProgress;
  }
  // The bounds of every later request (DefaultPatchLimits until set).
  void SetLimits(const SPatchLimits& limits) { m_Limits = limits; }
  // 1, or 0 (closed again, the WinINet error kept).
  int Open(const char* pHost, uint16_t nPort);
  // Closes both handles; the last-error value stays as it was.
  void Close();
  // A GET whose status is 200 (after redirects on the same host and port), or null with
  // the error set (the caller closes the handle). The deadline starts now.
  HINTERNET OpenRequest(const char* pPath);
  // The response as lines (a last line without a line feed included), the whole text
  // within the configuration cap and as long as announced: 1, or 0.
  int GetLines(const char* pPath, std::vector<std::string>* pLines);
  // GET of the request path into "<folder>\<local name or the request path>", written to
  // "<that>.tmp" and moved over the old file only when whole (as long as announced, within
  // the size cap and the deadline): 1, or 0.
  int DownloadFile(const char* pPath, const char* pLocalName, const char* pFolder);

 private:
  HINTERNET OpenRequestBy(const char* pPath, const CDeadline& deadline);
  // One block: up to nSize bytes of what has arrived; *pRead 0 at the end. 0 on failure
  // with the error at nLine (PATCH_E_TIMEOUT once the deadline has passed).
  int ReadBlock(HINTERNET hRequest, char* pBuffer, DWORD nSize, DWORD* pRead, const CDeadline& deadline,
                int32_t nLine);
  CDeadline StartDeadline() const;
  // The size by the request's file pointer (when nothing was announced), or -1.
  int64_t ResponseSize(HINTERNET hRequest);
  // The Content-Length, or -1 when none (or not a number) was sent.
  static int64_t AnnouncedLength(HINTERNET hRequest);

  IPatchProgress* m_pProgress;
  IPatchLog* m_pLog;
  HINTERNET m_hInternet;
  HINTERNET m_hConnect;
  std::string m_strHost;
  uint16_t m_nPort;
  SPatchLimits m_Limits;

  CDownload(const CDownload&) = delete;
  CDownload& operator=(const CDownload&) = delete;
};

#endif
