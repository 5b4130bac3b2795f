// Cell layout of the level file lvdata.tlv, shared by the reader and the writer: 1010
// cells of 8 bytes, each holding one signed 32-bit value twice, the little-endian bytes
// of the two copies interleaved: A0 B0 A1 B1 A2 B2 A3 B3. The reader takes copy A.
#ifndef Q7_NET_LEVELCELL_H
#define Q7_NET_LEVELCELL_H

#include <cstdint>

namespace LevelCell {

const uint32_t kCellCount = 1010;
const uint32_t kCellSize = 8;
const uint32_t kFileSize = kCellCount * kCellSize;  // 8080
const uint32_t kLineStride = 123;                   // cells per creature line
const uint32_t kLineCount = 8;
const uint32_t kMaxLevel = 40;

// Cell numbers of the file's sections.
const uint32_t kGapFirst = 0;      // gap d (-7..9) at d + 8; 0 and 18 hold the ends
const uint32_t kValueA = 19;
const uint32_t kBonusFirst = 22;   // tiers 0..3 at 22..25
inline uint32_t PointsCell(uint32_t nLine, uint32_t nLevel) { return 25 + kLineStride * nLine + nLevel; }
inline uint32_t Value1Cell(uint32_t nLine, uint32_t nLevel) { return 66 + kLineStride * nLine + nLevel; }
inline uint32_t Value2Cell(uint32_t nLine, uint32_t nLevel) { return 107 + kLineStride * nLine + nLevel; }
// The step (points per level above 40) shares its cell with value 1 of level 0.
inline uint32_t StepCell(uint32_t nLine) { return Value1Cell(nLine, 0); }

// Writes v into the 8 bytes of one cell.
inline void Encode(int32_t v, uint8_t* pCell) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) {
    pCell[2 * i] = static_cast<uint8_t>(u >> (8 * i));
    pCell[2 * i + 1] = static_cast<uint8_t>(u >> (8 * i));
  }
}

// Reads copy A of one cell.
inline int32_t Decode(const uint8_t* pCell) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(pCell[2 * i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace LevelCell

#endif
