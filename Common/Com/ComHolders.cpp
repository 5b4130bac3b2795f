/*
 * Converts ANSI text to an owned BSTR in two passes, one to measure and one to fill.
 */
#include "ComHolders.h"

CBstr CBstr::FromAnsi(const char* p) {
  CBstr b;
  if (!p) return b;
  int n = MultiByteToWideChar(CP_ACP, 0, p, -1, 0, 0);
  if (n <= 0) return b;
  // n includes the terminator, which SysAllocStringLen adds itself: "abc" gives n = 4, so 3
  // characters are requested.
  BSTR s = SysAllocStringLen(0, static_cast<UINT>(n - 1));
  if (!s) return b;
  MultiByteToWideChar(CP_ACP, 0, p, -1, s, n);
  b.Attach(s);
  return b;
}
