#include "ComixWorker.h"

#include <objbase.h>
#include <oaidl.h>

#include "ComRelease.h"
#include "ErrorLog.h"
#include "LauncherFrame.h"
#include "Q7Exception.h"

DWORD CComixWorker::s_nPauseMs = 10000;
DWORD CComixWorker::s_nStopWaitMs = 60000;

CComixWorker::CComixWorker(EList eList)
    : m_nSuccess(0), m_nTries(0), m_pLists(0), m_hPanel(0), m_eList(eList), m_pComix(0), m_hCancel(0), m_hJoin(0) {}

CComixWorker::~CComixWorker() {
  StopAndWait();
  if (m_hCancel) CloseHandle(m_hCancel);
  m_hCancel = 0;
}

int CComixWorker::StartFor(CComixLists* pLists, HWND hPanel) {
  if (m_nSuccess != 0 || m_nFinished <= 0) return 0;
  if (m_hJoin) {
    CloseHandle(m_hJoin);  // the thread of an earlier start has ended
    m_hJoin = 0;
  }
  if (m_hCancel)
    ResetEvent(m_hCancel);
  else
    m_hCancel = CreateEventA(0, TRUE, FALSE, 0);
  HANDLE hThread = Start(CREATE_SUSPENDED, 0, 0, 0);
  if (!hThread) return 0;
  if (!DuplicateHandle(GetCurrentProcess(), hThread, GetCurrentProcess(), &m_hJoin, SYNCHRONIZE, FALSE, 0))
    m_hJoin = 0;
  m_pLists = pLists;
  m_hPanel = hPanel;
  ResumeThread(hThread);
  return 1;
}

void CComixWorker::StopAndWait() {
  Stop();
  if (m_hCancel) SetEvent(m_hCancel);
  if (!m_hJoin) return;
  // The worker may be inside a call that this thread's apartment has to run: wait while
  // serving such calls. Without an apartment here there is nothing to serve.
  DWORD nIndex = 0;
  HRESULT hr = CoWaitForMultipleHandles(0, s_nStopWaitMs, 1, &m_hJoin, &nIndex);
  if (FAILED(hr) && hr != RPC_S_CALLPENDING)  // no apartment here: nothing to serve
    hr = WaitForSingleObject(m_hJoin, s_nStopWaitMs) == WAIT_OBJECT_0 ? S_OK : hr;
  if (FAILED(hr)) {
    // A step that outlasts every bound its calls have: logged, and the close goes on.
    AppendErrorLog("error.log", "CComixWorker::StopAndWait: the worker did not end within %lu ms\r\n",
                   static_cast<unsigned long>(s_nStopWaitMs));
    return;
  }
  CloseHandle(m_hJoin);
  m_hJoin = 0;
}

void CComixWorker::OnInit() {
  CoInitialize(0);
  m_pComix = m_pLists ? m_pLists->GetInterface() : 0;
}

void CComixWorker::OnExit() {
  ReleaseCom(m_pComix);
  CoUninitialize();
}

HRESULT CComixWorker::Fetch() {
  return m_eList == eTop10 ? m_pLists->FetchWeeklyTop10(m_pComix) : m_pLists->FetchNewComix(m_pComix);
}

void CComixWorker::Step() {
  CQ7Translator translator;
  try {
    if (InterlockedIncrement(&m_nTries) > 3) {
      InterlockedExchange(&m_nSuccess, 0);
      Stop();
      return;
    }
    if (!m_pLists) return;
    if (Fetch() < 0) {
      // The next step tries again after the pause (cut short when the frame closes).
      if (m_hCancel)
        WaitForSingleObject(m_hCancel, s_nPauseMs);
      else
        Sleep(s_nPauseMs);
      return;
    }
    if (m_hPanel && IsWindow(m_hPanel)) InvalidateRect(m_hPanel, 0, TRUE);
    InterlockedExchange(&m_nSuccess, 1);
    Stop();
  } catch (...) {
    // A processor fault (or any other escape) ends the worker without a complete list.
    InterlockedExchange(&m_nSuccess, 0);
    Stop();
  }
}

void StartComixWorker(CLauncherFrame* pFrame, int32_t nListMode) {
  if (!pFrame) return;
  CComixWorker& worker = nListMode == 1 ? pFrame->m_comixTop : pFrame->m_comixNew;
  worker.StartFor(&pFrame->m_comixLists, pFrame->m_container.m_comix.m_hWnd);
}
