// The destructible terrain of a battle: one STerrainCell per 8x8 pixels of the map, built
// from a loaded map image, with the queries, the damage rules by hit kind, weak hits
// (recorded in the battle's CGameTileMgr), structure holds and the damaged-look toggle.
// Owns the cells and its copy of the tile-index grid; links (never owns) the weak-hit list
// and the minimap's dot sink. Main thread. Init, use, Release; the destructor releases.
#ifndef Q7_STAGE_CORE_TERRAINGRID_H
#define Q7_STAGE_CORE_TERRAINGRID_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TerrainCell.h"

class CGameTileMgr;
class CMapImage;

// Told of every destroyed cell once a minimap has attached.
class IMinimapDotSink {
 public:
  virtual ~IMinimapDotSink() {}
  virtual void SetWhiteDot(int nCol, int nRow) = 0;
};

class CTerrainGrid {
 public:
  CTerrainGrid();
  ~CTerrainGrid();

  // Cells from the image's grid and records; nTileStep from the stage table. pTiles may be
  // null (weak hits then record nothing). 1, or 0 for an image not loaded (cleared).
  int Init(const CMapImage& image, int32_t nTileStep, CGameTileMgr* pTiles);
  void Release();

  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int GetColumns() const { return m_nCols; }
  int GetRows() const { return m_nRows; }
  int32_t GetTileStep() const { return m_nTileStep; }
  size_t GetRecordCount() const { return m_vRecordStrength.size(); }

  // Pixel queries; the column and row are clamped to the grid at both ends (0 when the
  // grid is empty).
  uint32_t GetTile(int32_t x, int32_t y) const;
  uint32_t GetAttribute(int32_t x, int32_t y) const;
  int32_t GetStrength(int32_t x, int32_t y) const;
  // 0 outside the grid's pixels (8 * columns by 8 * rows), else the cell's flag.
  int IsSolid(int32_t x, int32_t y) const;
  // From y down in steps of 8: the first y on a solid cell, else the first past the map's
  // height; rounded down to the cell's top. Only the grid's own cells are visited.
  int32_t FindGround(int32_t x, int32_t y) const;

  // Hit kind 0..7 at a pixel; 0 outside the grid or for another kind, else the rule's result.
  // The rules alone (structures call kind 1) also give 0 outside the grid.
  int Damage(int32_t x, int32_t y, int32_t nDamage, int32_t nKind);
  int DamageKind0(int32_t x, int32_t y, int32_t nDamage);
  int DamageKind1(int32_t x, int32_t y, int32_t nDamage);
  int DamageKind2(int32_t x, int32_t y, int32_t nDamage);
  int DamageKind3(int32_t x, int32_t y, int32_t nDamage);
  // Wears the cell down by nAmount whatever its attribute but 200; 1 when it broke.
  int HitTile(int32_t x, int32_t y, int32_t nAmount);
  // The damaged look for ten turns: needs an entry g >= 1 with g + step a record.
  void WeakHit(int32_t x, int32_t y);
  // The destroy hook: no tile, strength 0, open unless a structure holds it.
  void DestroyCell(int nCol, int nRow);
  // From now on every destroyed cell is also told to pSink.
  void AttachMinimap(IMinimapDotSink* pSink) { m_pMinimap = pSink; }

  // Structure holds at a pixel (nothing outside the grid).
  void MarkStructureCell(int32_t x, int32_t y) { Mark(x, y, 1, kAttrHeld); }
  void MarkStructureCellPassable(int32_t x, int32_t y) { Mark(x, y, 2, kAttrHeldPassable); }
  void MarkStructureCell3(int32_t x, int32_t y) { Mark(x, y, 3, kAttrHeld3); }
  void UnmarkStructureCell(int32_t x, int32_t y);
  void UnmarkStructureCellPassable(int32_t x, int32_t y);

  // Grid entry writes at a cell: refused outside the grid and above the record count.
  int SetTileIndex(int nCol, int nRow, uint32_t nValue);
  void ClearTileIndex(int nCol, int nRow) { SetTileIndex(nCol, nRow, 0); }
  // Raises by the step every non-zero entry whose damaged look is a record, or lowers
  // exactly those again.
  void ToggleTileStep();
  bool IsTileStepped() const { return m_bStepped; }

  // The cell and the grid entry of (column, row) inside the grid, else null / 0.
  STerrainCell* GetCell(int nCol, int nRow);
  const STerrainCell* GetCell(int nCol, int nRow) const;
  uint32_t GetTileNum(int nCol, int nRow) const;

 private:
  bool Inside(int nCol, int nRow) const { return nCol >= 0 && nRow >= 0 && nCol < m_nCols && nRow < m_nRows; }
  STerrainCell* CellAt(int32_t x, int32_t y);
  const STerrainCell& ClampedCell(int32_t x, int32_t y) const;
  void Destroy(int nCol, int nRow);
  void Mark(int32_t x, int32_t y, uint8_t nState, uint32_t nAttr);

  std::vector<STerrainCell> m_vCells;
  std::vector<uint32_t> m_vTileNum;
  std::vector<int32_t> m_vRecordStrength;
  std::vector<uint8_t> m_vStepped;  // entries ToggleTileStep moved
  int32_t m_nWidth;
  int32_t m_nHeight;
  int m_nCols;
  int m_nRows;
  int32_t m_nTileStep;
  bool m_bStepped;
  CGameTileMgr* m_pTiles;
  IMinimapDotSink* m_pMinimap;
};

#endif
