/*
 * Delivers finished overlapped operations from two sources through matching Open, Attach, Pop and
 * Close calls. CIocp reads them from a system completion port. CIocpEx relies on completion
 * routines: CmpRtn queues a record during an alertable wait, and Pop fetches it and looks up the
 * key stored by Attach. That queue is static because the routine is given no object, so CIocpEx
 * objects share it, and opening or closing one empties it for the others.
 */
#include "Iocp.h"

#include "ErrorList.h"

namespace Kestal {

const DWORD CIocpEx::_cKeyEvent;

CQueue<CIocpEx::_CRcd, CQueBase<CIocpEx::_CRcd> > CIocpEx::__mQue;

CIocpEx::CIocpEx() : _hEvent(0), _sync(4000), _mKey() {}

CIocpEx::~CIocpEx() { Close(); }

DWORD CIocpEx::Open(HANDLE hEvent) {
  _hEvent = hEvent;
  Close();  // a semaphore of an earlier Open is not leaked, nor what it left queued
  return __mQue.Open();
}

DWORD CIocpEx::Attach(CWsaOverlapped& rcd, DWORD nKey) {
  CSyncLock lock(_sync);
  try {
    // Attaching a record again replaces its key. Delivery leaves the entry in place, so one Attach
    // serves repeated operations on the same record.
    _mKey[&rcd] = nKey;
  } catch (...) {
    return eErrNoMemory;
  }
  return 0;
}

void CALLBACK CIocpEx::CmpRtn(DWORD nErr, DWORD nBytes, LPWSAOVERLAPPED pOverlapped, DWORD nFlags) {
  _CRcd rcd;
  rcd.s_nErr = nErr;
  rcd.s_nBytes = nBytes;
  rcd.s_pOverlapped = pOverlapped;
  rcd.s_nFlags = nFlags;
  __mQue.Push(rcd);
}

DWORD CIocpEx::__Deliver(const _CRcd& rcd, DWORD& nBytes, CWsaOverlapped*& pRcd, DWORD& nKey, DWORD nUnattached) {
  // Bytes and record are handed out before the lookup, so the caller gets them for an unattached
  // record too; nKey then stays untouched.
  nBytes = rcd.s_nBytes;
  pRcd = static_cast<CWsaOverlapped*>(rcd.s_pOverlapped);
  CSyncLock lock(_sync);
  std::map<OVERLAPPED*, DWORD>::const_iterator it = _mKey.find(rcd.s_pOverlapped);
  if (it == _mKey.end()) return nUnattached;
  nKey = it->second;
  return rcd.s_nErr;
}

DWORD CIocpEx::Pop(DWORD& nBytes, CWsaOverlapped*& pRcd, DWORD& nKey, DWORD nMs) {
  pRcd = 0;
  _CRcd rcd;
  // One alertable wait can run several routines. If three ran, the Pop that waited returns the
  // first record and the next two calls take the others here without waiting.
  if (__mQue.Pop(rcd, 0) == 0) return __Deliver(rcd, nBytes, pRcd, nKey, eIocpUnattachedQueued);
  DWORD nWait;
  if (_hEvent) {
    nWait = WSAWaitForMultipleEvents(1, &_hEvent, FALSE, nMs, TRUE);
    if (nWait == WSA_WAIT_FAILED) return static_cast<DWORD>(WSAGetLastError());
    if (nWait == WSA_WAIT_EVENT_0) {
      nKey = _cKeyEvent;
      return 0;
    }
  } else {
    nWait = SleepEx(nMs, TRUE);
  }
  if (nWait != WAIT_IO_COMPLETION) return nWait;  // 258 the event's time-out, 0 the sleep's
  // The queue can be empty here, since a wait also ends for an asynchronous call other than
  // CmpRtn.
  if (__mQue.Pop(rcd, 0) != 0) return eIocpNothing;
  return __Deliver(rcd, nBytes, pRcd, nKey, eIocpUnattached);
}

DWORD CIocpEx::Close() {
  // What the closed queue still holds, or gets from a late routine, is stale: an Open
  // after this starts empty, so no record of the old queue reaches the new one.
  __mQue.Clear();
  return __mQue.Close();
}

CIocp::CIocp() : _hPort(0) {}

CIocp::~CIocp() { Close(); }

DWORD CIocp::Open(DWORD nThreads) {
  if (_hPort) Close();
  _hPort = CreateIoCompletionPort(INVALID_HANDLE_VALUE, NULL, 0, nThreads);
  return _hPort ? 0 : GetLastError();
}

DWORD CIocp::Attach(UINT_PTR nHandle, DWORD nKey) {
  HANDLE h = reinterpret_cast<HANDLE>(nHandle);
  if (h == INVALID_HANDLE_VALUE) return eErrArg1;
  if (!_hPort) return eErrArg2;
  return CreateIoCompletionPort(h, _hPort, nKey, 0) ? 0 : GetLastError();
}

DWORD CIocp::Pop(DWORD& nBytes, CWsaOverlapped*& pRcd, DWORD& nKey, DWORD nMs) {
  DWORD nGot = 0;
  ULONG_PTR nGotKey = 0;
  OVERLAPPED* pOverlapped = 0;
  BOOL bOk = GetQueuedCompletionStatus(_hPort, &nGot, &nGotKey, &pOverlapped, nMs);
  pRcd = static_cast<CWsaOverlapped*>(pOverlapped);
  // A non-null pRcd with an error means that this operation itself failed; a null one means that
  // nothing was dequeued, as after a time-out.
  if (!bOk) {
    nBytes = 0;
    return GetLastError();
  }
  nBytes = nGot;
  nKey = static_cast<DWORD>(nGotKey);
  return 0;
}

// Wakes one waiting Pop, which returns 0 with a null record and key 0.
DWORD CIocp::Push() { return PostQueuedCompletionStatus(_hPort, 0, 0, NULL) ? 0 : GetLastError(); }

DWORD CIocp::Close() {
  if (!_hPort) return eErrInvalidParameter;
  DWORD nErr = CloseHandle(_hPort) ? 0 : GetLastError();
  _hPort = 0;
  return nErr;
}

}  // namespace Kestal
