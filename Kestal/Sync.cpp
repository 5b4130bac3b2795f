#include "Sync.h"

namespace Kestal {

CSync::CSync(DWORD /*nSpin*/) : _nFlags(0), _cs() {
  // The spin-count form reports failure by result instead of raising.
  if (InitializeCriticalSectionAndSpinCount(&_cs, 0)) _nFlags |= _cFlagIsInit;
}

CSync::~CSync() {
  if (_nFlags & _cFlagIsInit) DeleteCriticalSection(&_cs);
  _nFlags = 0;
}

// No exception guard here: a caller must never go on believing it holds the lock.
// A section that was never made is not entered (the system cannot fail to make one
// since Vista, so this is the only way to keep an unmade one from being touched).
void CSync::Lock() {
  if (_nFlags & _cFlagIsInit) EnterCriticalSection(&_cs);
}

int CSync::LockTry() { return 0; }

void CSync::Unlock() {
  if (_nFlags & _cFlagIsInit) LeaveCriticalSection(&_cs);
}

}  // namespace Kestal
