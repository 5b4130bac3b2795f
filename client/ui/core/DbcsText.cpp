/*
 * Finds character boundaries in double-byte text by walking from the first byte. CharBytes gives
 * the width of each step, Floor makes the walk, and the other cutting and caret functions build on
 * it, so their cost grows with the position. No state is kept between calls.
 */
#include "DbcsText.h"

#include <cstring>

namespace DbcsText {

bool IsLead(uint8_t nByte, int32_t nCodePage) {
  switch (nCodePage) {
    case 949:
      return nByte >= 0x81 && nByte <= 0xFE;
    case 932:
      return (nByte >= 0x81 && nByte <= 0x9F) || (nByte >= 0xE0 && nByte <= 0xFC);
    default:
      return (nByte & 0x80) != 0;
  }
}

int32_t CharBytes(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage) {
  if (nPos < 0 || nPos >= nLen) return 0;
  return IsLead(static_cast<uint8_t>(pText[nPos]), nCodePage) && nPos + 1 < nLen ? 2 : 1;
}

int32_t Floor(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage) {
  if (nPos <= 0) return 0;
  if (nPos > nLen) nPos = nLen;
  // Boundaries are only known from the start: a trail byte may look like a lead byte.
  int32_t i = 0;
  for (;;) {
    const int32_t n = CharBytes(pText, nLen, i, nCodePage);
    // For CP949 bytes B0 A1 41, nPos 1 gives 0, because the first character ends at 2, and nPos 2
    // gives 2. At nLen the width is 0, which ends the loop.
    if (n == 0 || i + n > nPos) return i;
    i += n;
  }
}

int32_t Ceil(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage) {
  if (nPos <= 0) return 0;
  if (nPos > nLen) nPos = nLen;
  const int32_t i = Floor(pText, nLen, nPos, nCodePage);
  return i == nPos ? i : i + CharBytes(pText, nLen, i, nCodePage);
}

int32_t Previous(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage) {
  const int32_t nAt = Floor(pText, nLen, nPos, nCodePage);
  // The byte before a boundary belongs to the previous character, and Floor moves from there to
  // its start.
  return nAt <= 0 ? 0 : Floor(pText, nLen, nAt - 1, nCodePage);
}

int32_t CopyBounded(char* pDst, int32_t nSize, const char* pSrc, int32_t nLen, int32_t nCodePage) {
  if (nSize < 1) return 0;
  if (nLen < 0) nLen = 0;
  const int32_t n = Floor(pSrc, nLen, nLen < nSize - 1 ? nLen : nSize - 1, nCodePage);
  if (n > 0) memmove(pDst, pSrc, static_cast<size_t>(n));
  pDst[n] = 0;
  return n;
}

int32_t Whole(const char* pText, int32_t nLen, int32_t nCodePage) {
  if (!pText || nLen <= 0) return 0;
  const int32_t nLast = Floor(pText, nLen, nLen - 1, nCodePage);
  // In CP949, 41 B0 keeps 1 byte because B0 has no trail byte; B0 A1 keeps both.
  return nLast == nLen - 1 && IsLead(static_cast<uint8_t>(pText[nLast]), nCodePage) ? nLast : nLen;
}

int32_t Length(const char* pText, int32_t nMax) {
  if (!pText || nMax <= 0) return 0;
  const void* pEnd = memchr(pText, 0, static_cast<size_t>(nMax));
  return pEnd ? static_cast<int32_t>(static_cast<const char*>(pEnd) - pText) : nMax;
}

}  // namespace DbcsText
