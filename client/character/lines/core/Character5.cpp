// CCharacter5: lumsey's rows, the three-phase walk, the take-off, hovering, the flight move,
// the hits in the air and the rescue flight.
#include "Character5.h"

#include "HitRules.h"
#include "TerrainGrid.h"

namespace {

// The rescue's launch effect starts this far above the feet; y grows downwards, so feet at y 300
// give 285.
const int32_t kRescueRise = 15;

// The stages whose take-off and rescue stop below a ceiling (the feet's y, at most).
struct SFlightCeiling {
  int32_t s_nStage;
  int32_t s_nMaxY;
};
// A larger y is lower on the map, so the limit is the lowest place that still passes: on stage 9
// feet at 415 may take off, at 416 not. A stage without an entry has no limit.
const SFlightCeiling kCeilings[] = {{0, 559}, {3, 559}, {4, 647}, {5, 695}, {9, 415}};

#define ROW(id, name, slot, fn, setup) {id, name, slot, Q7_LINE_HANDLER(fn), setup}
// Falling, throws, curse, item and direct attacks keep the common handlers and differ from the
// ground only in id and slot. Id 611 has no row here, because LookupAction builds it from 601's.
const SCharacterAction kRows[] = {
    ROW(CCharacter5::eActWalkStart, "WalkStart", CCharacter5::eSlotWalkStart, CCharacter5::DoWalkStart, eSetupNone),
    ROW(CCharacter5::eActWalkEnd, "WalkEnd", CCharacter5::eSlotWalkEnd, CCharacter5::DoWalkEnd, eSetupNone),
    ROW(eActAirStand, "AirStand", CCharacter5::eSlotAirStand, CCharacter5::DoAirStand, eSetupNone),
    ROW(CCharacter5::eActAirMove, "AirMove", CCharacter5::eSlotAirMove, CCharacter5::DoAirMove, eSetupNone),
    ROW(CCharacter5::eActAirFall, "AirFall", CCharacter5::eSlotAirFall, CCharacter::DoFall, eSetupFall),
    ROW(CCharacter5::eActAirThrown1, "AirThrown1", CCharacter5::eSlotAirThrown1, CCharacter::DoThrown1, eSetupNone),
    ROW(CCharacter5::eActAirThrown2, "AirThrown2", CCharacter5::eSlotAirThrown2, CCharacter::DoThrown2, eSetupNone),
    ROW(CCharacter5::eActAirCursed, "AirCursed", CCharacter5::eSlotAirCursed, CCharacter::DoCursed, eSetupNone),
    ROW(CCharacter5::eActAirItem, "AirItem", CCharacter5::eSlotAirItem, CCharacter::DoItem, eSetupNone),
    ROW(CCharacter5::eActAirWin1, "AirWin1", CCharacter5::eSlotAirWin1, CCharacter5::DoAirWin1, eSetupNone),
    ROW(CCharacter5::eActAirWin2, "AirWin2", CCharacter5::eSlotAirWin2, CCharacter5::DoAirWin2, eSetupNone),
    ROW(eActAirReady, "AirReady", CCharacter5::eSlotAirReady, CCharacter5::DoAirReady, eSetupNone),
    ROW(eActAirDAttack1, "AirDAttack1", CCharacter5::eSlotAirDAttack1, CCharacter::DoDAttack1, eSetupNone),
    ROW(eActAirDAttack2, "AirDAttack2", CCharacter5::eSlotAirDAttack1 + 1, CCharacter::DoDAttack2, eSetupNone),
    ROW(eActAirDAttack3, "AirDAttack3", CCharacter5::eSlotAirDAttack1 + 2, CCharacter::DoDAttack3, eSetupNone),
    ROW(eActAirDAttack4, "AirDAttack4", CCharacter5::eSlotAirDAttack1 + 3, CCharacter::DoDAttack4, eSetupNone),
    ROW(CCharacter5::eActAirEvolve1, "AirEvolve1", CCharacter5::eSlotAirEvolve1, CCharacter5::DoAirEvolve1, eSetupNone),
    ROW(CCharacter5::eActRescue, "Rescue", CCharacter5::eSlotRescue, CCharacter5::DoRescueFlight, eSetupNone),
};
#undef ROW

// The evolution's rows that show an air sprite in the air form (611 plays 601's handler).
struct SAirVariant {
  int32_t s_nId;
  int32_t s_nBaseId;
  int32_t s_nSlot;
};
// An entry's index is also its place in m_aAirRows, so that array must have at least as many
// elements as this table.
const SAirVariant kAirVariants[] = {
    {eActEvolveFirst, eActEvolveFirst, CCharacter5::eSlotAirEvolve1},
    {eActEvolveFirst + 1, eActEvolveFirst + 1, CCharacter5::eSlotAirEvolve2},
    {eActEvoEnd, eActEvoEnd, CCharacter5::eSlotAirEvoEnd},
    {CCharacter5::eActAirEvolve2, eActEvolveFirst + 1, CCharacter5::eSlotAirEvolve2},
};
const uint32_t kAirVariantCount = sizeof(kAirVariants) / sizeof(kAirVariants[0]);

}  // namespace

CCharacter5::CCharacter5() : CLineCharacter(eLineLumsey, kRows, sizeof(kRows) / sizeof(kRows[0])), m_aAirRows() {
  m_bAirForm = 0;
}

CCharacter5::~CCharacter5() {}

// Copies the row found by the line's common lookup and changes only id and slot, so handler and
// setup stay the base's. In the air form 601 gets slot 101; on the ground it comes back unchanged.
// The returned pointer leads into this object and is rewritten by the next lookup of the same id.
const SCharacterAction* CCharacter5::LookupAction(int32_t nId) const {
  for (uint32_t i = 0; i < kAirVariantCount; ++i) {
    const SAirVariant& v = kAirVariants[i];
    // 611 is the air form's own id; the others change only in the air form.
    if (v.s_nId != nId || (!m_bAirForm && nId != eActAirEvolve2)) continue;
    const SCharacterAction* pBase = CLineCharacter::LookupAction(v.s_nBaseId);
    if (pBase == nullptr) return nullptr;
    // One row per id, so that a lookup of another id keeps this one's.
    SCharacterAction& row = m_aAirRows[i];
    row = *pBase;
    row.s_nId = nId;
    row.s_nSlot = v.s_nSlot;
    return &row;
  }
  return CLineCharacter::LookupAction(nId);
}

// --- turns and hits ---

void CCharacter5::SetTurn(int bActive) {
  // The turn flag is stored even without a base record; only the refill and the ready stance need
  // the record.
  m_bMyTurn = bActive != 0;
  if (!bActive || m_pBaseRecord == nullptr) return;
  SetMoveGauge(m_pBaseRecord->s_MoveMax);
  m_bItemShot = 0;
  SetReady();
}

void CCharacter5::StartDamageFall2() {
  if (GetHP() <= 0) return;
  if (!m_bExtraOn) {
    CCharacter::StartDamageFall2();
    return;
  }
  TryRescue();
}

void CCharacter5::StartThrown1() {
  if (m_bAirForm) SetAction(eActAirThrown1);
  else CCharacter::StartThrown1();
}

void CCharacter5::StartThrown2() {
  // The rescue is tried before the air form is looked at, so a granted character already in the
  // air form is rescued too. With no hit points left the throw goes on in the form's own way.
  if (m_bExtraOn && GetHP() >= 1) TryRescue();
  else if (m_bAirForm) SetAction(eActAirThrown2);
  else CCharacter::StartThrown2();
}

void CCharacter5::TryRescue() {
  // Worked in 64 bits so that the subtraction cannot overflow. With a map height of 800 the limit
  // is 695: feet at 694 may be rescued, at 695 not. Without a scene the map width is 0, no x fits,
  // and the grant is withdrawn.
  const int64_t nBottom = static_cast<int64_t>(m_pScene != nullptr ? m_pScene->GetMapHeight() : 0) - kRescueBottomMargin;
  if (m_nY < nBottom && m_nX > 0 && m_nX < MapWidth() && CanRescueHere()) {
    if (IEffectSink* pEffects = Effects()) pEffects->SpawnLaunch(m_nX, HitRules::SubKept(m_nY, kRescueRise), m_nTeam);
    SetAction(eActRescue);
  } else {
    // The fall goes on; the grant is spent.
    SetExtraAction(0, 0);
  }
}

void CCharacter5::ShowGroggy() {
  // The test is on the action, not on the air form: hovering keeps its own sprite, while other air
  // actions still take the common one.
  if (m_nAction == eActAirStand || m_nAction == eActAirReady) return;
  CCharacter::ShowGroggy();
}

void CCharacter5::ShowCursed() {
  if (!m_bAirForm) {
    CCharacter::ShowCursed();
    return;
  }
  if (m_pSprites == nullptr) return;
  // Only the sprite is exchanged; no action is set here, unlike in the throws above.
  m_hCurSprite = m_pSprites->GetSprite(eSlotAirCursed);
  AttachCurrent();
}

void CCharacter5::DoHitSlide() {
  // The form goes first, so that an action chosen by the common slide is looked up with the
  // ground's evolution rows.
  m_bAirForm = 0;
  CCharacter::DoHitSlide();
}

void CCharacter5::DoRescueFlight() {
  if (!AdvanceAni()) return;
  // The air form must be on before SetStand runs. The grant is taken back only here, after the
  // animation's wrap, so it stays on during the whole flight.
  m_bAirForm = 1;
  SetStand();
  SetExtraAction(0, 0);
}

// --- the flight ceiling ---

int CCharacter5::GetFlightCeiling(int32_t nStage, int32_t* pCeiling) {
  for (const SFlightCeiling& c : kCeilings)
    if (c.s_nStage == nStage) {
      *pCeiling = c.s_nMaxY;
      return 1;
    }
  return 0;
}

void CCharacter5::UpdateTakeOffFlag() {
  int32_t nCeiling = 0;
  // On a stage without a ceiling the flag keeps the value it had. On stage 0 it is 1 at y 559 and
  // 0 at 560.
  if (m_pScene != nullptr && GetFlightCeiling(m_pScene->GetStageIndex(), &nCeiling)) m_bTakeOffOk = m_nY <= nCeiling;
}

int CCharacter5::CanRescueHere() const {
  int32_t nCeiling = 0;
  // Compares the height directly and leaves m_bTakeOffOk alone; no scene or no ceiling counts as
  // permission.
  return !(m_pScene != nullptr && GetFlightCeiling(m_pScene->GetStageIndex(), &nCeiling) && m_nY > nCeiling);
}

int32_t CCharacter5::MapWidth() const {
  if (m_pScene == nullptr) return 0;
  const int32_t w = m_pScene->GetMapWidth();
  // The terrain grid's width stands in only when a scene exists but reports no positive width.
  return w > 0 || m_pGrid == nullptr ? w : m_pGrid->GetWidth();
}

// --- on the ground ---

void CCharacter5::StepReadyInput() { StepStanceInput(0); }

void CCharacter5::StepStanceInput(int bAir) {
  if (m_cJump == 1) {
    // In the air the jump control drops; on the ground it jumps.
    if (bAir) m_bAirForm = 0;
    // The jump control wins over moving and skips the aim for this tick. The casts give the line's
    // id and the common id one type.
    SetAction(bAir ? int32_t(eActAirFall) : int32_t(eActJumpTakeoff));
    return;
  }
  if (m_cMove == 3 || m_cMove == 4) {
    // Turning needs no room; moving does.
    m_bFacing = m_cMove == 4 ? 1 : 0;
    if (!OverlapsAnyCharacter()) SetAction(bAir ? eActAirMove : eActWalkStart);
  }
  StepAim();
}

// Move 3 turns left and 4 right without leaving the walk; only a released control (0) starts the
// end phase.
void CCharacter5::StepWalkInput() {
  if (m_cJump == 1) {
    SetAction(eActJumpTakeoff);
    return;
  }
  if (m_cMove == 0) SetAction(eActWalkEnd);
  else if (m_cMove == 3) m_bFacing = 0;
  else if (m_cMove == 4) m_bFacing = 1;
}

void CCharacter5::DoWalkStart() {
  StepWalkInput();
  // The input may have ended the phase already (a jump, the walk's end).
  if (AdvanceAni() && m_nAction == eActWalkStart) SetAction(eActWalk);
  // Runs even when the input has just changed the action, so the tick of the change still takes
  // its step.
  WalkStep();
}

void CCharacter5::DoWalkEnd() {
  // No input is read in this phase; the controls count again from the ready stance on.
  if (AdvanceAni()) SetReady();
}

void CCharacter5::StepJumpDrift() {
  if (m_cJump != 1) {
    CCharacter::StepJumpDrift();
    return;
  }
  // The permission is renewed at the present height just before it is read. On stage 0 a take-off
  // works from y 10 to 559; outside that range a held jump control only leaves out this tick's
  // drift.
  UpdateTakeOffFlag();
  if (m_nY >= kTakeOffMinY && m_bTakeOffOk) {
    m_bAirForm = 1;
    SetReady();
  }
}

// --- in the air ---

void CCharacter5::DoAirReady() {
  // The ground's stance input with the air's actions; the wrap is ignored, so hovering lasts until
  // an input ends it.
  StepStanceInput(1);
  AdvanceAni();
}

void CCharacter5::DoAirStand() {
  StepAim();
  AdvanceAni();
  PushApartStanding();
}

void CCharacter5::StepAirMoveInput() {
  if (m_cJump == 1) {
    // Cleared before the action changes, as in the stance, so the fall already belongs to the
    // ground form.
    m_bAirForm = 0;
    SetAction(eActAirFall);
  } else if (m_cMove == 0) {
    SetReady();
  } else if (m_cMove == 3) {
    m_bFacing = 0;
  } else if (m_cMove == 4) {
    m_bFacing = 1;
  }
}

void CCharacter5::DoAirMove() {
  StepAirMoveInput();
  AdvanceAni();
  const int32_t nStep = TakeStep(GetWalkSpeed());
  int32_t dx = m_bFacing ? nStep : -nStep;
  // A blocked step is cut to the gap: at x 400 with the stop at 403, a step of 5 becomes 3.
  if (m_bFacing ? IsBlockedRight(dx) : IsBlockedLeft(dx)) dx = (m_bFacing ? GetStopRight(dx) : GetStopLeft(dx)).s_nX - m_nX;
  m_nPrevX = m_nX;
  // Kept on the map: 0..W - 1 and 0..H - 1.
  int64_t x = static_cast<int64_t>(m_nX) + dx, y = m_nY;
  const int64_t nMaxX = static_cast<int64_t>(MapWidth()) - 1;
  const int64_t nMaxY = static_cast<int64_t>(m_pScene != nullptr ? m_pScene->GetMapHeight() : 0) - 1;
  // The upper bounds come before the lower ones, so an unknown size (a maximum of -1) ends at 0
  // and not at -1. With a width of 1000, x 1003 becomes 999.
  if (x > nMaxX) x = nMaxX;
  if (y > nMaxY) y = nMaxY;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  SetPosition(static_cast<int32_t>(x), static_cast<int32_t>(y));
  PushApart();
  // Compared after PushApart, so the step is spent on the tick's final x; a character that stays
  // in place spends nothing.
  if (m_nX != m_nPrevX) SpendStep();
  FollowCamera();
}

void CCharacter5::DoAirWin1() {
  if (AdvanceAni()) SetAction(eActAirWin2);
}

// Nothing here leaves the pose; its animation just repeats.
void CCharacter5::DoAirWin2() { AdvanceAni(); }

// --- evolution in the air ---

void CCharacter5::EvolveAir(int32_t nStage, int32_t nCostKind) {
  // Evolve may decline, so the action it leaves behind decides. The air path is then 610, 601 and
  // at once 611, which LookupAction serves with 601's handler.
  Evolve(nStage, nCostKind, 0);
  // Only a started evolution (at 600) takes the air form's own steps.
  if (m_bAirForm && m_nAction == eActEvolveFirst) SetAction(eActAirEvolve1);
}

void CCharacter5::DoAirEvolve1() {
  // The common step (its effects) ends in 601; the air form's own id follows it at once.
  DoEvolve1();
  if (m_nAction == eActEvolveFirst + 1) SetAction(eActAirEvolve2);
}
