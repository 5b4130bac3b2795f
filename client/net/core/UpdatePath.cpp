#include "UpdatePath.h"

#include <cstring>

bool UpdatePath::IsBelow(const char* pBase, const char* pFull) {
  if (pBase == 0 || pFull == 0 || pBase[0] == 0) return false;
  const size_t nBase = std::strlen(pBase);
  if (std::strncmp(pFull, pBase, nBase) != 0 || pFull[nBase] != '\\') return false;
  const char* pRest = pFull + nBase + 1;
  if (pRest[0] == 0 || pRest[0] == '\\' || pRest[0] == '/') return false;
  return std::strstr(pRest, "..") == 0 && std::strchr(pRest, ':') == 0;
}
