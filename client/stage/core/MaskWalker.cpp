/*
 * Decodes a run-length mask one row at a time. WalkMask has MaskRowLength measure each row first,
 * so its own loops read run headers and values without further bounds checks.
 */
#include "MaskWalker.h"

size_t MaskRowLength(const uint8_t* p, size_t nLeft) {
  if (nLeft < 1) return 0;
  const unsigned nRuns = p[0];
  size_t at = 1;
  for (unsigned r = 0; r < nRuns; ++r) {
    if (nLeft - at < 2) return 0;
    const size_t nLen = p[at + 1];
    at += 2;
    if (nLeft - at < nLen) return 0;
    at += nLen;
  }
  return at;
}

void WalkMask(const SCraterMask& mask, int32_t x, int32_t y, int32_t nMapHeight, IMaskPixelSink& sink) {
  if (mask.s_pRows == nullptr || mask.s_nHeight <= 0) return;
  const int32_t nLeft = x - mask.s_nOriginX;
  int64_t nTop = int64_t(y) - mask.s_nOriginY;
  int64_t nRows = mask.s_nHeight;
  const uint8_t* p = mask.s_pRows;
  size_t nData = mask.s_nSize;
  if (nTop < 0) {
    // With the top at -5 and 3 rows, nSkip is 3 and nothing is left to draw.
    const int64_t nSkip = -nTop < nRows ? -nTop : nRows;
    for (int64_t k = 0; k < nSkip; ++k) {
      const size_t n = MaskRowLength(p, nData);
      if (n == 0) return;
      p += n;
      nData -= n;
    }
    nRows -= nSkip;
    nTop = 0;
  }
  if (nTop + nRows > nMapHeight) nRows = nMapHeight - nTop;
  for (int64_t k = 0; k < nRows; ++k) {
    const size_t n = MaskRowLength(p, nData);
    // Zero can only mean truncated data, since even a row without runs takes its count byte.
    if (n == 0) return;
    const int32_t nY = int32_t(nTop + k);
    const unsigned nRuns = p[0];
    size_t at = 1;
    // Skips are relative: runs (3, 2 values) and (1, 1 value) land on nLeft + 3, + 4 and + 6.
    int64_t nX = nLeft;
    for (unsigned r = 0; r < nRuns; ++r) {
      nX += p[at];
      const unsigned nLen = p[at + 1];
      at += 2;
      for (unsigned i = 0; i < nLen; ++i, ++at, ++nX)
        if (nX >= INT32_MIN && nX <= INT32_MAX) sink.OnMaskPixel(int32_t(nX), nY, p[at]);
    }
    p += n;
    nData -= n;
  }
}
