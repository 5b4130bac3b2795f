#include "LogFormat.h"

#include <cstdio>
#include <cstring>

namespace Kestal {
namespace LogFormat {

namespace {
const size_t kHexColumn = 18;
const size_t kCharColumn = 60;

// A nibble shows as '0' plus its value: 10..15 become ':' ';' '<' '=' '>' '?'.
char Nibble(unsigned n) { return static_cast<char>('0' + (n & 0x0F)); }

// Alphanumeric in the "C" locale, a space, or any byte from 0x80 shows as itself.
char Shown(uint8_t b) {
  bool bPlain = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                b == ' ' || b >= 0x80;
  return bPlain ? static_cast<char>(b) : '.';
}
}  // namespace

void DumpLine(const uint8_t* pData, size_t nCount, char* pLine) {
  if (nCount > kDumpBytesPerLine) nCount = kDumpBytesPerLine;
  std::memset(pLine, ' ', kDumpLineLength);
  size_t p = kHexColumn;
  for (size_t i = 0; i < nCount; ++i) {
    if (i == 10) ++p;
    pLine[p] = Nibble(pData[i] >> 4);
    pLine[p + 1] = Nibble(pData[i]);
    p += 2;
    pLine[kCharColumn + i] = Shown(pData[i]);
  }
}

size_t Stamp(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, char* pOut,
             size_t nSize) {
  if (!pOut || nSize == 0) return 0;
  int n = std::snprintf(pOut, nSize, "%04d/%02d/%02d %02d:%02d:%02d ", nYear, nMonth, nDay, nHour,
                        nMinute, nSecond);
  if (n < 0 || static_cast<size_t>(n) >= nSize) {
    pOut[0] = 0;
    return 0;
  }
  return static_cast<size_t>(n);
}

}  // namespace LogFormat
}  // namespace Kestal
