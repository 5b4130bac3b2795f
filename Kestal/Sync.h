// Kestal::CSync: the library's lock, a critical section with an initialisation flag.
// Embedded by value in the library's queues and in the client's shared objects;
// any thread may Lock/Unlock. Constructed ready to use; deleted by its destructor.
#ifndef KESTAL_SYNC_H
#define KESTAL_SYNC_H

#include <windows.h>

#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CSync {
 public:
  static const unsigned long _cFlagIsInit = 0x01;

  // nSpin is accepted and has no effect: the section is made without a spin count.
  // When the system cannot make the section the flag stays clear (see IsInit).
  explicit CSync(DWORD nSpin = 4000);
  ~CSync();

  // Enters the section; blocks until it is free. Re-entrant on the owning thread.
  void Lock();
  // The library provides no try-lock: returns 0 and takes nothing.
  int LockTry();
  void Unlock();
  bool IsInit() const { return (_nFlags & _cFlagIsInit) != 0; }

 private:
  CSync(const CSync&);
  CSync& operator=(const CSync&);

  unsigned long _nFlags;
  CRITICAL_SECTION _cs;
};

// Holds a CSync for the length of a scope.
class CSyncLock {
 public:
  explicit CSyncLock(CSync& sync) : _sync(sync) { _sync.Lock(); }
  ~CSyncLock() { _sync.Unlock(); }

 private:
  CSyncLock(const CSyncLock&);
  CSyncLock& operator=(const CSyncLock&);
  CSync& _sync;
};

}  // namespace Kestal

#endif
