/*
 * Collects one error report in a static record and mails it. InitReport clears and fills the
 * record, AttachFile adds paths, and Send runs SendReportThread, either directly or from a modal
 * dialog whose OK button starts it as a thread. That function reads the mail settings, builds the
 * message from the record, sends it and leaves the outcome in s_nState, from which Send derives
 * its result. A running thread shares the record with the dialog's thread, so nothing else may
 * change it until Send returns.
 */
#include "BugReport.h"

#include <winsock2.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ReportResource.h"
#include "ScreenShot.h"
#include "Smtp.h"
#include "SmtpMessage.h"
#include "SystemInfo.h"
#include "WinMailSystem.h"

namespace {

// Texts in CP949.
#define TXT_SENDING "\xBF\xC0\xB7\xF9 \xB8\xDE\xBD\xC3\xC1\xF6\xB8\xA6 \xBA\xB8\xB3\xBB\xB4\xC2 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9"  // 오류 메시지를 보내는 중입니다
const char kSending[] = TXT_SENDING;
const char kConnecting[] = TXT_SENDING " .... \xBC\xAD\xB9\xF6 \xBF\xAC\xB0\xE1 \xC1\xDF";          // ... 서버 연결 중
const char kTransfer[] = TXT_SENDING " .... \xB8\xDE\xBD\xC3\xC1\xF6 \xC0\xFC\xBC\xDB \xC1\xDF";   // ... 메시지 전송 중
const char kDone[] = TXT_SENDING " .... \xB8\xDE\xBD\xC3\xC1\xF6 \xC0\xFC\xBC\xDB \xBF\xCF\xB7\xE1";  // ... 메시지 전송 완료
const char kFailed[] = TXT_SENDING " .... \xB8\xDE\xBD\xC3\xC1\xF6 \xC0\xFC\xBC\xDB \xBD\xC7\xC6\xD0";  // ... 메시지 전송 실패
const char kNoServer[] = TXT_SENDING " .... \xBC\xAD\xB9\xF6 \xBF\xAC\xB0\xE1 \xBD\xC7\xC6\xD0";  // ... 서버 연결 실패
const char kDialogCode[] = "[\xBF\xC0\xB7\xF9 \xC4\xDA\xB5\xE5] ";          // [오류 코드]
const char kBodyInfo[] = "[\xBD\xC3\xBD\xBA\xC5\xDB \xC1\xA4\xBA\xB8]\r\n";  // [시스템 정보]
const char kBodyCode[] = "[\xBF\xA1\xB7\xAF \xC4\xDA\xB5\xE5]\r\n";          // [에러 코드]
const char kBodyText[] = "[\xBF\xA1\xB7\xAF \xB8\xDE\xBD\xC3\xC1\xF6]\r\n";  // [에러 메시지]
#undef TXT_SENDING

const char kDefaultSubject[] = "Q7REPORT - Bug Report Mail";
const char kScreenshotName[] = "q7report_screenshot.jpg";
const char kPatchLogName[] = "q7autopatch.log";
const UINT WM_REPORT_DONE = WM_APP + 1;  // the send thread asks the dialog's thread to end it

// N comes from the array itself, so a plain pointer cannot be passed as the field. Longer text is
// cut to N - 1 characters and still terminated, and null becomes empty.
template <size_t N>
void CopyField(char (&field)[N], const char* pText) {
  std::snprintf(field, N, "%s", pText ? pText : "");
}

// Leaves pOut empty when the value is absent, too long or not REG_SZ; nOut must be at least 1.
void ReadValue(HKEY hKey, const char* pName, char* pOut, size_t nOut) {
  pOut[0] = 0;
  DWORD nType = 0;
  // Registry strings need not be stored with a terminator, so one byte is held back for it: with
  // nOut 260 at most 259 bytes are read, and a value of exactly 259 bytes gets its zero at index
  // 259.
  DWORD nSize = static_cast<DWORD>(nOut - 1);
  if (RegQueryValueExA(hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(pOut), &nSize) != ERROR_SUCCESS ||
      nType != REG_SZ) {
    pOut[0] = 0;
    return;
  }
  pOut[nSize < nOut ? nSize : nOut - 1] = 0;
}

}  // namespace

SBugReport CBugReport::s_Report;
HINSTANCE CBugReport::s_hInstance = 0;
HWND CBugReport::s_hDialog = 0;
HANDLE CBugReport::s_hThread = 0;
volatile LONG CBugReport::s_nCancel = 0;

int CBugReport::PathExists(const char* pPath) {
  if (!pPath) {
    return 0;
  }
  char sz[MAX_PATH];
  CopyField(sz, pPath);
  // FindFirstFileA fails on a path that ends in a backslash, so the trailing ones go first. A path
  // made of backslashes alone ends up empty and counts as absent.
  for (size_t n = std::strlen(sz); n > 0 && sz[n - 1] == '\\'; --n) {
    sz[n - 1] = 0;
  }
  if (!sz[0]) {
    return 0;
  }
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(sz, &fd);
  if (h == INVALID_HANDLE_VALUE) {
    return 0;
  }
  FindClose(h);
  return 1;
}

void CBugReport::ReadSettings(char* pHost, size_t nHost, char* pDomain, size_t nDomain) {
  pHost[0] = pDomain[0] = 0;
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7Report", 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) {
    return;
  }
  ReadValue(hKey, "ReportMailHost", pHost, nHost);
  ReadValue(hKey, "ReportMailDomain", pDomain, nDomain);
  RegCloseKey(hKey);
}

uint32_t CBugReport::ReadSendLimit() {
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7Report", 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) {
    return 0;
  }
  DWORD nSeconds = 0, nType = 0, nSize = sizeof(nSeconds);
  // A limit above 4294967 seconds is treated as unset, because times 1000 it would no longer fit
  // in 32 bits; 4294967 itself gives 4294967000.
  if (RegQueryValueExA(hKey, "ReportSendSeconds", 0, &nType, reinterpret_cast<BYTE*>(&nSeconds), &nSize) !=
          ERROR_SUCCESS ||
      nType != REG_DWORD || nSeconds > 0xFFFFFFFFu / 1000) {
    nSeconds = 0;
  }
  RegCloseKey(hKey);
  return nSeconds * 1000;
}

int32_t CBugReport::InitReport(const char* pMailbox, const char* pErrorCode, const char* pErrorText, uint32_t nFlags) {
  WSADATA wsa;
  // Winsock comes first, so a failure returns with the previous record untouched.
  if (WSAStartup(MAKEWORD(2, 0), &wsa) != 0) {
    return eReportNoWinsock;
  }
  // This also drops earlier attachments, so AttachFile has to follow InitReport, not precede it.
  std::memset(&s_Report, 0, sizeof(s_Report));
  s_Report.s_nState = eReportReady;
  s_Report.s_nFlags = nFlags;
  CopyField(s_Report.s_szMailbox, pMailbox);
  CopyField(s_Report.s_szErrorCode, pErrorCode);
  CopyField(s_Report.s_szErrorText, pErrorText);
  if (nFlags & REPORT_SCREENSHOT) {
    // The temporary folder: the one beside the caller's program is often read-only.
    char szTemp[MAX_PATH] = {0};
    DWORD n = GetTempPathA(sizeof(szTemp), szTemp);
    // GetTempPathA returns the needed size when the buffer is too small, so a count of
    // sizeof(szTemp) or more means that szTemp holds no path.
    if (n > 0 && n < sizeof(szTemp)) {
      std::snprintf(s_Report.s_szScreenshot, sizeof(s_Report.s_szScreenshot), "%s%s%s", szTemp,
                    szTemp[n - 1] == '\\' ? "" : "\\", kScreenshotName);
      // The capture happens now, before Send opens its dialog, so the dialog is not in the
      // picture. A failed capture clears the path and the report goes out without it.
      if (!TakeScreenshot(GetDesktopWindow(), s_Report.s_szScreenshot)) {
        OutputDebugStringA("CBugReport::InitReport: the screenshot could not be made or written\n");
        s_Report.s_szScreenshot[0] = 0;
      }
    }
  }
  if (nFlags & REPORT_PATCH_LOG) {
    char szTemp[MAX_PATH] = {0};
    DWORD n = GetEnvironmentVariableA("TEMP", szTemp, sizeof(szTemp));
    if (n == 0 || n >= sizeof(szTemp)) {
      std::snprintf(s_Report.s_szPatchLog, sizeof(s_Report.s_szPatchLog), "\\%s", kPatchLogName);
    } else {
      std::snprintf(s_Report.s_szPatchLog, sizeof(s_Report.s_szPatchLog), "%s\\%s", szTemp, kPatchLogName);
    }
    if (!PathExists(s_Report.s_szPatchLog)) {
      s_Report.s_szPatchLog[0] = 0;
    }
  }
  BuildSystemInfo(s_Report.s_szSystemInfo, sizeof(s_Report.s_szSystemInfo));
  return eReportOk;
}

int32_t CBugReport::AttachFile(const char* pPath) {
  if (s_Report.s_nFiles >= 4) {
    return eReportFilesFull;
  }
  if (!PathExists(pPath)) {
    return eReportNoFile;
  }
  CopyField(s_Report.s_aszFiles[s_Report.s_nFiles], pPath);
  ++s_Report.s_nFiles;
  return eReportOk;
}

// When the send thread calls this, the text travels as a message to the dialog's thread and the
// call waits for it, so that thread has to keep handling messages.
void CBugReport::SetProgressText(const char* pText) {
  if (!(s_Report.s_nFlags & REPORT_NO_DIALOG) && s_hDialog) {
    SetDlgItemTextA(s_hDialog, IDC_REPORT_PROGRESS, pText);
  }
}

DWORD WINAPI CBugReport::SendReportThread(LPVOID) {
  {
    // The inner block destroys the mail objects before the done message is posted, so their
    // clean-up is over when the dialog is told to end.
    CWinMailSystem sys;
    CSmtp smtp;
    smtp.SetTotalTimeout(ReadSendLimit());
    smtp.SetCancel(&s_nCancel);
    CSmtpMessage message(&sys);
    s_Report.s_nState = eReportSending;
    SetProgressText(kSending);
    message.SetSubject(s_Report.s_szErrorCode[0] ? s_Report.s_szErrorCode : kDefaultSubject);
    char szHost[260], szDomain[260];
    ReadSettings(szHost, sizeof(szHost), szDomain, sizeof(szDomain));
    // One address serves as both sender and recipient. Line breaks are stripped because one inside
    // it would split the mail header.
    std::string strAddress = StripLineBreaks(s_Report.s_szMailbox) + "@" + StripLineBreaks(szDomain);
    message.m_From = SMailAddress(strAddress.c_str(), 0);
    message.m_To = SMailAddress(strAddress.c_str(), 0);
    std::string strBody = std::string(kBodyInfo) + s_Report.s_szSystemInfo + "\r\n\r\n" + kBodyCode +
                          s_Report.s_szErrorCode + "\r\n\r\n" + kBodyText + s_Report.s_szErrorText + "\r\n";
    message.m_vText.push_back(CSmtpTextPart(strBody.c_str(), "text/plain", "euc_kr", eEncAuto));
    // Six places: two fixed paths plus at most four attachments. Empty entries and files that have
    // vanished since set-up are skipped below.
    const char* apFiles[6] = {s_Report.s_szScreenshot, s_Report.s_szPatchLog};
    int nPaths = 2;
    for (int32_t i = 0; i < s_Report.s_nFiles && i < 4; ++i) {
      apFiles[nPaths++] = s_Report.s_aszFiles[i];
    }
    for (int i = 0; i < nPaths; ++i) {
      if (apFiles[i][0] && PathExists(apFiles[i])) {
        message.m_vFiles.push_back(CSmtpFilePart(apFiles[i], 0, 0, 0, "iso-8859-1", eEncAuto));
      }
    }
    SetProgressText(kConnecting);
    if (smtp.Connect(szHost)) {
      SetProgressText(kTransfer);
      if (smtp.SendMessage(message) == 0) {
        SetProgressText(kDone);
        s_Report.s_nState = eReportSent;
      } else {
        SetProgressText(kFailed);
        s_Report.s_nState = eReportFailed;
      }
      smtp.Close();
    } else {
      SetProgressText(kNoServer);
      s_Report.s_nState = eReportFailed;
    }
  }
  if (!(s_Report.s_nFlags & REPORT_NO_DIALOG) && s_hDialog) {
    // Posted, not sent: EndDialog then runs on the dialog's own thread, and this one can finish
    // without waiting for it.
    PostMessageA(s_hDialog, WM_REPORT_DONE, 0, 0);
  }
  return 0;
}

INT_PTR CALLBACK CBugReport::ReportDlgProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM) {
  switch (nMsg) {
    case WM_INITDIALOG: {
      s_hDialog = hDlg;
      SetProgressText("");
      std::string strText = std::string(kDialogCode) + s_Report.s_szErrorCode + "\r\n\r\n" + s_Report.s_szErrorText;
      SetDlgItemTextA(hDlg, IDC_REPORT_TEXT, strText.c_str());
      return FALSE;
    }
    case WM_COMMAND:
      // The handle test makes a second OK do nothing once a thread exists.
      if (LOWORD(wParam) == IDOK && !s_hThread) {
        // The flag makes the 1 MB a reserve; without it that size would be committed at once.
        s_hThread = CreateThread(0, 1048576, SendReportThread, 0, STACK_SIZE_PARAM_IS_A_RESERVATION, 0);
        if (!s_hThread) {
          EndDialog(hDlg, IDCANCEL);
          return TRUE;
        }
        EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
        EnableWindow(GetDlgItem(hDlg, IDCANCEL), FALSE);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        // Once the thread runs, the cancel (the close box included) ends its waits; the
        // dialog ends when the thread says it is done.
        if (!s_hThread) {
          EndDialog(hDlg, IDCANCEL);
        } else {
          InterlockedExchange(&s_nCancel, 1);
        }
        return TRUE;
      }
      return FALSE;
    case WM_REPORT_DONE:
      EndDialog(hDlg, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

int32_t CBugReport::Send(HWND hParent) {
  // A cancel left over from an earlier Send would otherwise end this one early.
  InterlockedExchange(&s_nCancel, 0);
  if (s_Report.s_nFlags & REPORT_NO_DIALOG) {
    SendReportThread(0);
  } else {
    s_hDialog = 0;
    s_hThread = 0;
    DialogBoxParamA(s_hInstance, MAKEINTRESOURCEA(IDD_REPORT), hParent, ReportDlgProc, 0);
    if (s_hThread) {
      // The thread has set the final state, or its waits end now; let it finish before the
      // record is touched again (bounded by the send's own deadlines).
      InterlockedExchange(&s_nCancel, 1);
      WaitForSingleObject(s_hThread, INFINITE);
      CloseHandle(s_hThread);
      s_hThread = 0;
    }
    s_hDialog = 0;
  }
  return s_Report.s_nState == eReportSent ? eReportOk : eReportNotSent;
}
