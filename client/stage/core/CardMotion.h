// The movement rules of an item card on the terrain: where a turn card may be placed, its
// fall under gravity until it lands one pixel above a solid cell row, who takes it, when
// it drops out of the map, and the structure card's item draw. Links the grid; owns
// nothing. CItemCard holds one per card and steps it each logic tick.
#ifndef Q7_STAGE_CORE_CARDMOTION_H
#define Q7_STAGE_CORE_CARDMOTION_H

#include <cstddef>
#include <cstdint>

class CTerrainGrid;

struct SStageRect {
  int32_t s_nLeft, s_nTop, s_nRight, s_nBottom;  // edges included
};

// Some pixel lies in both; an empty rectangle (left > right or top > bottom) meets nothing.
inline bool RectsOverlap(const SStageRect& a, const SStageRect& b) {
  const int32_t nLeft = a.s_nLeft > b.s_nLeft ? a.s_nLeft : b.s_nLeft;
  const int32_t nRight = a.s_nRight < b.s_nRight ? a.s_nRight : b.s_nRight;
  const int32_t nTop = a.s_nTop > b.s_nTop ? a.s_nTop : b.s_nTop;
  const int32_t nBottom = a.s_nBottom < b.s_nBottom ? a.s_nBottom : b.s_nBottom;
  return nLeft <= nRight && nTop <= nBottom;
}

enum { kCardMaxItem = 24, kCardGoneBelow = 870 };

// An item id from the server: 1..24, anything else counts as none (0).
inline int32_t CardItemId(int32_t n) { return n >= 1 && n <= kCardMaxItem ? n : 0; }

// A structure card's item, 1..23: (next() mod 24) + 1, drawn again while it is 24.
int32_t DrawStructureItem(uint32_t (*pNext)(void*), void* pCtx);

class CCardMotion {
 public:
  CCardMotion();

  // pGrid the map's grid; bound the card frame's bound relative to its origin at (x, y).
  void Init(const CTerrainGrid* pGrid, const SStageRect& bound, int32_t x, int32_t y, int32_t nItem);
  // The card may stay: an item, and ground somewhere below its width (y 0, 8, 16, ...).
  int TestSpot() const;
  // No solid point on the row just below the card, across its width.
  int IsFree() const;
  // One tick: settles on ground, else falls speed / 10 pixels (speed + 2), or lands.
  void Step();
  void Fall();
  void SetSettled() { m_bSettled = true; }
  // The index of the first alive character whose rectangle overlaps the card's, or -1.
  int FindTaker(const SStageRect* pRects, const int* pAlive, size_t nCount) const;
  bool IsGone() const { return m_nY > kCardGoneBelow; }

  SStageRect GetRect() const;
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  int32_t GetSpeed() const { return m_nSpeed; }
  int32_t GetItem() const { return m_nItem; }
  bool IsSettled() const { return m_bSettled; }

 private:
  bool RowSolid(int64_t y) const;
  void GridSpan(int64_t* pLeft, int64_t* pRight) const;

  const CTerrainGrid* m_pGrid;
  SStageRect m_Bound;
  int32_t m_nX, m_nY;
  int32_t m_nItem;
  int32_t m_nSpeed;  // tenths of a pixel per tick
  bool m_bSettled;
};

#endif
