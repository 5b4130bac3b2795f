// The network thread's two fixed queues: commands from the main thread (with a
// manual-reset event that wakes the thread's completion wait while commands wait) and
// the indices of idle packet buffers. 50 entries each, in arrival order, under a lock
// with a counting semaphore; any thread may Push and Pop. Open before use.
#ifndef Q7_NET_NETFIXEDQUE_H
#define Q7_NET_NETFIXEDQUE_H

#include <windows.h>

#include "Sync.h"

template <class T>
class CNetFixedQue {
 public:
  static const DWORD kCapacity = 50;

  explicit CNetFixedQue(bool bEvent) : m_bEvent(bEvent), m_Sync(4000), m_nCount(0), m_hSem(0), m_hEvent(0) {}
  virtual ~CNetFixedQue() { CNetFixedQue::Close(); }

  // Makes the semaphore (and the event); 0 or the system error.
  virtual DWORD Open() {
    Close();
    m_hSem = CreateSemaphoreA(0, 0, 0x7FFFFFFF, 0);
    if (m_hSem == 0) return GetLastError();
    if (m_bEvent) {
      m_hEvent = CreateEventA(0, TRUE, FALSE, 0);
      if (m_hEvent == 0) return GetLastError();
    }
    return 0;
  }
  // Closes the handles; queued entries are forgotten.
  virtual DWORD Close() {
    Kestal::CSyncLock lock(m_Sync);
    if (m_hSem != 0) CloseHandle(m_hSem);
    if (m_hEvent != 0) CloseHandle(m_hEvent);
    m_hSem = m_hEvent = 0;
    m_nCount = 0;
    return 0;
  }
  // Appends; 0, 1 when full or not open (nothing changes), else the system error.
  virtual DWORD Push(const T& item) {
    Kestal::CSyncLock lock(m_Sync);
    if (m_hSem == 0 || m_nCount >= kCapacity) return 1;
    m_aItem[m_nCount++] = item;
    if (!ReleaseSemaphore(m_hSem, 1, 0)) {
      --m_nCount;
      return GetLastError();
    }
    if (m_hEvent != 0) SetEvent(m_hEvent);
    return 0;
  }
  // Takes the first entry, waiting up to nTimeout ms (negative: for ever); 0, 258 when
  // none came, else the system error. The event is reset when the queue is left empty.
  virtual DWORD Pop(T& item, long nTimeout) {
    if (m_hSem == 0) return ERROR_INVALID_HANDLE;
    const DWORD nWait = WaitForSingleObject(m_hSem, nTimeout < 0 ? INFINITE : static_cast<DWORD>(nTimeout));
    if (nWait == WAIT_TIMEOUT) return WAIT_TIMEOUT;
    if (nWait != WAIT_OBJECT_0) return GetLastError();
    Kestal::CSyncLock lock(m_Sync);
    if (m_nCount == 0) return WAIT_TIMEOUT;
    item = m_aItem[0];
    for (DWORD i = 1; i < m_nCount; ++i) m_aItem[i - 1] = m_aItem[i];
    if (--m_nCount == 0 && m_hEvent != 0) ResetEvent(m_hEvent);
    return 0;
  }
  // Entries queued, read under the lock.
  DWORD Count() {
    Kestal::CSyncLock lock(m_Sync);
    return m_nCount;
  }
  HANDLE Event() const { return m_hEvent; }

 private:
  CNetFixedQue(const CNetFixedQue&);
  CNetFixedQue& operator=(const CNetFixedQue&);

  bool m_bEvent;
  Kestal::CSync m_Sync;
  DWORD m_nCount;
  T m_aItem[kCapacity];
  HANDLE m_hSem;
  HANDLE m_hEvent;
};

#endif
