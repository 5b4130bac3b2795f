// Blocking queues of the base library (header-only templates).
// CQueBase<T>: lock + counting semaphore + deque; any number of producers and consumers;
//   Open once, then Push/Pop, Close; the destructor closes. Items are copied in and out.
// CQueue<T, Base>: the public face over a base, adding nothing.
// CQueEvent<T>: also keeps a manual-reset event, signalled while items are queued, so a
//   consumer waits on Event() and drains with Pop(item, 0). Its Pop holds the outer lock
//   for its whole wait: never Pop it with a time-out other than 0 on an empty queue.
#ifndef KESTAL_QUEUE_H
#define KESTAL_QUEUE_H

#include <windows.h>

#include <deque>

#include "ErrorList.h"
#include "Sync.h"

namespace Kestal {

template <class T>
class CQueBase {
 public:
  CQueBase() : _sync(4000), _hSem(0), _dqItem() {}
  virtual ~CQueBase() { CQueBase::Close(); }

  // Makes the semaphore (count 0, maximum 0x7FFFFFFF); 0 or the system error.
  virtual DWORD Open() {
    _hSem = CreateSemaphoreA(NULL, 0, 0x7FFFFFFF, NULL);
    return _hSem ? 0 : GetLastError();
  }
  // Closes the semaphore; queued items stay.
  virtual DWORD Close() {
    if (_hSem) {
      CloseHandle(_hSem);
      _hSem = 0;
    }
    return 0;
  }
  // Appends a copy and counts it; 0, or the system error when the count could not be
  // raised (the item then stays queued, uncounted).
  virtual DWORD Push(const T& item) {
    CSyncLock lock(_sync);
    _dqItem.push_back(item);
    if (!ReleaseSemaphore(_hSem, 1, NULL)) return GetLastError();
    return 0;
  }
  virtual DWORD Push(T& item) { return CQueBase::Push(static_cast<const T&>(item)); }
  // Waits up to nTimeout ms (negative: without limit) for an item and takes the front
  // one; 0, 258 on time-out, else the system error of the wait. Waits without the lock.
  virtual DWORD Pop(T& item, long nTimeout) {
    DWORD nWait = WaitForSingleObject(_hSem, nTimeout < 0 ? INFINITE : static_cast<DWORD>(nTimeout));
    if (nWait == WAIT_TIMEOUT) return eErrTimeout;
    if (nWait != WAIT_OBJECT_0) return GetLastError();
    CSyncLock lock(_sync);
    // The semaphore never counts more than is queued; the check only keeps a broken
    // invariant from reading an empty deque.
    if (_dqItem.empty()) return eErrTimeout;
    item = _dqItem.front();
    _dqItem.pop_front();
    return 0;
  }

  bool IsEmpty() {
    CSyncLock lock(_sync);
    return _dqItem.empty();
  }
  // Drops every queued item (the semaphore keeps its count: Close, then Open, to reset it).
  void Clear() {
    CSyncLock lock(_sync);
    _dqItem.clear();
  }

 protected:
  CSync _sync;
  HANDLE _hSem;
  std::deque<T> _dqItem;

 private:
  CQueBase(const CQueBase&);
  CQueBase& operator=(const CQueBase&);
};

template <class T, class Base = CQueBase<T> >
class CQueue : public Base {};

template <class T>
class CQueEvent : public CQueBase<T> {
 public:
  CQueEvent() : CQueBase<T>(), _hEvent(0), _syncOuter(4000) {}
  virtual ~CQueEvent() { CQueEvent::Close(); }

  // Makes the event (manual reset, not signalled), then the base's semaphore.
  virtual DWORD Open() {
    _hEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
    if (!_hEvent) return GetLastError();
    return CQueBase<T>::Open();
  }
  virtual DWORD Close() {
    if (_hEvent) {
      CloseHandle(_hEvent);
      _hEvent = 0;
    }
    return CQueBase<T>::Close();
  }
  // Queues the item and signals the event, atomically with respect to Pop.
  virtual DWORD Push(const T& item) {
    CSyncLock lock(_syncOuter);
    DWORD nErr = CQueBase<T>::Push(item);
    if (nErr == 0 && !SetEvent(_hEvent)) nErr = GetLastError();
    return nErr;
  }
  virtual DWORD Push(T& item) { return CQueEvent::Push(static_cast<const T&>(item)); }
  // Takes an item as the base does; the event is reset by the Pop that takes the last.
  virtual DWORD Pop(T& item, long nTimeout) {
    CSyncLock lock(_syncOuter);
    DWORD nErr = CQueBase<T>::Pop(item, nTimeout);
    if (nErr == 0 && this->IsEmpty() && !ResetEvent(_hEvent)) nErr = GetLastError();
    return nErr;
  }

  // Signalled while items are queued; 0 before Open.
  HANDLE Event() const { return _hEvent; }

 private:
  HANDLE _hEvent;
  CSync _syncOuter;
};

}  // namespace Kestal

#endif
