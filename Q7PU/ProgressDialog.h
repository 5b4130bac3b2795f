// CProgressDialog: the patch library's progress display, a modal dialog (resource 101) run
// on a thread of its own while the update works on the caller's thread. Owns the thread;
// the dialog thread writes the window handles at WM_INITDIALOG, the caller's thread reads
// them. Start, the sink calls, Cleanup (or the destructor): the thread is joined.
#ifndef Q7_PU_PROGRESSDIALOG_H
#define Q7_PU_PROGRESSDIALOG_H

#include <windows.h>

#include <atomic>

#include "PatchSinks.h"

class CProgressDialog : public IPatchProgress {
 public:
  CProgressDialog();
  ~CProgressDialog() override;

  // Starts the dialog thread on the module's resource 101; false when it cannot.
  bool Start(HINSTANCE hModule);
  // Closes the dialog and joins its thread (ended forcibly only when it has not ended
  // 3000 ms after the dialog's close); the last-error value stays as it was.
  void Cleanup();

  void SetProgress(int32_t nPerMille) override;
  void SetText(int32_t nSlot, const char* pText) override;
  void Show(int32_t bShow) override;
  void Close() override;

  HWND GetWindow() const { return m_hDlg.load(); }

 private:
  static DWORD WINAPI ThreadMain(void* p);
  static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam);

  std::atomic<int32_t> m_bStop;
  HANDLE m_hThread;
  HANDLE m_hOpened;  // set once the dialog opened, or failed to
  HINSTANCE m_hModule;
  std::atomic<HWND> m_hDlg;
  std::atomic<HWND> m_hText;
  std::atomic<HWND> m_hBar;
};

#endif
