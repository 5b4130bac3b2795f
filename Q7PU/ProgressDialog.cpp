/*
 * Runs a modal progress dialog on its own thread, so the caller can go on working while it shows.
 * Start creates an event and the thread; the dialog procedure stores the window handles and then
 * sets the event. The caller's methods reach the dialog through those handles and do nothing while
 * they are null. Cleanup, also run by the destructor, waits for the event, closes the dialog and
 * waits for the thread.
 */
#include "ProgressDialog.h"

#include <commctrl.h>

namespace {
const int kBarId = 1000, kTextId = 1001, kDialogId = 101;
}

CProgressDialog::CProgressDialog()
    : m_bStop(0), m_hThread(nullptr), m_hOpened(nullptr), m_hModule(nullptr), m_hDlg(nullptr), m_hText(nullptr),
      m_hBar(nullptr) {}

CProgressDialog::~CProgressDialog() { Cleanup(); }

bool CProgressDialog::Start(HINSTANCE hModule) {
  // Close leaves the thread handle in place, so a new start is refused until Cleanup has released
  // it.
  if (m_hThread != nullptr) return false;
  m_hModule = hModule;
  m_bStop = 0;
  // Manual reset: once set, the event stays set, so a wait in Cleanup passes however late it
  // comes.
  m_hOpened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (m_hOpened == nullptr) return false;
  m_hThread = CreateThread(nullptr, 1 << 20, &CProgressDialog::ThreadMain, this, STACK_SIZE_PARAM_IS_A_RESERVATION,
                           nullptr);
  if (m_hThread == nullptr) {
    CloseHandle(m_hOpened);
    m_hOpened = nullptr;
    return false;
  }
  return true;
}

DWORD WINAPI CProgressDialog::ThreadMain(void* p) {
  CProgressDialog* pThis = static_cast<CProgressDialog*>(p);
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&icc);
  DialogBoxParamA(pThis->m_hModule, MAKEINTRESOURCEA(kDialogId), nullptr, &CProgressDialog::DialogProc,
                  reinterpret_cast<LPARAM>(pThis));
  SetEvent(pThis->m_hOpened);  // also when the dialog never opened
  return 0;
}

INT_PTR CALLBACK CProgressDialog::DialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_INITDIALOG) {
    CProgressDialog* pThis = reinterpret_cast<CProgressDialog*>(lParam);
    pThis->m_hText = GetDlgItem(hDlg, kTextId);
    HWND hBar = GetDlgItem(hDlg, kBarId);
    pThis->m_hBar = hBar;
    pThis->m_hDlg = hDlg;
    if (hBar != nullptr) {
      PostMessageA(hBar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
      PostMessageA(hBar, PBM_SETPOS, 0, 0);
    }
    // Set after the handles are stored, so that Close, called once Cleanup's wait ends, finds
    // m_hDlg.
    SetEvent(pThis->m_hOpened);
    // A clean-up that came first closes the dialog at once.
    if (pThis->m_bStop.load()) EndDialog(hDlg, 1);
    return TRUE;
  }
  if (nMsg == WM_COMMAND && wParam == IDOK) {
    EndDialog(hDlg, 1);
    return TRUE;
  }
  return FALSE;
}

void CProgressDialog::SetProgress(int32_t nPerMille) {
  HWND h = m_hBar.load();
  // Posted, so the caller does not wait for the dialog's thread. The range is 0 to 1000: 375 fills
  // 37.5 percent.
  if (h != nullptr) PostMessageA(h, PBM_SETPOS, WPARAM(nPerMille), 0);
}

void CProgressDialog::SetText(int32_t nSlot, const char* pText) {
  HWND h = m_hText.load();
  if (nSlot == 0 && h != nullptr && pText != nullptr) SetWindowTextA(h, pText);
}

void CProgressDialog::Show(int32_t bShow) {
  HWND h = m_hDlg.load();
  if (h != nullptr) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

void CProgressDialog::Close() {
  HWND h = m_hDlg.load();
  if (h == nullptr) return;
  Sleep(500);
  // Takes the same path as a press of OK. The handles are cleared afterwards, which turns later
  // calls, including a second Close, into no-ops.
  PostMessageA(h, WM_COMMAND, IDOK, 0);
  m_hDlg = nullptr;
  m_hText = nullptr;
  m_hBar = nullptr;
}

void CProgressDialog::Cleanup() {
  // The calls below may change the thread's last error; it is restored at the end so the caller
  // can still read its own.
  const DWORD nError = GetLastError();
  if (m_hThread != nullptr) {
    // The dialog may still be opening: wait for it, so the close reaches it.
    WaitForSingleObject(m_hOpened, 3000);
    // Set before Close reads m_hDlg, while the dialog procedure stores m_hDlg before it reads
    // m_bStop. If the wait above timed out, at least one side therefore sees the other and the
    // dialog is told to end.
    m_bStop = 1;
    Close();
    if (WaitForSingleObject(m_hThread, 3000) != WAIT_OBJECT_0) TerminateThread(m_hThread, 1);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  if (m_hOpened != nullptr) {
    CloseHandle(m_hOpened);
    m_hOpened = nullptr;
  }
  SetLastError(nError);
}
