/*
 * Runs an armed shot through its own chain of actions, 50xx or 51xx by the extra kind, in place of
 * the common one. StartIAttack picks the chain, and each handler hands over to the next: start,
 * charge, aim, one of three firing pairs, end. The first pose of a pair launches the projectile
 * and disarms the mode, so one arming serves one shot. Both chains share the step routines; they
 * differ in the stage passed to the projectile and in a damage boost that the first alone gets.
 */
#include "Character4.h"

#include "HitRules.h"
#include "ShotFactory.h"

namespace {

const int32_t kBoostPercent = 30;
const int32_t kShotKind = 2;

// The order carries meaning: AimStep adds twice the aim band to the A1 id, so the first poses must
// stay two apart. From 5005, band 1 gives 5007 (B1) and band 2 gives 5009 (C1).
enum {
  eEx1Ready = 5001, eEx1Start, eEx1Charge, eEx1Aim, eEx1FireA1, eEx1FireA2, eEx1FireB1, eEx1FireB2, eEx1FireC1,
  eEx1FireC2, eEx1End,
  eEx2Ready = 5101, eEx2Start, eEx2Charge, eEx2Aim, eEx2FireA1, eEx2FireA2, eEx2FireB1, eEx2FireB2, eEx2FireC1,
  eEx2FireC2, eEx2End
};

#define Q7_JUX_ROW(id, slot, f) {id, #f, slot, Q7_LINE_HANDLER(CCharacter4::f), eSetupNone}
const SCharacterAction kRows[] = {
    Q7_LINE_ROW_WALK_DUST,
    Q7_JUX_ROW(eEx1Ready, 91, DoEx1Ready),     Q7_JUX_ROW(eEx1Start, 92, DoEx1Start),
    Q7_JUX_ROW(eEx1Charge, 93, DoEx1Charge),   Q7_JUX_ROW(eEx1Aim, -1, DoEx1Aim),
    Q7_JUX_ROW(eEx1FireA1, 94, DoEx1FireA1),   Q7_JUX_ROW(eEx1FireA2, 95, DoEx1FireA2),
    Q7_JUX_ROW(eEx1FireB1, 96, DoEx1FireB1),   Q7_JUX_ROW(eEx1FireB2, 97, DoEx1FireB2),
    Q7_JUX_ROW(eEx1FireC1, 98, DoEx1FireC1),   Q7_JUX_ROW(eEx1FireC2, 99, DoEx1FireC2),
    Q7_JUX_ROW(eEx1End, 100, DoEx1End),        Q7_JUX_ROW(eEx2Ready, 101, DoEx2Ready),
    Q7_JUX_ROW(eEx2Start, 102, DoEx2Start),    Q7_JUX_ROW(eEx2Charge, 103, DoEx2Charge),
    Q7_JUX_ROW(eEx2Aim, -1, DoEx2Aim),         Q7_JUX_ROW(eEx2FireA1, 104, DoEx2FireA1),
    Q7_JUX_ROW(eEx2FireA2, 105, DoEx2FireA2),  Q7_JUX_ROW(eEx2FireB1, 106, DoEx2FireB1),
    Q7_JUX_ROW(eEx2FireB2, 107, DoEx2FireB2),  Q7_JUX_ROW(eEx2FireC1, 108, DoEx2FireC1),
    Q7_JUX_ROW(eEx2FireC2, 109, DoEx2FireC2),  Q7_JUX_ROW(eEx2End, 110, DoEx2End),
};
#undef Q7_JUX_ROW

}  // namespace

CCharacter4::CCharacter4() : CLineCharacter(eLineJuxlan, kRows, sizeof(kRows) / sizeof(kRows[0])) {}

void CCharacter4::StartIAttack() {
  // Cleared first, since the charge pose is left as soon as this flag is set: one still set from
  // an earlier shot would skip the charging.
  m_bPowerSet = 0;
  if (m_nEvoStage != 0) {
    CCharacter::StartIAttack();
  } else if (!m_bExtraOn) {
    SetAction(eActIAttackStart);
  } else {
    SpawnLaunchEffect();
    SetAction(m_nExtraKind == 0 ? eEx1Start : eEx2Start);
  }
}

void CCharacter4::FireExtra() { LaunchExtra(0); }

void CCharacter4::FireExtraItemShot() {
  LaunchExtra(1);
  m_bItemShot = 0;
}

void CCharacter4::LaunchExtra(int bItemShot) {
  IShotFactory* pShots = Shots();
  int32_t x = 0, y = 0, nSpeed = 0;
  if (pShots != 0 && GetLaunch(&x, &y, &nSpeed)) {
    const int32_t nStage = m_nExtraKind == 0 ? 0 : 1;
    // The boosted damage is what the shot takes at its launch.
    if (nStage == 0) BoostShotDamage(1);
    if (bItemShot)
      pShots->CreateSpecialShotA(GetShooterId(), m_pForm, x, y, m_bFacing, m_nAngle, nSpeed, m_pForm->s_ShotGravity,
                                 Wind(), m_nItemId, nStage);
    else
      pShots->CreateProjectileEx(kShotKind, GetShooterId(), m_pForm, x, y, m_bFacing, static_cast<double>(m_nAngle),
                                 static_cast<double>(nSpeed), m_pForm->s_ShotGravity, Wind(), nStage, 0, 0, 0, 0, 0);
    if (nStage == 0) BoostShotDamage(0);
  }
  // Outside the launch test: with no factory or no launch point the mode is spent all the same.
  SetExtraAction(0, 0);
}

// The share comes from the form's record, not from the current damage, so off takes away what on
// added: a record value of 200 gives 60 both ways.
void CCharacter4::BoostShotDamage(int bOn) {
  const int32_t n = HitRules::Share(m_pForm != 0 ? m_pForm->s_IAttackDamage : 0, kBoostPercent);
  m_nIAttackDamage = bOn ? HitRules::AddKept(m_nIAttackDamage, n) : HitRules::SubKept(m_nIAttackDamage, n);
}

// There is no wait for the wrap here: the pose loops until the power is set and is left on that
// same tick.
void CCharacter4::ChargeStep(int32_t nNext) {
  AdvanceAni();
  if (m_bPowerSet) SetAction(nNext);
}

void CCharacter4::AimStep(int32_t nFirst) {
  if (AdvanceAni()) SetAction(nFirst + 2 * GetAimBand());
}

void CCharacter4::FireStep(int32_t nNext) {
  if (!AdvanceAni()) return;
  if (m_bItemShot) FireExtraItemShot();
  else FireExtra();
  SetAction(nNext);
}

void CCharacter4::DoEx1Ready() { StepAtWrap(eEx1Start); }
void CCharacter4::DoEx1Start() { StepAtWrap(eEx1Charge); }
void CCharacter4::DoEx1Charge() { ChargeStep(eEx1Aim); }
void CCharacter4::DoEx1Aim() { AimStep(eEx1FireA1); }
void CCharacter4::DoEx1FireA1() { FireStep(eEx1FireA2); }
void CCharacter4::DoEx1FireA2() { StepAtWrap(eEx1End); }
void CCharacter4::DoEx1FireB1() { FireStep(eEx1FireB2); }
void CCharacter4::DoEx1FireB2() { StepAtWrap(eEx1End); }
void CCharacter4::DoEx1FireC1() { FireStep(eEx1FireC2); }
void CCharacter4::DoEx1FireC2() { StepAtWrap(eEx1End); }

void CCharacter4::DoEx1End() {
  if (AdvanceAni()) SetStand();
}

void CCharacter4::DoEx2Ready() { StepAtWrap(eEx2Start); }
void CCharacter4::DoEx2Start() { StepAtWrap(eEx2Charge); }
void CCharacter4::DoEx2Charge() { ChargeStep(eEx2Aim); }
void CCharacter4::DoEx2Aim() { AimStep(eEx2FireA1); }
void CCharacter4::DoEx2FireA1() { FireStep(eEx2FireA2); }
void CCharacter4::DoEx2FireA2() { StepAtWrap(eEx2End); }
void CCharacter4::DoEx2FireB1() { FireStep(eEx2FireB2); }
void CCharacter4::DoEx2FireB2() { StepAtWrap(eEx2End); }
void CCharacter4::DoEx2FireC1() { FireStep(eEx2FireC2); }
void CCharacter4::DoEx2FireC2() { StepAtWrap(eEx2End); }

// The launch has already disarmed the mode; unlike DoEx1End, this end disarms once more before the
// stand.
void CCharacter4::DoEx2End() {
  if (!AdvanceAni()) return;
  SetExtraAction(0, 0);
  SetStand();
}
