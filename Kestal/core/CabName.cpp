#include "CabName.h"

#include <cstddef>
#include <cstring>

namespace Kestal {
namespace CabName {

namespace {
bool IsSep(char c) { return c == '\\' || c == '/'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// "CON", "nul.txt", "com1" ...: the system opens the device whatever the folder.
bool IsDeviceName(const char* p, size_t n) {
  size_t nBase = 0;
  while (nBase < n && p[nBase] != '.') ++nBase;
  while (nBase > 0 && p[nBase - 1] == ' ') --nBase;
  static const char* const apPlain[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* pDev : apPlain) {
    if (nBase == 3 && Upper(p[0]) == pDev[0] && Upper(p[1]) == pDev[1] && Upper(p[2]) == pDev[2])
      return true;
  }
  if (nBase == 4 && p[3] >= '1' && p[3] <= '9') {
    char a = Upper(p[0]), b = Upper(p[1]), c = Upper(p[2]);
    if ((a == 'C' && b == 'O' && c == 'M') || (a == 'L' && b == 'P' && c == 'T')) return true;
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
