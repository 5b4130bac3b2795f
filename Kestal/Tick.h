// Kestal::CTick: a stamp of the millisecond tick counter (read through the clock seam
// of KestalSys.h). A plain value; no lock, one owner.
#ifndef KESTAL_TICK_H
#define KESTAL_TICK_H

#include <windows.h>

#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CTick {
 public:
  // Stamps the current tick count.
  CTick();
  void Set();
  DWORD GetTick() const;
  // Milliseconds since the stamp; 0xFFFFFFFF when the counter now reads less than the
  // stamp (it wrapped past it).
  DWORD Since() const;
  // This stamp minus the other's; 0xFFFFFFFF when the other is the later one.
  DWORD operator-(const CTick& other) const;

 private:
  static DWORD __Calc(DWORD nLater, DWORD nEarlier);

  DWORD _nTick;
};

}  // namespace Kestal

#endif
