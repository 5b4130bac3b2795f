// The walk over an 8-bit run-length mask frame laid on the map (crater masks, structure
// footprints): rows above the map are stepped over (at most the mask's own rows), rows
// below it are left out, every row is counted whole (a row of more than 255 bytes is
// valid), and the walk stops where the data ends. Platform-free; keeps no state.
#ifndef Q7_STAGE_CORE_MASKWALKER_H
#define Q7_STAGE_CORE_MASKWALKER_H

#include <cstddef>
#include <cstdint>

// One mask frame: size, the pixel that lands on the point, and its encoded rows (per row a
// count byte, then per run a skip byte, a length byte and that many value bytes).
struct SCraterMask {
  int32_t s_nWidth;
  int32_t s_nHeight;
  int32_t s_nOriginX;
  int32_t s_nOriginY;
  const uint8_t* s_pRows;
  size_t s_nSize;
};

class IMaskPixelSink {
 public:
  virtual ~IMaskPixelSink() {}
  // A mask value at map pixel (x, y); x may lie left or right of the map.
  virtual void OnMaskPixel(int32_t x, int32_t y, uint8_t nValue) = 0;
};

// The encoded length of the row at p (at most nLeft bytes), or 0 when it runs past nLeft.
size_t MaskRowLength(const uint8_t* p, size_t nLeft);

// Lays the mask's origin on (x, y) of a map nMapHeight pixels high and gives every value
// of the rows from map row 0 to nMapHeight - 1 to the sink, row by row. Nothing for a mask
// without rows.
void WalkMask(const SCraterMask& mask, int32_t x, int32_t y, int32_t nMapHeight, IMaskPixelSink& sink);

#endif
