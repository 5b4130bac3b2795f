// CCharacter: the action switch, the frame handler call, the starters and the speeds in
// force.
#include <cstdio>

#include "Character.h"
#include "TerrainGrid.h"

namespace {

// Null means no logging, and SetAction then skips building its line.
PFN_CHARACTER_LOG g_pfnLog = 0;

const int32_t kAttrSoft = 1;

}  // namespace

void SetCharacterLog(PFN_CHARACTER_LOG pfn) { g_pfnLog = pfn; }

void CharacterLogLine(const char* pLine) {
  if (g_pfnLog != 0) g_pfnLog(pLine);
}

// Switches the action in a fixed order: log, setup, sprite, handler, attach, and the new id last.
// The log line needs m_nAction to still hold the old id. Starters that want another sprite or
// speed than the row gives must allow for what is set here.
void CCharacter::SetAction(int32_t nId) {
  const SCharacterAction* pRow = LookupAction(nId);
  if (g_pfnLog != 0) {
    char szLine[128];
    const SCharacterAction* pFrom = LookupAction(m_nAction);
    std::snprintf(szLine, sizeof(szLine), "CCharacter::SetAction slot %d: %s (%d) -> %s (%d)", m_nSlot,
                  pFrom != 0 ? pFrom->s_pName : "unknown", m_nAction, pRow != 0 ? pRow->s_pName : "unknown", nId);
    g_pfnLog(szLine);
  }
  // Leaves before any setup runs, so only the id changes.
  if (pRow == 0 || pRow->s_nSetup == eSetupNoRow) {
    // An id without a row keeps sprite and handler.
    m_nAction = nId;
    return;
  }
  switch (pRow->s_nSetup) {
    case eSetupJumpRise:
      m_nJumpVy = GetJumpPower();
      break;
    case eSetupFall:
      m_nJumpVy = m_nFallGravity;
      break;
    case eSetupSink:
      m_nSinkVy = 0;
      break;
    case eSetupWalkDust:
      m_nDustStep = 0;
      break;
    case eSetupWinPalette:
      RestoreOwnPalette();
      break;
    case eSetupLandingDust:
      SpawnLandingDust();
      break;
    default:
      break;
  }
  // A negative slot keeps the current sprite. The evolution cases below come later because they
  // replace what is chosen here.
  if (pRow->s_nSlot >= 0) m_hCurSprite = m_pSprites != 0 ? m_pSprites->GetSprite(pRow->s_nSlot) : 0;
  // The distance from eActEvolve2 is the stage argument, so the ids that use this setup must
  // follow on from it in stage order.
  if (pRow->s_nSetup == eSetupEvoShow && m_pScene != 0)
    m_hCurSprite = m_pScene->GetEvolveSprite(nId - eActEvolve2, m_nEvoId, 1);
  if (pRow->s_nSetup == eSetupEvoSprite) {
    SetEvo1Sprite(nId);
    SetEvo2Sprite(nId);
    SetEvo3Sprite(nId);
  }
  InstallHandler(pRow->s_pfnHandler);
  AttachCurrent();
  // A row with eSetupGone installs its own sprite and handler but is recorded as eActLose.
  m_nAction = pRow->s_nSetup == eSetupGone ? eActLose : nId;
}

void CCharacter::AttachCurrent() {
  // Actions that share a file keep the running animation; a null sprite attaches nothing.
  if (m_pAni != 0 && m_hCurSprite != 0 && m_hCurSprite != m_pAni->GetSprite()) m_pAni->Attach(m_hCurSprite);
}

void CCharacter::InstallHandler(PFN_HANDLER pfn) { m_pfnHandler = pfn; }

void CCharacter::RunFrameHandler() {
  if (m_pfnHandler != 0) (this->*m_pfnHandler)();
}

bool CCharacter::AdvanceAni() { return m_pAni != 0 && m_pAni->Advance(); }

int32_t CCharacter::GetWalkSpeed() const {
  // Half speed needs a pixel below that is soft and not solid; without a grid the full speed
  // applies. The product is formed in 64 bits, and the division drops the fraction, so 7 becomes
  // 3.
  if (m_pGrid != 0 && !m_pGrid->IsSolid(m_nX, m_nY + 1) && m_pGrid->GetAttribute(m_nX, m_nY + 1) == kAttrSoft)
    return static_cast<int32_t>(static_cast<int64_t>(m_nWalkSpeed) * 50 / 100);
  return m_nWalkSpeed;
}

int32_t CCharacter::GetJumpPower() const {
  // Depends on the attribute alone, read at the moment of the call. SetAction copies the result
  // into m_nJumpVy, so a later change of ground does not alter a jump already started.
  if (m_pGrid != 0 && m_pGrid->GetAttribute(m_nX, m_nY + 1) == kAttrSoft)
    return static_cast<int32_t>(static_cast<int64_t>(m_nJumpPower) * 50 / 100);
  return m_nJumpPower;
}

int32_t CCharacter::GetJumpGravity() const {
  if (m_pGrid != 0 && m_pGrid->GetAttribute(m_nX, m_nY + 1) == kAttrSoft)
    return static_cast<int32_t>(static_cast<int64_t>(m_nJumpGravity) * 50 / 100);
  return m_nJumpGravity;
}

void CCharacter::StepAim() {
  if (m_pForm == 0) return;
  // Moves the angle one unit per call, up for 6 and down for 7, and stops at the form's limits.
  // OnAimStep runs only if the angle was stepped.
  if (m_cAim == 6 && m_nAngle < m_pForm->s_AngleMax) SetAngleInt(m_nAngle + 1);
  else if (m_cAim == 7 && m_nAngle > m_pForm->s_AngleMin) SetAngleInt(m_nAngle - 1);
  else return;
  OnAimStep();
}

// --- starters ---

void CCharacter::SetStand() {
  // While the freeze holds, the current action stays; SetReady switches to eActFreeze2 instead.
  if (m_bFreezeHold) return;
  SetAction(m_bAirForm ? eActAirStand : eActStand);
  // Both pictures must follow SetAction, which may choose a sprite of its own. With low HP and a
  // curse together the cursed one wins, being set last.
  if (IsLowHp()) ShowGroggy();
  if (m_bCursed) ShowCursed();
}

// Ignores m_bFreezeHold and shows no cursed picture, unlike SetStand.
void CCharacter::SetStandSettle() {
  SetAction(m_bAirForm ? eActAirStand : eActStandSlide);
  if (IsLowHp()) ShowGroggy();
}

void CCharacter::SetReady() {
  if (m_bFreezeHold) {
    SetAction(eActFreeze2);
    return;
  }
  SetAction(m_bAirForm ? eActAirReady : eActReady);
  if (IsLowHp()) ShowGroggy();
  if (m_bCursed) ShowCursed();
}

// Changes only the picture: the action id and the frame handler stay those of the last SetAction.
void CCharacter::ShowGroggy() {
  if (m_pSprites == 0) return;
  m_hCurSprite = m_pSprites->GetSprite(27);
  AttachCurrent();
}

void CCharacter::ShowCursed() {
  if (m_pSprites == 0) return;
  m_hCurSprite = m_pSprites->GetSprite(23);
  AttachCurrent();
}

void CCharacter::StartFall() {
  // Cleared before SetAction, because the setup of a row may load m_nJumpVy and a later clear
  // would undo it.
  m_nJumpVy = 0;
  SetAction(eActFall);
}

void CCharacter::StartLand() { SetAction(eActLand); }
void CCharacter::StartHitSlide() { SetAction(eActHitSlide); }
void CCharacter::StartHitDrop() { SetAction(eActHitDrop); }
void CCharacter::StartThrown1() { SetAction(eActThrown1); }
void CCharacter::StartThrown2() { SetAction(eActThrown2); }

// Drops the horizontal speed and keeps the vertical one; StartDamageFall1B does the reverse for
// the same action.
void CCharacter::StartDamageFall1() {
  m_nVx = 0;
  SetAction(eActDamageFall1);
}

void CCharacter::StartDamageFall1B() {
  m_nVy = 0;
  SetAction(eActDamageFall1);
}

void CCharacter::StartDamageFall2() {
  m_nVx = 0;
  SetAction(eActDamageFall2);
}

namespace {

// For a percentage of 0 or more the result is never positive, whatever the sign of nVy: 400 and
// -400 at 30 percent both give -120. Widening before the negation keeps the lowest int32_t from
// overflowing.
int32_t Bounce(int32_t nVy, int32_t nPercent) {
  const int64_t v = nVy < 0 ? -static_cast<int64_t>(nVy) : nVy;
  return static_cast<int32_t>(-(v * nPercent / 100));
}

}  // namespace

void CCharacter::StartBounceCrash() {
  m_nVx /= 2;
  // Without a base record the bounce is 0, so the vertical speed ends here.
  m_nVy = Bounce(m_nVy, m_pBaseRecord != 0 ? m_pBaseRecord->s_Bounce : 0);
  SetAction(eActBeaten);
}

void CCharacter::StartStopThrown() {
  m_nVx = m_nVy = 0;
  SetAction(eActBound1);
}

void CCharacter::StartBound2() { SetAction(eActBound2); }

void CCharacter::StartBound2Up() {
  m_nVy = m_nFallGravity;
  SetAction(eActBound2Up);
}

// Here the sign of m_nVy matters, unlike in Bounce: at 30 percent 400 gives -120, but -400 gives
// 120.
void CCharacter::StartBounceSoft() {
  m_nVx /= 2;
  // -vy x bounce / 100, the sign of vy kept reversed.
  m_nVy = static_cast<int32_t>(-(static_cast<int64_t>(m_nVy) * (m_pBaseRecord != 0 ? m_pBaseRecord->s_Bounce : 0) / 100));
  SetAction(eActBound1Soft);
}

void CCharacter::StartBound2Soft() { SetAction(eActBound2Soft); }

void CCharacter::StartBound2Last() {
  m_nVy = m_nFallGravity;
  SetAction(eActBound2Last);
}

void CCharacter::StartGone() {
  SetAction(eActGone);
  m_bAlive = 0;
}

void CCharacter::StartLose() {
  SetAction(eActLose);
  m_bAlive = 0;
  // SetStand and SetReady test this flag, so it is dropped together with the turns left.
  m_bFreezeHold = 0;
  m_nFreezeTurns = 0;
}

void CCharacter::StartEvolveOut() {
  // The black body's palette is put back and unlocked with the flag.
  if (m_bBlackForm) ClearRaceFlag();
  SetAction(eActEvoEnd);
}

void CCharacter::StartIAttack() {
  // A stage outside 0 to 3 starts no action, yet m_bPowerSet is still cleared below.
  switch (m_nEvoStage) {
    case 0:
      SetAction(eActIAttackStart);
      break;
    case 1:
      SetAction(eActEvo1Fire);
      break;
    case 2:
      SetAction(eActEvo2Fire);
      break;
    case 3:
      SetAction(m_nEvoId == 3 ? eActEvo3StartZ1 : eActEvo3Fire);
      if (m_nEvoId == 1 && m_pScene != 0) m_pScene->ShakeScreen(1, 5);
      break;
    default:
      break;
  }
  m_bPowerSet = 0;
}

// Sets no hit counts, so those from the last StartDAttack remain.
void CCharacter::StartDAttackPlain() {
  m_nHoldTicks = 0;
  SetAction(eActDAttack1);
}

void CCharacter::StartDAttackFinish() { SetAction(eActDAttack3); }

void CCharacter::StartDAttack(int32_t nPower) {
  m_nDAttackPower = nPower;
  // A negative power or a guard contact goes straight to the fourth action; the power is already
  // stored, but the hit counts keep their old values.
  if (nPower < 0 || CheckGuardContact()) {
    SetAction(m_bAirForm ? eActAirDAttack4 : eActDAttack4);
    return;
  }
  // One hit plus one for each full 20 of power, at most 5: 0 gives 1, 45 gives 3, and 80 or more
  // gives 5.
  const int32_t nHits = nPower / 20 + 1 > 5 ? 5 : nPower / 20 + 1;
  m_nDAttackLeft = m_nDAttackHits = nHits;
  m_bDAttackArmed = 0;
  SetAction(m_bAirForm ? eActAirDAttack1 : eActDAttack1);
}
