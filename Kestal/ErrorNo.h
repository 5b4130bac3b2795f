// Kestal::CErrorNo: a stack of 32-bit result numbers. Owned by one thread (no lock);
// a member of CThread and of the client's objects that report numbered errors.
// Store the system error with =, add context with +=; Get reads the context first.
#ifndef KESTAL_ERRORNO_H
#define KESTAL_ERRORNO_H

#include <windows.h>

#include <deque>

#include "ErrorList.h"
#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CErrorNo {
 public:
  CErrorNo();
  ~CErrorNo();

  // Empties the stack and pushes nErr; returns nErr.
  DWORD operator=(DWORD nErr);
  // Pushes nErr on top; returns nErr.
  DWORD operator+=(DWORD nErr);
  // Removes and returns the number on top (the one stored last); 0 when empty.
  // Declared const as callers read it through const objects; it still removes.
  DWORD Get() const;
  void Clear();

 private:
  mutable std::deque<DWORD> _dqErr;
};

}  // namespace Kestal

#endif
