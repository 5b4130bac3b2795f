// The terrain probes of a character's bounding box: the first solid pixel beside, above or
// below the box, the stop position against its cell, the footing tests and the straight
// trace with its result record. MoveProbes scans cell by cell (a trace only what each step
// adds); MoveProbesReference scans pixel by pixel, re-testing every strip, as the oracle
// of the tests. Both platform-free, stateless, reading the grid they are given.
#ifndef Q7_CHARACTER_CORE_MOVEPROBES_H
#define Q7_CHARACTER_CORE_MOVEPROBES_H

#include <cstdint>

#include "CardMotion.h"
#include "FramePlayer.h"

class CCharacter;
class CTerrainGrid;

enum EProbeSide { eProbeLeft, eProbeRight, eProbeUp, eProbeDown };

// A box (relative, edges included) at a world position over a grid; the facing picks the
// step-up column.
struct SProbeBody {
  const CTerrainGrid* s_pGrid;
  int32_t s_nX, s_nY;
  SStageRect s_Box;
  uint8_t s_bFacing;
};

// The trace's result: code 0 free, 1..4 a character (left or level, right, above or level,
// below), 5..8 terrain (left, right, above, below). Without a contact only the code counts.
struct SMoveHit {
  uint8_t s_nCode;
  CCharacter* s_pOther;
  int32_t s_nHitX, s_nHitY;
  int32_t s_nStopX, s_nStopY;
  int32_t s_nStrength;
};

// The characters a trace meets (the mover's list).
class IMoveBlockers {
 public:
  virtual ~IMoveBlockers() {}
  // The character that blocks the mover at the step's offsets, when it is in an action
  // that blocks (below 600), with its code 1..4; null lets the step go on.
  virtual CCharacter* FindTraceBlocker(int32_t xo, int32_t yo, int32_t* pCode) = 0;
};

namespace MoveProbes {

// The world position that puts the box against the cell of the solid pixel found by the
// probe of that side (only the probe's own axis is meant).
SStagePoint StopPoint(EProbeSide eSide, const SStageRect& box, SStagePoint hit);

// The steps of a trace of (dx, dy): per-step offsets in 1/10000 pixel and their count.
void TraceSteps(int32_t dx, int32_t dy, int32_t* pSx, int32_t* pSy, int64_t* pN);
// The most steps a trace takes: the map's larger side plus the box's. A box that starts on
// the map has left it by then, so an absurd speed cannot make a longer walk.
int64_t TraceCap(const SProbeBody& b);

// 1 with the first solid pixel of the side's strip out to offset d (0 scans the box's own
// edge, an offset away from the side scans nothing), else 0.
int FindEdge(const SProbeBody& b, EProbeSide eSide, int32_t d, SStagePoint* pHit);
// 1 when no pixel of the row just under the box is solid.
int IsAirborne(const SProbeBody& b);
// 1 when the column four pixels ahead is clear from the box's top down to the cell row
// above the one holding its bottom.
int CanStepUp(const SProbeBody& b);
// The trace of (dx, dy) from the body's position; pBlockers null tests no characters.
SMoveHit Trace(const SProbeBody& b, int32_t dx, int32_t dy, IMoveBlockers* pBlockers);

}  // namespace MoveProbes

namespace MoveProbesReference {

int FindEdge(const SProbeBody& b, EProbeSide eSide, int32_t d, SStagePoint* pHit);
int IsAirborne(const SProbeBody& b);
int CanStepUp(const SProbeBody& b);
SMoveHit Trace(const SProbeBody& b, int32_t dx, int32_t dy, IMoveBlockers* pBlockers);

}  // namespace MoveProbesReference

#endif
