// CStructureBase: the reactions: the cannons' return shot, the monsters' rage with its
// time stop and lightning, kind 42's volley and relocation, and the turn-start re-arming.
// Their random values come from the battle's synced generator, seeded right before use
// from values every client shares (the hit's damage and the turn's wind).
#include "StructureBase.h"
#include "StructureKinds.h"
#include "StructureSet.h"

// Starts the animation of a reaction state. Monsters and kind 42 react in the first state alone;
// cannons have one firing sprite for each damage band.
void CStructureBase::EnterReaction(int32_t nState) {
  if (IsCannonKind(m_nKind)) {
    // The state's distance from eStateReaction1 indexes three slots, so the reaction states must
    // stay consecutive.
    AttachSlot(m_pRow != nullptr ? m_pRow->s_aMore[nState - eStateReaction1] : kNoSlot);
    FireBack();
  } else if (nState == eStateReaction1 && IsMonsterKind(m_nKind)) {
    EnterRage();
  } else if (nState == eStateReaction1 && m_nKind == 42) {
    AttachSlot(m_pRow != nullptr ? m_pRow->s_aMore[0] : kNoSlot);
    m_bAwake = 0;
  }
}

void CStructureBase::EnterRage() {
  AttachSlot(m_pRow != nullptr ? m_pRow->s_aMore[0] : kNoSlot);
  CStructureBase* pShadow = StageIndex() == 7 ? Shadow() : nullptr;
  if (pShadow != nullptr) pShadow->SetAnimFrame(1);
  // Paired with ThawObjects in StepRage: the objects stay frozen until the rage animation ends, so
  // leaving the state early needs its own thaw.
  if (m_Links.s_pScene != nullptr) m_Links.s_pScene->FreezeObjects();
  m_bAwake = 0;
}

void CStructureBase::StepReaction(int32_t nState) {
  // StepRage and StepAttack use the player unchecked and rely on this test.
  if (m_pPlayer == nullptr) return;
  if (IsCannonKind(m_nKind)) {
    if (!m_pPlayer->Advance()) return;
    m_bHit = 0;
    const int32_t nRest = RestAfter(nState, m_nLevel);
    // A negative result from RestAfter means there is no state to change to.
    if (nRest >= 0) SetState(nRest);
  } else if (nState == eStateReaction1 && IsMonsterKind(m_nKind)) {
    StepRage();
  } else if (nState == eStateReaction1 && m_nKind == 42) {
    StepAttack();
  }
}

void CStructureBase::StepReaction1() { StepReaction(eStateReaction1); }
void CStructureBase::StepReaction2() { StepReaction(eStateReaction2); }
void CStructureBase::StepReaction3() { StepReaction(eStateReaction3); }

// A hit starts the reaction only while the structure is awake. Clearing m_bAwake holds back
// further reactions until OnTurnStart sets it again.
void CStructureBase::StepAwakeIdle() {
  if (m_bHit && m_bAwake) {
    SetState(eStateHit1);
    m_bHit = 0;
    m_bAwake = 0;
  }
  if (m_pPlayer != nullptr) m_pPlayer->Advance();
}

// At frame 3 the shadow returns to the frame it had before EnterRage. The lightning, the return to
// the intact state and the thaw wait for the animation's end.
void CStructureBase::StepRage() {
  CStructureBase* pShadow = StageIndex() == 7 ? Shadow() : nullptr;
  if (pShadow != nullptr && m_pPlayer->GetFrameNo() == 3) pShadow->SetAnimFrame(0);
  if (!m_pPlayer->Advance()) return;
  if (m_nKind == 25) CallLightning(-10, 260, 0);
  else CallLightning(-130, 130, 0);
  SetState(eStateIntact);
  m_bIdle = 1;
  if (m_Links.s_pScene != nullptr) m_Links.s_pScene->ThawObjects();
}

void CStructureBase::StepAttack() {
  if (m_pPlayer->GetFrameNo() == 10) {
    if (m_bHit) FireVolley();
    // Clearing the hit here keeps frame 10 from firing again when it lasts several steps. Without
    // a hit the animation plays out with no volley.
    m_bHit = 0;
  }
  if (!m_pPlayer->Advance()) return;
  SetState(eStateIntact);
  m_bIdle = 1;
}

// Reseeding right before the draw makes equal damage and wind give equal power on every client. A
// nonnegative draw yields 30 to 99, and a negative one is raised to 30.
int32_t CStructureBase::RollShotPower() {
  CSyncRand& r = Rand();
  r.Seed(uint32_t(m_nLastDamage + 30 + Wind()));
  int32_t p = r.Next() % 70 + 30;
  if (p < 30) p = 30;
  if (p > 100) p = 100;
  return p;
}

void CStructureBase::FireBack() {
  const SStagePoint a = GetAttackPoint();
  // Rolled before the test for a shot sink, so the shared generator advances the same way with or
  // without one. The power is scaled below: 30 becomes 8 and 99 becomes 26.
  const int32_t p = RollShotPower();
  if (m_Links.s_pShots != nullptr)
    m_Links.s_pShots->CreateStageShotA(this, m_nX + a.s_nX, m_nY + a.s_nY, m_bMirror ? 0 : 1, 30, p * 270 / 1000, 37,
                                       Wind());
  m_bFired = 1;
  m_bIdle = 1;
  // Hits that landed during the hit animation: the cannon breaks once its shot is out.
  if (m_nHp < 1) SetState(eStateDestroyed);
}

// Draws an x of at most 1536 digit by digit and moves it away if it falls in the zone from m_nX -
// a to m_nX + b. At x 500 with a = -10 and b = 260 the zone is 510 to 760: a draw of 524 lies
// inside, and a shift of -400 makes it 124.
void CStructureBase::CallLightning(int32_t a, int32_t b, int32_t y) {
  CSyncRand& r = Rand();
  r.Seed(uint32_t(m_nLastDamage + Wind()));
  // The order of these draws is part of the result; changing it on one client would put its
  // lightning elsewhere.
  const int32_t r1 = r.Next() % 2, r2 = r.Next() % 6, r3 = r.Next() % 4, r4 = r.Next() % 7;
  int32_t nX = 1000 * r1 + 100 * r2 + 10 * r3 + r4;
  if (int64_t(m_nX) - a <= nX && nX <= int64_t(m_nX) + b) {
    const int32_t r5 = r.Next() % 2;
    const int32_t r6 = r.Next() % 7 + 3;
    nX += r5 == 0 ? 100 * r6 : -100 * r6;
  }
  const int32_t nW = MapWidth();
  // The shift of 300 to 900 can leave the map, so the 50-pixel margins are applied after it.
  if (nX <= 50) nX = 50;
  if (nX >= nW - 50) nX = nW - 50;
  if (m_Links.s_pShots != nullptr) m_Links.s_pShots->CreateLightning(nX, y, 0, 0, 100, 200, 0);
}

void CStructureBase::FireVolley() {
  if (m_Links.s_pShots == nullptr) return;
  static const int32_t s_aPoints[4][2] = {{11, 132}, {27, 172}, {91, 124}, {83, 156}};
  for (const auto& p : s_aPoints) m_Links.s_pShots->CreateStageShotB(m_nX + p[0], m_nY + p[1], 0, 0, 100, 100);
}

// Re-arms the structure for the turn. Kind 42 moves only if a target coordinate is positive, so
// (0, 0) means stay.
void CStructureBase::OnTurnStart(int32_t nTargetX, int32_t nTargetY) {
  if (IsCannonKind(m_nKind)) {
    m_bFired = 0;
    m_bHit = 0;
    m_bIdle = 1;
  } else if (IsMonsterKind(m_nKind)) {
    m_bIdle = 1;
    m_bEnraged = 0;
    m_bHit = 0;
    m_bAwake = 1;
  } else if (m_nKind == 42) {
    m_bAwake = 1;
    if (nTargetX > 0 || nTargetY > 0) {
      m_bRelocating = 1;
      m_nTargetX = nTargetX;
      m_nTargetY = nTargetY;
    }
  }
}

// Fades out over 32 steps, jumps at level 0 where the move cannot be seen, and fades in over 32
// more. The view is focused once at the old place and once at the new one.
void CStructureBase::StepRelocation() {
  if (!m_bRelocating) return;
  IStageScene* pScene = m_Links.s_pScene;
  if (!m_bFadingIn) {
    if (m_nOwnLevel == 32 && pScene != nullptr) pScene->Focus(m_nX, m_nY);
    if (--m_nOwnLevel < 1) {
      m_nX = m_nTargetX;
      m_nY = m_nTargetY;
      m_bFadingIn = 1;
    }
  } else {
    if (m_nOwnLevel == 0 && pScene != nullptr) pScene->Focus(m_nX, m_nY);
    if (++m_nOwnLevel > 31) {
      m_nOwnLevel = 32;
      m_bFadingIn = 0;
      m_bRelocating = 0;
      m_nTargetX = m_nTargetY = 0;
    }
  }
}
