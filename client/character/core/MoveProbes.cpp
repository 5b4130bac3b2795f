/*
 * Finds where a moving box first meets solid terrain or a blocking character, and where it then
 * stops. MakeStrip turns a side and an offset into a run of pixel lines, and ScanLines walks that
 * run one 8-pixel cell line at a time. RunTrace splits a move into steps, asks its probe about the
 * sides at each step, then the blockers, and returns the record of the first contact. The
 * reference namespace replaces only the scanning and shares the step loop.
 */
#include "MoveProbes.h"

#include "TerrainGrid.h"

namespace {

const int64_t kStepUnit = 10000;
const int32_t kStepAhead = 4;

int32_t Sat32(int64_t v) { return v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v)); }

// Masking rounds toward minus infinity, so negative positions land on their own cell too: 13 gives
// 8 and -3 gives -8, where a truncating division would give 0.
int64_t Floor8Wide(int64_t v) { return v & ~int64_t(7); }

int64_t Abs64(int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

bool IsVertical(EProbeSide e) { return e == eProbeUp || e == eProbeDown; }

// The strip of a side's probe out to offset d: lines u0, u0 + du, ... (columns for the
// sides, rows for up and down), each spanning lo..hi; nLines 0 when d points away.
struct SStrip {
  bool s_bRows;
  int64_t s_nU0;
  int s_nDu;
  int64_t s_nLines;
  int64_t s_nLo, s_nHi;
};

SStrip MakeStrip(const SProbeBody& b, EProbeSide e, int32_t d) {
  const SStageRect& r = b.s_Box;
  const int64_t x = b.s_nX, y = b.s_nY;
  SStrip s;
  s.s_bRows = IsVertical(e);
  s.s_nDu = e == eProbeLeft || e == eProbeUp ? -1 : 1;
  // The box's own edge counts as a line, so to the left d = -3 gives 4 lines, d = 0 gives 1 and a
  // positive d none.
  s.s_nLines = (s.s_nDu < 0 ? d <= 0 : d >= 0) ? Abs64(d) + 1 : 0;
  switch (e) {
    case eProbeLeft: s.s_nU0 = x + r.s_nLeft; break;
    case eProbeRight: s.s_nU0 = x + r.s_nRight; break;
    case eProbeUp: s.s_nU0 = y + r.s_nTop; break;
    default: s.s_nU0 = y + r.s_nBottom; break;
  }
  // The span is taken at the starting position whatever the offset, so line i of a side stays the
  // same line through a whole trace.
  s.s_nLo = s.s_bRows ? x + r.s_nLeft : y + r.s_nTop;
  s.s_nHi = s.s_bRows ? x + r.s_nRight : y + r.s_nBottom;
  return s;
}

SStagePoint LinePixel(bool bRows, int64_t u, int64_t v) {
  return bRows ? SStagePoint{Sat32(v), Sat32(u)} : SStagePoint{Sat32(u), Sat32(v)};
}

// The first solid pixel of lines iFrom..iTo of the strip, cell by cell: a line's answer
// is its cell line's, so a clear cell line is passed whole, and lines off the grid are
// never solid. *pReached: the first line not known clear (past iTo when the last cell
// line scanned reaches beyond it).
int ScanLines(const CTerrainGrid& g, const SStrip& s, int64_t iFrom, int64_t iTo, SStagePoint* pHit, int64_t* pReached) {
  const int64_t nLineCells = s.s_bRows ? g.GetRows() : g.GetColumns();
  const int64_t nSpanCells = s.s_bRows ? g.GetColumns() : g.GetRows();
  const int64_t nLo = s.s_nLo < 0 ? 0 : s.s_nLo;
  const int64_t nHi = s.s_nHi > 8 * nSpanCells - 1 ? 8 * nSpanCells - 1 : s.s_nHi;
  *pReached = INT64_MAX;
  // A span that is empty or wholly off the grid can hit nothing; the INT64_MAX left in *pReached
  // keeps Trace from scanning this side again.
  if (nLo > nHi) return 0;
  int64_t i = iFrom;
  while (i <= iTo) {
    const int64_t u = s.s_nU0 + s.s_nDu * i;
    const int64_t nCell = u >> 3;
    if (nCell < 0) {
      // Moving further out, no later line can come back onto the grid, so *pReached keeps
      // INT64_MAX.
      if (s.s_nDu < 0) return 0;
      i += -u;
      continue;
    }
    if (nCell >= nLineCells) {
      if (s.s_nDu > 0) return 0;
      // Jumps to the grid's last pixel line: with 10 cell lines that is 79, so u = 100 skips 21
      // lines.
      i += u - (8 * nLineCells - 1);
      continue;
    }
    for (int64_t c = nLo >> 3; c <= nHi >> 3; ++c) {
      const int32_t px = static_cast<int32_t>(8 * (s.s_bRows ? c : nCell));
      const int32_t py = static_cast<int32_t>(8 * (s.s_bRows ? nCell : c));
      // One pixel answers for its cell, which holds only while solidity is uniform over 8 by 8
      // pixels. The reported pixel is the first inside the span: with lo = 13 in cell 1 it is 13,
      // not 8.
      if (g.IsSolid(px, py)) {
        *pHit = LinePixel(s.s_bRows, u, 8 * c > s.s_nLo ? 8 * c : s.s_nLo);
        *pReached = i;
        return 1;
      }
    }
    // Goes on to the next cell line: from u = 13, forward to 16 skips 3 lines, backward to 7 skips
    // 6.
    const int64_t uNext = s.s_nDu > 0 ? 8 * (nCell + 1) : 8 * nCell - 1;
    i += s.s_nDu > 0 ? uNext - u : u - uNext;
  }
  *pReached = i;
  return 0;
}

int ScanOne(const CTerrainGrid* pGrid, bool bRows, int64_t u, int64_t lo, int64_t hi, SStagePoint* pHit) {
  if (pGrid == 0) return 0;
  const SStrip s = {bRows, u, 1, 1, lo, hi};
  int64_t nReached;
  return ScanLines(*pGrid, s, 0, 0, pHit, &nReached);
}

int64_t StepUpColumn(const SProbeBody& b) {
  return static_cast<int64_t>(b.s_nX) + (b.s_bFacing != 0 ? b.s_Box.s_nRight + kStepAhead : b.s_Box.s_nLeft - kStepAhead);
}

const uint8_t kTerrainCode[4] = {5, 6, 7, 8};  // by EProbeSide
// The trace's probe order within a step.
const EProbeSide kTraceOrder[4] = {eProbeUp, eProbeDown, eProbeLeft, eProbeRight};

// The record of a terrain contact at step offsets (xo, yo) after (px, py) of the previous step.
SMoveHit TerrainHit(const SProbeBody& b, EProbeSide e, SStagePoint hit, int64_t xo, int64_t yo, int64_t px, int64_t py) {
  SMoveHit h = {kTerrainCode[e], 0, Sat32(b.s_nX + xo), Sat32(b.s_nY + yo), 0, 0, b.s_pGrid->GetStrength(hit.s_nX, hit.s_nY)};
  const SStagePoint stop = MoveProbes::StopPoint(e, b.s_Box, hit);
  // Only the probed axis is set against the cell; the other keeps the offset of the previous,
  // still clear step.
  if (IsVertical(e)) {
    h.s_nStopX = Sat32(b.s_nX + px);
    h.s_nStopY = stop.s_nY;
  } else {
    h.s_nStopX = stop.s_nX;
    h.s_nStopY = Sat32(b.s_nY + py);
  }
  return h;
}

// Hit and stop are both the contact step's position, with no backing off to the step before, and
// the strength stays 0.
SMoveHit CharacterHit(const SProbeBody& b, CCharacter* pOther, int32_t nCode, int64_t xo, int64_t yo) {
  const int32_t hx = Sat32(b.s_nX + xo), hy = Sat32(b.s_nY + yo);
  return SMoveHit{static_cast<uint8_t>(nCode), pOther, hx, hy, hx, hy, 0};
}

// The step loop both traces share; probe answers the first solid pixel of a side's strip
// at the step's offset (the fast one keeps what earlier steps scanned).
template <typename TProbe>
SMoveHit RunTrace(const SProbeBody& b, int32_t dx, int32_t dy, IMoveBlockers* pBlockers, TProbe probe) {
  SMoveHit h = {0, 0, 0, 0, 0, 0, 0};
  if (b.s_pGrid == 0) return h;
  int32_t sx = 0, sy = 0;
  int64_t n = 0;
  MoveProbes::TraceSteps(dx, dy, &sx, &sy, &n);
  const int64_t nCap = MoveProbes::TraceCap(b);
  if (n > nCap) n = nCap;
  int64_t accX = sx, accY = sy, prevX = 0, prevY = 0;
  for (int64_t k = 1; k <= n; ++k) {
    const int64_t xo = accX / kStepUnit, yo = accY / kStepUnit;
    // Up and down come first, so a step that touches both floor and wall reports the floor. At
    // offset 0 both sides of an axis still test the box's own edge.
    for (EProbeSide e : kTraceOrder) {
      SStagePoint hit;
      if (probe(e, Sat32(IsVertical(e) ? yo : xo), &hit))
        return TerrainHit(b, e, hit, xo, yo, prevX / kStepUnit, prevY / kStepUnit);
    }
    // Characters are asked only once terrain is clear at this step, so terrain wins a tie.
    if (pBlockers != 0) {
      int32_t nCode = 0;
      CCharacter* pOther = pBlockers->FindTraceBlocker(Sat32(xo), Sat32(yo), &nCode);
      if (pOther != 0) return CharacterHit(b, pOther, nCode, xo, yo);
    }
    prevX = accX;
    prevY = accY;
    accX += sx;
    accY += sy;
  }
  return h;
}

}  // namespace

namespace MoveProbes {

SStagePoint StopPoint(EProbeSide e, const SStageRect& box, SStagePoint hit) {
  // For a hit at x = 21 the cell is 16..23: a left probe with box left -5 stops at 29, its edge on
  // 24; a right probe with box right 5 stops at 10, its edge on 15.
  const int64_t cx = Floor8Wide(hit.s_nX), cy = Floor8Wide(hit.s_nY);
  switch (e) {
    case eProbeLeft: return SStagePoint{Sat32(cx + 8 - box.s_nLeft), Sat32(cy)};
    case eProbeRight: return SStagePoint{Sat32(cx - 1 - box.s_nRight), Sat32(cy)};
    case eProbeUp: return SStagePoint{Sat32(cx), Sat32(cy + 8 - box.s_nTop)};
    default: return SStagePoint{Sat32(cx), Sat32(cy - 1 - box.s_nBottom)};
  }
}

void TraceSteps(int32_t dx, int32_t dy, int32_t* pSx, int32_t* pSy, int64_t* pN) {
  const int64_t ax = Abs64(dx), ay = Abs64(dy);
  int64_t sx, sy;
  if (ax > ay) {
    sx = dx > 0 ? kStepUnit : -kStepUnit;
    // The added 1 makes up for the truncated quotient: (3, 1) gives 3334, and three steps reach
    // 10002, one pixel, where 3333 would end at 9999 and yield 0.
    sy = dy == 0 ? 0 : ay * kStepUnit / ax + 1;
    if (dy < 0) sy = -sy;
    *pN = ax;
  } else {
    sy = dy > 0 ? kStepUnit : (dy < 0 ? -kStepUnit : 0);
    // The dx test also keeps a zero move from dividing by ay = 0; its count is 0, so the trace
    // takes no step.
    sx = dx == 0 ? 0 : ax * kStepUnit / ay + 1;
    if (dx < 0) sx = -sx;
    *pN = ay;
  }
  *pSx = static_cast<int32_t>(sx);
  *pSy = static_cast<int32_t>(sy);
}

int64_t TraceCap(const SProbeBody& b) {
  const int64_t nW = b.s_pGrid != 0 ? b.s_pGrid->GetWidth() : 0, nH = b.s_pGrid != 0 ? b.s_pGrid->GetHeight() : 0;
  const int64_t nBoxW = int64_t(b.s_Box.s_nRight) - b.s_Box.s_nLeft + 1;
  const int64_t nBoxH = int64_t(b.s_Box.s_nBottom) - b.s_Box.s_nTop + 1;
  const int64_t nMap = nW > nH ? nW : nH, nBox = nBoxW > nBoxH ? nBoxW : nBoxH;
  return nMap + (nBox > 0 ? nBox : 0);
}

int FindEdge(const SProbeBody& b, EProbeSide e, int32_t d, SStagePoint* pHit) {
  if (b.s_pGrid == 0) return 0;
  const SStrip s = MakeStrip(b, e, d);
  int64_t nReached;
  return s.s_nLines > 0 && ScanLines(*b.s_pGrid, s, 0, s.s_nLines - 1, pHit, &nReached);
}

int IsAirborne(const SProbeBody& b) {
  SStagePoint hit;
  const int64_t x = b.s_nX;
  return !ScanOne(b.s_pGrid, true, static_cast<int64_t>(b.s_nY) + b.s_Box.s_nBottom + 1, x + b.s_Box.s_nLeft,
                  x + b.s_Box.s_nRight, &hit);
}

int CanStepUp(const SProbeBody& b) {
  SStagePoint hit;
  const int64_t y = b.s_nY;
  // A bottom on row 37 lies in cell 32..39, so the scan ends at 24, which stands for the cell
  // 24..31; an obstacle within the bottom's own cell does not prevent the step.
  return !ScanOne(b.s_pGrid, false, StepUpColumn(b), y + b.s_Box.s_nTop, Floor8Wide(y + b.s_Box.s_nBottom) - 8, &hit);
}

SMoveHit Trace(const SProbeBody& b, int32_t dx, int32_t dy, IMoveBlockers* pBlockers) {
  // Earlier steps found their strips clear and the grid stays: each step scans only the
  // lines its offsets add (whole cell lines are known clear at once), which finds the same
  // first pixel.
  int64_t anDone[4] = {0, 0, 0, 0};
  return RunTrace(b, dx, dy, pBlockers, [&b, &anDone](EProbeSide e, int32_t d, SStagePoint* pHit) {
    const SStrip s = MakeStrip(b, e, d);
    if (s.s_nLines <= anDone[e]) return 0;
    return ScanLines(*b.s_pGrid, s, anDone[e], s.s_nLines - 1, pHit, &anDone[e]);
  });
}

}  // namespace MoveProbes

namespace MoveProbesReference {

namespace {

// Coordinates beyond i32 count as clear before the narrowing cast could turn them into another
// position.
int Solid(const CTerrainGrid& g, int64_t x, int64_t y) {
  return x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX &&
         g.IsSolid(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

}  // namespace

// Walks outward from the box's edge and, within a line, from the low end to the high, the same
// order as ScanLines, so both report the same first pixel.
int FindEdge(const SProbeBody& b, EProbeSide e, int32_t d, SStagePoint* pHit) {
  if (b.s_pGrid == 0) return 0;
  const SStageRect& r = b.s_Box;
  const int64_t x = b.s_nX, y = b.s_nY;
  switch (e) {
    case eProbeLeft:
      if (d > 0) return 0;
      for (int64_t c = x + r.s_nLeft; c >= x + r.s_nLeft + d; --c)
        for (int64_t v = y + r.s_nTop; v <= y + r.s_nBottom; ++v)
          if (Solid(*b.s_pGrid, c, v)) return *pHit = SStagePoint{int32_t(c), int32_t(v)}, 1;
      return 0;
    case eProbeRight:
      if (d < 0) return 0;
      for (int64_t c = x + r.s_nRight; c <= x + r.s_nRight + d; ++c)
        for (int64_t v = y + r.s_nTop; v <= y + r.s_nBottom; ++v)
          if (Solid(*b.s_pGrid, c, v)) return *pHit = SStagePoint{int32_t(c), int32_t(v)}, 1;
      return 0;
    case eProbeUp:
      if (d > 0) return 0;
      for (int64_t v = y + r.s_nTop; v >= y + r.s_nTop + d; --v)
        for (int64_t c = x + r.s_nLeft; c <= x + r.s_nRight; ++c)
          if (Solid(*b.s_pGrid, c, v)) return *pHit = SStagePoint{int32_t(c), int32_t(v)}, 1;
      return 0;
    default:
      if (d < 0) return 0;
      for (int64_t v = y + r.s_nBottom; v <= y + r.s_nBottom + d; ++v)
        for (int64_t c = x + r.s_nLeft; c <= x + r.s_nRight; ++c)
          if (Solid(*b.s_pGrid, c, v)) return *pHit = SStagePoint{int32_t(c), int32_t(v)}, 1;
      return 0;
  }
}

int IsAirborne(const SProbeBody& b) {
  if (b.s_pGrid == 0) return 1;
  const int64_t x = b.s_nX, v = static_cast<int64_t>(b.s_nY) + b.s_Box.s_nBottom + 1;
  for (int64_t c = x + b.s_Box.s_nLeft; c <= x + b.s_Box.s_nRight; ++c)
    if (Solid(*b.s_pGrid, c, v)) return 0;
  return 1;
}

int CanStepUp(const SProbeBody& b) {
  if (b.s_pGrid == 0) return 1;
  const int64_t c = StepUpColumn(b), y = b.s_nY;
  for (int64_t v = y + b.s_Box.s_nTop; v <= Floor8Wide(y + b.s_Box.s_nBottom) - 8; ++v)
    if (Solid(*b.s_pGrid, c, v)) return 0;
  return 1;
}

// Rescans each strip from the box's edge at every step; RunTrace is shared, so only the strip scan
// can differ from the fast trace.
SMoveHit Trace(const SProbeBody& b, int32_t dx, int32_t dy, IMoveBlockers* pBlockers) {
  return RunTrace(b, dx, dy, pBlockers,
                  [&b](EProbeSide e, int32_t d, SStagePoint* pHit) { return FindEdge(b, e, d, pHit); });
}

}  // namespace MoveProbesReference
