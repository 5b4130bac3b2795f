// Writer of the level file lvdata.tlv: a table of 1010 cell values set by section, turned
// into the 8080-byte file with the reader's own cell layout (LevelCell.h).
#ifndef Q7_TOOLS_LVDATAWRITER_H
#define Q7_TOOLS_LVDATAWRITER_H

#include <cstdint>
#include <vector>

#include "LevelCell.h"

class CLvDataWriter {
 public:
  CLvDataWriter();

  // Sets one cell; cells outside the file are ignored.
  void SetCell(uint32_t nCell, int32_t v);
  // Gap d (-7..9); d below -7 or above 9 sets the end cells 0 or 18.
  void SetGap(int32_t nGap, int32_t v);
  void SetValues(int32_t a, int32_t b, int32_t c);
  void SetBonus(uint32_t nTier, int32_t v);
  void SetLevelPoints(uint32_t nLine, uint32_t nLevel, int32_t v);
  void SetStep(uint32_t nLine, int32_t v);
  void SetLevelValue(uint32_t nLine, uint32_t nLevel, int32_t v);
  void SetLevelValue2(uint32_t nLine, uint32_t nLevel, int32_t v);
  // The values for levels above 40 (cells 107 + 123k and 148 + 123k).
  void SetAboveValues(uint32_t nLine, int32_t v1, int32_t v2);

  // Fills every section with the demo data set's values.
  void SetDemo();
  // The file's bytes.
  std::vector<uint8_t> Build() const;
  // Writes the file; false when it cannot be written.
  bool Write(const char* pPath) const;

 private:
  int32_t m_anCell[LevelCell::kCellCount];
};

#endif
