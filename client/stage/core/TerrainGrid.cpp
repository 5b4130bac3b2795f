/*
 * Turns a loaded map image into mutable terrain and applies hits to it. Init fills three stores
 * that later calls keep in step: the cells, a row-major grid of tile numbers counted from 1 (0 is
 * no tile), and the strength of each tile record. Damage picks a rule by hit kind; a rule that
 * breaks a cell goes through Destroy, which clears the cell before the minimap hears of it. Pixels
 * become cells by a shift of 3.
 */
#include "TerrainGrid.h"

#include "GameTileMgr.h"
#include "MapImage.h"

namespace {

// ClampedCell returns a reference, so the empty grid needs an object that outlives the call.
const STerrainCell g_NoCell = {0, kAttrEmpty, 0, 0, 0, 0};

// With nCount 0 this gives -1 for n >= 0, so the caller rules out an empty grid first. With nCount
// 40, -3 becomes 0 and 40 becomes 39.
int Clamp(int n, int nCount) { return n < 0 ? 0 : (n >= nCount ? nCount - 1 : n); }

}  // namespace

CTerrainGrid::CTerrainGrid()
    : m_vCells(), m_vTileNum(), m_vRecordStrength(), m_vStepped(), m_nWidth(0), m_nHeight(0), m_nCols(0),
      m_nRows(0), m_nTileStep(0), m_bStepped(false), m_pTiles(nullptr), m_pMinimap(nullptr) {}

CTerrainGrid::~CTerrainGrid() { Release(); }

void CTerrainGrid::Release() {
  // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
  std::vector<STerrainCell>().swap(m_vCells);
  std::vector<uint32_t>().swap(m_vTileNum);
  std::vector<int32_t>().swap(m_vRecordStrength);
  std::vector<uint8_t>().swap(m_vStepped);
  m_nWidth = m_nHeight = 0;
  m_nCols = m_nRows = 0;
  m_nTileStep = 0;
  m_bStepped = false;
  m_pTiles = nullptr;
  // Init passes through here too, so a minimap has to be attached after Init, not before it.
  m_pMinimap = nullptr;
}

int CTerrainGrid::Init(const CMapImage& image, int32_t nTileStep, CGameTileMgr* pTiles) {
  // Releasing before the check leaves an empty grid, not the previous map, when the image is not
  // loaded.
  Release();
  if (!image.IsLoaded()) return 0;
  m_nWidth = image.GetMapData().MapFileWidth;
  m_nHeight = image.GetMapData().MapFileHeight;
  m_nCols = image.GetGridColumns();
  m_nRows = image.GetGridRows();
  m_nTileStep = nTileStep;
  m_pTiles = pTiles;
  const size_t nCells = size_t(m_nCols) * size_t(m_nRows);
  m_vTileNum.assign(image.GetTileNums(), image.GetTileNums() + nCells);
  m_vRecordStrength.resize(image.GetTileCount());
  // The strengths are copied because WeakHit needs those of other records after Init, when the
  // image is no longer at hand.
  for (size_t i = 0; i < m_vRecordStrength.size(); ++i) m_vRecordStrength[i] = image.GetTile(i).s_GangDo;
  m_vStepped.assign(nCells, 0);
  m_vCells.resize(nCells);
  for (size_t i = 0; i < nCells; ++i) {
    STerrainCell& c = m_vCells[i];
    const uint32_t k = m_vTileNum[i];  // at most the record count (checked at read)
    if (k > 0) {
      // Entry 5 means record 4. Entry 0 also leaves s_Tile at 0, the same as record 0, so only
      // m_vTileNum tells "no tile" from the first record.
      c.s_Tile = k - 1;
      c.s_SockSung = image.GetTile(k - 1).s_SockSung;
      c.s_GangDo = image.GetTile(k - 1).s_GangDo;
    } else {
      c.s_Tile = 0;
      c.s_SockSung = kAttrEmpty;
      c.s_GangDo = 0;
    }
    c.s_IsSolid = c.s_SockSung != kAttrEmpty && c.s_SockSung != kAttrOpenTile ? 1 : 0;
    c.s_IsMarked = 0;
    c.s_State = 0;
  }
  return 1;
}

STerrainCell* CTerrainGrid::GetCell(int nCol, int nRow) {
  return Inside(nCol, nRow) ? &m_vCells[size_t(nRow) * m_nCols + nCol] : nullptr;
}

const STerrainCell* CTerrainGrid::GetCell(int nCol, int nRow) const {
  return Inside(nCol, nRow) ? &m_vCells[size_t(nRow) * m_nCols + nCol] : nullptr;
}

uint32_t CTerrainGrid::GetTileNum(int nCol, int nRow) const {
  return Inside(nCol, nRow) ? m_vTileNum[size_t(nRow) * m_nCols + nCol] : 0;
}

// The shift rounds down, so pixel -1 gives column -1 and is outside; -1 / 8 would give 0 and hit
// the first column.
STerrainCell* CTerrainGrid::CellAt(int32_t x, int32_t y) { return GetCell(x >> 3, y >> 3); }

const STerrainCell& CTerrainGrid::ClampedCell(int32_t x, int32_t y) const {
  if (m_vCells.empty()) return g_NoCell;
  return m_vCells[size_t(Clamp(y >> 3, m_nRows)) * m_nCols + Clamp(x >> 3, m_nCols)];
}

uint32_t CTerrainGrid::GetTile(int32_t x, int32_t y) const { return ClampedCell(x, y).s_Tile; }
uint32_t CTerrainGrid::GetAttribute(int32_t x, int32_t y) const { return ClampedCell(x, y).s_SockSung; }
int32_t CTerrainGrid::GetStrength(int32_t x, int32_t y) const { return ClampedCell(x, y).s_GangDo; }

int CTerrainGrid::IsSolid(int32_t x, int32_t y) const {
  const STerrainCell* p = GetCell(x >> 3, y >> 3);
  return p != nullptr && p->s_IsSolid ? 1 : 0;
}

int32_t CTerrainGrid::FindGround(int32_t x, int32_t y) const {
  // The walk is done in 64 bits so that steps near the int32_t limits cannot overflow.
  const int64_t nLast = int64_t(m_nHeight) - 1;
  int64_t g = y;
  // Above the grid and outside its columns no cell is solid: those steps are counted, not
  // walked.
  if (g < 0) g += (-g + 7) / 8 * 8;
  // For x outside the columns the end is 0, so the walk is skipped and the next step counts the
  // whole way down.
  const int64_t nCellEnd = x >= 0 && (x >> 3) < m_nCols ? int64_t(m_nRows) * 8 : 0;
  while (g <= nLast && g < nCellEnd && !IsSolid(x, int32_t(g))) g += 8;
  // Jumps to the first step past the last row and keeps the phase of y: with height 96 and g 84,
  // 11 / 8 * 8 + 8 adds 16 to reach 100, which is returned as 96.
  if (g <= nLast && g >= nCellEnd) g += (nLast - g) / 8 * 8 + 8;
  if (g > INT32_MAX) g = INT32_MAX;
  return int32_t(g) & ~7;
}

int CTerrainGrid::Damage(int32_t x, int32_t y, int32_t nDamage, int32_t nKind) {
  if (CellAt(x, y) == nullptr) return 0;
  // The results differ by rule: kinds 0 and 1 can give 1 for a cell that withstood the hit, kind 2
  // gives 1 only when it broke, and kind 3 gives 0 even then.
  switch (nKind) {
    case 0: case 4: case 5: case 6: case 7: return DamageKind0(x, y, nDamage);
    case 1: return DamageKind1(x, y, nDamage);
    case 2: return DamageKind2(x, y, nDamage);
    case 3: return DamageKind3(x, y, nDamage);
    default: return 0;
  }
}

int CTerrainGrid::DamageKind0(int32_t x, int32_t y, int32_t nDamage) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr || p->s_SockSung == kAttrIndestructible) return 0;
  // Strength is compared, not worn down: a cell of 3 hit twice for 2 still has 3. Only HitTile
  // accumulates.
  if (p->s_GangDo <= nDamage) Destroy(x >> 3, y >> 3);
  return 1;
}

int CTerrainGrid::DamageKind1(int32_t x, int32_t y, int32_t nDamage) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr) return 0;
  if (p->s_SockSung == kAttrWeak) {
    // A weak cell breaks one point early: strength 3 falls to damage 2. The sum is 64-bit because
    // nDamage + 1 could overflow.
    if (int64_t(p->s_GangDo) <= int64_t(nDamage) + 1) Destroy(x >> 3, y >> 3);
  } else if (p->s_SockSung != kAttrIndestructible) {
    if (p->s_GangDo <= nDamage) Destroy(x >> 3, y >> 3);
  }
  return 1;
}

int CTerrainGrid::DamageKind2(int32_t x, int32_t y, int32_t nDamage) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr || p->s_SockSung == kAttrIndestructible) return 0;
  // Below 3 this kind never breaks a cell, whatever its strength; it only gives it the damaged
  // look.
  if (nDamage < 3) {
    WeakHit(x, y);
    return 0;
  }
  if (p->s_GangDo > nDamage) return 0;
  Destroy(x >> 3, y >> 3);
  return 1;
}

int CTerrainGrid::DamageKind3(int32_t x, int32_t y, int32_t nDamage) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr || p->s_SockSung == kAttrWeak || p->s_SockSung == kAttrIndestructible) return 0;
  if (p->s_GangDo <= nDamage) Destroy(x >> 3, y >> 3);
  return 0;
}

int CTerrainGrid::HitTile(int32_t x, int32_t y, int32_t nAmount) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr || p->s_SockSung == kAttrOpenTile) return 0;
  // The wear stays in the cell: strength 5 under hits of 2 goes 3, 1, -1 and breaks on the third.
  // The difference is floored at INT32_MIN to fit the field.
  p->s_GangDo = int32_t(int64_t(p->s_GangDo) - nAmount < INT32_MIN ? INT32_MIN : int64_t(p->s_GangDo) - nAmount);
  if (p->s_GangDo >= 1) return 0;
  Destroy(x >> 3, y >> 3);
  return 1;
}

void CTerrainGrid::WeakHit(int32_t x, int32_t y) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr) return;
  // A weak cell is skipped because a second hit would raise its entry by the step again; a held
  // one has no tile left to change.
  if (p->s_SockSung == kAttrWeak || p->s_SockSung == kAttrHeld || p->s_SockSung == kAttrHeldPassable) return;
  uint32_t& g = m_vTileNum[size_t(y >> 3) * m_nCols + (x >> 3)];
  // The damaged look must be a record of the sheet.
  if (g < 1 || m_nTileStep < 0 || uint64_t(g) + uint64_t(m_nTileStep) > m_vRecordStrength.size()) return;
  // Cell and entry are saved before the overwrite, so that Add receives the look from before the
  // hit.
  const STerrainCell saved = *p;
  const uint32_t nSaved = g;
  // With entry 5 and step 10 the entry becomes 15, and both the tile and the new strength come
  // from record 14.
  g += uint32_t(m_nTileStep);
  p->s_Tile = g - 1;
  p->s_GangDo = m_vRecordStrength[g - 1];
  p->s_SockSung = kAttrWeak;
  p->s_IsSolid = p->s_IsSolid ? 1 : 0;
  p->s_IsMarked = 0;
  // Add gets pointers into m_vCells and m_vTileNum. Both vectors change size only in Init and
  // Release, so the pointers hold until then.
  if (m_pTiles != nullptr) m_pTiles->Add(p, saved, &g, nSaved, kWeakHitTurns);
}

void CTerrainGrid::DestroyCell(int nCol, int nRow) {
  STerrainCell* p = GetCell(nCol, nRow);
  if (p == nullptr) return;
  p->s_GangDo = 0;
  m_vTileNum[size_t(nRow) * m_nCols + nCol] = 0;
  // A cell held by a structure stays solid after its tile is gone and takes the attribute of its
  // hold. Without a hold only the solid flag drops: s_SockSung and s_Tile keep their old values,
  // so ask IsSolid whether a cell is open.
  switch (p->s_State) {
    case 1: p->s_SockSung = kAttrHeld; break;
    case 2: p->s_SockSung = kAttrHeldPassable; break;
    case 3: p->s_SockSung = kAttrHeld3; break;
    default: p->s_IsSolid = 0; break;
  }
}

// Calling DestroyCell directly skips the minimap.
void CTerrainGrid::Destroy(int nCol, int nRow) {
  DestroyCell(nCol, nRow);
  if (m_pMinimap != nullptr) m_pMinimap->SetWhiteDot(nCol, nRow);
}

void CTerrainGrid::Mark(int32_t x, int32_t y, uint8_t nState, uint32_t nAttr) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr) return;
  p->s_State = nState;
  // Solid terrain keeps its own attribute and carries the hold in s_State alone, until DestroyCell
  // turns it into a held cell. An open cell becomes solid at once.
  if (!p->s_IsSolid) {
    p->s_IsSolid = 1;
    p->s_SockSung = nAttr;
  }
}

void CTerrainGrid::UnmarkStructureCell(int32_t x, int32_t y) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr) return;
  p->s_State = 0;
  // Only a cell kept solid by the hold opens here; terrain still standing just loses its state.
  // The passable hold has its own counterpart below, so each mark needs the matching unmark.
  if (p->s_SockSung == kAttrHeld || p->s_SockSung == kAttrHeld3) {
    p->s_IsSolid = 0;
    p->s_SockSung = kAttrWeak;
  }
}

void CTerrainGrid::UnmarkStructureCellPassable(int32_t x, int32_t y) {
  STerrainCell* p = CellAt(x, y);
  if (p == nullptr) return;
  p->s_State = 0;
  if (p->s_SockSung == kAttrHeldPassable) {
    p->s_IsSolid = 0;
    p->s_SockSung = kAttrWeak;
  }
}

int CTerrainGrid::SetTileIndex(int nCol, int nRow, uint32_t nValue) {
  // A value equal to the record count is valid, since entries count from 1. The cell's s_Tile is
  // not touched; ToggleTileStep derives it again.
  if (!Inside(nCol, nRow) || nValue > m_vRecordStrength.size()) return 0;
  m_vTileNum[size_t(nRow) * m_nCols + nCol] = nValue;
  return 1;
}

void CTerrainGrid::ToggleTileStep() {
  m_bStepped = !m_bStepped;
  const uint64_t nRecords = m_vRecordStrength.size();
  for (size_t i = 0; i < m_vTileNum.size(); ++i) {
    uint32_t& e = m_vTileNum[i];
    if (m_bStepped) {
      // The flag remembers which entries moved. With step 10 and 25 records, entry 5 becomes 15,
      // while 20 would become 30 and stays; unflagged, it is not lowered on the way back.
      m_vStepped[i] = e != 0 && m_nTileStep >= 0 && uint64_t(e) + uint64_t(m_nTileStep) <= nRecords;
      if (m_vStepped[i]) e += uint32_t(m_nTileStep);
    } else if (m_vStepped[i]) {
      // An entry cleared (or lowered) while stepped stays as it is.
      if (e > uint32_t(m_nTileStep)) e -= uint32_t(m_nTileStep);
      m_vStepped[i] = 0;
    }
    // Runs for every cell, moved or not, so entries written by SetTileIndex reach s_Tile here as
    // well. Strength and attribute do not follow the toggle.
    m_vCells[i].s_Tile = e != 0 ? e - 1 : 0;
  }
}
