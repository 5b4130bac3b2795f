// CWorkerThread: a thread object that runs OnInit, then Step until asked to stop, then
// OnExit, all on its own thread. Owns its two events and the thread handle, which the
// thread closes itself when it ends. Start and Stop may be called from any thread; the
// owner tests m_nFinished (1 or more: no thread uses the object) before a new Start or
// deleting it. It can be started again after it has finished.
#ifndef Q7_COMMON_WORKERTHREAD_H
#define Q7_COMMON_WORKERTHREAD_H

#include <windows.h>

class CWorkerThread {
 public:
  CWorkerThread();
  virtual ~CWorkerThread();
  virtual void OnInit() = 0;
  virtual void Step() = 0;
  virtual void OnExit() = 0;

  // Starts the thread (flags, stack size and security passed to _beginthreadex); with a
  // nonzero interval each step first waits up to that many ms for Stop. Returns the
  // thread handle (owned by the thread), or 0 when an event or the thread cannot be made.
  HANDLE Start(unsigned nCreationFlags, unsigned nStackSize, SECURITY_ATTRIBUTES* pSecurity, DWORD nInterval);
  // Asks the loop to end after the step under way; does not wait.
  void Stop();

  HANDLE m_hWake;
  HANDLE m_hDone;
  HANDLE m_hThread;
  unsigned m_nThreadId;
  DWORD m_nInterval;
  volatile LONG m_nStop;
  volatile LONG m_nFinished;

 private:
  static unsigned __stdcall ThreadProc(void* pThis);
  void CloseEvents();
  CWorkerThread(const CWorkerThread&);
  CWorkerThread& operator=(const CWorkerThread&);
};

#endif
