/*
 * Turns the cells of the level file into points, levels and per-level values. Load reads the file
 * and hands its bytes to LoadBytes, which decodes them into m_anCell; the getters then work out a
 * cell number and read it through Cell. Until a load every cell is 0. The player's and slots'
 * points are kept apart from the cells, so loading leaves them alone.
 */
#include "LevelTable.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int32_t Saturate(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

CLevelTable::CLevelTable() : m_hOwner(0), m_nPoints(0) {
  std::memset(m_anCell, 0, sizeof(m_anCell));
  std::memset(m_anSlotPoints, 0, sizeof(m_anSlotPoints));
}

bool CLevelTable::Load(void* hOwner, const char* pPath) {
  if (hOwner == 0 || pPath == 0) return false;
  FILE* pFile = std::fopen(pPath, "rb");
  if (pFile == 0) return false;
  std::vector<uint8_t> vBuf(LevelCell::kFileSize);
  size_t nRead = std::fread(vBuf.data(), 1, vBuf.size(), pFile);
  std::fclose(pFile);
  m_hOwner = hOwner;
  LoadBytes(vBuf.data(), static_cast<uint32_t>(nRead));
  return true;
}

// Every cell is rewritten, so nothing of an earlier load remains. A cell cut off by the end of the
// data keeps 0 in its missing bytes: with nLen 12, cell 1 gets 4 of its 8 bytes, the low 16 bits
// of its value.
void CLevelTable::LoadBytes(const uint8_t* pData, uint32_t nLen) {
  if (pData == 0) nLen = 0;
  if (nLen > LevelCell::kFileSize) nLen = LevelCell::kFileSize;
  for (uint32_t c = 0; c < LevelCell::kCellCount; ++c) {
    uint8_t aCell[LevelCell::kCellSize] = {0};
    uint32_t nAt = c * LevelCell::kCellSize;
    if (nAt < nLen) {
      uint32_t n = nLen - nAt < LevelCell::kCellSize ? nLen - nAt : LevelCell::kCellSize;
      std::memcpy(aCell, pData + nAt, n);
    }
    m_anCell[c] = LevelCell::Decode(aCell);
  }
}

int32_t CLevelTable::GetGapPoints(int32_t nGap) const {
  if (nGap < -7) return Cell(0);
  if (nGap > 9) return Cell(18);
  return Cell(static_cast<uint32_t>(nGap + 8));
}

int32_t CLevelTable::GetBonus(int32_t nPoints) const {
  if (nPoints < 50) return 0;
  if (nPoints < 100) return Cell(LevelCell::kBonusFirst);
  if (nPoints < 150) return Cell(LevelCell::kBonusFirst + 1);
  if (nPoints < 200) return Cell(LevelCell::kBonusFirst + 2);
  return Cell(LevelCell::kBonusFirst + 3);
}

int32_t CLevelTable::GetLevelPoints(uint32_t nLine, uint32_t nLevel) const {
  if (nLine >= LevelCell::kLineCount) return 0;
  if (nLevel <= LevelCell::kMaxLevel) return Cell(LevelCell::PointsCell(nLine, nLevel));
  int64_t nTop = Cell(LevelCell::PointsCell(nLine, LevelCell::kMaxLevel));
  int64_t nStep = Cell(LevelCell::StepCell(nLine));
  // The product needs 64 bits; the sum is then clamped to the 32-bit range.
  return Saturate(nTop + static_cast<int64_t>(nLevel - LevelCell::kMaxLevel) * nStep);
}

uint32_t CLevelTable::GetLevel(uint32_t nLine, int32_t nPoints) const {
  if (nLine >= LevelCell::kLineCount) return 0;
  int32_t nTop = Cell(LevelCell::PointsCell(nLine, LevelCell::kMaxLevel));
  if (nPoints > nTop) {
    int64_t nStep = Cell(LevelCell::StepCell(nLine));
    // A table without a step has no levels above 40.
    if (nStep <= 0) return LevelCell::kMaxLevel;
    // With 1000 points at level 40 and a step of 100, 1250 points give 250 / 100 = 2 and so level
    // 42.
    int64_t nAbove = (static_cast<int64_t>(nPoints) - nTop) / nStep;
    if (nAbove > static_cast<int64_t>(UINT32_MAX - LevelCell::kMaxLevel)) return UINT32_MAX;
    return LevelCell::kMaxLevel + static_cast<uint32_t>(nAbove);
  }
  // Going down from 40, the highest level whose points are reached wins; none reached gives 0.
  for (uint32_t L = LevelCell::kMaxLevel; L >= 1; --L) {
    if (nPoints >= Cell(LevelCell::PointsCell(nLine, L))) return L;
  }
  return 0;
}

int32_t CLevelTable::GetLevelValue(uint32_t nLine, uint32_t nLevel) const {
  if (nLine >= LevelCell::kLineCount) return 0;
  if (nLevel <= LevelCell::kMaxLevel) return Cell(LevelCell::Value1Cell(nLine, nLevel));
  return Cell(LevelCell::Value2Cell(nLine, 0));
}

int32_t CLevelTable::GetLevelValue2(uint32_t nLine, uint32_t nLevel) const {
  if (nLine >= LevelCell::kLineCount) return 0;
  if (nLevel <= LevelCell::kMaxLevel) return Cell(LevelCell::Value2Cell(nLine, nLevel));
  return Cell(LevelCell::Value2Cell(nLine, 0) + 41);
}

void CLevelTable::AddPoints(int32_t d) { m_nPoints = Saturate(static_cast<int64_t>(m_nPoints) + d); }

void CLevelTable::ClearSlotPoints() { std::memset(m_anSlotPoints, 0, sizeof(m_anSlotPoints)); }
