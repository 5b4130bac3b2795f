/*
 * Runs Main on a system thread of its own, which other threads can pause, resume, stop or wait
 * for, and lets a manager wait on a group of such threads. Start launches __Proc, which goes
 * through _Run and the exception guard to Main; the result or the caught exception stays in the
 * object. The status bits are shared between threads and are read and changed under _sync.
 */
#include "Thread.h"

#include <errno.h>
#include <process.h>

#include "ErrorList.h"
#include "SehGuard.h"

namespace Kestal {

// The exported flag constants have their one definition here.
const unsigned long CThread::_cFlagIsEnd;
const unsigned long CThread::_cFlagIsRun;
const unsigned long CThread::_cFlagPause;
const unsigned long CThread::_cFlagStatusMask;
const DWORD CThread::_cResultException;
const DWORD CThreadMgr::_cMaxThread;

CThread::CThread(const char* pName)
    : _errNo(), _sync(4000), _nStatus(0), _hThread(0), _nId(0), _nResult(0), _nException(0),
      _rcdException(), _ctxException(), _strName(pName ? pName : "") {}

CThread::~CThread() {
  if (_hThread) {
    int nState = -1;
    if (IsActive(nState) == 0 && nState > 0) CThread::Stop();
    CloseHandle(_hThread);
    _hThread = 0;
    _nStatus = 0;
  }
}

DWORD CThread::Start() {
  // Cleared before the thread exists, so this cannot overwrite the run status that _Run sets.
  _SetStatus(0);
  if (_hThread) CloseHandle(_hThread);
  _hThread = 0;
  unsigned nId = 0;
  // _beginthreadex leaves the handle to its caller, so the object must close it; 0 means failure,
  // with the cause in errno.
  uintptr_t hThread = _beginthreadex(NULL, 0, &CThread::__Proc, this, 0, &nId);
  if (hThread == 0) {
    _errNo += static_cast<DWORD>(errno);
    return eThreadNotMade;
  }
  _hThread = reinterpret_cast<HANDLE>(hThread);
  _nId = nId;
  return 0;
}

DWORD CThread::Restart() { return Start(); }

DWORD CThread::Stop() {
  // The thread ends wherever it stands: Main's destructors do not run, and a lock it holds is not
  // released.
  DWORD nErr = TerminateThread(_hThread, 0) ? 0 : GetLastError();
  _SetStatus(_cFlagIsEnd);
  return nErr;
}

DWORD CThread::Pause() {
  // Suspensions are counted by the system: two Pause calls need two Resume calls before the thread
  // runs again.
  if (SuspendThread(_hThread) == static_cast<DWORD>(-1)) return GetLastError();
  _SetStatus(_cFlagPause);
  return 0;
}

DWORD CThread::Resume() {
  if (ResumeThread(_hThread) == static_cast<DWORD>(-1)) return GetLastError();
  _SetStatus(_cFlagIsRun);
  return 0;
}

DWORD CThread::Wait(DWORD nMs) {
  // The wait is alertable, so a completion routine run on the calling thread ends it early with
  // WAIT_IO_COMPLETION; 0 means the thread has ended, 258 that time ran out.
  DWORD nWait = WaitForSingleObjectEx(_hThread, nMs, TRUE);
  return nWait == WAIT_FAILED ? GetLastError() : nWait;
}

DWORD CThread::IsActive(int& nState) {
  nState = -1;
  DWORD nCode = 0;
  if (!GetExitCodeThread(_hThread, &nCode)) return GetLastError();
  // __Proc and Stop both give exit code 0, so a thread ended by either is not mistaken for
  // STILL_ACTIVE (259).
  if (nCode != STILL_ACTIVE) {
    _SetStatus(_cFlagIsEnd);
    nState = 0;
  } else {
    nState = static_cast<int>(_GetStatus());
  }
  return 0;
}

DWORD CThread::SetPriority(int nPriority) {
  return SetThreadPriority(_hThread, nPriority) ? 0 : GetLastError();
}

void CThread::_Run() {
  _SetStatus(_cFlagIsRun);
  if (CSehGuard::Run(&CThread::__CallMain, this, &_rcdException, &_ctxException) == CSehGuard::eRunCaught) {
    _nException = 1;
    _nResult = _cResultException;
  }
  // Comes last, so whoever sees the end status set here finds the result already stored.
  _SetStatus(_cFlagIsEnd);
}

DWORD CThread::_GetStatus() {
  CSyncLock lock(_sync);
  return _nStatus & _cFlagStatusMask;
}

void CThread::_SetStatus(DWORD nStatus) {
  CSyncLock lock(_sync);
  // The old status is masked out first, so states replace one another instead of adding up; bits
  // outside the mask survive.
  _nStatus = (_nStatus & ~_cFlagStatusMask) | (nStatus & _cFlagStatusMask);
}

// The thread's exit code is always 0; Main's result stays in the object.
unsigned __stdcall CThread::__Proc(void* pThis) {
  static_cast<CThread*>(pThis)->_Run();
  return 0;
}

void CThread::__CallMain(void* pThis) {
  CThread* pThread = static_cast<CThread*>(pThis);
  pThread->_nResult = pThread->Main();
}

CThreadMgr::CThreadMgr() : _vInfo() {}

CThreadMgr::~CThreadMgr() {}

DWORD CThreadMgr::Push(CThread& thread, const std::string& strName) {
  if (strName.empty()) return eErrArg1;
  // Wait sizes its arrays by this limit.
  if (_vInfo.size() >= _cMaxThread) return eErrArg2;
  SInfo info;
  // Only the address is kept, so the thread object must outlive its use here.
  info.s_pThread = &thread;
  info.s_strName = strName;
  try {
    _vInfo.push_back(info);
  } catch (...) {
    return eErrNoMemory;
  }
  return 0;
}

DWORD CThreadMgr::Size() const { return static_cast<DWORD>(_vInfo.size()); }

const CThreadMgr::SInfo* CThreadMgr::Wait(DWORD nTimeout) {
  HANDLE ahWait[_cMaxThread];
  const SInfo* apWait[_cMaxThread];
  DWORD nWait = 0;
  const SInfo* pUnstarted = 0;
  for (size_t i = 0; i < _vInfo.size(); ++i) {
    HANDLE h = _vInfo[i].s_pThread->GetHandle();
    if (h) {
      ahWait[nWait] = h;
      // Kept parallel to ahWait because unstarted threads are skipped: with A unstarted and B and
      // C running, result 1 means C. The pointer returned leads into _vInfo, so a later Push may
      // invalidate it.
      apWait[nWait] = &_vInfo[i];
      ++nWait;
    } else if (!pUnstarted) {
      pUnstarted = &_vInfo[i];
    }
  }
  if (nWait == 0) return 0;  // nothing the system could wait for
  // nTimeout applies only while some thread is unstarted, and the first such entry is then the
  // time-out's answer; otherwise the wait has no limit.
  DWORD nResult = WaitForMultipleObjects(nWait, ahWait, FALSE, pUnstarted ? nTimeout : INFINITE);
  if (nResult < WAIT_OBJECT_0 + nWait) return apWait[nResult - WAIT_OBJECT_0];
  if (nResult == WAIT_TIMEOUT) return pUnstarted;
  return 0;
}

}  // namespace Kestal
