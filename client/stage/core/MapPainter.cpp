/*
 * Draws the background bitmap and the terrain tiles, picking a drawing mode and level for fog,
 * freeze and a flash of marked cells. The image, grid and levels are borrowed through Init and
 * must outlive their use here. A flash passes through the draw modes: StartFlash sets 1, Update
 * counts down and sets 2, and the DrawTiles call that finds 2 clears the marks and returns to 0,
 * so a running flash relies on both calls.
 */
#include "MapPainter.h"

#include "FrameBuffer.h"
#include "MapImage.h"
#include "RleDraw.h"
#include "TerrainGrid.h"

namespace {

// Fallback target that lets the level pointers be dereferenced before Init and after Release.
const int32_t g_nNoLevel = 32;

}  // namespace

CMapPainter::CMapPainter()
    : m_pImage(nullptr), m_pGrid(nullptr), m_Levels(), m_bFog(false), m_nBgMode(0), m_nTileMode(0),
      m_pBgLevel(&g_nNoLevel), m_pTileLevel(&g_nNoLevel), m_nFlashCol(0), m_nFlashRow(0), m_nFlashCount(0),
      m_nFlashSub(0), m_bFrozen(false), m_bFlashRunning(false), m_nDrawMode(0), m_vMarked(), m_nMarked(0) {}

CMapPainter::~CMapPainter() { Release(); }

void CMapPainter::Release() {
  m_pImage = nullptr;
  m_pGrid = nullptr;
  m_Levels = SMapLevels();
  m_bFog = false;
  m_nBgMode = m_nTileMode = 0;
  m_pBgLevel = m_pTileLevel = &g_nNoLevel;
  m_nFlashCol = m_nFlashRow = 0;
  m_nFlashCount = m_nFlashSub = 0;
  m_bFrozen = false;
  m_bFlashRunning = false;
  m_nDrawMode = 0;
  std::vector<uint32_t*>().swap(m_vMarked);
  m_nMarked = 0;
}

int CMapPainter::Init(const CMapImage* pImage, CTerrainGrid* pGrid, const SMapLevels& levels) {
  Release();
  if (pImage == nullptr || pGrid == nullptr || !pImage->IsLoaded() || levels.s_pFogMap == nullptr ||
      levels.s_pFogTile == nullptr || levels.s_pDarkMap == nullptr || levels.s_pDarkTile == nullptr)
    return 0;
  m_pImage = pImage;
  m_pGrid = pGrid;
  m_Levels = levels;
  m_pBgLevel = levels.s_pFogMap;
  m_pTileLevel = levels.s_pFogTile;
  // One slot per grid cell is enough when a cell is listed once; AddDirtyCell drops what goes
  // beyond.
  m_vMarked.assign(size_t(pGrid->GetColumns()) * size_t(pGrid->GetRows()), nullptr);
  ClearFog();
  SetDrawMode(0);
  return 1;
}

void CMapPainter::SetDrawMode(int nMode) {
  if (nMode < 0 || nMode > 2) return;
  m_nDrawMode = nMode;
  if (nMode == 1) {
    m_nFlashCount = kFlashSteps;
    m_nFlashSub = 0;
  }
}

int CMapPainter::Update() {
  if (m_nDrawMode != 1) return 1;
  // A step takes two calls, so a flash lasts 2 * kFlashSteps calls of Update.
  if (++m_nFlashSub < 2) return 0;
  m_nFlashSub = 0;
  --m_nFlashCount;
  // Without fog the tile mode goes 0, 5, 0; in fog 6, 5, 6, with m_nBgMode holding the value to
  // come back to. The frozen mode 4 matches no branch and stays.
  if (m_nTileMode == 0) m_nTileMode = 5;
  else if (m_nTileMode == 5) m_nTileMode = m_nBgMode;
  else if (m_nTileMode == 6) m_nTileMode = 5;
  if (m_nFlashCount < 1) SetDrawMode(2);
  return 0;
}

void CMapPainter::StartFlash(int nCol, int nRow) {
  if (m_bFlashRunning) return;
  m_nFlashCol = nCol;
  m_nFlashRow = nRow;
  m_bFlashRunning = true;
  SetDrawMode(1);
}

void CMapPainter::AddDirtyCell(uint32_t* pMarked) {
  if (pMarked == nullptr || m_nMarked >= m_vMarked.size()) return;
  // Keeps the address of the cell's mark, which must stay valid until ClearMarkedCells writes 0
  // through it.
  m_vMarked[m_nMarked++] = pMarked;
}

void CMapPainter::ClearMarkedCells() {
  for (size_t i = 0; i < m_nMarked; ++i) *m_vMarked[i] = 0;
  m_nMarked = 0;
  m_bFlashRunning = false;
}

void CMapPainter::SetFog() {
  m_nBgMode = m_nTileMode = 6;
  m_bFog = true;
  // Before Init these pointers are null, and the fallback level stays in place.
  if (m_Levels.s_pFogMap != nullptr) {
    m_pBgLevel = m_Levels.s_pFogMap;
    m_pTileLevel = m_Levels.s_pFogTile;
  }
}

void CMapPainter::ClearFog() {
  m_nBgMode = m_nTileMode = 0;
  m_bFog = false;
}

void CMapPainter::Freeze() {
  m_nBgMode = m_nTileMode = 4;
  m_bFrozen = true;
  if (m_Levels.s_pDarkMap != nullptr) {
    m_pBgLevel = m_Levels.s_pDarkMap;
    m_pTileLevel = m_Levels.s_pDarkTile;
  }
}

void CMapPainter::Thaw() {
  // The levels stay where the freeze put them.
  m_nBgMode = m_nTileMode = m_bFog ? 6 : 0;
  m_bFrozen = false;
}

int32_t CMapPainter::CellMode(uint32_t bMarked) const {
  if (m_nDrawMode != 1) return m_nTileMode;
  // During a flash the marked cells take the stepping tile mode, while the others hold the
  // background's steady one.
  return bMarked ? m_nTileMode : m_nBgMode;
}

void CMapPainter::DrawBackground(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY) const {
  if (m_pImage == nullptr) return;
  const int32_t nBmpW = m_pImage->GetMapData().BmpFileWidth;
  const int32_t nBmpH = m_pImage->GetMapData().BmpFileHeight;
  // The background scrolls at half the camera's speed: camera x 100 starts at bitmap column 50.
  int32_t sx = nCamX >> 1, sy = nCamY >> 1;
  int32_t dx = 0, dy = 0;
  int32_t w = fb.Width(), h = fb.Height() - kMapConsoleRows;
  // The blitter's window copy is unclipped: cut the window to the bitmap here.
  if (sx < 0) { dx = -sx; w += sx; sx = 0; }
  // For nCamY = -20, sy is -10: drawing starts at frame row 10, is ten rows shorter and reads from
  // bitmap row 0.
  if (sy < 0) { dy = -sy; h += sy; sy = 0; }
  if (w > nBmpW - sx) w = nBmpW - sx;
  if (h > nBmpH - sy) h = nBmpH - sy;
  if (w > fb.Width() - dx) w = fb.Width() - dx;
  if (h > fb.Height() - dy) h = fb.Height() - dy;
  // A window wholly off the bitmap ends with w or h at 0 or less; the source address below could
  // then lie outside the bitmap.
  if (w <= 0 || h <= 0) return;
  Rle::DrawImageNoClip(fb, dx, dy, w, h, m_pImage->GetBitmap() + size_t(sy) * size_t(nBmpW) + size_t(sx), nBmpW,
                       false, 0, m_nBgMode, *m_pBgLevel);
}

void CMapPainter::DrawVisibleTiles(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY, bool bFlash) const {
  const int nCols = m_pGrid->GetColumns(), nRows = m_pGrid->GetRows();
  // The shift rounds down, so a camera at x 13 starts with column 1, placed at 8 - 13 = -5, partly
  // off the left edge.
  int r0 = nCamY >> 3, c0 = nCamX >> 3;
  int r1 = r0 + kMapVisibleRows, c1 = c0 + kMapVisibleCols;
  if (r0 < 0) r0 = 0;
  if (c0 < 0) c0 = 0;
  if (r1 > nRows) r1 = nRows;
  if (c1 > nCols) c1 = nCols;
  const int32_t nLevel = *m_pTileLevel;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      const uint32_t k = m_pGrid->GetTileNum(c, r);
      // Tile numbers count from 1 with 0 for an empty cell, hence k - 1 below; a number beyond the
      // records is skipped.
      if (k == 0 || k > m_pImage->GetTileCount()) continue;
      const int32_t nMode = bFlash ? CellMode(m_pGrid->GetCell(c, r)->s_IsMarked) : m_nTileMode;
      const int32_t x = 8 * c - nCamX, y = 8 * r - nCamY;
      const uint16_t* pBits = m_pImage->GetTileBits(k - 1);
      if (m_pImage->GetTile(k - 1).s_IsTransParent)
        Rle::Draw16(fb, x, y, 8, 8, pBits, nMode, nLevel, false);
      else
        Rle::DrawImage(fb, x, y, 8, 8, pBits, 8, fb.Width(), fb.Height(), false, 0, nMode, nLevel);
    }
  }
}

void CMapPainter::DrawTiles(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY) {
  if (m_pGrid == nullptr) return;
  DrawVisibleTiles(fb, nCamX, nCamY, m_nDrawMode == 1);
  // The marks are cleared after the tiles are drawn, and that also lets StartFlash accept a new
  // flash.
  if (m_nDrawMode == 2) {
    ClearMarkedCells();
    SetDrawMode(0);
  }
}

uint16_t CMapPainter::DebugColor(uint32_t nAttr, uint32_t bMarked) {
  if (bMarked) return 0;
  switch (nAttr) {
    case 0: case 7: return 10000;
    case 1: return 15000;
    case 2: return 20000;
    case 3: return 25000;
    case 4: return 30000;
    case 5: return 35000;
    case 6: return 40000;
    case 150: return 50000;
    default: return 45000;
  }
}

void CMapPainter::DrawDebugOutlines(CFrameBuffer& fb, int32_t nCamX, int32_t nCamY) const {
  if (m_pGrid == nullptr) return;
  int r0 = nCamY >> 3, c0 = nCamX >> 3;
  // The cell range follows the frame's size, 100 columns for a width of 800, unlike the fixed
  // counts of the tile pass.
  int r1 = r0 + (fb.Height() >> 3), c1 = c0 + (fb.Width() >> 3);
  if (r0 < 0) r0 = 0;
  if (c0 < 0) c0 = 0;
  if (r1 > m_pGrid->GetRows()) r1 = m_pGrid->GetRows();
  if (c1 > m_pGrid->GetColumns()) c1 = m_pGrid->GetColumns();
  for (int r = r0; r < r1; ++r)
    for (int c = c0; c < c1; ++c) {
      const STerrainCell* p = m_pGrid->GetCell(c, r);
      // Goes by the cell's solid flag, not by the tile number that the tile pass tests.
      if (!p->s_IsSolid) continue;
      const int32_t x = 8 * c - nCamX, y = 8 * r - nCamY;
      fb.DrawRect(x, y, x + 7, y + 7, DebugColor(p->s_SockSung, p->s_IsMarked));
    }
}
