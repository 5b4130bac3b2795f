#include "WorkerThread.h"

#include <process.h>

CWorkerThread::CWorkerThread()
    : m_hWake(0), m_hDone(0), m_hThread(0), m_nThreadId(0), m_nInterval(0), m_nStop(0), m_nFinished(1) {}

CWorkerThread::~CWorkerThread() {
  CloseEvents();
  if (m_hThread) CloseHandle(m_hThread);
  m_hThread = 0;
}

void CWorkerThread::CloseEvents() {
  if (m_hWake) CloseHandle(m_hWake);
  if (m_hDone) CloseHandle(m_hDone);
  m_hWake = 0;
  m_hDone = 0;
}

HANDLE CWorkerThread::Start(unsigned nCreationFlags, unsigned nStackSize, SECURITY_ATTRIBUTES* pSecurity,
                            DWORD nInterval) {
  InterlockedExchange(&m_nFinished, 0);
  InterlockedExchange(&m_nStop, 0);
  InterlockedExchange(reinterpret_cast<volatile LONG*>(&m_nInterval), static_cast<LONG>(nInterval));
  m_hDone = CreateEventA(0, TRUE, TRUE, 0);
  if (m_hDone) ResetEvent(m_hDone);
  if (m_hDone && nInterval != 0) m_hWake = CreateEventA(0, FALSE, FALSE, 0);
  if (!m_hDone || (nInterval != 0 && !m_hWake)) {
    // No thread will run: the object is idle again.
    CloseEvents();
    InterlockedExchange(&m_nFinished, 1);
    return 0;
  }
  // Made suspended so the handle and id are stored before the thread can end and clear
  // them; resumed here unless the caller asked for a suspended thread.
  unsigned nId = 0;
  uintptr_t nThread = _beginthreadex(pSecurity, nStackSize, &CWorkerThread::ThreadProc, this,
                                     nCreationFlags | CREATE_SUSPENDED, &nId);
  if (nThread == 0) {
    CloseEvents();
    InterlockedExchange(&m_nFinished, 1);
    return 0;
  }
  HANDLE hThread = reinterpret_cast<HANDLE>(nThread);
  m_hThread = hThread;
  m_nThreadId = nId;
  if (!(nCreationFlags & CREATE_SUSPENDED)) ResumeThread(hThread);
  return hThread;
}

void CWorkerThread::Stop() {
  InterlockedExchange(&m_nStop, 1);
  HANDLE hWake = m_hWake;
  if (hWake) SetEvent(hWake);
}

unsigned __stdcall CWorkerThread::ThreadProc(void* pThis) {
  CWorkerThread* pSelf = static_cast<CWorkerThread*>(pThis);
  pSelf->OnInit();
  while (pSelf->m_nStop <= 0) {
    if (pSelf->m_hWake) WaitForSingleObject(pSelf->m_hWake, pSelf->m_nInterval);
    pSelf->Step();
  }
  pSelf->OnExit();
  // The owner may delete the object as soon as m_nFinished is 1: clear the fields, signal,
  // mark finished as the last touch of the object, then close the handles it held.
  HANDLE hWake = pSelf->m_hWake;
  HANDLE hDone = pSelf->m_hDone;
  HANDLE hThread = pSelf->m_hThread;
  pSelf->m_hWake = 0;
  pSelf->m_hDone = 0;
  pSelf->m_hThread = 0;
  pSelf->m_nThreadId = 0;
  SetEvent(hDone);
  InterlockedExchange(&pSelf->m_nFinished, 1);
  if (hWake) CloseHandle(hWake);
  CloseHandle(hDone);
  CloseHandle(hThread);
  return 0;
}
