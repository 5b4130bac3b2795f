/*
 * Compares the base text case-sensitively and requires a backslash right after it, so "C:\app2" is
 * not below "C:\app".
 */
#include "UpdatePath.h"

#include <cstring>

#include "RelativeName.h"

bool UpdatePath::IsBelow(const char* pBase, const char* pFull) {
  if (pBase == 0 || pFull == 0 || pBase[0] == 0) return false;
  const size_t nBase = std::strlen(pBase);
  if (std::strncmp(pFull, pBase, nBase) != 0 || pFull[nBase] != '\\') return false;
  return Kestal::RelativeName::IsSafe(pFull + nBase + 1, Kestal::RelativeName::eFolder);
}
