// CAiCharacter: the second counter, the four steps of a decision and the two attacks.
#include "AiCharacter.h"

#include <cmath>
#include <cstdlib>

#include "AimSolver.h"
#include "HitRules.h"
#include "KestalSys.h"
#include "TerrainGrid.h"

namespace {

const uint32_t kSecondMs = 1000;
const uint32_t kLastSecond = 20;
// The counter's phases.
const uint32_t kCloseInEnd = 3;      // 0..3: close in, or strike at once
const uint32_t kApproachEnd = 9;     // 4..9: walk toward the target
const uint32_t kLineOfFire = 10;
const uint32_t kAttackEnd = 12;      // 11, 12: shoot or strike
const uint32_t kDone = 13;           // 13..20: nothing
const uint32_t kStrikeNowSecond = 11;
// At second 3 the last second is set to this, so the next Tick counts one at once.
const uint32_t kStrikeNowLast = 10;

const double kStrikeReach = 100.0;   // a target this close is struck in the first phase
const int32_t kApproachGap = 100;    // walked toward while farther than this
const int32_t kApproachLeash = 60;   // at most this far from home
const double kCloseDistance = 24.0;  // the attack phase strikes closer than this ...
const int32_t kCloseHeight = 16;     // ... and less than this much above or below
const int32_t kFireReach = 64;       // the line of fire's square ahead of the aim point
const int32_t kFootProbe = 8;
const int32_t kMinShotAngle = 60;
const int32_t kMaxShotAngle = 80;
const int32_t kMaxPower = 1000;
const double kPi = 3.141592653589;

int32_t TruncPower(double d) {
  if (!std::isfinite(d)) return 0;
  if (d >= 2147483647.0) return INT32_MAX;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(d);
}

}  // namespace

CAiCharacter::CAiCharacter()
    : m_nHomeX(0),
      m_nHomeY(0),
      m_bLeftBlocked(0),
      m_bRightBlocked(0),
      m_nAimX(0),
      m_nAimY(0),
      m_nNow(0),
      m_nSeconds(0),
      m_nLastSecond(0),
      m_nCommand(eCommandNone),
      m_nShotAngle(0),
      m_nShotPower(0),
      m_pControlled(nullptr),
      m_TargetPoint{0, 0} {}

CAiCharacter::~CAiCharacter() {}

void CAiCharacter::Tick() {
  m_nNow = Kestal::Sys::TickCount();
  // Unsigned difference: right across the timer's wrap.
  if (m_nNow - m_nLastSecond >= kSecondMs) {
    m_nLastSecond = m_nNow;
    ++m_nSeconds;
  }
  if (m_nSeconds > kLastSecond) m_nSeconds = 0;
}

void CAiCharacter::ResetTick() {
  m_nSeconds = 0;
  m_nLastSecond = m_nNow;
}

double CAiCharacter::Distance(int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
  const double dx = static_cast<double>(xa) - xb;
  const double dy = static_cast<double>(ya) - yb;
  return std::sqrt(dx * dx + dy * dy);
}

void CAiCharacter::Think(const CCharacter* pTarget, const CTerrainGrid* pMap) {
  if (pTarget == nullptr) return;
  m_TargetPoint = SStagePoint{pTarget->GetX(), pTarget->GetY()};
  if (m_pControlled == nullptr) return;
  const CCharacter& own = *m_pControlled;
  const CCharacter& target = *pTarget;
  const double d = Distance(own.GetX(), own.GetY(), target.GetX(), target.GetY());
  if (m_nSeconds <= kCloseInEnd) {
    m_nHomeX = own.GetX();
    m_nHomeY = own.GetY();
    if (d > kStrikeReach) return;
    if (m_nSeconds == kCloseInEnd) {
      m_nLastSecond = kStrikeNowLast;
      m_nSeconds = kStrikeNowSecond;
      StepDAttack(target);
      m_nSeconds = kDone;
    } else {
      StepCloseIn(target);
    }
  } else if (m_nSeconds <= kApproachEnd) {
    StepApproach(target);
  } else if (m_nSeconds == kLineOfFire) {
    const double dy = static_cast<double>(own.GetY()) - target.GetY();
    m_nShotAngle = static_cast<int32_t>(std::asin(dy / (d + 10.0)) * 180.0 / kPi + 20.0);
    TestLineOfFire(pMap);
  } else if (m_nSeconds <= kAttackEnd) {
    if (d >= kCloseDistance || std::abs(own.GetY() - target.GetY()) >= kCloseHeight) StepShot(target);
    else StepDAttack(target);
    m_nSeconds = kDone;
  }
}

void CAiCharacter::StepCloseIn(const CCharacter& target) {
  CCharacter& own = *m_pControlled;
  if (target.GetX() < own.GetX() && !m_bLeftBlocked) {
    m_nCommand = eCommandLeft;
    own.SetFacing(0);
    if (!own.CanStepUp()) m_nCommand = eCommandJump;
  }
  if (target.GetX() > own.GetX() && !m_bRightBlocked) {
    m_nCommand = eCommandRight;
    own.SetFacing(1);
    if (!own.CanStepUp()) m_nCommand = eCommandJump;
  }
  // A wall that cannot be stepped up gives one jump command a call: the flags never hold.
  m_bLeftBlocked = m_bRightBlocked = 0;
}

void CAiCharacter::StepApproach(const CCharacter& target) {
  CCharacter& own = *m_pControlled;
  const int32_t ox = own.GetX(), tx = target.GetX();
  if (tx == ox) return;
  if (tx < ox) {
    own.SetFacing(0);
    m_nCommand = static_cast<int64_t>(ox) - tx > kApproachGap && static_cast<int64_t>(m_nHomeX) - ox < kApproachLeash
                     ? eCommandLeft
                     : eCommandNone;
  } else {
    own.SetFacing(1);
    m_nCommand = static_cast<int64_t>(tx) - ox > kApproachGap && static_cast<int64_t>(ox) - m_nHomeX < kApproachLeash
                     ? eCommandRight
                     : eCommandNone;
  }
  if (!own.CanStepUp()) m_nCommand = eCommandJump;
}

void CAiCharacter::TestLineOfFire(const CTerrainGrid* pMap) {
  const CCharacter& own = *m_pControlled;
  const SStagePoint aim = own.GetAimCenter();
  // The aim centre is the sprite file's: kept within i32 as the launch point is.
  m_nAimX = HitRules::AddKept(own.GetX(), aim.s_nX);
  m_nAimY = HitRules::AddKept(own.GetY(), aim.s_nY);
  if (pMap == nullptr) return;
  // Terrain ahead of and above the aim point: back away from it. The first solid point
  // decides; the rest of the square cannot change the command.
  const int32_t nStep = own.GetFacing() ? 1 : -1;
  for (int32_t dy = 0; dy <= kFireReach; ++dy)
    for (int32_t dx = 0; dx <= kFireReach; ++dx)
      if (pMap->IsSolid(HitRules::AddKept(m_nAimX, dx * nStep), HitRules::SubKept(m_nAimY, dy))) {
        m_nCommand = own.GetFacing() ? eCommandLeft : eCommandRight;
        return;
      }
}

void CAiCharacter::FallIfUnsupported() {
  CCharacter& own = *m_pControlled;
  if (own.IsAirborne() || !own.IsBlockedDown(kFootProbe)) own.StartFall();
}

void CAiCharacter::StepShot(const CCharacter& target) {
  CCharacter& own = *m_pControlled;
  FallIfUnsupported();
  const SCharacterForm* pForm = own.GetForm();
  const int32_t nWind = m_pScene != nullptr ? m_pScene->GetWind() : 0;
  const int32_t nWindTerm = pForm != nullptr ? static_cast<int32_t>(static_cast<int64_t>(nWind) * pForm->s_WindShare / 100) : 0;
  const int32_t nGravity = pForm != nullptr ? pForm->s_ShotGravity : 0;
  double dAngle = 0.0;
  int32_t nFacing = own.GetFacing();
  const double dSpeed = SolveAim(target.GetX(), target.GetY(), own.GetX(), own.GetY(), &dAngle, &nFacing, kMinShotAngle,
                                 kMaxShotAngle, nWindTerm, nGravity);
  const int32_t nScale = pForm != nullptr ? pForm->s_SpeedScale : 0;
  // No speed scale, no power (the quotient would not be finite).
  m_nShotPower = nScale != 0 ? TruncPower(dSpeed / nScale * 1000.0) : 0;
  m_nShotAngle = static_cast<int32_t>(dAngle);
  own.SetFacing(static_cast<uint8_t>(nFacing != 0));
  own.SetAngle(dAngle);
  own.StartIAttack();
  own.SetPower(m_nShotPower);
  EndTurn();
}

void CAiCharacter::StepDAttack(const CCharacter& target) {
  CCharacter& own = *m_pControlled;
  FallIfUnsupported();
  if (target.GetX() < own.GetX()) own.SetFacing(0);
  else if (target.GetX() > own.GetX()) own.SetFacing(1);
  const int64_t nPower = std::llabs(static_cast<int64_t>(own.GetX()) - target.GetX()) + static_cast<int64_t>(m_nShotAngle) * 10;
  m_nShotPower = static_cast<int32_t>(nPower > kMaxPower ? kMaxPower : (nPower < INT32_MIN ? INT32_MIN : nPower));
  own.StartDAttack(m_nShotPower);
  EndTurn();
}

void CAiCharacter::EndTurn() {
  m_pControlled->SetTurn(0);
  if (m_pScene != nullptr) m_pScene->SetState(kStateTurnDone);
}
