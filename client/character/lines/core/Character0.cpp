#include "Character0.h"

#include "HitRules.h"

namespace {

const int32_t kBoostPercent = 30;
const int32_t kPowerSteps = 3;  // own, power 1, power 2, power 1
const int32_t kActExtra1 = 5001;
const int32_t kActExtra2 = 5002;
const int32_t kActExtra3 = 5003;

const SCharacterAction kRows[] = {
    Q7_LINE_ROW_WIN_PALETTE,
    {kActExtra1, "GorrExtra1", 91, Q7_LINE_HANDLER(CCharacter0::DoExtra1), eSetupNone},
    {kActExtra2, "GorrExtra2", 92, Q7_LINE_HANDLER(CCharacter0::DoExtra2), eSetupNone},
    {kActExtra3, "GorrExtra3", 93, Q7_LINE_HANDLER(CCharacter0::DoExtra3), eSetupNone},
};

}  // namespace

CCharacter0::CCharacter0() : CLineCharacter(eLineGorrox, kRows, sizeof(kRows) / sizeof(kRows[0])) {}

void CCharacter0::SetTurn(int bActive) {
  CCharacter::SetTurn(bActive);
  if (!bActive && m_bExtraOn) SetExtraAction(0, 0);
}

int CCharacter0::SetExtraAction(int bOn, int32_t nKind) {
  if (!bOn) {
    if (m_bExtraOn) {
      AdjustAttack(0);
      m_bPowerMode = 0;
    }
  } else {
    // Armed already (a turn that ended without SetTurn (0)): the boost is in force once.
    if (!m_bExtraOn) AdjustAttack(1);
    SpawnLaunchEffect();
    m_bPowerMode = 1;
    if (m_bFrozen) SetDrawState(4);
    SetAction(kActExtra1);
  }
  return CCharacter::SetExtraAction(bOn, nKind);
}

void CCharacter0::AdjustAttack(int bOn) {
  const int32_t nShot = HitRules::Share(m_pForm != 0 ? m_pForm->s_IAttackDamage : 0, kBoostPercent);
  const int32_t nDAttack = HitRules::Share(m_pBaseRecord != 0 ? m_pBaseRecord->s_DAttackDamage : 0, kBoostPercent);
  if (bOn) {
    m_nIAttackDamage = HitRules::AddKept(m_nIAttackDamage, nShot);
    m_nDAttackDamage = HitRules::AddKept(m_nDAttackDamage, nDAttack);
  } else {
    m_nIAttackDamage = HitRules::SubKept(m_nIAttackDamage, nShot);
    m_nDAttackDamage = HitRules::SubKept(m_nDAttackDamage, nDAttack);
  }
}

void CCharacter0::AnimateStatusPalette() {
  // The burn flash of this tick keeps the power palettes off, also on the tick it ends.
  const int32_t bBurning = m_bBurning;
  CCharacter::AnimateStatusPalette();
  if (!m_bPowerMode || m_nAction >= eActEvolveFirst || bBurning || m_pAni == 0) return;
  // A step left above the cycle (by another one) starts it again.
  if (m_nPaletteStep < 0 || m_nPaletteStep > kPowerSteps) m_nPaletteStep = 0;
  // Step 0 shows the body's own palette; a palette that failed to load is never set.
  if (m_nPaletteStep == 0) m_pAni->RestorePalette();
  else if (m_pSprites != 0) ShowPalette(m_pSprites->GetPalette(eSlotPowerPalette, m_nPaletteStep == 2 ? 1 : 0));
  m_nPaletteStep = m_nPaletteStep == kPowerSteps ? 0 : m_nPaletteStep + 1;
}

void CCharacter0::DoExtra1() { StepAtWrap(kActExtra2); }

void CCharacter0::DoExtra2() { StepAtWrap(kActExtra3); }

void CCharacter0::DoExtra3() {
  if (!AdvanceAni()) return;
  m_bExtraOn = 1;
  SetReady();
}
