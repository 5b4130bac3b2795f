/*
 * Moves points along straight lines to their targets, a little faster each tick. Push works out
 * the line's figures once and links a zeroed record behind the anchor m_Head. Update walks that
 * list, lets Step change the caller's point, and frees the records whose point stands on its
 * target. The list keeps the caller's pointers, so a point must outlive its move or RemoveAll must
 * come first.
 */
#include "PointMover.h"

#include <cmath>
#include <cstdlib>

namespace {

int32_t Sign(int64_t n) { return n > 0 ? 1 : n < 0 ? -1 : 0; }
// Bounds the top end only: the callers here pass lengths, distances and speeds, none of them
// negative.
int32_t Clamp32(int64_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n); }

}  // namespace

CPointMover::CPointMover() : m_Head(), m_nDivisor(1) {}

CPointMover::~CPointMover() { RemoveAll(); }

void CPointMover::Push(SPoint* pPoint, int32_t nTargetX, int32_t nTargetY, int32_t nDivisor) {
  if (!pPoint) return;
  if (nDivisor <= 0) nDivisor = 1;  // a settings value; never divide by it unchecked
  // Widened before subtracting, since the difference of two 32-bit coordinates may not fit in 32
  // bits.
  int64_t dx = int64_t(nTargetX) - pPoint->s_nX, dy = int64_t(nTargetY) - pPoint->s_nY;
  // The parentheses zero the record, so speed and error start at 0 and the first Update only
  // builds up speed.
  SMove* m = new SMove();
  m->s_pPoint = pPoint;
  m->s_nTargetX = nTargetX;
  m->s_nTargetY = nTargetY;
  double fLen = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
  // Distance 100 with divisor 10 gives 10: the ticks then move 0, 10, 20, 30 and 40 pixels,
  // arriving on the fifth.
  m->s_nAccel = Clamp32(static_cast<int64_t>(fLen) / nDivisor);
  m->s_nDistX = Clamp32(dx < 0 ? -dx : dx);
  m->s_nDistY = Clamp32(dy < 0 ? -dy : dy);
  m->s_nStepX = Sign(dx);
  m->s_nStepY = Sign(dy);
  // A move shorter than the divisor would never advance: it still moves, one pixel a tick.
  if (m->s_nAccel == 0 && (dx || dy)) m->s_nAccel = 1;
  m->s_pNext = m_Head.s_pNext;
  m_Head.s_pNext = m;
}

void CPointMover::Step(SMove& m) {
  SPoint& p = *m.s_pPoint;
  // The longer axis advances one pixel per pass and the shorter follows by the error term; equal
  // distances take y as the longer.
  const bool bXMajor = m.s_nDistY < m.s_nDistX;
  int32_t* pMajor = bXMajor ? &p.s_nX : &p.s_nY;
  int32_t* pMinor = bXMajor ? &p.s_nY : &p.s_nX;
  const int32_t nMajorStep = bXMajor ? m.s_nStepX : m.s_nStepY, nMinorStep = bXMajor ? m.s_nStepY : m.s_nStepX;
  const int32_t nMajorDist = bXMajor ? m.s_nDistX : m.s_nDistY, nMinorDist = bXMajor ? m.s_nDistY : m.s_nDistX;
  const int32_t nMajorTarget = bXMajor ? m.s_nTargetX : m.s_nTargetY;
  for (int32_t i = 0; i < m.s_nSpeed; ++i) {
    if (*pMajor == nMajorTarget) {  // (a distance of 0 on both axes: already there)
      p.s_nX = m.s_nTargetX;
      p.s_nY = m.s_nTargetY;
      return;
    }
    *pMajor += nMajorStep;
    // For 4 across and 2 down the error runs 2, 4, 6 (cut to 2, one pixel down), 4; the second
    // pixel down comes from the snap to the target.
    m.s_nError += nMinorDist;
    if (m.s_nError > nMajorDist) {
      m.s_nError -= nMajorDist;
      *pMinor += nMinorStep;
    }
    if (*pMajor == nMajorTarget) {
      p.s_nX = m.s_nTargetX;
      p.s_nY = m.s_nTargetY;
      return;  // arrived: the speed stays
    }
  }
  // Raised after the move, so a new speed counts from the next tick; the 64-bit sum stops at
  // INT32_MAX instead of wrapping.
  m.s_nSpeed = Clamp32(int64_t(m.s_nSpeed) + m.s_nAccel);
}

bool CPointMover::Update() {
  SMove* pPrev = &m_Head;
  while (SMove* m = pPrev->s_pNext) {
    Step(*m);
    // Both axes must match; this also removes a move pushed with its point already on the target,
    // whose speed is still 0.
    if (m->s_pPoint->s_nX == m->s_nTargetX && m->s_pPoint->s_nY == m->s_nTargetY) {
      pPrev->s_pNext = m->s_pNext;
      delete m;
    } else {
      // Advances only past a kept record: after a removal pPrev already links to the next one.
      pPrev = m;
    }
  }
  return m_Head.s_pNext == 0;
}

void CPointMover::RemoveAll() {
  SMove* m = m_Head.s_pNext;
  while (m) {
    SMove* pNext = m->s_pNext;
    delete m;
    m = pNext;
  }
  m_Head.s_pNext = 0;
}

int32_t CPointMover::Count() const {
  int32_t n = 0;
  for (const SMove* m = m_Head.s_pNext; m; m = m->s_pNext) ++n;
  return n;
}
