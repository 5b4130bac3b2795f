/*
 * Decides which side blocks a mover and how far overlapping characters are shifted apart.
 * GetBlockSide tests the box moved along one axis at a time. For a push, each overlapped
 * character's distance goes into one CPushSum, and GetShift is read after the last Add.
 */
#include "Separation.h"

namespace {

int32_t Sat32(int64_t v) { return v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v)); }

}  // namespace

namespace Separation {

int IsRectOverlap(const SStageRect& a, const SStageRect& b) {
  const int32_t l = a.s_nLeft > b.s_nLeft ? a.s_nLeft : b.s_nLeft;
  const int32_t r = a.s_nRight < b.s_nRight ? a.s_nRight : b.s_nRight;
  const int32_t t = a.s_nTop > b.s_nTop ? a.s_nTop : b.s_nTop;
  const int32_t bt = a.s_nBottom < b.s_nBottom ? a.s_nBottom : b.s_nBottom;
  return l <= r && t <= bt;
}

SStageRect Moved(const SStageRect& r, int32_t dx, int32_t dy) {
  return SStageRect{Sat32(int64_t(r.s_nLeft) + dx), Sat32(int64_t(r.s_nTop) + dy), Sat32(int64_t(r.s_nRight) + dx),
                    Sat32(int64_t(r.s_nBottom) + dy)};
}

int GetBlockSide(const SStageRect& mover, const SStageRect& other, int32_t dx, int32_t dy, int32_t* pCode) {
  if (IsRectOverlap(Moved(mover, 0, dy), other)) {
    *pCode = dy <= 0 ? 3 : 4;
    return 1;
  }
  // A contact only the diagonal position would show is none.
  if (IsRectOverlap(Moved(mover, dx, 0), other)) {
    *pCode = dx <= 0 ? 1 : 2;
    return 1;
  }
  return 0;
}

// With x = 100, box right 10 and the other's left edge at 95 (ox = 105), the shift is 95 - 110 - 1
// = -16, so the right edge lands on 94.
int32_t GetPushDistance(int32_t x, const SStageRect& box, int32_t ox, const SStageRect& other) {
  if (x < ox) return Sat32(int64_t(ox) + other.s_nLeft - (int64_t(x) + box.s_nRight) - 1);
  return Sat32(int64_t(ox) + other.s_nRight - (int64_t(x) + box.s_nLeft) + 1);
}

void CPushSum::Add(int32_t d, int (*pfnOverlapsAt)(void* pCtx, int32_t dx), void* pCtx) {
  if (d >= 1) m_nPos = d > m_nPos ? d : m_nPos;
  else m_nNeg = d < m_nNeg ? d : m_nNeg;
  // Once set, the halving stays. The shift tested is the largest push to the right if there is
  // one, else the largest to the left.
  if (m_bHalve) return;
  if (m_nPos == 0) m_bHalve = m_nNeg != 0 && pfnOverlapsAt(pCtx, m_nNeg);
  else m_bHalve = pfnOverlapsAt(pCtx, m_nPos);
}

int32_t CPushSum::GetShift() const {
  const int32_t s = Sat32(int64_t(m_nPos) + m_nNeg);
  return m_bHalve ? s / 2 : s;
}

int IsResting(int32_t nAction) {
  switch (nAction) {
    case 0: case 4: case 99: case 102: case 103: case 113: case 206: return 1;
    default: return 0;
  }
}

}  // namespace Separation
