/*
 * Plays a strike chain in place of the common finishing blow. The row table ties each step's id to
 * a one-line handler: the first two steps of a chain wait for the animation's wrap, and the last
 * one strikes until its own wrap and cleans up. The facing is flipped on entry and again in
 * ChainEnd, so the two flips must stay paired.
 */
#include "Character6.h"

namespace {

const int32_t kActExtraA1 = 5001;
const int32_t kActExtraA2 = 5002;
const int32_t kActExtraA3 = 5003;
const int32_t kActExtraB1 = 5004;
const int32_t kActExtraB2 = 5005;
const int32_t kActExtraB3 = 5006;
const int32_t kStrikeCurse = 1;
const int32_t kStrikeKnockBack = 2;

const SCharacterAction kRows[] = {
    {kActExtraA1, "OzzExtraA1", 91, Q7_LINE_HANDLER(CCharacter6::DoExtraA1), eSetupNone},
    {kActExtraA2, "OzzExtraA2", 92, Q7_LINE_HANDLER(CCharacter6::DoExtraA2), eSetupNone},
    {kActExtraA3, "OzzExtraA3", 93, Q7_LINE_HANDLER(CCharacter6::DoExtraA3), eSetupNone},
    {kActExtraB1, "OzzExtraB1", 94, Q7_LINE_HANDLER(CCharacter6::DoExtraB1), eSetupNone},
    {kActExtraB2, "OzzExtraB2", 95, Q7_LINE_HANDLER(CCharacter6::DoExtraB2), eSetupNone},
    {kActExtraB3, "OzzExtraB3", 96, Q7_LINE_HANDLER(CCharacter6::DoExtraB3), eSetupNone},
};

}  // namespace

CCharacter6::CCharacter6() : CLineCharacter(eLineOzzrik, kRows, sizeof(kRows) / sizeof(kRows[0])) {}

void CCharacter6::StartDAttackFinish() {
  if (!m_bExtraOn) {
    CCharacter::StartDAttackFinish();
    return;
  }
  SpawnLaunchEffect();
  m_bFacing = m_bFacing ? 0 : 1;
  m_bDAttackArmed = 1;
  // The kind is read while the mode is still armed; ChainEnd resets it later. Kind 0 enters at
  // 5001, kind 2 at 5004.
  SetAction(m_nExtraKind == 0 ? kActExtraA1 : kActExtraB1);
}

void CCharacter6::DoExtraA1() { StepAtWrap(kActExtraA2); }
void CCharacter6::DoExtraA2() { StepAtWrap(kActExtraA3); }
void CCharacter6::DoExtraA3() { ChainEnd(kStrikeCurse); }
void CCharacter6::DoExtraB1() { StepAtWrap(kActExtraB2); }
void CCharacter6::DoExtraB2() { StepAtWrap(kActExtraB3); }
void CCharacter6::DoExtraB3() { ChainEnd(kStrikeKnockBack); }

void CCharacter6::ChainEnd(int32_t nStrikeKind) {
  if (AdvanceAni()) {
    SetExtraAction(0, 0);
    m_bFacing = m_bFacing ? 0 : 1;
    SetStand();
  }
  // Also runs on the tick of the wrap, after the stand has been set.
  StrikeTest(nStrikeKind);
}
