#include "Character3.h"

#include "HitRules.h"

namespace {

const int32_t kActEvolveShow1 = 602;
const int32_t kKnockSideVy = -60;

const SCharacterAction kRows[] = {
    // No stage-1 form: 602 keeps sprite and handler.
    {kActEvolveShow1, "NoEvolveShow1", -1, 0, eSetupNoRow},
};

}  // namespace

CCharacter3::CCharacter3() : CLineCharacter(eLineZeppik, kRows, sizeof(kRows) / sizeof(kRows[0])) {}

void CCharacter3::OnExtraTurn(int bActive) {
  SetTurn(bActive);
  SpawnLaunchEffect();
  if (m_pBaseRecord != 0) SetMoveGaugeCapped(m_pBaseRecord->s_MoveMax / 2);
}

void CCharacter3::DAttackHit(CCharacter* pVictim, int32_t /*nKind*/) {
  if (pVictim == 0) return;
  const int32_t nDamage = CalcDAttackHitDamage(*pVictim);
  if (m_bDAttackArmed) {
    pVictim->HitPlain(nDamage, m_bFacing, 0);
    m_bDAttackArmed = 0;
  }
  // Every touch burns, also one that dealt nothing (and one that left 0 HP: the victim
  // stays in the pose until the last blow).
  pVictim->SetAction(eActBurning);
  pVictim->SetBurning();
  if (m_nAction == eActDAttack1) {
    pVictim->SetFacing(m_bFacing == 0 ? 1 : 0);
    if (IEffectSink* pEffects = Effects()) pEffects->SpawnDirectAttack(pVictim, m_nDAttackLeft);
  }
  CountKnockOut(*pVictim);
}

void CCharacter3::DAttackHitLast(CCharacter* pVictim) {
  if (pVictim == 0) return;
  pVictim->HitKnockSide(CalcDAttackHitDamage(*pVictim), m_bFacing == 0 ? 1 : 0, kKnockSideVy, kKnockSideVy);
  if (IEffectSink* pEffects = Effects()) {
    pEffects->SpawnDirectAttack2(pVictim);
    pEffects->SpawnImpactSpark(pVictim->GetX(), pVictim->GetY(), m_nTeam);
  }
  CountKnockOut(*pVictim);
}

void CCharacter3::DoIAttackEnd() {
  if (!AdvanceAni()) return;
  if (!m_bExtraOn) {
    SetStand();
    return;
  }
  // The action stays 309: its next wrap, disarmed, stands unless the second turn began.
  if (m_pScene != 0) m_pScene->SetKeepTurn();
  SetExtraAction(0, 0);
}
