// CCharacter: turns, the scene's freeze, the body's blend mode, burning, leaving the map,
// the camera and the black form.
#include "Character.h"
#include "HitRules.h"

namespace {

const int32_t kCurseDamage = 50;
const int32_t kCameraSnap = 20;
// The screen point the camera's Focus puts its target on.
const int32_t kCentreX = 320;
const int32_t kCentreY = 190;
const int32_t kModeNormal = 0;
const int32_t kModeTranslucent = 1;
const int32_t kModeDimmed = 4;

}  // namespace

void CCharacter::SetTurn(int bActive) {
  // The evolution stage is cleared on both edges of a turn, while the gauge, item shot and
  // evolution id are set up just when the turn becomes active and a base record exists.
  m_bMyTurn = bActive != 0;
  m_nEvoStage = 0;
  if (!bActive || m_pBaseRecord == 0) return;
  SetMoveGauge(m_pBaseRecord->s_MoveMax);
  m_bItemShot = 0;
  SetReady();
  m_nEvoId = m_nEvoIdBase;
}

void CCharacter::OnTurnStart(int32_t nOwnerSlot) {
  if (!m_bAlive || m_pBaseRecord == 0) return;
  EndTurnBoosts();
  // A shield that was used is dropped together with its used mark; an unused one stays up.
  if (m_bShieldUsed) m_bShield = m_bShieldUsed = 0;
  if (m_bCursed) {
    // A count of 2 becomes 1 at this start and 0 at the next, where the curse ends. Both starts
    // cost 50.
    if ((m_nCurseTurns = HitRules::CountDown(m_nCurseTurns)) == 0) EndCurse();
    // The curse costs its damage even at the start where it ran out, but never the last HP.
    const int32_t nHp = GetHP();
    ShowDamage(kCurseDamage);
    // With 51 HP the loss leaves 1 and the curse goes on; with 50 the HP is held at 1 and the
    // curse ends early. HP already below 1 is written back as it was, so the curse does not
    // revive.
    if (static_cast<int64_t>(nHp) - kCurseDamage < 1) {
      SetHP(nHp < 1 ? nHp : 1);
      if (m_bCursed) EndCurse();
    } else {
      SetHP(nHp - kCurseDamage);
    }
  }
  m_bHitThisTurn = 0;
  m_bHealedThisTurn = 0;
  // Summed in 64 bits and cut to the int32_t range, so a large gain cannot wrap round.
  const int64_t nEp = static_cast<int64_t>(m_nEp) + m_nEpPerTurn;
  m_nEp = nEp > INT32_MAX ? INT32_MAX : (nEp < INT32_MIN ? INT32_MIN : static_cast<int32_t>(nEp));
  // The steps above run whichever slot owns the turn; this one needs the owner to be this
  // character.
  if (nOwnerSlot == m_nSlot) EndOwnTurnStatus();
}

void CCharacter::Freeze() {
  m_bFrozen = 1;
  SetDrawState(4);
  m_nOverlayMode = kModeDimmed;
}

void CCharacter::Thaw() {
  // Must be cleared before SetDrawState(0), which would otherwise choose the dimmed mode again.
  m_bFrozen = 0;
  SetDrawState(0);
  m_nOverlayMode = kModeNormal;
}

void CCharacter::SetDrawState(int32_t nRequest) {
  switch (nRequest) {
    case 0:
      // A translucent body stays so on request 0 unless it was hit this turn or the overlay is
      // shown.
      if (m_nDrawMode == kModeTranslucent && !m_bHitThisTurn && !m_bOverlayShown) return;
      m_nDrawMode = m_bFrozen ? kModeDimmed : kModeNormal;
      break;
    case 1:
      m_nDrawMode = kModeTranslucent;
      break;
    case 3:
      if (!m_bFrozen) m_nDrawMode = kModeDimmed;
      break;
    case 4:
      // Translucent wins over the freeze, so a frozen translucent body keeps its mode and just its
      // overlay is dimmed.
      if (m_nDrawMode != kModeTranslucent) m_nDrawMode = kModeDimmed;
      break;
    default:
      break;
  }
}

int CCharacter::GetHitState() const { return m_nAction >= eActEvolveFirst && m_nAction <= eActEvolvedLast ? 2 : 0; }

void CCharacter::SetOnFire() {
  if (m_nAction >= eActEvolveFirst || GetHP() <= 0) return;
  m_bBurning = 1;
  if (m_bFrozen) SetDrawState(4);
  // In other actions the burning flag is set without breaking off the action.
  if (m_nAction == eActStand || m_nAction == eActAirStand || m_nAction == eActGroggy) SetAction(eActBurning);
}

void CCharacter::ApplyBurnDamage() {
  if (m_nBurnDamage <= 0 || !m_bAlive || m_nAction >= eActEvolveFirst || GetHitState() == 2) return;
  const int32_t nHp = GetHP();
  if (nHp <= 0) return;
  ShowDamage(m_nBurnDamage);
  // Burning cannot take the last HP: 30 HP and a burn of 40 leave 1, though the full 40 is shown.
  SetHP(static_cast<int64_t>(nHp) - m_nBurnDamage < 1 ? 1 : nHp - m_nBurnDamage);
  OnHitEnd();
}

int CCharacter::CheckFellOut() {
  // Y grows downwards, and a Y equal to the map height already counts as out.
  if (m_pScene == 0 || m_nY < m_pScene->GetMapHeight()) return 0;
  if (m_pConsole != 0) m_pConsole->EndTurn();
  m_bMyTurn = 0;
  SetAction(eActGone);
  m_bAlive = 0;
  return 1;
}

void CCharacter::FollowCamera() {
  if (m_pConsole == 0 || m_pScene == 0) return;
  const int32_t* pView = View();
  const int64_t dx = static_cast<int64_t>(m_nX) - pView[0] - kCentreX;
  const int64_t dy = static_cast<int64_t>(m_nY) - pView[1] - kCentreY;
  // Both axes must lie within 20 of the centre: with the view at 100 and X at 435, dx is 15 and
  // passes. One axis outside is enough to choose Follow.
  if (dx >= -kCameraSnap && dx <= kCameraSnap && dy >= -kCameraSnap && dy <= kCameraSnap) m_pScene->Focus(m_nX, m_nY);
  else m_pScene->Follow(m_nX, m_nY);
}

void CCharacter::SetRaceFlag() {
  if (m_nRace >= 0 && m_nRace < static_cast<int32_t>(CharacterRecord::kBlackFormLines)) m_bBlackForm = 1;
}

void CCharacter::ClearRaceFlag() {
  // A race outside the range leaves here, so its palette and lock are not touched.
  if (m_nRace < 0 || m_nRace >= static_cast<int32_t>(CharacterRecord::kBlackFormLines)) return;
  m_bBlackForm = 0;
  RestoreOwnPalette();
}

void CCharacter::EndCurse() {
  m_bCursed = 0;
  m_nCurseTurns = 0;
  RestoreOwnPalette();
}

void CCharacter::RestoreOwnPalette() {
  if (m_pAni == 0) return;
  m_pAni->RestorePalette();
  // With CDmsFramePlayer a lock left on would carry a later palette over to the next attached
  // sprite.
  m_pAni->SetPaletteLock(0);
}
