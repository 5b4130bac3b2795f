#include "MoveProbes.h"

#include "TerrainGrid.h"

namespace MoveProbes {

SStagePoint StopPoint(EProbeSide, const SStageRect&, SStagePoint hit) { return hit; }
void TraceSteps(int32_t, int32_t, int32_t* pSx, int32_t* pSy, int32_t* pN) { *pSx = *pSy = *pN = 0; }
int FindEdge(const SProbeBody&, EProbeSide, int32_t, SStagePoint*) { return 0; }
int IsAirborne(const SProbeBody&) { return 0; }
int CanStepUp(const SProbeBody&) { return 0; }
SMoveHit Trace(const SProbeBody&, int32_t, int32_t, IMoveBlockers*) { return SMoveHit{0, 0, 0, 0, 0, 0, 0}; }

}  // namespace MoveProbes

namespace MoveProbesReference {

int FindEdge(const SProbeBody&, EProbeSide, int32_t, SStagePoint*) { return 0; }
int IsAirborne(const SProbeBody&) { return 0; }
int CanStepUp(const SProbeBody&) { return 0; }
SMoveHit Trace(const SProbeBody&, int32_t, int32_t, IMoveBlockers*) { return SMoveHit{0, 0, 0, 0, 0, 0, 0}; }

}  // namespace MoveProbesReference
