// CBugReport: the library's one report (mailbox, error code and text, options, system
// information, screenshot and patch-log paths, up to four files) and its send flow: the
// modal dialog 101 beside a send thread, or the caller's thread alone; the send is bounded
// by the mail client's deadlines and the dialog's cancel (or close) ends it early. Global
// state, zero at load; the exports call it from one thread at a time (ReportExports.cpp).
// Order: InitReport, AttachFile up to four times, Send (again to resend the same report).
#ifndef Q7_REPORT_BUGREPORT_H
#define Q7_REPORT_BUGREPORT_H

#include <windows.h>

#include <cstdint>

enum EReportFlags : uint32_t {
  REPORT_SCREENSHOT = 1,  // capture the screen at set-up and attach it
  REPORT_PATCH_LOG = 2,   // attach "q7autopatch.log" from TEMP when it exists
  REPORT_NO_DIALOG = 4    // Send mails at once on the caller's thread
};

enum EReportState : int32_t {
  eReportNone = 0,
  eReportReady = 100,
  eReportSending = 101,
  eReportFailed = 103,
  eReportSent = 104
};

// Results of the exports.
enum EReportResult : int32_t {
  eReportOk = 1,
  eReportNotSent = -1,
  eReportNoWinsock = -2,
  eReportNoFile = -3,
  eReportFilesFull = -6
};

struct SBugReport {
  int32_t s_nState;
  uint32_t s_nFlags;
  char s_szMailbox[260];
  char s_szErrorCode[260];
  char s_szErrorText[4096];
  char s_szSystemInfo[4096];
  char s_szScreenshot[260];
  char s_szPatchLog[260];
  int32_t s_nFiles;
  char s_aszFiles[4][260];
};

class CBugReport {
 public:
  // The module whose resources hold dialog 101 (the DLL's, stored when it attaches).
  static void SetInstance(HINSTANCE hInstance) { s_hInstance = hInstance; }

  static int32_t InitReport(const char* pMailbox, const char* pErrorCode, const char* pErrorText, uint32_t nFlags);
  static int32_t AttachFile(const char* pPath);
  static int32_t Send(HWND hParent);

  // The record as it stands (tests read it).
  static const SBugReport& Record() { return s_Report; }
  // 1 when FindFirstFileA finds the path once its trailing backslashes are removed.
  static int PathExists(const char* pPath);
  // The mail host ("host" or "host:port") and domain: HKLM "SOFTWARE\Q7DAVEDA\Q7Report"
  // values "ReportMailHost" and "ReportMailDomain"; empty when not set.
  static void ReadSettings(char* pHost, size_t nHost, char* pDomain, size_t nDomain);
  // The bound of one send in milliseconds: the DWORD "ReportSendSeconds" of the same key,
  // or 0 (the mail client's default) when it is not set.
  static uint32_t ReadSendLimit();

 private:
  static DWORD WINAPI SendReportThread(LPVOID);
  static INT_PTR CALLBACK ReportDlgProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam);
  static void SetProgressText(const char* pText);

  static SBugReport s_Report;
  static HINSTANCE s_hInstance;
  static HWND s_hDialog;
  static HANDLE s_hThread;
  static volatile LONG s_nCancel;  // set by the dialog's cancel while the thread sends
};

#endif
