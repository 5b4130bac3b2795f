/*
 * Computes what the window shows, with no drawing or system calls of its own. ProgressPercent may
 * return more than 100; BarSlice holds its input to 0..100 and returns the columns to draw. Texts
 * are written into buffers the caller provides.
 */
#include "UpgraderFace.h"

#include <cstdio>
#include <cstring>

#include "UpgraderTexts.h"

int32_t ProgressPercent(int32_t nOp, int32_t nTotal) {
  if (nTotal <= 0) return 0;
  const double f = static_cast<double>(nOp) / nTotal * 100.0;
  // Outside 32 bits the conversion would be undefined; such a percent is held at the edge.
  if (f >= 2147483647.0) return INT32_MAX;
  if (f <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(f);
}

SBarSlice BarSlice(int32_t nPercent, int32_t nPrevious, int32_t nBarWidth) {
  auto hold = [](int32_t p) { return p < 0 ? 0 : p > 100 ? 100 : p; };
  const int32_t p = hold(nPercent), q = hold(nPrevious);
  SBarSlice s = {p == 0, 0, 0, p};
  if (p == 0) return s;
  s.s_nFrom = nBarWidth * q / 100;
  s.s_nTo = nBarWidth * p / 100;
  // A percent below the previous one gives an empty slice, not a negative width.
  if (s.s_nTo < s.s_nFrom) s.s_nTo = s.s_nFrom;
  return s;
}

void CutStatusText(const char* pText, char* pOut) {
  size_t n = 0;
  while (pText[n] != '\0') {
    const unsigned char c = static_cast<unsigned char>(pText[n]);
    // With 38 bytes taken, a double-byte character would reach 40 and is dropped, so the text ends
    // at 38. A lead byte right before the NUL counts as one, which keeps the scan from passing the
    // end.
    const size_t nUnit = c >= 0x81 && c <= 0xFE && pText[n + 1] != '\0' ? 2 : 1;
    if (n + nUnit > kStatusChars - 1) break;
    n += nUnit;
  }
  std::memcpy(pOut, pText, n);
  std::memset(pOut + n, 0, kStatusChars - n);
}

int32_t CentredEdge(int32_t nScreen, int32_t nWindow) { return (nScreen - nWindow) / 2; }

void FormatCreateFailure(int32_t hr, int32_t nRepair, char* pOut, size_t nOut) {
  const unsigned uHr = static_cast<unsigned>(hr), uRepair = static_cast<unsigned>(nRepair);
  if (hr == kClassNotRegistered) {
    if (nRepair == 0)
      std::snprintf(pOut, nOut, "%s", kTextReRegistered);
    else
      std::snprintf(pOut, nOut, nRepair == kTypeLibNotRegistered ? kTextNotRegisteredTypeLib : kTextNotRegistered,
                    uHr, uRepair);
  } else if (hr == kNoAggregation) {
    std::snprintf(pOut, nOut, kTextNoAggregation, uHr);
  } else if (hr == kNoInterface) {
    std::snprintf(pOut, nOut, kTextNoInterface, uHr);
  } else {
    std::snprintf(pOut, nOut, kTextControl, uHr);
  }
}
