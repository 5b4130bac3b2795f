// CCharacter: the terrain probes of the current frame's box, the overlap tests against the
// battle's list, the trace, the push-apart, the footing dust and the idle break.
#include "Character.h"

#include "Separation.h"
#include "TerrainGrid.h"

SProbeBody CCharacter::GetProbeBody() const { return SProbeBody{m_pGrid, m_nX, m_nY, GetFrameRect(), m_bFacing}; }

int CCharacter::IsBlockedLeft(int32_t) const { return 0; }
int CCharacter::IsBlockedRight(int32_t) const { return 0; }
int CCharacter::IsBlockedUp(int32_t) const { return 0; }
int CCharacter::IsBlockedDown(int32_t) const { return 0; }
int32_t CCharacter::GetBlockStrengthLeft(int32_t) const { return 0; }
int32_t CCharacter::GetBlockStrengthRight(int32_t) const { return 0; }
int32_t CCharacter::GetBlockStrengthUp(int32_t) const { return 0; }
int32_t CCharacter::GetBlockStrengthDown(int32_t) const { return 0; }
SStagePoint CCharacter::GetStopLeft(int32_t) const { return SStagePoint{m_nX, m_nY}; }
SStagePoint CCharacter::GetStopRight(int32_t) const { return SStagePoint{m_nX, m_nY}; }
SStagePoint CCharacter::GetStopUp(int32_t) const { return SStagePoint{m_nX, m_nY}; }
SStagePoint CCharacter::GetStopDown(int32_t) const { return SStagePoint{m_nX, m_nY}; }
int CCharacter::IsAirborne() const { return 0; }
int CCharacter::CanStepUp() const { return 0; }
int CCharacter::IsRectOverlap(SStageRect, SStageRect) { return 0; }
int CCharacter::IsInRect(SStageRect) const { return 0; }
int CCharacter::OverlapsAt(const CCharacter*, const CCharacter*, int32_t, int32_t) { return 0; }
int CCharacter::GetBlockSide(const CCharacter*, const CCharacter*, int32_t, int32_t, int32_t*) { return 0; }
CCharacter* CCharacter::FindBlocker(const CCharacter*, int32_t, int32_t, int32_t*) { return 0; }
int CCharacter::OverlapsAnyCharacter() const { return 0; }
int CCharacter::OverlapsAnyCharacterAt(int32_t, int32_t) const { return 0; }
CCharacter::SMoveHit CCharacter::TraceMove(int32_t, int32_t, int) const { return SMoveHit{0, 0, 0, 0, 0, 0, 0}; }
int CCharacter::IsIdleBreakDue() { return 0; }
void CCharacter::SpawnLandingDust() {}
void CCharacter::SpawnWalkDust() {}
void CCharacter::PushApart() {}
void CCharacter::PushApartStanding() {}
int32_t CCharacter::GetPushDistance(const CCharacter*) { return 0; }
