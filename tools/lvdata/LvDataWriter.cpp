/*
 * Fills an array of cells section by section and encodes it in cell order into a file of fixed
 * size. The section setters turn a line, level or tier into a cell number and go through SetCell,
 * which drops numbers past the end. Some sections share cells, so the order of calls matters and
 * the later value wins. Build leaves the table unchanged, and Write saves what Build returns.
 */
#include "LvDataWriter.h"

#include <cstdio>
#include <cstring>

CLvDataWriter::CLvDataWriter() { std::memset(m_anCell, 0, sizeof(m_anCell)); }

void CLvDataWriter::SetCell(uint32_t nCell, int32_t v) {
  if (nCell < LevelCell::kCellCount) m_anCell[nCell] = v;
}

void CLvDataWriter::SetGap(int32_t nGap, int32_t v) {
  // Gaps -7 to 9 map to cells 1 to 17, and the rest collapse into the end cells: -20 becomes -8
  // and lands in cell 0. The clamp also keeps the sum from going negative before the cast.
  if (nGap < -7) nGap = -8;
  if (nGap > 9) nGap = 10;
  SetCell(static_cast<uint32_t>(nGap + 8), v);
}

void CLvDataWriter::SetValues(int32_t a, int32_t b, int32_t c) {
  SetCell(LevelCell::kValueA, a);
  SetCell(LevelCell::kValueA + 1, b);
  SetCell(LevelCell::kValueA + 2, c);
}

void CLvDataWriter::SetBonus(uint32_t nTier, int32_t v) {
  if (nTier < 4) SetCell(LevelCell::kBonusFirst + nTier, v);
}

void CLvDataWriter::SetLevelPoints(uint32_t nLine, uint32_t nLevel, int32_t v) {
  if (nLine < LevelCell::kLineCount && nLevel <= LevelCell::kMaxLevel) SetCell(LevelCell::PointsCell(nLine, nLevel), v);
}

void CLvDataWriter::SetStep(uint32_t nLine, int32_t v) {
  if (nLine < LevelCell::kLineCount) SetCell(LevelCell::StepCell(nLine), v);
}

void CLvDataWriter::SetLevelValue(uint32_t nLine, uint32_t nLevel, int32_t v) {
  if (nLine < LevelCell::kLineCount && nLevel <= LevelCell::kMaxLevel) SetCell(LevelCell::Value1Cell(nLine, nLevel), v);
}

void CLvDataWriter::SetLevelValue2(uint32_t nLine, uint32_t nLevel, int32_t v) {
  if (nLine < LevelCell::kLineCount && nLevel <= LevelCell::kMaxLevel) SetCell(LevelCell::Value2Cell(nLine, nLevel), v);
}

void CLvDataWriter::SetAboveValues(uint32_t nLine, int32_t v1, int32_t v2) {
  if (nLine >= LevelCell::kLineCount) return;
  SetCell(LevelCell::Value2Cell(nLine, 0), v1);
  SetCell(LevelCell::Value2Cell(nLine, 0) + 41, v2);
}

void CLvDataWriter::SetDemo() {
  for (int32_t d = -8; d <= 10; ++d) SetGap(d, 10 + 2 * d);
  SetValues(5, 10, 20);
  for (uint32_t t = 0; t < 3; ++t) SetBonus(t, 10 * static_cast<int32_t>(t + 1));
  // Line k's points rise by 100 + 10k per level; level 0 needs none. Cell 25 carries
  // line 0's level-0 points (0) and with it bonus tier 3.
  for (uint32_t k = 0; k < LevelCell::kLineCount; ++k) {
    for (uint32_t L = 0; L <= LevelCell::kMaxLevel; ++L) {
      SetLevelPoints(k, L, static_cast<int32_t>(L * (100 + 10 * k)));
    }
    // Starts at 1 because level 0 of the second section is the cell SetAboveValues uses.
    for (uint32_t L = 1; L <= LevelCell::kMaxLevel; ++L) {
      SetLevelValue(k, L, static_cast<int32_t>(L));
      SetLevelValue2(k, L, static_cast<int32_t>(2 * L));
    }
    SetStep(k, static_cast<int32_t>(200 + 20 * k));
  }
}

std::vector<uint8_t> CLvDataWriter::Build() const {
  std::vector<uint8_t> v(LevelCell::kFileSize);
  for (uint32_t c = 0; c < LevelCell::kCellCount; ++c) LevelCell::Encode(m_anCell[c], &v[c * LevelCell::kCellSize]);
  return v;
}

bool CLvDataWriter::Write(const char* pPath) const {
  if (pPath == 0) return false;
  std::vector<uint8_t> v = Build();
  FILE* pFile = std::fopen(pPath, "wb");
  if (pFile == 0) return false;
  bool bOk = std::fwrite(v.data(), 1, v.size(), pFile) == v.size();
  // fclose stands first so that the file is closed even after a short write.
  bOk = std::fclose(pFile) == 0 && bOk;
  return bOk;
}
