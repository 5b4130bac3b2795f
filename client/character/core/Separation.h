// The rules that keep characters apart and give them their footing effects: rectangle
// overlap, the side a mover meets another on, the shift that clears one other box, the
// sum of the shifts of a push-apart, the dust columns and steps, and the resting set of
// the idle break. Platform-free and stateless; CCharacter applies them to its list.
#ifndef Q7_CHARACTER_CORE_SEPARATION_H
#define Q7_CHARACTER_CORE_SEPARATION_H

#include <cstdint>

#include "CardMotion.h"

namespace Separation {

// 1 when some pixel lies in both; an empty rectangle (left > right or top > bottom)
// overlaps nothing.
int IsRectOverlap(const SStageRect& a, const SStageRect& b);
SStageRect Moved(const SStageRect& r, int32_t dx, int32_t dy);
// World boxes: 1 with code 3 (dy <= 0) or 4 when the mover moved by (0, dy) overlaps,
// else 1 with code 1 (dx <= 0) or 2 when moved by (dx, 0) overlaps, else 0.
int GetBlockSide(const SStageRect& mover, const SStageRect& other, int32_t dx, int32_t dy, int32_t* pCode);
// The shift of the box at x that puts it one pixel beside the other's box at ox (left of
// it when x < ox, else right); boxes relative to their positions.
int32_t GetPushDistance(int32_t x, const SStageRect& box, int32_t ox, const SStageRect& other);

// The combined push of one character out of the ones it overlaps.
class CPushSum {
 public:
  CPushSum() : m_nPos(0), m_nNeg(0), m_bHalve(0) {}
  // One overlapped character's distance; the halving is decided (once) by asking
  // pfnOverlapsAt whether the character moved by the running shift still overlaps anyone.
  void Add(int32_t d, int (*pfnOverlapsAt)(void* pCtx, int32_t dx), void* pCtx);
  // pos + neg, halved (toward zero) when a shift would still overlap.
  int32_t GetShift() const;

 private:
  int32_t m_nPos, m_nNeg;
  int m_bHalve;
};

// 1 for the actions in which a character rests (stand, walk, ready, the flying stands and
// lost): the idle break waits while anyone is in another.
int IsResting(int32_t nAction);
// The draw 0..32767 that starts an idle break.
inline int IsIdleDraw(int32_t r) { return r % 500 == 0; }

// The walk dust's rear foot column: the box's right edge facing left, its left facing right.
inline int32_t WalkDustColumn(int32_t x, const SStageRect& box, uint8_t bFacing) {
  return x + (bFacing != 0 ? box.s_nLeft : box.s_nRight);
}
// The step after one on attribute-1 ground: 0, 2, 4, 6, then 0 again.
inline uint8_t NextDustStep(uint8_t n) { return static_cast<uint8_t>(n + 2 >= 8 ? 0 : n + 2); }

}  // namespace Separation

#endif
