/*
 * Holds one open portal pair and maps a point inside either rectangle to an exit beside the other.
 * Activate builds both rectangles from the bound Init stored, and m_bActive alone decides whether
 * Teleport looks at them, as Deactivate leaves their values behind.
 */
#include "PortalZone.h"

#include <cstring>

namespace {

SPortalRect Moved(const SPortalRect& b, int32_t x, int32_t y) {
  return {int32_t(int64_t(b.s_nLeft) + x), int32_t(int64_t(b.s_nTop) + y), int32_t(int64_t(b.s_nRight) + x),
          int32_t(int64_t(b.s_nBottom) + y)};
}

}  // namespace

CPortalZone::CPortalZone() : m_File(), m_Bound(), m_First(), m_Second(), m_bActive(false) {}

void CPortalZone::Init(const SDigitalZoneFile& file, const SPortalRect& bound) {
  m_File = file;
  m_Bound = bound;
  m_First = m_Second = SPortalRect();
  m_bActive = false;
}

int CPortalZone::Activate(int32_t k) {
  if (m_bActive || k < 0 || k >= m_File.s_nPairsRead) return 0;
  const SDigitalZonePair& p = m_File.s_aPairs[k];
  m_First = Moved(m_Bound, p.s_FirstX, p.s_FirstY);
  m_Second = Moved(m_Bound, p.s_SecondX, p.s_SecondY);
  m_bActive = true;
  return 1;
}

int CPortalZone::Deactivate() {
  if (!m_bActive) return 0;
  m_bActive = false;
  return 1;
}

void CPortalZone::Leave(const SPortalRect& from, const SPortalRect& to, int32_t y, int32_t vx, SPortalExit* pExit) {
  // Widened first because INT32_MIN has no positive 32-bit counterpart; the result is then capped
  // at INT32_MAX.
  const int64_t nSpeed = vx < 0 ? -int64_t(vx) : int64_t(vx);
  const int32_t nAbs = nSpeed > INT32_MAX ? INT32_MAX : int32_t(nSpeed);
  // Keeps the depth below the zone's top: y 120 in a zone from 100 leaves a zone from 300 at 320.
  pExit->s_nY = int32_t(int64_t(to.s_nTop) + (int64_t(y) - from.s_nTop));
  // Arithmetic shift and signed remainder: every client picks the same side.
  if ((vx >> 6) % 2 != 0) {
    // Edges count as inside, so the exit lies one pixel beyond, or the next test would hit this
    // zone again.
    pExit->s_nX = int32_t(int64_t(to.s_nRight) + 1);
    pExit->s_nVx = nAbs;
  } else {
    pExit->s_nX = int32_t(int64_t(to.s_nLeft) - 1);
    pExit->s_nVx = -nAbs;
  }
}

int CPortalZone::Teleport(int32_t x, int32_t y, int32_t vx, SPortalExit* pExit) const {
  if (!m_bActive) return 0;
  if (Inside(m_First, x, y)) {
    Leave(m_First, m_Second, y, vx, pExit);
    return 1;
  }
  if (Inside(m_Second, x, y)) {
    Leave(m_Second, m_First, y, vx, pExit);
    return 1;
  }
  return 0;
}
