// Fuzz target of the level table: the input is lvdata.tlv (any length; the reader takes up
// to 8080 bytes) loaded by CLevelTable::LoadBytes and asked for every kind of value,
// including levels and points far outside the table. Asserts: no sanitizer report (no
// overflow in the level arithmetic); the cells written again by the lvdata writer load to
// a table that answers every question the same; lines outside 0..7 answer 0.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "LevelTable.h"
#include "LvDataWriter.h"

namespace {

const uint32_t aLevels[] = {0, 1, 2, 39, 40, 41, 42, 100, 65536, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu};

// Every answer of the table for one line, with points taken from its own cells.
std::vector<int64_t> Answers(const CLevelTable& t, uint32_t nLine) {
  std::vector<int64_t> v;
  for (uint32_t nLevel : aLevels) {
    v.push_back(t.GetLevelPoints(nLine, nLevel));
    v.push_back(t.GetLevelValue(nLine, nLevel));
    v.push_back(t.GetLevelValue2(nLine, nLevel));
  }
  const int32_t nTop = t.GetLevelPoints(nLine, LevelCell::kMaxLevel);
  const int32_t aPoints[] = {INT32_MIN, -1, 0, 1, nTop, nTop == INT32_MIN ? nTop : nTop - 1,
                             nTop == INT32_MAX ? nTop : nTop + 1, INT32_MAX};
  for (int32_t nPoints : aPoints) {
    v.push_back(t.GetLevel(nLine, nPoints));
    v.push_back(t.GetBonus(nPoints));
  }
  for (int32_t nGap = -9; nGap <= 11; ++nGap) v.push_back(t.GetGapPoints(nGap));
  v.push_back(t.GetValueA());
  v.push_back(t.GetValueB());
  v.push_back(t.GetValueC());
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CLevelTable table;
  table.LoadBytes(pData, static_cast<uint32_t>(nSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : nSize));

  std::vector<uint8_t> vFile(LevelCell::kFileSize, 0);
  for (size_t i = 0; i < vFile.size() && i < nSize; ++i) vFile[i] = pData[i];
  CLvDataWriter writer;
  for (uint32_t c = 0; c < LevelCell::kCellCount; ++c)
    writer.SetCell(c, LevelCell::Decode(vFile.data() + c * LevelCell::kCellSize));
  const std::vector<uint8_t> vAgain = writer.Build();
  if (vAgain.size() != LevelCell::kFileSize) std::abort();
  CLevelTable again;
  again.LoadBytes(vAgain.data(), static_cast<uint32_t>(vAgain.size()));

  for (uint32_t nLine = 0; nLine <= LevelCell::kLineCount; ++nLine)
    if (Answers(table, nLine) != Answers(again, nLine)) std::abort();
  for (uint32_t nLevel : aLevels) {
    if (table.GetLevelPoints(LevelCell::kLineCount, nLevel) != 0) std::abort();
    if (table.GetLevel(LevelCell::kLineCount, static_cast<int32_t>(nLevel)) != 0) std::abort();
  }

  // The player's points saturate whatever the table holds.
  table.SetPoints(table.GetValueA());
  table.AddPoints(table.GetValueB());
  table.AddPoints(table.GetValueC());
  table.SetSlotPoints(pData != 0 && nSize > 0 ? pData[0] : 0, table.GetPoints());
  return 0;
}
