#include "ComixText.h"

#include <cstdio>
#include <cstring>

namespace ComixText {

const char kPlaceholder[] = "\xB5\xA5\xC0\xCC\xC5\xCD\xB8\xA6 \xC0\xD0\xB4\xC2 \xC1\xDF...  ";

namespace {

const char kVolume[] = "\xB1\xC7";  // 권

// The bytes of the character at p (nLen > 0 bytes left).
size_t CharBytes(const char* p, size_t nLen) { return static_cast<unsigned char>(p[0]) >= 0x81 && nLen > 1 ? 2 : 1; }

// The title cut to nCut bytes on a character boundary, "..." appended when it was longer.
void Cut(const char* p, size_t nCut, char* pOut, size_t nOutSize) {
  size_t nLen = std::strlen(p);
  if (nLen <= nCut) {
    std::snprintf(pOut, nOutSize, "%s", p);
    return;
  }
  std::snprintf(pOut, nOutSize, "%.*s...", static_cast<int>(BoundaryCut(p, nLen, nCut)), p);
}

// At most nMax bytes of the cell, ending on a character boundary.
void Take(const char* pCell, size_t nMax, char* pOut) {
  const char* p = pCell ? pCell : "";
  size_t n = BoundaryCut(p, std::strlen(p), nMax);
  std::memcpy(pOut, p, n);
  pOut[n] = 0;
}

}  // namespace

size_t BoundaryCut(const char* p, size_t nLen, size_t nMax) {
  size_t i = 0;
  while (i < nLen) {
    size_t nChar = CharBytes(p + i, nLen - i);
    if (i + nChar > nMax) break;
    i += nChar;
  }
  return i;
}

void TopRow(const char* pCell, char* pRow) {
  char szCell[eTitleBytes + 1];
  Take(pCell, eTitleBytes, szCell);
  const char* pTitle = szCell;
  const char* pDot = std::strrchr(szCell, '.');
  if (pDot) {
    // The rank's point and the blank after it go; a point at the very end leaves nothing.
    pTitle = pDot + 1;
    if (*pTitle) pTitle += CharBytes(pTitle, std::strlen(pTitle));
  }
  Cut(pTitle, eTopCut, pRow, eRowBytes);
}

void NewRow(const char* pTitle, const char* pVolume, char* pRow) {
  char szTitle[eTitleBytes + 1], szVolume[eVolumeBytes + 1], szCut[eNewCut + 4];
  Take(pTitle, eTitleBytes, szTitle);
  Take(pVolume, eVolumeBytes, szVolume);
  Cut(szTitle, eNewCut, szCut, sizeof(szCut));
  std::snprintf(pRow, eRowBytes, "%s %s%s", szCut, szVolume, kVolume);
}

}  // namespace ComixText
