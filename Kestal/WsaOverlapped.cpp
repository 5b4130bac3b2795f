#include "WsaOverlapped.h"

namespace Kestal {

CWsaOverlapped::CWsaOverlapped(DWORD nIdx, EType eType) : OVERLAPPED(), _eType(eType), _nIdx(nIdx), _nCntRef(0), _tick() {}

void CWsaOverlapped::SetCntRef(long n) {
  Internal = 0;
  InternalHigh = 0;
  Offset = 0;
  OffsetHigh = 0;
  InterlockedExchange(&_nCntRef, n);
  _tick.Set();
}

long CWsaOverlapped::DecCntRef(long n) {
  LONG nNew = InterlockedExchangeAdd(&_nCntRef, -n) - n;
  if (nNew >= 0) return nNew;
  // Only the value this call produced is cleared: a concurrent re-arm stays.
  InterlockedCompareExchange(&_nCntRef, 0, nNew);
  return 0;
}

}  // namespace Kestal
