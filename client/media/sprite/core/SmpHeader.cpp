/*
 * Copies the record out of the raw bytes, so pData needs no alignment, then compares its stored
 * name with the given one.
 */
#include "SmpHeader.h"

#include <cstring>

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool SameFileName(const char* pA, const char* pB) {
  if (pA == nullptr || pB == nullptr) return pA == pB;
  // Running until both names end makes a prefix fail: "a" against "ab" meets 0 and 'b'.
  for (; *pA != 0 || *pB != 0; ++pA, ++pB)
    if (Fold(*pA) != Fold(*pB)) return false;
  return true;
}

ESmpResult ParseSmpHeader(const uint8_t* pData, size_t nSize, const char* pFileName, SSmpHeader* pOut) {
  std::memset(pOut, 0, sizeof(*pOut));
  if (pData == nullptr || nSize < sizeof(SSmpHeader)) return eSmpShort;
  std::memcpy(pOut, pData, sizeof(*pOut));
  pOut->s_szName[sizeof(pOut->s_szName) - 1] = 0;
  return SameFileName(pOut->s_szName, pFileName != nullptr ? pFileName : "") ? eSmpOk : eSmpNameMismatch;
}
