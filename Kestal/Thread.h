// Kestal::CThread: base of the worker threads. Start runs the derived Main on a new
// thread and keeps its result; a structured exception escaping Main ends it with the
// result 0x80040205, its record and context kept. The owner constructs, Starts, Waits;
// the destructor terminates a thread still running. CThreadMgr: a named set of
// threads (not owned, at most 64) with one wait for whichever ends first.
#ifndef KESTAL_THREAD_H
#define KESTAL_THREAD_H

#include <windows.h>

#include <string>
#include <vector>

#include "ErrorNo.h"
#include "KestalApi.h"
#include "Sync.h"

namespace Kestal {

class KESTAL_API CThread {
 public:
  static const unsigned long _cFlagIsEnd = 1;
  static const unsigned long _cFlagIsRun = 2;
  static const unsigned long _cFlagPause = 3;
  static const unsigned long _cFlagStatusMask = 0xFF;
  // Result of a Main that a structured exception ended.
  static const DWORD _cResultException = 0x80040205;

  explicit CThread(const char* pName);
  // Terminates a thread that still runs (Stop), then closes its handle.
  virtual ~CThread();

  // Starts a thread running Main. 0; eThreadNotMade (1) when no thread was made (the C
  // library's error number is added to ErrNo). An earlier thread's handle is closed first.
  virtual DWORD Start();
  // Start through the virtual table.
  virtual DWORD Restart();
  // Terminates the thread at once (nothing of it runs or is cleaned up any more; a lock
  // it held stays held); status ended even when that fails. 0 or the system error.
  virtual DWORD Stop();

  // Suspends the thread: status paused; 0 or the system error.
  DWORD Pause();
  // Resumes it: status running; 0 or the system error.
  DWORD Resume();
  // Alertable wait of nMs for the thread's end: 0 ended, eErrTimeout (258), 192 an
  // asynchronous call ran on the waiting thread; else the system error.
  DWORD Wait(DWORD nMs);
  // nState: -1, then 0 once the thread has exited, else the status (above 0: alive).
  // 0, or the system error when the exit code cannot be read (nState stays -1).
  DWORD IsActive(int& nState);
  // The thread's priority; 0 or the system error.
  DWORD SetPriority(int nPriority);

  CErrorNo& ErrNo() { return _errNo; }
  DWORD Rv() const { return _nResult; }
  DWORD ExpCd() const { return _rcdException.ExceptionCode; }
  const EXCEPTION_RECORD& ExpRcd() const { return _rcdException; }
  const CONTEXT& ExpTxt() const { return _ctxException; }
  int IsException() const { return _nException; }
  std::string GetName() const { return _strName; }
  HANDLE GetHandle() const { return _hThread; }
  DWORD GetId() const { return _nId; }

 protected:
  // The thread's body; its result becomes Rv().
  virtual DWORD Main() = 0;
  // Runs Main under the structured-exception guard; status running, then ended.
  void _Run();
  DWORD _GetStatus();
  void _SetStatus(DWORD nStatus);

 private:
  CThread(const CThread&);
  CThread& operator=(const CThread&);
  static unsigned __stdcall __Proc(void* pThis);
  static void __CallMain(void* pThis);

  CErrorNo _errNo;
  CSync _sync;
  DWORD _nStatus;
  HANDLE _hThread;
  DWORD _nId;
  DWORD _nResult;
  int _nException;
  EXCEPTION_RECORD _rcdException;
  CONTEXT _ctxException;
  std::string _strName;
};

class KESTAL_API CThreadMgr {
 public:
  struct SInfo {
    CThread* s_pThread;
    std::string s_strName;
  };
  // The most handles one system wait accepts.
  static const DWORD _cMaxThread = 64;

  CThreadMgr();
  ~CThreadMgr();

  // Adds a thread (not owned) under a name. 0; 901 empty name; 902 the set is full.
  DWORD Push(CThread& thread, const std::string& strName);
  DWORD Size() const;
  // Waits for the first started thread to end and returns its entry. When some entry's
  // thread was never started the wait lasts at most nTimeout and then returns the first
  // such entry; else it has no limit. Null for an empty set or a failed wait.
  const SInfo* Wait(DWORD nTimeout);

 private:
  CThreadMgr(const CThreadMgr&);
  CThreadMgr& operator=(const CThreadMgr&);

  std::vector<SInfo> _vInfo;
};

}  // namespace Kestal

#endif
