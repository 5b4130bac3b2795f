/*
 * Scans a picture row by row for runs of non-key pixels and stacks equal runs of adjoining rows
 * into taller rectangles, so that a region needs fewer of them.
 */
#include "KeyRuns.h"

#include <cstddef>

namespace KeyRuns {

bool Collect(const uint8_t* pRows, int32_t nWidth, int32_t nHeight, int32_t nStride, uint32_t nKey,
             std::vector<SKeyRect>& vRects) {
  vRects.clear();
  if (!pRows || nWidth <= 0 || nHeight <= 0 || nStride < nWidth * 3) return false;
  // The key has red in its low byte, while the pixels start with blue: 0x00112233 means red 0x33,
  // green 0x22, blue 0x11.
  const uint8_t nRed = static_cast<uint8_t>(nKey), nGreen = static_cast<uint8_t>(nKey >> 8),
                nBlue = static_cast<uint8_t>(nKey >> 16);
  std::vector<SKeyRect> vRow;
  for (int32_t y = 0; y < nHeight; ++y) {
    const uint8_t* p = pRows + static_cast<std::size_t>(y) * nStride;
    vRow.clear();
    int32_t nStart = -1;
    for (int32_t x = 0; x < nWidth; ++x, p += 3) {
      bool bKey = p[0] == nBlue && p[1] == nGreen && p[2] == nRed;
      if (!bKey && nStart < 0) nStart = x;
      if (bKey && nStart >= 0) {
        vRow.push_back(SKeyRect{nStart, y, x, y + 1});
        nStart = -1;
      }
    }
    // A run that reaches the right edge has no key pixel to close it.
    if (nStart >= 0) vRow.push_back(SKeyRect{nStart, y, nWidth, y + 1});
    if (vRow.empty()) continue;
    // The same runs as the last rectangles, which end at this row: those grow one row.
    std::size_t n = vRow.size();
    bool bMerge = vRects.size() >= n;
    // The whole row must match: {1,0,4,1} followed by the same run in row 1 becomes {1,0,4,2}.
    // After a blank row s_nBottom is less than y, so new rectangles start.
    for (std::size_t i = 0; bMerge && i < n; ++i) {
      const SKeyRect& r = vRects[vRects.size() - n + i];
      bMerge = r.s_nBottom == y && r.s_nLeft == vRow[i].s_nLeft && r.s_nRight == vRow[i].s_nRight;
    }
    if (bMerge) {
      for (std::size_t i = 0; i < n; ++i) vRects[vRects.size() - n + i].s_nBottom = y + 1;
    } else {
      vRects.insert(vRects.end(), vRow.begin(), vRow.end());
    }
  }
  return true;
}

}  // namespace KeyRuns
