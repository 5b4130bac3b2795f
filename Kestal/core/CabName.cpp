#include "CabName.h"

#include <cstddef>
#include <cstring>

namespace Kestal {
namespace CabName {

namespace {
bool IsSep(char c) { return c == '\\' || c == '/'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsPrefix3(const char* p, const char* pDev) {
  return Upper(p[0]) == pDev[0] && Upper(p[1]) == pDev[1] && Upper(p[2]) == pDev[2];
}

// Bytes of a port number standing at p (n bytes left): a digit 0 to 9, or a superscript
// 1, 2 or 3, which the system also takes for a port number. The extractor hands the
// stored bytes to the ANSI file calls unchanged, so the system reads them in the active
// code page whatever the cabinet's UTF flag says: as CP949 (A9 F6..F8: this client's
// code page), as UTF-8 (C2 B9, C2 B2, C2 B3: a system set to the UTF-8 code page) or as
// a Latin code page (B9, B2, B3). Every one of these readings is refused. 0 when none.
size_t PortDigitLen(const unsigned char* p, size_t n) {
  if (n >= 1 && p[0] >= '0' && p[0] <= '9') return 1;
  if (n >= 2 && p[0] == 0xA9 && p[1] >= 0xF6 && p[1] <= 0xF8) return 2;
  if (n >= 2 && p[0] == 0xC2 && (p[1] == 0xB9 || p[1] == 0xB2 || p[1] == 0xB3)) return 2;
  if (n >= 1 && (p[0] == 0xB9 || p[0] == 0xB2 || p[0] == 0xB3)) return 1;
  return 0;
}

// "CON", "nul.txt", "com1", "LPT0", COM with a superscript 1 ...: the system opens the
// device whatever the folder. The base name ends at the first dot and loses trailing spaces.
bool IsDeviceName(const char* p, size_t n) {
  size_t nBase = 0;
  while (nBase < n && p[nBase] != '.') ++nBase;
  while (nBase > 0 && p[nBase - 1] == ' ') --nBase;
  static const char* const apPlain[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* pDev : apPlain) {
    if (nBase == 3 && IsPrefix3(p, pDev)) return true;
  }
  // The console's own names, reserved as devices by current systems.
  if ((nBase == 6 || nBase == 7) && IsPrefix3(p, "CON")) {
    const char* pRest = nBase == 6 ? "IN$" : "OUT$";
    size_t i = 3;
    while (i < nBase && Upper(p[i]) == pRest[i - 3]) ++i;
    if (i == nBase) return true;
  }
  if (nBase >= 4 && (IsPrefix3(p, "COM") || IsPrefix3(p, "LPT"))) {
    const size_t nDigit = PortDigitLen(reinterpret_cast<const unsigned char*>(p) + 3, nBase - 3);
    if (nDigit && 3 + nDigit == nBase) return true;
  }
  return false;
}

bool IsDotsOnly(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != '.' && p[i] != ' ') return false;
  }
  return true;
}
}  // namespace

bool IsContained(const char* pName) {
  if (!pName || !*pName) return false;
  if (std::strchr(pName, ':')) return false;
  const char* pPart = pName;
  for (;;) {
    const char* pEnd = pPart;
    while (*pEnd && !IsSep(*pEnd)) ++pEnd;
    size_t n = static_cast<size_t>(pEnd - pPart);
    if (n == 0 || IsDotsOnly(pPart, n) || IsDeviceName(pPart, n)) return false;
    if (!*pEnd) return true;
    pPart = pEnd + 1;
  }
}

}  // namespace CabName
}  // namespace Kestal
