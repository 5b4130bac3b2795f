// Kestal::CIocpEx: the completion queue of alertable overlapped I/O. Sockets complete
// through the static CmpRtn, which the system runs on the posting thread while it waits
// in Pop; Pop returns each finished operation with the key attached to its record, and
// also wakes on the caller's event. One process-wide queue: use one CIocpEx, on the one
// thread that posts. Open, Attach records, Pop in a loop; Close or destroy.
#ifndef KESTAL_IOCP_H
#define KESTAL_IOCP_H

#include <winsock2.h>
#include <windows.h>

#include <map>

#include "ErrorList.h"
#include "KestalApi.h"
#include "Queue.h"
#include "Sync.h"
#include "WsaOverlapped.h"

namespace Kestal {

class KESTAL_API CIocpEx {
 public:
  // The key Pop reports when the wake-up event ended its wait.
  static const DWORD _cKeyEvent = 0xFFFFFFFF;

  // One finished operation as the completion routine saw it.
  struct _CRcd {
    DWORD s_nErr;
    DWORD s_nBytes;
    OVERLAPPED* s_pOverlapped;
    DWORD s_nFlags;
  };

  CIocpEx();
  // Closes the shared queue; the event is the caller's and stays open.
  ~CIocpEx();

  // Keeps hEvent (the caller's, may be null) and opens the shared queue empty; 0 or the
  // system error.
  DWORD Open(HANDLE hEvent);
  // Maps the record to nKey (replacing an earlier key); the entry stays until
  // destruction. 0, or eErrNoMemory (8).
  DWORD Attach(CWsaOverlapped& rcd, DWORD nKey);
  // The completion routine to give sockets: queues the finished operation.
  static void CALLBACK CmpRtn(DWORD nErr, DWORD nBytes, LPWSAOVERLAPPED pOverlapped, DWORD nFlags);
  // Takes one finished operation, waiting alertably up to nMs when none is queued.
  // A record: its error (0 success) with nBytes and nKey; eIocpUnattachedQueued (1,
  // queued already) or eIocpUnattached (2, after the wait) for a record never attached,
  // nKey untouched. No record: 0 with nKey 0xFFFFFFFF when the event was set; 0 with nKey
  // untouched when the sleep without an event ran out; eErrTimeout (258); eIocpNothing
  // (3) woken by an asynchronous call that queued nothing; else the Winsock error.
  DWORD Pop(DWORD& nBytes, CWsaOverlapped*& pRcd, DWORD& nKey, DWORD nMs);
  // Drops what the shared queue holds and closes its semaphore; 0. Open drops it too.
  DWORD Close();

 private:
  CIocpEx(const CIocpEx&);
  CIocpEx& operator=(const CIocpEx&);
  // Hands out a taken operation: its error, or nUnattached when it has no key.
  DWORD __Deliver(const _CRcd& rcd, DWORD& nBytes, CWsaOverlapped*& pRcd, DWORD& nKey, DWORD nUnattached);

  HANDLE _hEvent;
  CSync _sync;
  std::map<OVERLAPPED*, DWORD> _mKey;

  static CQueue<_CRcd, CQueBase<_CRcd> > __mQue;
};

// Kestal::CIocp: a thin wrapper of a system I/O completion port. Open, Attach handles,
// Push / Pop from any threads, Close (the destructor closes).
class KESTAL_API CIocp {
 public:
  CIocp();
  ~CIocp();

  // A port for nThreads concurrent threads (an open one is closed first); 0 or the
  // system error.
  DWORD Open(DWORD nThreads);
  // Associates a file or socket handle with the port under nKey. 0; 901 invalid handle;
  // 902 the port is not open; else the system error.
  DWORD Attach(UINT_PTR nHandle, DWORD nKey);
  // Dequeues one packet, waiting up to nMs: 0 with its bytes, record and key; else the
  // system error, nBytes 0 and pRcd as the system left it (null when nothing came).
  DWORD Pop(DWORD& nBytes, CWsaOverlapped*& pRcd, DWORD& nKey, DWORD nMs);
  // Posts an empty packet (0 bytes, key 0, no record) to wake a waiter.
  DWORD Push();
  // eErrInvalidParameter (87) when not open; else closes the port: 0 or the system error.
  DWORD Close();

 private:
  CIocp(const CIocp&);
  CIocp& operator=(const CIocp&);

  HANDLE _hPort;
};

}  // namespace Kestal

#endif
