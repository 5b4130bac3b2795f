// CMap: the battle map of one battle. Reads the stage's .map file (bringing an old tile
// section or the other pixel format up to date and writing it back through a temporary
// that replaces the file only when whole), builds the terrain grid and draws through the
// blitter's core. Owns the image, the grid and the painter; links the services and the
// game-tile list. The battle scene: Load, then per tick Update, per frame the draws; the
// destructor releases. Main thread.
#ifndef Q7_STAGE_MAP_H
#define Q7_STAGE_MAP_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MapImage.h"
#include "MapPainter.h"
#include "StageServices.h"
#include "TerrainGrid.h"

class CGameTileMgr;
class CMapAni;

class CMap {
 public:
  CMap();
  virtual ~CMap();

  // Reads stage nStage's map (0..9) and builds the grid; pCamera is the view origin the
  // draws read. 1, or 0 after the failing read's box (the map is then released).
  int Load(const SStageServices& services, CGameTileMgr* pTiles, const POINT* pCamera, int32_t nStage);
  void Release();

  int ReadMapFile(int32_t nStage);
  void ReleaseMapData();

  void GetSize(int32_t* pW, int32_t* pH) const;
  uint32_t GetTile(int32_t x, int32_t y) const { return m_Grid.GetTile(x, y); }
  uint32_t GetAttribute(int32_t x, int32_t y) const { return m_Grid.GetAttribute(x, y); }
  int32_t GetStrength(int32_t x, int32_t y) const { return m_Grid.GetStrength(x, y); }
  int IsSolid(int32_t x, int32_t y) const { return m_Grid.IsSolid(x, y); }
  int Damage(int32_t x, int32_t y, int32_t nDamage, int32_t nKind) { return m_Grid.Damage(x, y, nDamage, nKind); }
  int DamageKind1(int32_t x, int32_t y, int32_t nDamage) { return m_Grid.DamageKind1(x, y, nDamage); }
  int HitTile(int32_t x, int32_t y, int32_t nAmount) { return m_Grid.HitTile(x, y, nAmount); }
  void WeakHit(int32_t x, int32_t y) { m_Grid.WeakHit(x, y); }
  void DestroyCell(int nCol, int nRow) { m_Grid.DestroyCell(nCol, nRow); }

  // Structure holds at a pixel (nothing outside the grid).
  void MarkStructureCell(int32_t x, int32_t y) { m_Grid.MarkStructureCell(x, y); }
  void MarkStructureCellPassable(int32_t x, int32_t y) { m_Grid.MarkStructureCellPassable(x, y); }
  void MarkStructureCell3(int32_t x, int32_t y) { m_Grid.MarkStructureCell3(x, y); }
  void UnmarkStructureCell(int32_t x, int32_t y) { m_Grid.UnmarkStructureCell(x, y); }
  void UnmarkStructureCellPassable(int32_t x, int32_t y) { m_Grid.UnmarkStructureCellPassable(x, y); }
  // Grid entry writes at a cell; refused outside the grid and above the record count.
  int SetTileIndex(int nCol, int nRow, uint32_t nValue) { return m_Grid.SetTileIndex(nCol, nRow, nValue); }
  void ClearTileIndex(int nCol, int nRow) { m_Grid.ClearTileIndex(nCol, nRow); }
  // The damaged look of the whole map, on and off.
  void ToggleTileStep() { m_Grid.ToggleTileStep(); }

  void Update();
  void DrawBackground();
  void DrawTiles();
  void SetDrawMode(int nMode) { m_Painter.SetDrawMode(nMode); }
  void StartFlash(int nCol, int nRow) { m_Painter.StartFlash(nCol, nRow); }
  void AddDirtyCell(uint32_t* pMarked) { m_Painter.AddDirtyCell(pMarked); }
  void ClearMarkedCells() { m_Painter.ClearMarkedCells(); }
  void SetFog();
  void ClearFog();
  void Freeze();
  void Thaw();
  int IsFogged() const { return m_Painter.IsFogged(); }
  int IsFrozen() const { return m_Painter.IsFrozen(); }
  void ToggleDebugInfo() { m_bDebug = !m_bDebug; }
  // The map's name and size (texts: call inside the frame's text bracket) and, with the
  // debug flag, the outlines of the visible solid cells.
  void DrawDebugInfo();

  CTerrainGrid& GetGrid() { return m_Grid; }
  CMapPainter& GetPainter() { return m_Painter; }
  const CMapImage& GetImage() const { return m_Image; }
  // The stage's map animations, or null when the stage has none (or its file was damaged).
  CMapAni* GetAnimations() const { return m_pAni; }
  // How many times the last Load wrote the file back (0, 1 or 2).
  int GetWriteCount() const { return m_nWrites; }

 private:
  int ReadImage(int32_t nStage);
  int WriteBack(int32_t nStage);
  int ShowBox(const char* pText, const char* pCaption) const;

  SStageServices m_Services;
  CGameTileMgr* m_pTiles;
  const POINT* m_pCamera;
  int32_t m_nStage;
  std::string m_strPath;
  CMapImage m_Image;
  CTerrainGrid m_Grid;
  CMapPainter m_Painter;
  CMapAni* m_pAni;
  int32_t m_aLevels[4];  // used when there are no settings
  bool m_bDebug;
  int m_nWrites;
};

#endif
