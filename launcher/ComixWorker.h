// CComixWorker: the thread that fetches one comics list (the weekly top 10 or the new
// releases) into the frame's CComixLists: up to three tries, a pause after each failed one,
// then the comics panel repainted. Two are members of the frame, which starts them when
// the comics tab is selected and stops and waits for them before its windows go; the
// steps run on the worker's own thread, with the object reached through its apartment.
#ifndef Q7_LAUNCHER_COMIXWORKER_H
#define Q7_LAUNCHER_COMIXWORKER_H

#include <windows.h>

#include <stdint.h>

#include "ComixLists.h"
#include "WorkerThread.h"

class CLauncherFrame;

class CComixWorker : public CWorkerThread {
 public:
  enum EList { eTop10, eNewComix };
  explicit CComixWorker(EList eList);
  ~CComixWorker() override;

  void OnInit() override;  // COM for the thread, and the object for its apartment
  void Step() override;
  void OnExit() override;  // the object let go, COM ended

  // Window thread: starts the thread (suspended, given the lists and the panel, resumed)
  // unless the list is already complete or the thread still runs; 1 when it started.
  int StartFor(CComixLists* pLists, HWND hPanel);
  // Window thread: asks the thread to end, cuts a pause short and waits for the thread's
  // end, serving the calls it makes into this apartment meanwhile; never longer than
  // s_nStopWaitMs (the step under way ends within its calls' deadlines). Idempotent.
  void StopAndWait();

  volatile LONG m_nSuccess;  // 1 after a complete fetch
  volatile LONG m_nTries;    // steps made, never reset: a fourth ends the worker at once
  CComixLists* m_pLists;
  HWND m_hPanel;
  // The pause after a failed try (10 000 ms); tests shorten it.
  static DWORD s_nPauseMs;
  // The longest wait of StopAndWait (60 000 ms: one step's procedure calls and more).
  static DWORD s_nStopWaitMs;

 private:
  HRESULT Fetch();
  EList m_eList;
  IDispatch* m_pComix;  // the object in this thread's apartment; worker's thread only
  HANDLE m_hCancel;     // manual-reset, set by StopAndWait: ends a pause early
  HANDLE m_hJoin;       // a copy of the running thread's handle, waited on by StopAndWait
};

// The frame's hook: starts the worker of the comics panel's list mode (1 the weekly top
// 10, any other the new releases) with the frame's lists and the panel's window.
void StartComixWorker(CLauncherFrame* pFrame, int32_t nListMode);

#endif
