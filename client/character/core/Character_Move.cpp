// CCharacter: the terrain probes of the current frame's box, the overlap tests against the
// battle's list, the trace, the push-apart, the footing dust and the idle break.
#include "Character.h"

#include "Separation.h"
#include "TerrainGrid.h"

namespace {

// The ground attribute on which walking raises dust; landing dust asks only whether the ground is
// solid.
const uint32_t kAttrDust = 1;

// The characters of a list after its bare head, in the scene's order.
class CListWalk {
 public:
  // Starts after the head, which is no character. A null head gives an empty walk, so callers need
  // no test for a missing list.
  explicit CListWalk(const CCharacter* pHead) : m_pHead(pHead), m_pAt(pHead != 0 ? pHead->GetNext() : 0) {}
  CCharacter* Next() {
    CCharacter* p = m_pAt;
    // A list closed on its head ends there.
    if (p == 0 || p == m_pHead) return 0;
    // The walk moves on before handing the character out, so its place does not depend on what the
    // caller does with that one.
    m_pAt = p->GetNext();
    return p;
  }

 private:
  const CCharacter* m_pHead;
  CCharacter* m_pAt;
};

// The trace's view of the mover's list: characters in an evolution or evolved form
// (actions from 600) are passed through, and hide any other for that step.
class CTraceBlockers : public IMoveBlockers {
 public:
  // Made on the stack for one trace; it only points to the mover.
  explicit CTraceBlockers(const CCharacter* pMover) : m_pMover(pMover) {}
  CCharacter* FindTraceBlocker(int32_t xo, int32_t yo, int32_t* pCode) override {
    CCharacter* p = CCharacter::FindBlocker(m_pMover, xo, yo, pCode);
    return p != 0 && p->GetAction() < eActEvolveFirst ? p : 0;
  }

 private:
  const CCharacter* m_pMover;
};

// The callback CPushSum gets to test a shift. The context must be the CCharacter being pushed, and
// only x is shifted.
int OverlapsShifted(void* pCtx, int32_t dx) { return static_cast<CCharacter*>(pCtx)->OverlapsAnyCharacterAt(dx, 0); }

}  // namespace

// Built anew for each probe from the present position, facing and frame, so a result no longer
// holds once any of these changes.
SProbeBody CCharacter::GetProbeBody() const { return SProbeBody{m_pGrid, m_nX, m_nY, GetFrameRect(), m_bFacing}; }

// --- probes ---

int CCharacter::IsBlockedLeft(int32_t dx) const {
  // The edge point is needed only for the call; the strength and stop queries below are the ones
  // that use it.
  SStagePoint p;
  return MoveProbes::FindEdge(GetProbeBody(), eProbeLeft, dx, &p);
}

int CCharacter::IsBlockedRight(int32_t dx) const {
  SStagePoint p;
  return MoveProbes::FindEdge(GetProbeBody(), eProbeRight, dx, &p);
}

int CCharacter::IsBlockedUp(int32_t dy) const {
  SStagePoint p;
  return MoveProbes::FindEdge(GetProbeBody(), eProbeUp, dy, &p);
}

int CCharacter::IsBlockedDown(int32_t dy) const {
  SStagePoint p;
  return MoveProbes::FindEdge(GetProbeBody(), eProbeDown, dy, &p);
}

namespace {

int32_t EdgeStrength(const SProbeBody& b, EProbeSide e, int32_t d) {
  SStagePoint p;
  // The grid is read only after an edge was found. 0 is also the answer for a free way, so it does
  // not prove that something is there.
  return MoveProbes::FindEdge(b, e, d, &p) ? b.s_pGrid->GetStrength(p.s_nX, p.s_nY) : 0;
}

SStagePoint EdgeStop(const SProbeBody& b, EProbeSide e, int32_t d) {
  SStagePoint p;
  // Without an edge the answer is the present position, not the position moved by d. Ask the
  // matching IsBlocked test first, as PushApartFrom does.
  return MoveProbes::FindEdge(b, e, d, &p) ? MoveProbes::StopPoint(e, b.s_Box, p) : SStagePoint{b.s_nX, b.s_nY};
}

}  // namespace

int32_t CCharacter::GetBlockStrengthLeft(int32_t dx) const { return EdgeStrength(GetProbeBody(), eProbeLeft, dx); }
int32_t CCharacter::GetBlockStrengthRight(int32_t dx) const { return EdgeStrength(GetProbeBody(), eProbeRight, dx); }
int32_t CCharacter::GetBlockStrengthUp(int32_t dy) const { return EdgeStrength(GetProbeBody(), eProbeUp, dy); }
int32_t CCharacter::GetBlockStrengthDown(int32_t dy) const { return EdgeStrength(GetProbeBody(), eProbeDown, dy); }

SStagePoint CCharacter::GetStopLeft(int32_t dx) const { return EdgeStop(GetProbeBody(), eProbeLeft, dx); }
SStagePoint CCharacter::GetStopRight(int32_t dx) const { return EdgeStop(GetProbeBody(), eProbeRight, dx); }
SStagePoint CCharacter::GetStopUp(int32_t dy) const { return EdgeStop(GetProbeBody(), eProbeUp, dy); }
SStagePoint CCharacter::GetStopDown(int32_t dy) const { return EdgeStop(GetProbeBody(), eProbeDown, dy); }

int CCharacter::IsAirborne() const { return MoveProbes::IsAirborne(GetProbeBody()); }

int CCharacter::CanStepUp() const { return MoveProbes::CanStepUp(GetProbeBody()); }

// --- characters ---

int CCharacter::IsRectOverlap(SStageRect a, SStageRect b) { return Separation::IsRectOverlap(a, b); }

int CCharacter::IsInRect(SStageRect rc) const { return Separation::IsRectOverlap(GetWorldRect(), rc); }

// Only the mover's box is shifted; the other is taken where it stands.
int CCharacter::OverlapsAt(const CCharacter* pMover, const CCharacter* pOther, int32_t dx, int32_t dy) {
  return Separation::IsRectOverlap(Separation::Moved(pMover->GetWorldRect(), dx, dy), pOther->GetWorldRect());
}

int CCharacter::GetBlockSide(const CCharacter* pMover, const CCharacter* pOther, int32_t dx, int32_t dy, int32_t* pCode) {
  return Separation::GetBlockSide(pMover->GetWorldRect(), pOther->GetWorldRect(), dx, dy, pCode);
}

CCharacter* CCharacter::FindBlocker(const CCharacter* pMover, int32_t dx, int32_t dy, int32_t* pCode) {
  const SStageRect rc = pMover->GetWorldRect();
  // The first match in list order is returned, not the nearest one, and pCode belongs to that
  // test.
  CListWalk walk(pMover->m_pList);
  for (CCharacter* p = walk.Next(); p != 0; p = walk.Next())
    if (p != pMover && Separation::GetBlockSide(rc, p->GetWorldRect(), dx, dy, pCode)) return p;
  return 0;
}

int CCharacter::OverlapsAnyCharacter() const { return OverlapsAnyCharacterAt(0, 0); }

// The character is itself in the list it walks, so it must be left out or it would overlap its own
// box.
int CCharacter::OverlapsAnyCharacterAt(int32_t dx, int32_t dy) const {
  const SStageRect rc = Separation::Moved(GetWorldRect(), dx, dy);
  CListWalk walk(m_pList);
  for (CCharacter* p = walk.Next(); p != 0; p = walk.Next())
    if (p != this && Separation::IsRectOverlap(rc, p->GetWorldRect())) return 1;
  return 0;
}

CCharacter::SMoveHit CCharacter::TraceMove(int32_t dx, int32_t dy, int bTestCharacters) const {
  CTraceBlockers blockers(this);
  // Without the character test the trace gets no blockers and stops at terrain only.
  return MoveProbes::Trace(GetProbeBody(), dx, dy, bTestCharacters ? &blockers : 0);
}

// --- standing ---

int CCharacter::IsIdleBreakDue() {
  // Everyone in the list must be resting, this character included. Without a list only its own
  // action is asked.
  CListWalk walk(m_pList);
  for (CCharacter* p = walk.Next(); p != 0; p = walk.Next())
    if (!Separation::IsResting(p->GetAction())) return 0;
  if (m_pList == 0 && !Separation::IsResting(m_nAction)) return 0;
  // The draw comes last, so the random sequence moves on only when a break is possible at all.
  return Separation::IsIdleDraw(m_IdleRand.Next());
}

void CCharacter::SpawnLandingDust() {
  IEffectSink* pEffects = m_pScene != 0 ? m_pScene->GetEffects() : 0;
  if (m_pGrid == 0 || pEffects == 0) return;
  const SStageRect r = GetFrameRect();
  // Summed in 64 bits, since position and box could overflow 32; a row beyond the 32-bit range is
  // given up on the next line.
  const int64_t nBelow = static_cast<int64_t>(m_nY) + r.s_nBottom + 1;
  if (nBelow > INT32_MAX) return;
  // Columns off the grid are never solid: only the grid's are asked.
  int64_t c0 = (static_cast<int64_t>(m_nX) + r.s_nLeft) >> 3, c1 = (static_cast<int64_t>(m_nX) + r.s_nRight) >> 3;
  if (c0 < 0) c0 = 0;
  if (c1 >= m_pGrid->GetColumns()) c1 = m_pGrid->GetColumns() - 1;
  // Columns are 8 pixels wide. At x 20 with a box from -10 to 9 the edges 10 and 29 give columns 1
  // to 3, and over solid ground dust appears at x 12, 20 and 28, in the middle of each and one
  // pixel above the ground row.
  for (int64_t c = c0; c <= c1; ++c)
    if (m_pGrid->IsSolid(static_cast<int32_t>(8 * c), static_cast<int32_t>(nBelow)))
      pEffects->SpawnDust(static_cast<int32_t>(8 * c + 4), static_cast<int32_t>(nBelow - 1), m_nTeam);
}

void CCharacter::SpawnWalkDust() {
  IEffectSink* pEffects = m_pScene != 0 ? m_pScene->GetEffects() : 0;
  if (m_pGrid == 0 || pEffects == 0) return;
  const SStageRect r = GetFrameRect();
  const int32_t x = Separation::WalkDustColumn(m_nX, r, m_bFacing);
  const int32_t y = m_nY + r.s_nBottom;
  // Leaves before the step counter is touched, so the rhythm stands still off dusty ground and
  // goes on where it was.
  if (m_pGrid->GetAttribute(x, y + 1) != kAttrDust) return;
  // Dust is spawned at step 0 only; NextDustStep sets how the steps between two puffs run.
  if (m_nDustStep == 0) pEffects->SpawnDust(x, y, m_nTeam);
  m_nDustStep = Separation::NextDustStep(m_nDustStep);
}

namespace {

// Collects a push from each overlapping character, joins them into one shift, cuts it at terrain
// and moves pSelf once by the result.
void PushApartFrom(CCharacter* pSelf, CCharacter* pHead, bool bStanding) {
  Separation::CPushSum sum;
  CListWalk walk(pHead);
  for (CCharacter* p = walk.Next(); p != 0; p = walk.Next()) {
    // In the standing form, characters coming down from a jump do not push.
    if (p == pSelf || (bStanding && p->GetAction() == eActJumpDescend)) continue;
    // GetPushDistance may itself move pSelf by a pixel, so the overlap is tested afresh for each
    // character at the position of that moment.
    if (CCharacter::OverlapsAt(pSelf, p, 0, 0)) sum.Add(pSelf->GetPushDistance(p), &OverlapsShifted, pSelf);
  }
  // Both terrain tests turn a stop position back into a shift: at x 100 with a shift of -6 and a
  // left stop at x 97, s becomes -3.
  int32_t s = sum.GetShift();
  // Never into terrain. With no shift the right probe tests the box's own edge column, so
  // a box already reaching into a wall on its right is moved back out of it.
  if (s < 0 && pSelf->IsBlockedLeft(s)) s = pSelf->GetStopLeft(s).s_nX - pSelf->GetX();
  // Tested after the left side and not as its alternative: a shift cut back to 0 on the left is
  // still checked against the right.
  if (s >= 0 && pSelf->IsBlockedRight(s)) s = pSelf->GetStopRight(s).s_nX - pSelf->GetX();
  pSelf->SetPosition(pSelf->GetX() + s, pSelf->GetY());
}

}  // namespace

void CCharacter::PushApart() { PushApartFrom(this, m_pList, false); }

void CCharacter::PushApartStanding() { PushApartFrom(this, m_pList, true); }

// Not a pure query: it can move this character. If both neighbouring pixels are blocked, the two
// stay level and the distance is worked out from equal x.
int32_t CCharacter::GetPushDistance(const CCharacter* pOther) {
  if (m_nX == pOther->m_nX) {
    // Level characters: this one is nudged a pixel so that the two have sides.
    if (!IsBlockedLeft(-1)) SetPosition(m_nX - 1, m_nY);
    else if (!IsBlockedRight(1)) SetPosition(m_nX + 1, m_nY);
  }
  // Uses m_nX after the nudge, so the distance fits the side just taken.
  return Separation::GetPushDistance(m_nX, GetFrameRect(), pOther->m_nX, pOther->GetFrameRect());
}
