// How the battle map draws itself: the draw modes (normal, flash of marked cells, closing
// the flash), fog and freeze with their blend levels, the background window at half the
// camera's speed and the visible tiles, drawn into the blitter's core. Links (never owns)
// the map image, the grid and the four level values; owns the marked-cell list. CMap makes
// it after the grid is built and calls it on the main thread: Init, Update each tick, the
// draws each frame, Release.
#ifndef Q7_STAGE_CORE_MAPPAINTER_H
#define Q7_STAGE_CORE_MAPPAINTER_H

#include <cstddef>
#include <cstdint>
#include <vector>

class CFrameBuffer;
class CMapImage;
class CTerrainGrid;

// The fixed settings' levels the map draws with: "fog" and "dark", keys "map" and "tile".
struct SMapLevels {
  const int32_t* s_pFogMap;
  const int32_t* s_pFogTile;
  const int32_t* s_pDarkMap;
  const int32_t* s_pDarkTile;
};

enum {
  kMapVisibleRows = 62,
  kMapVisibleCols = 101,
  kMapConsoleRows = 90,  // the screen's bottom rows the background leaves to the console
  kFlashSteps = 6,
};

class CMapPainter {
 public:
  CMapPainter();
  ~CMapPainter();

  // Links the image, the grid and the levels (all four set); draw mode 0, fog cleared.
  // 1, or 0 (cleared) for a missing link or an image not loaded.
  int Init(const CMapImage* pImage, CTerrainGrid* pGrid, const SMapLevels& levels);
  void Release();

  // 0 normal, 1 flash, 2 closing; other values change nothing.
  void SetDrawMode(int nMode);
  int GetDrawMode() const { return m_nDrawMode; }
  // One logic tick; 1 when the map's animations advance this tick (never during a flash).
  int Update();
  // Starts a flash from cell (c, r) unless one is running.
  void StartFlash(int nCol, int nRow);
  // Lists a marked cell's flag for the flash's end; ignored when the list is full.
  void AddDirtyCell(uint32_t* pMarked);
  void ClearMarkedCells();
  size_t GetMarkedCount() const { return m_nMarked; }
  bool IsFlashRunning() const { return m_bFlashRunning; }
  int GetFlashCol() const { return m_nFlashCol; }
  int GetFlashRow() const { return m_nFlashRow; }

  void SetFog();
  void ClearFog();
  void Freeze();
  void Thaw();
  bool IsFogged() const { return m_bFog; }
  bool IsFrozen() const { return m_bFrozen; }
  int32_t GetBackgroundMode() const { return m_nBgMode; }
  int32_t GetTileMode() const { return m_nTileMode; }
  int32_t GetBackgroundLevel() const { return *m_pBgLevel; }
  int32_t GetTileLevel() const { return *m_pTileLevel; }
  // The blend mode a cell's tile draws with now (the flash tints marked cells only).
  int32_t CellMode(uint32_t bMarked) const;

  // The background window from (camera >> 1), cut to the bitmap and to the screen less the
  // console rows.
  void DrawBackground(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY) const;
  // The visible tiles by the current draw mode (closing a flash clears the marks and
  // returns to mode 0).
  void DrawTiles(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY);
  // Outlines of the visible solid cells in their attribute's colour, cut to the grid.
  void DrawDebugOutlines(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY) const;
  static uint16_t DebugColor(uint32_t nAttr, uint32_t bMarked);

 private:
  void DrawVisibleTiles(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY, bool bFlash) const;

  const CMapImage* m_pImage;
  CTerrainGrid* m_pGrid;
  SMapLevels m_Levels;
  bool m_bFog;
  int32_t m_nBgMode;
  int32_t m_nTileMode;
  const int32_t* m_pBgLevel;
  const int32_t* m_pTileLevel;
  int m_nFlashCol;
  int m_nFlashRow;
  int32_t m_nFlashCount;
  int32_t m_nFlashSub;
  bool m_bFrozen;
  bool m_bFlashRunning;
  int m_nDrawMode;
  std::vector<uint32_t*> m_vMarked;
  size_t m_nMarked;
};

#endif
