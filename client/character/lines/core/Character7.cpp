/*
 * Runs a guard as a small state machine beside a temporary rise in defence. DoStand starts it, the
 * grounded phases go from start through hold to end, and each of them changes to its airborne twin
 * when the ground is gone; StartLand maps the twin back. m_bGuard lets a hit reaction raise the
 * defence, and m_bDefenceRaised makes sure that each raise is lowered exactly once.
 */
#include "Character7.h"

#include "HitRules.h"

namespace {

const int32_t kRaisePercent = 30;
const int32_t kActStart = 5001;
const int32_t kActHold = 5002;
const int32_t kActEnd = 5003;
const int32_t kActStartAir = 5004;
const int32_t kActHoldAir = 5005;
const int32_t kActEndAir = 5006;

// Slot 93 is none of the set's: 5003 and 5006 keep the animation on show.
const SCharacterAction kRows[] = {
    Q7_LINE_ROW_WALK_DUST,
    {kActStart, "FennExtraStart", 91, Q7_LINE_HANDLER(CCharacter7::DoExtraStart), eSetupNone},
    {kActHold, "FennExtraHold", 92, Q7_LINE_HANDLER(CCharacter7::DoExtraHold), eSetupNone},
    {kActEnd, "FennExtraEnd", 93, Q7_LINE_HANDLER(CCharacter7::DoExtraEnd), eSetupNone},
    {kActStartAir, "FennExtraStartAir", 91, Q7_LINE_HANDLER(CCharacter7::DoExtraStartAir), eSetupNone},
    {kActHoldAir, "FennExtraHoldAir", 92, Q7_LINE_HANDLER(CCharacter7::DoExtraHoldAir), eSetupNone},
    {kActEndAir, "FennExtraEndAir", 93, Q7_LINE_HANDLER(CCharacter7::DoExtraEndAir), eSetupNone},
};

// Relies on the six ids being consecutive, with the airborne ones last.
bool IsGuardAction(int32_t nAction) { return nAction >= kActStart && nAction <= kActEndAir; }

}  // namespace

CCharacter7::CCharacter7()
    : CLineCharacter(eLineFennox, kRows, sizeof(kRows) / sizeof(kRows[0])), m_bGuard(0), m_bDefenceRaised(0) {}

void CCharacter7::OnHitStart() {
  // The raise belongs to the reaction; GetHitState stays a query that others may ask.
  if (m_bGuard && !m_bDefenceRaised) RaiseDefence();
}

void CCharacter7::OnHitEnd() {
  LowerDefence();
  CCharacter::OnHitEnd();
}

void CCharacter7::RaiseDefence() {
  AdjustDefence(1);
  m_bDefenceRaised = 1;
}

void CCharacter7::LowerDefence() {
  // May be called from the reaction's end and the guard's end alike; the second call does nothing.
  if (!m_bDefenceRaised) return;
  AdjustDefence(0);
  m_bDefenceRaised = 0;
}

void CCharacter7::AdjustDefence(int bOn) {
  // The share comes from the record, not from the current defence, so both directions move by the
  // same amount: a record of 50 gives 15, and 60 goes to 75 and back to 60.
  const int32_t n = HitRules::Share(m_pBaseRecord != 0 ? m_pBaseRecord->s_Defence : 0, kRaisePercent);
  m_nDefence = bOn ? HitRules::AddKept(m_nDefence, n) : HitRules::SubKept(m_nDefence, n);
}

void CCharacter7::StartLand() {
  switch (m_nAction) {
    case kActStartAir:
      SetAction(kActStart);
      break;
    case kActHoldAir:
      SetAction(kActHold);
      break;
    case kActEndAir:
      SetAction(kActEnd);
      break;
    default:
      CCharacter::StartLand();
      break;
  }
}

void CCharacter7::StartHitSlide() {
  if (!IsGuardAction(m_nAction)) CCharacter::StartHitSlide();
}

int CCharacter7::SetExtraAction(int bOn, int32_t nKind) {
  if (!bOn) {
    m_bGuard = 0;
    // A reaction that stopped early left its raise: the guard's end takes it back.
    LowerDefence();
  }
  return CCharacter::SetExtraAction(bOn, nKind);
}

void CCharacter7::DoStand() {
  CCharacter::DoStand();
  // Only the first shot counts: if it is the character's own, no guard starts, even with another's
  // shot behind it.
  const int32_t nFirst = FirstShotInFlight();
  if (!m_bExtraOn || nFirst == 0 || nFirst == GetShooterId()) return;
  SpawnLaunchEffect();
  SetAction(kActStart);
  m_bGuard = 1;
}

void CCharacter7::CheckAirborne(int32_t nAirAction) {
  if (IsAirborne()) {
    // The fall begins from rest, whatever speed an earlier jump left.
    m_nJumpVy = 0;
    SetAction(nAirAction);
  } else {
    PushApartStanding();
  }
}

void CCharacter7::DoExtraStart() {
  if (AdvanceAni()) SetAction(kActHold);
  CheckAirborne(kActStartAir);
}

void CCharacter7::DoExtraHold() {
  AdvanceAni();
  if (FirstShotInFlight() == 0) {
    // Switched off before the end phase, so a hit during that phase no longer raises the defence.
    SetExtraAction(0, 0);
    SetAction(kActEnd);
  }
  CheckAirborne(kActHoldAir);
}

void CCharacter7::DoExtraEnd() {
  if (AdvanceAni()) SetStand();
  CheckAirborne(kActEndAir);
}

void CCharacter7::DoExtraStartAir() {
  if (AdvanceAni()) SetAction(kActHoldAir);
  StepExtraFall();
}

void CCharacter7::DoExtraHoldAir() {
  // Shots are not checked in the air; after the landing DoExtraHold decides whether the guard
  // ends.
  AdvanceAni();
  StepExtraFall();
}

void CCharacter7::DoExtraEndAir() {
  if (AdvanceAni()) SetAction(kActHoldAir);
  StepExtraFall();
}

void CCharacter7::StepExtraFall() {
  if (!FallStep(m_nFallGravity)) {
    // StartLand reads the present action: a start phase that wraps to 5005 and lands in the same
    // tick goes on at 5002.
    StartLand();
    SpawnLandingDust();
  }
  PushApart();
  CheckFellOut();
}

// Both flags affect later ticks, so they belong in the state hash; their order is part of the
// result.
uint64_t CCharacter7::HashState() const { return HashMore(CCharacter::HashState(), {m_bGuard, m_bDefenceRaised}); }
