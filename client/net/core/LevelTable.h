// Level data of the eight creature lines from kor\public\lvdata.tlv (points per level,
// two per-level values, level-gap and bonus values), with the player's current points
// and those of the eight room slots. Owned by the user level panel; main thread only.
// Load, then ask; lines outside 0..7 and slots outside 0..7 read 0 and write nothing.
#ifndef Q7_NET_LEVELTABLE_H
#define Q7_NET_LEVELTABLE_H

#include <cstdint>

#include "LevelCell.h"

class CLevelTable {
 public:
  CLevelTable();

  // Reads up to 8080 bytes of the file (a shorter file leaves the other cells 0); false
  // when hOwner is null or the file cannot be opened.
  bool Load(void* hOwner, const char* pPath);
  // Takes the cells from memory, as Load does from a file.
  void LoadBytes(const uint8_t* pData, uint32_t nLen);

  int32_t GetGapPoints(int32_t nGap) const;
  int32_t GetValueA() const { return Cell(LevelCell::kValueA); }
  int32_t GetValueB() const { return Cell(LevelCell::kValueA + 1); }
  int32_t GetValueC() const { return Cell(LevelCell::kValueA + 2); }
  int32_t GetBonus(int32_t nPoints) const;
  // Points needed for a level; above 40 the level-40 points plus a step per level.
  int32_t GetLevelPoints(uint32_t nLine, uint32_t nLevel) const;
  // Level reached with the points; above the level-40 points 40 plus whole steps (40
  // when the line's step is 0 or negative).
  uint32_t GetLevel(uint32_t nLine, int32_t nPoints) const;
  int32_t GetLevelValue(uint32_t nLine, uint32_t nLevel) const;
  int32_t GetLevelValue2(uint32_t nLine, uint32_t nLevel) const;

  void SetPoints(int32_t v) { m_nPoints = v; }
  int32_t GetPoints() const { return m_nPoints; }
  void ClearPoints() { m_nPoints = 0; }
  void AddPoints(int32_t d);
  void SetSlotPoints(uint32_t nSlot, int32_t v) {
    if (nSlot < 8) m_anSlotPoints[nSlot] = v;
  }
  int32_t GetSlotPoints(uint32_t nSlot) const { return nSlot < 8 ? m_anSlotPoints[nSlot] : 0; }
  void ClearSlotPoints();

 private:
  int32_t Cell(uint32_t nCell) const { return nCell < LevelCell::kCellCount ? m_anCell[nCell] : 0; }

  void* m_hOwner;
  int32_t m_anCell[LevelCell::kCellCount];
  int32_t m_nPoints;
  int32_t m_anSlotPoints[8];
};

#endif
