// KeyRuns: the rectangles of a shaped widget's window region, collected from its face
// pixels: per row the runs of pixels that differ from the key colour, merged downwards with
// the rectangles of the row above when the runs are the same. Platform-free.
#ifndef Q7_LAUNCHER_KEYRUNS_H
#define Q7_LAUNCHER_KEYRUNS_H

#include <cstdint>
#include <vector>

// A rectangle as a region takes it: right and bottom are exclusive.
struct SKeyRect {
  int32_t s_nLeft;
  int32_t s_nTop;
  int32_t s_nRight;
  int32_t s_nBottom;
};

namespace KeyRuns {

// pRows: nHeight top-down rows of nWidth pixels as blue, green, red bytes, nStride bytes
// apart; nKey is 0x00BBGGRR (a Windows colour value). Replaces vRects with the region's
// rectangles; false when the arguments describe no picture.
bool Collect(const uint8_t* pRows, int32_t nWidth, int32_t nHeight, int32_t nStride, uint32_t nKey,
             std::vector<SKeyRect>& vRects);

}  // namespace KeyRuns

#endif
