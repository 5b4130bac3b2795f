// Kestal::CWsaOverlapped: the record that follows one overlapped operation: the system's
// OVERLAPPED first (its address is what the system hands back), then the user's kind and
// buffer index, a reference count and the time it was last armed. The thread that posts
// with it owns it and keeps it alive until its completion; the count is interlocked.
#ifndef KESTAL_WSAOVERLAPPED_H
#define KESTAL_WSAOVERLAPPED_H

#include <winsock2.h>
#include <windows.h>

#include "KestalApi.h"
#include "Tick.h"

namespace Kestal {

class KESTAL_API CWsaOverlapped : public OVERLAPPED {
 public:
  // The user's kind of operation; the library only stores it.
  enum EType { eTypeRcv = 0, eTypeSnd = 1 };

  // All OVERLAPPED fields 0, count 0, stamped now.
  explicit CWsaOverlapped(DWORD nIdx = 0, EType eType = eTypeRcv);

  void SetType(EType eType) { _eType = eType; }
  EType GetType() const { return _eType; }
  void SetIdx(DWORD nIdx) { _nIdx = nIdx; }
  DWORD GetIdx() const { return _nIdx; }
  // Arms the record before an operation: clears the OVERLAPPED's results and offsets
  // (hEvent stays), sets the count to n, stamps now.
  void SetCntRef(long n);
  // Subtracts n and returns the new count; a count that would fall below 0 becomes 0.
  long DecCntRef(long n);
  long GetCntRef() const { return _nCntRef; }
  CTick GetTick() const { return _tick; }

 private:
  EType _eType;
  DWORD _nIdx;
  volatile LONG _nCntRef;
  CTick _tick;
};

}  // namespace Kestal

#endif
