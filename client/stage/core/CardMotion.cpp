/*
 * Step looks at the row just below the card and either settles it or lets Fall move it; both tests
 * go through RowSolid, which scans the card's columns as clipped by GridSpan. Landing and settling
 * take separate ticks: Fall sets the card above the ground, and the next Step finds that ground
 * and settles it.
 */
#include "CardMotion.h"

#include "TerrainGrid.h"

int32_t DrawStructureItem(uint32_t (*pNext)(void*), void* pCtx) {
  int32_t n;
  do {
    // A remainder of 23 gives 24 and is drawn again, so pNext has to vary its results for the loop
    // to end.
    n = int32_t(pNext(pCtx) % kCardMaxItem) + 1;
  } while (n == kCardMaxItem);
  return n;
}

CCardMotion::CCardMotion() : m_pGrid(nullptr), m_Bound(), m_nX(0), m_nY(0), m_nItem(0), m_nSpeed(0), m_bSettled(false) {}

void CCardMotion::Init(const CTerrainGrid* pGrid, const SStageRect& bound, int32_t x, int32_t y, int32_t nItem) {
  m_pGrid = pGrid;
  m_Bound = bound;
  m_nX = x;
  m_nY = y;
  m_nItem = CardItemId(nItem);
  m_nSpeed = 0;
  m_bSettled = false;
}

SStageRect CCardMotion::GetRect() const {
  return {m_nX + m_Bound.s_nLeft, m_nY + m_Bound.s_nTop, m_nX + m_Bound.s_nRight, m_nY + m_Bound.s_nBottom};
}

void CCardMotion::GridSpan(int64_t* pLeft, int64_t* pRight) const {
  // The card's pixel columns inside the grid's: only those can hold a solid cell.
  const SStageRect r = GetRect();
  // Edges are included, so 100 columns end at pixel 799.
  const int64_t nGridRight = int64_t(m_pGrid->GetColumns()) * 8 - 1;
  *pLeft = r.s_nLeft < 0 ? 0 : r.s_nLeft;
  *pRight = r.s_nRight > nGridRight ? nGridRight : r.s_nRight;
}

bool CCardMotion::RowSolid(int64_t y) const {
  // The row is computed in 64 bits; one that does not fit IsSolid's 32-bit argument counts as
  // open.
  if (m_pGrid == nullptr || y < INT32_MIN || y > INT32_MAX) return false;
  int64_t nLeft = 0, nRight = 0;
  GridSpan(&nLeft, &nRight);
  for (int64_t x = nLeft; x <= nRight; ++x)
    if (m_pGrid->IsSolid(int32_t(x), int32_t(y))) return true;
  return false;
}

// The card's own height plays no part: a solid cell anywhere in its columns is enough, even one
// above it.
int CCardMotion::TestSpot() const {
  if (m_nItem == 0 || m_pGrid == nullptr) return 0;
  // The walk stays inside the grid: its columns, and its cell rows by their top pixel (0,
  // 8, 16, ...: every such y below the map's height).
  int64_t nLeft = 0, nRight = 0;
  GridSpan(&nLeft, &nRight);
  for (int64_t x = nLeft; x <= nRight; ++x)
    for (int32_t nRow = 0; nRow < m_pGrid->GetRows(); ++nRow)
      if (m_pGrid->IsSolid(int32_t(x), nRow * 8)) return 1;
  return 0;
}

int CCardMotion::IsFree() const { return RowSolid(int64_t(m_nY) + m_Bound.s_nBottom + 1) ? 0 : 1; }

void CCardMotion::Fall() {
  // Speeds below 10 give a step of 0, so a card starting at 0 stays put for five ticks and moves
  // its first pixel on the sixth.
  const int32_t nStep = m_nSpeed / 10;
  const int64_t nBottom = int64_t(m_nY) + m_Bound.s_nBottom;
  // Every row on the way is tested, so a fast card cannot jump through a thin layer.
  for (int64_t y = nBottom; y <= nBottom + nStep; ++y) {
    if (!RowSolid(y)) continue;
    // Land: the bottom edge one pixel above that cell row.
    const int64_t nCellTop = y & ~int64_t(7);
    // If row 803 is solid, its cell starts at 800 and the card's bottom goes to 799; with a bound
    // bottom of 20, m_nY becomes 779.
    m_nY = int32_t(nCellTop - 1 - m_Bound.s_nBottom);
    return;
  }
  m_nY += nStep;
  m_nSpeed += 2;
}

void CCardMotion::Step() {
  // A settled card is not tested again, so it stays in place even if the ground under it goes.
  if (m_bSettled) return;
  if (!IsFree()) {
    m_bSettled = true;
    return;
  }
  Fall();
}

int CCardMotion::FindTaker(const SStageRect* pRects, const int* pAlive, size_t nCount) const {
  const SStageRect r = GetRect();
  for (size_t i = 0; i < nCount; ++i)
    if (pAlive[i] && RectsOverlap(pRects[i], r)) return int(i);
  return -1;
}
