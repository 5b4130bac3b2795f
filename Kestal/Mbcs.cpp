#include "Mbcs.h"

#include <cstdio>
#include <cstring>

namespace Kestal {
namespace Mbcs {

void CutAtCharBoundary(char* pText, size_t nMax) {
  size_t nEnd = std::strlen(pText);
  if (nEnd > nMax) nEnd = nMax;
  size_t i = 0;
  while (i < nEnd) {
    // A lead byte counts as two even when the formatter cut its trail byte off.
    size_t nStep = IsDBCSLeadByte(static_cast<BYTE>(pText[i])) ? 2 : 1;
    if (i + nStep > nEnd) break;
    i += nStep;
  }
  pText[i] = 0;
}

void FormatCut(char* pText, size_t nMax, const char* pFormat, va_list args) {
  pText[0] = 0;
  // The spare byte: some runtimes fill the whole count without a terminator.
  if (pFormat) std::vsnprintf(pText, nMax + 1, pFormat, args);
  pText[nMax + 1] = 0;
  CutAtCharBoundary(pText, nMax);
}

ptrdiff_t FindFirst(const char* pText, char c) {
  for (const char* p = pText; *p; p += CharLen(p)) {
    if (*p == c) return p - pText;
  }
  return -1;
}

ptrdiff_t FindLast(const char* pText, char c) {
  ptrdiff_t nLast = -1;
  for (const char* p = pText; *p; p += CharLen(p)) {
    if (*p == c) nLast = p - pText;
  }
  return nLast;
}

}  // namespace Mbcs
}  // namespace Kestal
