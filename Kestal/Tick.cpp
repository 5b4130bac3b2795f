/*
 * Both differences go through one helper, so an elapsed time and the gap between two stamps treat
 * a backward step alike.
 */
#include "Tick.h"

#include "KestalSys.h"

namespace Kestal {

CTick::CTick() : _nTick(0) { Set(); }

void CTick::Set() { _nTick = Sys::TickCount(); }

DWORD CTick::GetTick() const { return _nTick; }

DWORD CTick::Since() const { return __Calc(Sys::TickCount(), _nTick); }

DWORD CTick::operator-(const CTick& other) const { return __Calc(_nTick, other._nTick); }

DWORD CTick::__Calc(DWORD nLater, DWORD nEarlier) {
  return nLater >= nEarlier ? nLater - nEarlier : 0xFFFFFFFFu;
}

}  // namespace Kestal
