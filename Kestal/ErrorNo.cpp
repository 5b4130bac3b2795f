/*
 * Keeps result numbers newest first in a deque: assignment starts over with one number, += puts
 * another before it, and Get consumes from the front.
 */
#include "ErrorNo.h"

namespace Kestal {

CErrorNo::CErrorNo() : _dqErr() {}

CErrorNo::~CErrorNo() { Clear(); }

DWORD CErrorNo::operator=(DWORD nErr) {
  _dqErr.clear();
  _dqErr.push_front(nErr);
  return nErr;
}

DWORD CErrorNo::operator+=(DWORD nErr) {
  _dqErr.push_front(nErr);
  return nErr;
}

DWORD CErrorNo::Get() const {
  if (_dqErr.empty()) return 0;
  DWORD nErr = _dqErr.front();
  _dqErr.pop_front();
  return nErr;
}

void CErrorNo::Clear() { _dqErr.clear(); }

}  // namespace Kestal
