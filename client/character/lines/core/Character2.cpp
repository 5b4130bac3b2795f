// CCharacter2: wistra's rows, the fan shot and the vanishing.
#include "Character2.h"

#include "HitRules.h"

namespace {

const int32_t kFan[CCharacter2::kFanShots] = {0, 2, 4, -2, -4};
const int32_t kOpaque = 32;
// The fade's alpha step: half seen by the own team, gone for the others.
const int32_t kFadeStepOwnTeam = 2;
const int32_t kFadeStepOthers = 4;
const int32_t kDrawNormal = 0;
const int32_t kDrawTranslucent = 1;

#define ROW(id, name, slot, fn, setup) {id, name, slot, Q7_LINE_HANDLER(fn), setup}
const SCharacterAction kRows[] = {
    {eActJumpDescend, "JumpDescend", 7, &CCharacter::DoJumpDescend, eSetupLandingDust},
    Q7_LINE_ROW_WIN_PALETTE,
    ROW(CCharacter2::eActVanishStart, "VanishStart", CCharacter2::eSlotExtra1, CCharacter2::DoVanishStart, eSetupNone),
    ROW(CCharacter2::eActVanishCast, "VanishCast", CCharacter2::eSlotExtra2, CCharacter2::DoVanishCast, eSetupNone),
    ROW(CCharacter2::eActVanishFade, "VanishFade", -1, CCharacter2::DoVanishFade, eSetupNone),
};
#undef ROW

}  // namespace

int32_t CCharacter2::FanOffset(int32_t nShot) { return nShot >= 0 && nShot < kFanShots ? kFan[nShot] : 0; }

CCharacter2::CCharacter2()
    : CLineCharacter(eLineWistra, kRows, sizeof(kRows) / sizeof(kRows[0])),
      m_nShotCount(0),
      m_nFadeTicks(0),
      m_nFadeStep(0),
      m_nVanishTurns(0) {
  m_bFacing = 0;
}

CCharacter2::~CCharacter2() {}

void CCharacter2::SetTurn(int bActive) {
  CCharacter::SetTurn(bActive);
  if (bActive && m_bExtraOn && --m_nVanishTurns <= 0) EndVanish();
}

void CCharacter2::OnHitEnd() {
  if (m_bExtraOn) EndVanish();
}

void CCharacter2::EndVanish() { SetExtraAction(0, 0); }

int CCharacter2::SetExtraAction(int bOn, int32_t nKind) {
  if (bOn) {
    // A grant while vanished changes nothing.
    if (m_bExtraOn) return 0;
    m_nVanishTurns = kVanishTurns;
    SpawnLaunchEffect();
    SetAction(eActVanishStart);
  } else if (m_bExtraOn) {
    // Every end of the vanishing (the evolution's disarm too) spends its turns.
    m_nVanishTurns = 0;
    m_bOverlayShown = 1;
    SetDrawState(kDrawNormal);
  }
  return CCharacter::SetExtraAction(bOn, nKind);
}

void CCharacter2::DoVanishStart() { StepAtWrap(eActVanishCast); }

void CCharacter2::DoVanishCast() {
  if (!AdvanceAni()) return;
  m_nAlpha = kOpaque;
  SetDrawState(kDrawTranslucent);
  // View state: the local player's team decides how far the body fades.
  if (m_pScene != nullptr && m_nTeam == m_pScene->LocalTeam()) {
    m_nFadeStep = kFadeStepOwnTeam;
  } else {
    m_nFadeStep = kFadeStepOthers;
    m_bOverlayShown = 0;
  }
  m_nFadeTicks = kFadeTicks;
  SetAction(eActVanishFade);
}

void CCharacter2::DoVanishFade() {
  --m_nFadeTicks;
  m_nAlpha -= m_nFadeStep;
  if (m_nFadeTicks < 1) SetReady();
}

void CCharacter2::EvolveAndReveal(int32_t nStage, int32_t nCostKind) {
  Evolve(nStage, nCostKind, 0);
  if (m_bExtraOn) EndVanish();
}

// --- the fan shot ---

void CCharacter2::FirstPhase(int32_t nNext) {
  if (!AdvanceAni()) return;
  m_nShotCount = 0;
  SetAction(nNext);
}

void CCharacter2::SecondPhase() {
  if (!m_bItemShot) {
    if (m_nShotCount < kFanShots) {
      Fire();
      ++m_nShotCount;
    }
  } else if (m_nShotCount == 0) {
    FireItemShot();
    m_nShotCount = kFanShots;
  }
  if (AdvanceAni()) SetAction(eActIAttackEnd);
}

void CCharacter2::DoFireA1() { FirstPhase(eActFireA2); }
void CCharacter2::DoFireB1() { FirstPhase(eActFireB2); }
void CCharacter2::DoFireC1() { FirstPhase(eActFireC2); }
void CCharacter2::DoFireA2() { SecondPhase(); }
void CCharacter2::DoFireB2() { SecondPhase(); }
void CCharacter2::DoFireC2() { SecondPhase(); }

void CCharacter2::Fire() {
  // The common shot, at the fan's angle; the aim angle itself stays.
  const int32_t nAngle = m_nAngle;
  m_nAngle = HitRules::AddKept(nAngle, FanOffset(m_nShotCount));
  CLineCharacter::Fire();
  m_nAngle = nAngle;
  m_dAngle = nAngle;
}

uint64_t CCharacter2::HashState() const {
  // The fade step, alpha and overlay are the local player's view: left out.
  return HashMore(CLineCharacter::HashState(), {m_nShotCount, m_nFadeTicks, m_nVanishTurns});
}
