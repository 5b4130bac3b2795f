// CStructureBase: the options no battle of this client uses: motion patterns, blinking,
// elliptic effect regions, the aimed shot and the boss and falling-object routines. Their
// draws are local (the performance counter), not synced.
#include "AimSolver.h"
#include "StructureBase.h"
#include "StructureSet.h"
#include "TerrainGrid.h"

namespace {

// Size 0 gives 200, size 1 gives 100, and any other value, negative ones included, falls to 50.
int32_t RegionRadius(int32_t nSize) { return nSize == 0 ? 200 : (nSize == 1 ? 100 : 50); }

}  // namespace

// Turns the option codes into working values. Pattern 7 draws one of 0 to 5; reach and speed 3
// draw one of their three steps, and codes outside the range give 0, so the structure stands
// still. StepMotion calls this again after a finished round, so random settings are drawn anew for
// each round.
void CStructureBase::InitMotion() {
  if (!m_Options.s_bMotion) return;
  if (m_Options.s_nPattern == 7) m_nPattern = int32_t(LocalDraw() % 6);
  else m_nPattern = m_Options.s_nPattern;
  m_bReturning = m_nPhaseCounter = m_nPhase = 0;
  const int32_t nReach = m_Options.s_nReach == 3 ? int32_t(LocalDraw() % 3) : m_Options.s_nReach;
  m_nReach = nReach == 0 ? 200 : (nReach == 1 ? 100 : (nReach == 2 ? 50 : 0));
  const int32_t nSpeed = m_Options.s_nSpeed == 3 ? int32_t(LocalDraw() % 3) : m_Options.s_nSpeed;
  m_nSpeed = nSpeed == 0 ? 10 : (nSpeed == 1 ? 5 : (nSpeed == 2 ? 2 : 0));
}

// Moves one step and returns true once the round that began at the home point is over. Patterns 0,
// 1 and 2 go out and back along x, y or both. With home x 500, reach 100 and speed 10, pattern 0
// turns at 600 after ten steps and ends at 500 after ten more.
bool CStructureBase::MotionLeg() {
  const int32_t s = m_nSpeed, nW = MapWidth(), nLow = MapHeight() - 200;
  const int32_t hx = m_nHomeX, hy = m_nHomeY, r = m_nReach;
  ++m_nPhaseCounter;
  switch (m_nPattern) {
    case 0: case 1: case 2: {
      const bool bX = m_nPattern != 1, bY = m_nPattern != 0;
      if (!m_bReturning) {
        if (bX) m_nX += s;
        if (bY) m_nY += s;
        // Either axis reaching its limit turns the structure, so a diagonal path also turns back
        // when just one axis meets the map edge.
        if ((bX && (m_nX >= hx + r || m_nX >= nW)) || (bY && (m_nY >= hy + r || m_nY >= nLow))) m_bReturning = 1;
        return false;
      }
      if (bX) m_nX -= s;
      if (bY) m_nY -= s;
      return (bX && m_nX <= hx) || (bY && m_nY <= hy);
    }
    // A rectangle: right, down, left, then up to the home row. The map limits shorten the first
    // two sides.
    case 3:
      switch (m_nPhase) {
        case 0: m_nX += s; if (m_nX >= hx + r || m_nX >= nW) m_nPhase = 1; return false;
        case 1: m_nY += s; if (m_nY >= hy + r || m_nY >= nLow) m_nPhase = 2; return false;
        case 2: m_nX -= s; if (m_nX <= hx) m_nPhase = 3; return false;
        default: m_nY -= s; return m_nY <= hy;
      }
    // A triangle about the home column. With reach 200 it goes 100 right, 100 up while moving left
    // to home x, 100 down while still moving left, then 100 right to home x.
    case 5:
      switch (m_nPhase) {
        case 0: m_nX += s; if (m_nX >= hx + r / 2 || m_nX >= nW) m_nPhase = 1; return false;
        case 1: m_nX -= s; m_nY -= s; if (m_nX <= hx || m_nY < 1) m_nPhase = 2; return false;
        case 2: m_nX -= s; m_nY += s; if (m_nX <= hx - r / 2 || m_nX < 1) m_nPhase = 3; return false;
        default: m_nX += s; return m_nX >= hx;
      }
    // Ends the round without moving, so StepMotion runs InitMotion at once; under pattern setting
    // 7 that draws a new pattern.
    case 4: case 6: return true;
    case 7: m_nPattern = int32_t(LocalDraw() % 4); return false;
    default: return false;  // settings above 7 do nothing
  }
}

// Region 1 blinks by running the blend level from 32 down to 0 and up again, 64 steps for a full
// cycle. The movement is independent of it and may run in the same step.
void CStructureBase::StepMotion() {
  if (m_Options.s_nRegion == 1) {
    m_nMode = 1;
    if (m_nBlinkDir == 0) {
      if (--m_nOwnLevel <= 0) {
        m_nOwnLevel = 0;
        m_nBlinkDir = 1;
      }
    } else if (++m_nOwnLevel >= 32) {
      m_nOwnLevel = 32;
      m_nBlinkDir = 0;
    }
  }
  if (m_Options.s_bMotion && MotionLeg()) InitMotion();
}

// Tests a circle, despite the name. An inverted rectangle never meets it, and touching counts: a
// nearest corner 30 across and 40 down gives 900 + 1600 = 2500, which meets radius 50. The 64-bit
// products matter because a 32-bit square overflows from a distance of 46341.
bool CStructureBase::EllipseMeets(const SStageRect& r, int32_t nRadius) const {
  if (r.s_nLeft > r.s_nRight || r.s_nTop > r.s_nBottom) return false;
  // The rectangle's point nearest the centre lies in the circle.
  const int64_t cx = m_nX < r.s_nLeft ? r.s_nLeft : (m_nX > r.s_nRight ? r.s_nRight : m_nX);
  const int64_t cy = m_nY < r.s_nTop ? r.s_nTop : (m_nY > r.s_nBottom ? r.s_nBottom : m_nY);
  const int64_t dx = cx - m_nX, dy = cy - m_nY;
  return dx * dx + dy * dy <= int64_t(nRadius) * nRadius;
}

void CStructureBase::ApplyRegion(int32_t nTarget, int32_t nSize) {
  const int32_t nRadius = RegionRadius(nSize);
  if (nTarget == 0) {
    for (STarget& t : m_vTargets) {
      if (!t.s_bPending || !t.s_pCharacter->IsAlive()) continue;
      const bool bIn = EllipseMeets(t.s_pCharacter->GetWorldRect(), nRadius);
      if (m_Options.s_nRegion == 3 && bIn) {
        t.s_pCharacter->HitCurse(10, 0);
        // Clearing the pending flag keeps the next call from cursing the same target again; region
        // 8 leaves it set and takes 10 HP per call.
        t.s_bPending = 0;
      } else if (m_Options.s_nRegion == 8) {
        m_bInRegion = bIn ? 1 : 0;
        if (bIn) t.s_pCharacter->ReduceHp(10);
      }
    }
  } else if (nTarget == 1) {
    CStructureBase* pBoss = m_Links.s_pMgr != nullptr ? m_Links.s_pMgr->GetBoss() : nullptr;
    if (pBoss != nullptr && pBoss->m_nHp > 0 && m_Options.s_nRegion == 9 && EllipseMeets(pBoss->GetFrameRect(), nRadius))
      pBoss->TakeDamage(300);
  } else if (nTarget == 2 && m_Links.s_pMgr != nullptr && m_Options.s_nRegion == 3) {
    // The next link is read before the damage, so the walk does not depend on p outliving
    // TakeDamage.
    for (CStructureBase* p = m_Links.s_pMgr->GetMissionList()->GetNext(); p != nullptr;) {
      CStructureBase* pNext = p->GetNext();
      if (EllipseMeets(p->GetFrameRect(), nRadius)) p->TakeDamage(10);
      p = pNext;
    }
  }
}

// The single-character form of region 8. An inactive structure or a dead character leaves
// m_bInRegion at its last value.
void CStructureBase::RegionTestCharacter(int32_t nSize, IStageCharacter* p) {
  if (!m_bActive || p == nullptr || !p->IsAlive()) return;
  if (EllipseMeets(p->GetWorldRect(), RegionRadius(nSize))) {
    m_bInRegion = 1;
    p->ReduceHp(10);
  } else {
    m_bInRegion = 0;
  }
}

void CStructureBase::FireAimedShot() {
  IStageCharacter* p = m_Links.s_pScene != nullptr ? m_Links.s_pScene->GetLocalCharacter() : nullptr;
  if (p == nullptr) return;
  m_bMirror = m_nX < p->GetX() ? 1 : 0;
  const SStagePoint a = GetAttackPoint();
  const int32_t lx = m_nX + a.s_nX, ly = m_nY + a.s_nY;
  double dAngle = 0;
  // The solver gets the facing by address, so the shot below uses whatever facing it leaves there.
  // It is given 70 % of the wind (10 becomes 7), while the shot receives the full value.
  const double dSpeed = SolveAim(p->GetX(), p->GetY(), lx, ly, &dAngle, &m_bMirror, 60, 80, Wind() * 70 / 100, 20);
  if (m_Links.s_pShots != nullptr) m_Links.s_pShots->CreateStageShotC(this, lx, ly, m_bMirror, dAngle, dSpeed, 20, Wind());
}

void CStructureBase::HealBoss(CStructureBase* pBoss) {
  // Integer math: a maximum of 300 adds 15 HP, and a maximum below 20 adds nothing.
  if (pBoss != nullptr) pBoss->m_nHp += pBoss->m_nMaxHp * 5 / 100;
}

int CStructureBase::IsBossWeak(const CStructureBase* pBoss) const {
  // Doubling avoids the rounding of a halved maximum: with 301, 150 HP is weak (300 < 301) and 151
  // is not. Exactly half is not weak.
  return pBoss != nullptr && pBoss->m_nHp >= 1 && m_nHp >= 1 && int64_t(pBoss->m_nHp) * 2 < pBoss->m_nMaxHp ? 1 : 0;
}

// Builds x from separately drawn digits and puts y above the map, from -100 to -590 in steps of
// 10. A width of 1050 has ten columns, so x stays within 0 to 999.
void CStructureBase::PlaceRandomly() {
  const uint32_t nColumns = uint32_t(MapWidth() > 0 ? MapWidth() / 100 : 0);
  // A map narrower than 100 pixels has no hundreds to draw from.
  const uint32_t d1 = LocalDraw();
  const int32_t nHundreds = nColumns != 0 ? int32_t(d1 % nColumns) : 0;
  const int32_t nTens = int32_t(LocalDraw() % 10);
  const int32_t nOnes = int32_t(LocalDraw() % 10);
  m_nX = 100 * nHundreds + 10 * nTens + nOnes;
  m_nY = -100 - 10 * int32_t(LocalDraw() % 50);
}

// Returns 1 on the first contact. Characters are tested before terrain, so one standing on solid
// ground still takes the hit, and just the first one found is hurt.
int CStructureBase::TestFallingHit() {
  const SStageRect r = GetFrameRect();
  IStageScene* pScene = m_Links.s_pScene;
  const size_t n = pScene != nullptr ? pScene->GetCharacterCount() : 0;
  for (size_t i = 0; i < n; ++i) {
    IStageCharacter* p = pScene->GetCharacter(i);
    if (p == nullptr || !p->IsAlive() || !RectsTouch(p->GetWorldRect(), r)) continue;
    const int32_t nLetter = m_Options.s_nLetter;
    p->HitNormal(nLetter == 1 ? 10 : (nLetter == 2 ? 20 : 5), 0, 0);
    return 1;
  }
  if (m_Links.s_pGrid == nullptr || r.s_nLeft > r.s_nRight || r.s_nTop > r.s_nBottom) return 0;
  // Solidity is per 8 x 8 cell: one test per cell the rectangle covers on the grid.
  int64_t x0, x1, y0, y1;
  // Rounding down to a multiple of 8 keeps the steps on cell borders. From 13 to 17 the walk
  // visits 8 and 16; started at 13 it would miss the cell at 16.
  GridSteps(r.s_nLeft & ~7, r.s_nRight, int64_t(m_Links.s_pGrid->GetColumns()) * 8, &x0, &x1);
  GridSteps(r.s_nTop & ~7, r.s_nBottom, int64_t(m_Links.s_pGrid->GetRows()) * 8, &y0, &y1);
  for (int64_t y = y0; y <= y1; y += 8)
    for (int64_t x = x0; x <= x1; x += 8)
      if (m_Links.s_pGrid->IsSolid(int32_t(x), int32_t(y))) return 1;
  return 0;
}

void CStructureBase::StrikeLocalPlayer() {
  // Set before the player is looked up, so the structure reports idle even when there is nobody to
  // strike. The damage below is 11 to 20.
  m_bIdle = 1;
  IStageCharacter* p = m_Links.s_pScene != nullptr ? m_Links.s_pScene->GetLocalCharacter() : nullptr;
  if (p != nullptr && p->IsAlive()) p->HitNormal(int32_t(LocalDraw() % 10) + 11, 0, 0);
}
