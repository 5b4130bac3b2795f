// CStructureBase: destruction by kind, the crater of drums, traps and tombstones, the
// item card of treasure blocks and wall paintings, and the chain of the net stage's blocks.
#include "CraterShot.h"
#include "StructureBase.h"
#include "StructureKinds.h"
#include "StructureSet.h"
#include "TerrainGrid.h"

namespace {

// The attack effect of a trap's variant.
int32_t TrapEffect(int32_t nVariant) { return nVariant == 1 ? 55 : (nVariant == 2 ? 56 : 54); }

// Receives the pixels of the crater mask while Explode walks it and turns them into character hits
// and terrain damage.
class CCraterSink : public IMaskPixelSink {
 public:
  CCraterSink(CStructureBase& s, CTerrainGrid* pGrid) : m_S(s), m_pGrid(pGrid) {}
  void OnMaskPixel(int32_t x, int32_t y, uint8_t v) override {
    if (m_pGrid == nullptr || x < 0 || x >= m_pGrid->GetWidth()) return;
    m_S.HitCharactersAt(x, y);
    // Characters were tested above, solid ground or not. Terrain is damaged only at offset (4, 4)
    // of a cell, such as pixel (20, 12) for column 2, row 1; without this a cell would be damaged
    // again for each of its solid pixels.
    if (m_pGrid->IsSolid(x, y) && (x & 7) == 4 && (y & 7) == 4) m_pGrid->DamageKind1(x, y, v);
  }

 private:
  CStructureBase& m_S;
  CTerrainGrid* m_pGrid;
};

}  // namespace

void CStructureBase::SpawnAttack(int32_t nKind) {
  if (m_Links.s_pEffects != nullptr) m_Links.s_pEffects->SpawnAttackEffect(m_nX, m_nY, nKind);
}

void CStructureBase::SpawnDebris(int32_t nLook) {
  if (m_Links.s_pEffects != nullptr) m_Links.s_pEffects->SpawnStructureDebris(nLook, m_nX, m_nY);
}

void CStructureBase::SpawnFiveDust() {
  IStructureEffects* p = m_Links.s_pEffects;
  if (p == nullptr) return;
  p->SpawnDust(m_nX, m_nY, -1);
  p->SpawnDust(m_nX - 10, m_nY - 10, -1);
  p->SpawnDust(m_nX + 10, m_nY + 10, -1);
  p->SpawnDust(m_nX - 10, m_nY + 10, -1);
  p->SpawnDust(m_nX + 10, m_nY - 10, -1);
}

// Remove deletes the structure, so each case returns right behind it. Whatever reads the picture,
// the position or the targets has to come before, and BuildTargetList before Explode, which hits
// only listed characters.
void CStructureBase::StepDestroyed() {
  switch (m_nKind) {
    case 0:
      SpawnDebris(3);
      SpawnAttack(52);
      BuildTargetList();
      Explode(m_nX, m_nY);
      Remove();
      return;
    case 1:
      SpawnDebris(2);
      SpawnAttack(53);
      Remove();
      return;
    case 2: case 30:
      SpawnAttack(m_nKind == 2 ? 57 : 58);
      SpawnDebris(m_nKind == 2 ? 1 : 4);
      SpawnFiveDust();
      // StepVanish counts this down: the card appears and the structure goes on its fifteenth
      // step.
      m_nCountdown = 15;
      m_bActive = 0;
      SetState(eStateVanishing);
      return;
    case 8: case 9:
      // A block set off by a neighbour waits out its delay; one that was not chained has a count
      // of 0 and goes at once.
      if (m_nKind == 8 && m_nCountdown >= 1) return;
      if (m_Links.s_pEffects != nullptr) m_Links.s_pEffects->SpawnStructureSpark(m_nX - 30, m_nY - 30);
      // A block A broken by a shot passes nothing on.
      if (m_nKind == 9 || m_bChained) ChainDetonate();
      DropCharactersOnTop();
      Remove();
      return;
    case 18: case 19:
      SpawnAttack(51);
      m_bIdle = 1;
      Remove();
      return;
    case 36: case 37:
      SpawnDebris(5);
      SpawnAttack(TrapEffect(m_nTrapVariant));
      BuildTargetList();
      Explode(m_nX, m_nY);
      Remove();
      return;
    case 41:
      if (m_pPlayer != nullptr && m_pPlayer->Advance()) SetState(eStateVanishing);
      return;
    default:
      return;
  }
}

void CStructureBase::StepVanish() {
  if (m_nKind == 2 || m_nKind == 30) {
    if (--m_nCountdown >= 1) return;
    if (m_Links.s_pEffects != nullptr) m_Links.s_pEffects->SpawnStructureCard(m_nX + 20, m_nY);
    Remove();
  } else if (m_nKind == 41) {
    // Kind 41 explodes only here, after StepDestroyed has played its animation to the end.
    BuildTargetList();
    Explode(m_nX, m_nY);
    m_bIdle = 1;
    Remove();
  }
}

void CStructureBase::BuildTargetList() {
  if (!m_bHasTargets || m_Links.s_pScene == nullptr) return;
  // Each character goes in at the front: the crater meets them in reverse scene order.
  const size_t n = m_Links.s_pScene->GetCharacterCount();
  for (size_t i = 0; i < n; ++i) {
    IStageCharacter* p = m_Links.s_pScene->GetCharacter(i);
    if (p != nullptr) m_vTargets.insert(m_vTargets.begin(), STarget{p, 1});
  }
}

// Without a mask or grid nothing happens, not even to characters. LayCraterFires comes after the
// walk so that it looks for ground in the finished crater. Kind 41 and traps of a non-zero variant
// lay no fires.
void CStructureBase::Explode(int32_t x, int32_t y) {
  if (!m_bHasMask || m_Links.s_pGrid == nullptr) return;
  CCraterSink sink(*this, m_Links.s_pGrid);
  WalkMask(m_Mask, x, y, m_Links.s_pGrid->GetHeight(), sink);
  ClearCraterFires(x, y);
  if (m_nKind == 41 || (IsTrapKind(m_nKind) && m_nTrapVariant != 0)) return;
  LayCraterFires(x, y);
}

// A mask pixel hits a character when it equals its position or, for kind 41, lies within 20 pixels
// of it on both axes. s_bPending then drops, so one crater hits a character once.
void CStructureBase::HitCharactersAt(int32_t px, int32_t py) {
  const int32_t nHalf = m_nKind == 41 ? 20 : 0;
  for (STarget& t : m_vTargets) {
    if (!t.s_bPending) continue;
    const int64_t cx = t.s_pCharacter->GetX(), cy = t.s_pCharacter->GetY();
    if (px < cx - nHalf || px > cx + nHalf || py < cy - nHalf || py > cy + nHalf) continue;
    t.s_bPending = 0;
    const bool bOwnValues = IsTrapKind(m_nKind) || m_nKind == 41;
    HitCharacter(t.s_pCharacter, bOwnValues ? 0 : 100 - t.s_pCharacter->Defence());
  }
}

void CStructureBase::HitCharacter(IStageCharacter* p, int32_t nDamage) {
  const int32_t nSide = m_nX > p->GetX() ? 1 : 0;
  // A shield takes the place of the whole effect, including the healing of trap variant 2.
  if (p->HasShield()) {
    p->HitCounted();
    return;
  }
  if (IsTrapKind(m_nKind)) {
    if (m_nTrapVariant == 0) p->HitNormal(100 - p->Defence(), nSide, 0);
    else if (m_nTrapVariant == 1) p->HitCurse(50 - p->Defence(), nSide);
    else if (m_nTrapVariant == 2) p->HealOnce(400);
  } else if (m_nKind == 41) {
    if (!p->IsAlive()) return;
    p->HitCurse(50 - p->Defence(), nSide);
    if (p->IsLocal() && m_Links.s_pEffects != nullptr) m_Links.s_pEffects->SpawnStatusHit();
  } else {
    p->HitNormal(nDamage, nSide, 0);
  }
}

void CStructureBase::ClearCraterFires(int32_t x, int32_t y) {
  IGroundFires* pFires = m_Links.s_pFires;
  if (pFires == nullptr || !m_bHasMask) return;
  const int64_t nW = MapWidth(), nH = MapHeight();
  // For x 500, origin 40 and width 80 the box runs from 500 - 40 - 12 = 448 to 448 + 80 + 16 =
  // 544. Without a grid the map size is 0, the right edge becomes -1 and no fire matches.
  int64_t l = int64_t(x) - m_Mask.s_nOriginX - 12, t = int64_t(y) - m_Mask.s_nOriginY - 18;
  int64_t r = l + m_Mask.s_nWidth + 16, b = t + m_Mask.s_nHeight + 16;
  if (l < 0) l = 0;
  if (t < 0) t = 0;
  if (r > nW - 1) r = nW - 1;
  if (b > nH - 1) b = nH - 1;
  for (IGroundFires::HFire h = pFires->FirstFire(); h != nullptr;) {
    IGroundFires::HFire hNext = pFires->NextFire(h);
    if (pFires->GetFireType(h) == IGroundFires::kFireOrdinary) {
      int32_t fx = 0, fy = 0;
      pFires->GetFirePos(h, &fx, &fy);
      if (fx >= l && fx <= r && fy >= t && fy <= b) pFires->Remove(h);
    }
    h = hNext;
  }
}

void CStructureBase::LayCraterFires(int32_t x, int32_t y) {
  if (m_Links.s_pFires == nullptr || m_Links.s_pGrid == nullptr || !m_bHasMask) return;
  const int64_t nW = MapWidth();
  int64_t a = int64_t(x) - m_Mask.s_nOriginX - 8, b = int64_t(x) - m_Mask.s_nOriginX + m_Mask.s_nWidth + 8;
  if (a < 0) a = 0;
  if (b > nW - 1) b = nW - 1;
  // Both ends round down to cell borders. With x 500, origin 40 and width 80, 452 and 548 become
  // 448 and 544, so c takes six values, 448 to 528, and 544 is left out.
  a &= ~int64_t(7);
  b &= ~int64_t(7);
  const int64_t nDeepest = int64_t(y) + 8 + m_Mask.s_nHeight / 2;
  for (int64_t c = a; c < b; c += 16) {
    const int32_t g = m_Links.s_pGrid->FindGround(int32_t(c), y);
    // Skips columns still solid 8 pixels above the ground found, and ground too deep: with y 300
    // and mask height 60, from 338 on.
    if (m_Links.s_pGrid->IsSolid(int32_t(c), g - 8) || g >= nDeepest) continue;
    m_Links.s_pFires->SpawnStructureFire(int32_t(c) + 4, g);
  }
}

void CStructureBase::Detonate(int32_t nDelay) {
  m_nCountdown = nDelay;
  m_bChained = 1;
  SetState(eStateDestroyed);
}

void CStructureBase::ChainDetonate() {
  if (m_Links.s_pMgr == nullptr || !HasPicture()) return;
  SStageRect me = GetFrameRect();
  --me.s_nLeft;
  ++me.s_nRight;
  // Detonate only switches a neighbour's state and deletes nothing, so the walk can go on through
  // GetNext. Both rectangles grow sideways only: blocks with edges at 99 and 100 overlap after
  // widening, as 100 and 99.
  for (CStructureBase* p = m_Links.s_pMgr->GetFront()->GetNext(); p != nullptr; p = p->GetNext()) {
    if (p == this || p->GetHitClass() != 2 || !p->HasPicture()) continue;
    SStageRect r = p->GetFrameRect();
    --r.s_nLeft;
    ++r.s_nRight;
    if (RectsTouch(me, r)) p->Detonate(10);
  }
}

void CStructureBase::DropCharactersOnTop() {
  if (m_Links.s_pScene == nullptr || !HasPicture()) return;
  SStageRect r = GetFrameRect();
  // Raised by one pixel to reach characters standing on the block.
  --r.s_nTop;
  const size_t n = m_Links.s_pScene->GetCharacterCount();
  for (size_t i = 0; i < n; ++i) {
    IStageCharacter* p = m_Links.s_pScene->GetCharacter(i);
    if (p == nullptr || !RectsOverlap(p->GetWorldRect(), r)) continue;
    if (p->GetEvolutionStage() == 0) {
      p->StartDamageFall1();
    } else {
      p->CancelEvolution();
      p->SyncIfMyTurn();
    }
  }
}
