/*
 * Turns one shot into three launches and an armed damage fall into a slow glide. The three
 * first-pose handlers share one routine that launches at each animation wrap and holds the action
 * until the count is full, while the glide moves the body down until ground ends it.
 */
#include "Character1.h"

namespace {

const int32_t kActGlideStart = 5001;
const int32_t kActGlide = 5002;
const int32_t kShots = 3;
const int32_t kGlideStep = 2;

const SCharacterAction kRows[] = {
    Q7_LINE_ROW_WIN_PALETTE,
    {kActGlideStart, "HalviGlideStart", 91, Q7_LINE_HANDLER(CCharacter1::DoGlideStart), eSetupNone},
    {kActGlide, "HalviGlide", 92, Q7_LINE_HANDLER(CCharacter1::DoGlide), eSetupNone},
};

}  // namespace

CCharacter1::CCharacter1() : CLineCharacter(eLineHalvinder, kRows, sizeof(kRows) / sizeof(kRows[0])), m_nShotCount(0) {}

void CCharacter1::StartDamageFall2() {
  if (!m_bExtraOn) {
    CCharacter::StartDamageFall2();
    return;
  }
  SpawnLaunchEffect();
  SetAction(kActGlideStart);
  SetExtraAction(0, 0);
}

void CCharacter1::DoIAttackStart() {
  // A shot broken off after one or two launches would leave its count behind, and the next would
  // fire too few.
  m_nShotCount = 0;
  CCharacter::DoIAttackStart();
}

void CCharacter1::DoFireA1() { FireThree(eActFireA2); }
void CCharacter1::DoFireB1() { FireThree(eActFireB2); }
void CCharacter1::DoFireC1() { FireThree(eActFireC2); }

void CCharacter1::FireThree(int32_t nNext) {
  if (!AdvanceAni()) return;
  if (m_bItemShot) {
    FireItemShot();
    SetAction(nNext);
    return;
  }
  Fire();
  // The pose plays again until the third shot has left.
  if (++m_nShotCount >= kShots) {
    SetAction(nNext);
    m_nShotCount = 0;
  }
}

void CCharacter1::DoGlideStart() { StepAtWrap(kActGlide); }

void CCharacter1::DoGlide() {
  // The wrap is ignored: the pose loops until the ground check below starts the landing.
  AdvanceAni();
  if (!IsBlockedDown(kGlideStep)) {
    SetPosition(m_nX, m_nY + kGlideStep);
  } else {
    SetPosition(m_nX, GetStopDown(kGlideStep).s_nY);
    StartLand();
    SpawnLandingDust();
  }
  PushApart();
  CheckFellOut();
}

uint64_t CCharacter1::HashState() const { return HashMore(CCharacter::HashState(), {m_nShotCount}); }
