// CCharacter: the base form's frame handlers and input steps, one tick of each action:
// standing, walking, jumping and falling, the hit motions (the trace-driven ones read
// TraceMotions), lying and status poses, dying, the direct attack and the shot sequence.
#include "Character.h"
#include "CharacterRecord.h"
#include "TerrainGrid.h"
#include "TraceMotions.h"

namespace {

// Advances the base form by one tick for each action: a handler moves the animation, tests the
// ground, moves the body and chooses the next action. Walking and jumping share TakeStep, whose
// remainder carries from tick to tick, while falls go through FallStep. Thrown and bouncing bodies
// are driven by table rows in StepTraceMotion, which starts the next motion through StartMotion.
// m_nJumpVy is shared by jumps, falls and frozen bodies, counting upward during a rise and
// downward during a fall. Most handlers change action when AdvanceAni reports the animation's end.
const int32_t kCell = 8;
const int32_t kSinkOutY = 864;  // the dying body is out once it sinks past this
const int32_t kCameraFollowMode = 2;
// Speeds (x10) are kept within this and steps within a tenth of it, so that no sum of them
// overflows and no probe scans more than a thousand pixels, whatever the records hold.
const int32_t kSpeedLimit = CharacterRecord::kSpeedLimit;
const int32_t kStepLimit = kSpeedLimit / 10;
const int32_t kSlideFrictionTicks = 6;

int32_t AddSpeed(int32_t v, int64_t d) {
  const int64_t s = v + d;
  return s > kSpeedLimit ? kSpeedLimit : (s < -kSpeedLimit ? -kSpeedLimit : static_cast<int32_t>(s));
}

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

int32_t Clip(int32_t v, int32_t nLimit) { return v > nLimit ? nLimit : (v < -nLimit ? -nLimit : v); }

// The whole pixels of a tick at a speed x10, truncated toward zero.
int32_t Pixels(int32_t v) { return Clip(v, kSpeedLimit) / 10; }

}  // namespace

void CCharacter::DoStand() {
  StepAim();
  AdvanceAni();
  // Tested before the idle break, so a character whose ground has gone falls instead of starting
  // an idle pose.
  if (IsAirborne()) {
    StartFall();
    return;
  }
  if (IsIdleBreakDue()) SetAction(eActIdleA);
  PushApartStanding();
}

// A knock slide: the speed moves the character while the way is free and runs down by the
// ground's friction.
void CCharacter::DoStandSlide() {
  StepAim();
  AdvanceAni();
  if (IsAirborne()) {
    StartFall();
    return;
  }
  // The slide reports its end once the speed is zero, whether friction used it up or an obstacle
  // stopped it.
  if (SlideStep()) SetStand();
  PushApart();
}

void CCharacter::DoIdleA() {
  StepAim();
  if (AdvanceAni()) SetStand();
  PushApartStanding();
}

void CCharacter::DoIdleB() { DoIdleA(); }

void CCharacter::StepWalkInput() {
  // Jumping is tested first and wins over a move key held on the same tick.
  if (m_cJump == 1) {
    SetAction(eActJumpTakeoff);
    return;
  }
  if (m_cMove == 0) SetReady();
  else if (m_cMove == 3) m_bFacing = 0;
  else if (m_cMove == 4) m_bFacing = 1;
}

void CCharacter::DoWalk() {
  StepWalkInput();
  AdvanceAni();
  WalkStep();
}

void CCharacter::WalkStep() {
  const int32_t nStep = TakeStep(GetWalkSpeed());
  if (IsAirborne()) {
    // Stands are cell-aligned: one cell down meets the next cell's top.
    SetPosition(m_nX, m_nY + kCell);
    if (IsAirborne()) StartFall();
  } else {
    int32_t dx = m_bFacing ? nStep : -nStep;
    int32_t dy = 0;
    // A blocked step is cut to the free distance: at x 100 with a stop at 103, dx becomes 3. If
    // the stop is 100 itself, the way is closed, and CanStepUp decides between staying and
    // climbing one cell of 8 pixels with one pixel forward.
    if (m_bFacing ? IsBlockedRight(dx) : IsBlockedLeft(dx)) {
      const int32_t nStopX = m_bFacing ? GetStopRight(dx).s_nX : GetStopLeft(dx).s_nX;
      if (nStopX == m_nX) {
        dx = 0;
        if (CanStepUp()) {
          dx = m_bFacing ? 1 : -1;
          dy = -kCell;
        }
      } else {
        dx = nStopX - m_nX;
      }
    }
    m_nPrevX = m_nX;
    SetPosition(m_nX + dx, m_nY + dy);
    SpawnWalkDust();
    PushApart();
    // Compared after PushApart, so the gauge pays for a real change of place; a step blocked, or
    // pushed back to where it began, costs nothing.
    if (m_nX != m_nPrevX) SpendStep();
  }
  FollowCamera();
}

void CCharacter::StepTakeoffDrift() {
  DriftStep(GetWalkSpeed() / 2);
  FollowCamera();
}

// A drift hook that starts another action (a flying line's take-off) ends the jump's tick.
int CCharacter::DriftEndsJump() {
  const int32_t nAction = m_nAction;
  StepJumpDrift();
  return m_nAction != nAction;
}

void CCharacter::StepJumpDrift() { DriftStep(m_pBaseRecord != 0 ? m_pBaseRecord->s_JumpDrift : 0); }

void CCharacter::DoJumpTakeoff() {
  StepTakeoffDrift();
  if (AdvanceAni()) {
    SetAction(eActJumpRise);
    // The rise turns to its top at the speed its own animation takes to lose.
    int64_t nTicks = 0;
    // Read after SetAction, so the delays are those of the rise. Three frames of delay 3 count 3 *
    // 4 = 12 ticks; at gravity 5 the apex speed is 60, and JumpRiseStep turns to the top once
    // m_nJumpVy is down to it.
    if (m_pAni != 0)
      for (int32_t n = 0; n < m_pAni->GetFrameCount(); ++n) nTicks += static_cast<int64_t>(m_pAni->GetFrameDelay(n)) + 1;
    const int64_t nApex = nTicks * GetJumpGravity();
    m_nJumpApex = nApex > kSpeedLimit ? kSpeedLimit : (nApex < -kSpeedLimit ? -kSpeedLimit : static_cast<int32_t>(nApex));
    SpendStep();
  }
  PushApartStanding();
  FollowCamera();
}

void CCharacter::DoJumpRise() { JumpRiseStep(0); }

void CCharacter::DoJumpTop() { JumpRiseStep(1); }

// Shared by the rise and its top. m_nJumpVy is an upward speed in tenths of a pixel: 85 at gravity
// 5 lifts the body 8 pixels and becomes 80.
void CCharacter::JumpRiseStep(int bTop) {
  if (DriftEndsJump()) return;
  AdvanceAni();
  const int32_t d = Pixels(m_nJumpVy);
  if (!IsBlockedUp(-d)) {
    SetPosition(m_nX, m_nY - d);
    m_nJumpVy = AddSpeed(m_nJumpVy, -static_cast<int64_t>(GetJumpGravity()));
    if (!bTop && m_nJumpVy <= m_nJumpApex) {
      SetAction(eActJumpTop);
    } else if (bTop && m_nJumpVy < 1) {
      // FallStep reads the same field as a downward speed, so the descent begins with one tick's
      // gravity and not with the spent upward value.
      m_nJumpVy = GetJumpGravity();
      SetAction(eActJumpDescend);
    }
  } else {
    // A ceiling ends the rise at once: the body stops against it and the descent starts from speed
    // zero.
    SetPosition(m_nX, GetStopUp(-d).s_nY);
    m_nJumpVy = 0;
    SetAction(eActJumpDescend);
  }
  PushApart();
  FollowCamera();
}

void CCharacter::DoJumpDescend() {
  if (DriftEndsJump()) return;
  AdvanceAni();
  // FallStep returns 0 on the tick the body meets the ground, having already placed it there.
  if (!FallStep(m_nJumpGravity)) {
    StartLand();
    SpawnLandingDust();
  }
  PushApart();
  CheckFellOut();
  FollowCamera();
}

void CCharacter::DoFall() {
  AdvanceAni();
  if (!FallStep(m_nFallGravity)) {
    StartLand();
    SpawnLandingDust();
  }
  PushApart();
  CheckFellOut();
  FollowCamera();
}

void CCharacter::DoFallTracked() {
  DoFall();
  // Every character moves the camera here, not only the local player's.
  if (m_pScene != 0) {
    if (m_pScene->GetCameraMode() == kCameraFollowMode) m_pScene->Follow(m_nX, m_nY);
    else m_pScene->Focus(m_nX, m_nY);
  }
  FollowCamera();
}

void CCharacter::DoLand() {
  if (AdvanceAni()) {
    // The player whose turn it is goes back to taking input; others simply stand.
    if (m_bMyTurn) SetReady();
    else SetStand();
  }
  PushApartStanding();
  FollowCamera();
}

void CCharacter::StepReadyInput() {
  if (m_cJump == 1) {
    SetAction(eActJumpTakeoff);
    return;
  }
  // A walk does not start while the body overlaps another character, but aiming is still read on
  // that tick.
  if ((m_cMove == 3 || m_cMove == 4) && !OverlapsAnyCharacter()) {
    m_bFacing = m_cMove == 4 ? 1 : 0;
    SetAction(eActWalk);
  }
  StepAim();
}

void CCharacter::DoReady() {
  StepReadyInput();
  AdvanceAni();
  if (IsAirborne()) StartFall();
  else PushApartStanding();
}

// --- hits on the ground and the trace-driven motions ---

void CCharacter::DoHitSlide() {
  // While the hold lasts, the animation, the slide and the ground test all stand still.
  if (m_nHoldTicks > 0) {
    --m_nHoldTicks;
    return;
  }
  if (AdvanceAni()) {
    // A remaining slide is settled before the hit points are looked at, so a knocked-out character
    // still moving does not die in this branch.
    if (m_nSlideVx != 0) SetStandSettle();
    else if (GetHP() < 1) Die();
    else SetStand();
  }
  if (IsAirborne()) {
    // Starts the fall distance afresh, so that the limit in StepTraceMotion measures this drop
    // alone.
    m_nFallDist = 0;
    m_nSlideVx = 0;
    StartHitDrop();
  } else {
    SlideStep();
    PushApart();
  }
}

void CCharacter::DoHitDrop() { StepTraceMotion(eActHitDrop); }
void CCharacter::DoThrown1() { StepTraceMotion(eActThrown1); }
void CCharacter::DoThrown2() { StepTraceMotion(eActThrown2); }
void CCharacter::DoBound1() { StepTraceMotion(eActBound1); }
void CCharacter::DoBound2() { StepTraceMotion(eActBound2); }
void CCharacter::DoBound2Up() { StepTraceMotion(eActBound2Up); }
void CCharacter::DoBound1Soft() { StepTraceMotion(eActBound1Soft); }
void CCharacter::DoBound2Soft() { StepTraceMotion(eActBound2Soft); }
void CCharacter::DoBound2Last() { StepTraceMotion(eActBound2Last); }
void CCharacter::DoHitDrop2() { StepTraceMotion(eActHitDrop2); }
void CCharacter::DoDamageFall1() { StepTraceMotion(eActDamageFall1); }
void CCharacter::DoDamageFall2() { StepTraceMotion(eActDamageFall2); }
void CCharacter::DoBeaten() { StepTraceMotion(eActBeaten); }

// Runs one tick of a motion from its table row: trace the path, let the code of what was met pick
// a cell, apply that cell, then the row's tail. A new motion started at the animation's end does
// not change the row in use; the rest of the tick still follows nAction.
void CCharacter::StepTraceMotion(int32_t nAction) {
  const STraceMotion* pRow = TraceMotions::Find(nAction);
  if (pRow == 0) return;
  if (AdvanceAni() && pRow->s_nAnimEnd != kTraceNone) StartMotion(pRow->s_nAnimEnd);
  // The two speeds differ in scale: m_nVx is in whole pixels, m_nVy in tenths, so 45 there moves 4
  // pixels.
  const int32_t dx = pRow->s_bVertical ? 0 : Clip(m_nVx, kStepLimit);
  const int32_t dy = Pixels(m_nVy);
  const auto hit = TraceMove(dx, dy, pRow->s_bCharacters);
  // A code beyond the row's cells is read as cell 0, which keeps the index inside the array.
  const uint32_t nCode = hit.s_nCode < kTraceCodes ? hit.s_nCode : 0;
  const STraceCell& cell = pRow->s_aCell[nCode];
  if (cell.s_nPos == eTraceMove) SetPosition(m_nX + dx, m_nY + dy);
  else if (cell.s_nPos == eTraceStop) SetPosition(hit.s_nStopX, hit.s_nStopY);
  if (cell.s_bCrash) {
    // The collision comes before the damage, which still uses the dx and dy taken before it.
    if (hit.s_pOther != 0) CollideWithCharacter(hit.s_pOther, dx, dy);
    ApplyImpactDamage(dx, dy, hit.s_nStrength);
  }
  if (cell.s_bImpact) ApplyImpactDamage(dx, dy, hit.s_nStrength);
  // Right and left set the sign outright, so repeating them keeps the direction, while reverse
  // flips it each time.
  switch (cell.s_nVx) {
    case eTraceVxRight:
      m_nVx = Abs(m_nVx);
      break;
    case eTraceVxLeft:
      m_nVx = -Abs(m_nVx);
      break;
    case eTraceVxReverse:
      m_nVx = -m_nVx;
      break;
    default:
      break;
  }
  if (cell.s_bVyZero) m_nVy = 0;
  // Tested after the cell may have zeroed m_nVy: a body stopped that way no longer counts as
  // rising and takes s_nNext.
  const int32_t nNext = cell.s_nNextUp != kTraceNone && m_nVy < 0 ? cell.s_nNextUp : cell.s_nNext;
  if (nNext != kTraceNone) StartMotion(nNext);
  if (cell.s_bDust) SpawnLandingDust();
  // An ending cell skips the tail: no fall distance, gravity, pushing apart or check for falling
  // out on this tick.
  if (cell.s_bEnd) return;

  const uint32_t nTail = pRow->s_nTail;
  if (nTail & eTailFallDist) {
    // dy is signed, so rising takes distance off again: 30 down and 10 up leave 20.
    m_nFallDist = AddSpeed(m_nFallDist, dy);
    if (m_nFallDist > kTraceFallDistMax) StartDamageFall1B();
  }
  if (nTail & eTailGravity) m_nVy = AddSpeed(m_nVy, m_nFallGravity);
  // Follows gravity, so the turn is seen on the tick it happens: a speed of -3 with gravity 5
  // becomes 2 and starts the row's next motion.
  if ((nTail & eTailNextDown) && m_nVy > 0) StartMotion(pRow->s_nTailNext);
  if (nTail & eTailPushApart) PushApart();
  if (nTail & eTailFellOut) CheckFellOut();
}

void CCharacter::StartMotion(int32_t nAction) {
  // Each next action through its starter, which sets the speeds it begins with.
  switch (nAction) {
    case eActLand:
      StartLand();
      break;
    case eActHitSlide:
      StartHitSlide();
      break;
    case eActThrown2:
      StartThrown2();
      break;
    case eActBound1:
      StartStopThrown();
      break;
    case eActBound2:
      StartBound2();
      break;
    case eActBound2Up:
      StartBound2Up();
      break;
    case eActBound1Soft:
      StartBounceSoft();
      break;
    case eActBound2Soft:
      StartBound2Soft();
      break;
    case eActBound2Last:
      StartBound2Last();
      break;
    case eActDamageFall2:
      StartDamageFall2();
      break;
    case eActBeaten:
      StartBounceCrash();
      break;
    default:
      // Actions without a case here begin with the speeds they find.
      SetAction(nAction);
      break;
  }
}

// --- lying, getting up and status poses ---

void CCharacter::DoBound3() {
  if (AdvanceAni()) {
    // A knocked-out character ends its turn here but still goes on to eActDown, where DoDown looks
    // at the hit points again.
    if (GetHP() < 1) {
      DieDown();
      EndLocalTurn();
    }
    SetAction(eActDown);
  }
  PushApart();
}

void CCharacter::DoDown() {
  if (!AdvanceAni()) return;
  // Reached only from action 22, which has ended the turn of a knocked-out player.
  if (GetHP() < 1) DieDown();
  else SetAction(eActGetup);
}

void CCharacter::DoGetup() {
  if (AdvanceAni()) SetStand();
}

void CCharacter::DoBurning() {
  if (AdvanceAni()) SetStand();
}

void CCharacter::DoThunder() {
  // The decrement runs only when the animation has ended, so m_nThunderLeft counts whole passes,
  // not ticks: with 3 left, the third end goes on.
  if (!AdvanceAni() || --m_nThunderLeft > 0) return;
  m_nThunderLeft = 0;
  if (GetHP() < 1) {
    m_nSlideVx = 0;
    Die();
    EndLocalTurn();
  } else if (m_bAirForm) {
    // A character in its air form has no ground to stand on, so it falls and gives up that form.
    StartDamageFall1();
    m_bAirForm = 0;
  } else {
    SetStand();
  }
}

void CCharacter::DoCursed() { AdvanceAni(); }

void CCharacter::DoGroggy() { AdvanceAni(); }

void CCharacter::DoFreeze1() {
  FrozenFall(1);
  if (AdvanceAni()) SetAction(eActFreeze2);
  CheckFellOut();
}

void CCharacter::DoFreeze2() {
  FrozenFall(1);
  // The pose repeats while frozen turns remain; the thaw waits for the end of the current pass.
  if (AdvanceAni() && m_nFreezeTurns <= 0) SetAction(eActFreeze3);
  CheckFellOut();
}

void CCharacter::DoFreeze3() {
  FrozenFall(1);
  if (AdvanceAni()) {
    // The hold ends first: while it holds, standing does nothing and ready is the frozen pose.
    m_bFreezeHold = 0;
    if (GetHP() < 1) {
      Die();
      EndLocalTurn();
    } else if (m_bMyTurn) {
      SetReady();
    } else {
      SetStand();
    }
  }
  CheckFellOut();
}

void CCharacter::DoItem() {
  if (!AdvanceAni()) return;
  // A result of 0 returns to the ready action, where input is read again.
  if (UseItem() == 0) SetReady();
  else SetStand();
}

void CCharacter::DoWin1() {
  // Brings a winner who is still in the air down, without landing dust.
  FrozenFall(0);
  PushApart();
  FollowCamera();
  if (AdvanceAni()) SetAction(eActWin2);
}

void CCharacter::DoWin2() {
  FrozenFall(0);
  PushApart();
  FollowCamera();
  AdvanceAni();
}

// --- dying ---

void CCharacter::DoPredead1() {
  if (AdvanceAni()) SetAction(eActPredead3);
  Sink();
}

void CCharacter::DoPredead2() { DoPredead1(); }

void CCharacter::DoPredead3() {
  // Repeated each tick of this action, so hit points given in the meantime do not last.
  SetHP(0);
  if (AdvanceAni()) SetAction(eActLose);
  Sink();
}

void CCharacter::DoLose() {
  AdvanceAni();
  Sink();
}

// Lowers a dying body that has no ground under it. The sink speed is in whole pixels and grows by
// one a tick: from 0 the drops are 2, 3 and 4 pixels. Past kSinkOutY the body is gone; on the
// ground this does nothing.
void CCharacter::Sink() {
  if (!IsAirborne()) return;
  const int32_t d = Clip(m_nSinkVy, kStepLimit) + 2;
  if (!IsBlockedDown(d)) {
    SetPosition(m_nX, m_nY + d);
    m_nSinkVy = AddSpeed(m_nSinkVy, 1);
    if (m_nY > kSinkOutY) StartGone();
  } else {
    SetPosition(m_nX, GetStopDown(d).s_nY);
    SpawnLandingDust();
  }
}

// --- direct attack ---

void CCharacter::DoDAttack1() {
  if (HoldStill()) return;
  if (AdvanceAni()) {
    // Armed as the first pose ends, so the strike test below already sees it on this tick.
    m_bDAttackArmed = 1;
    SetAction(m_bAirForm ? eActAirDAttack2 : eActDAttack2);
  }
  StrikeTest(0);
}

void CCharacter::DoDAttack2() {
  if (HoldStill()) return;
  if (AdvanceAni()) {
    // Counts passes of the animation. With 3 left, the first two ends arm a new blow and the third
    // goes to the finish, without a strike test on that tick.
    if (--m_nDAttackLeft <= 0) {
      m_nDAttackLeft = 0;
      if (m_bAirForm) SetAction(eActAirDAttack3);
      else StartDAttackFinish();
      return;
    }
    m_bDAttackArmed = 1;
  }
  StrikeTest(0);
}

void CCharacter::DoDAttack3() {
  if (HoldStill()) return;
  if (AdvanceAni()) SetStand();
  else StrikeTestLast();
}

void CCharacter::DoDAttack4() {
  if (AdvanceAni()) SetStand();
}

// Uses up one held tick and tells the caller to skip its step: a hold of 3 skips three ticks, and
// the fourth runs.
int CCharacter::HoldStill() {
  if (m_nHoldTicks <= 0) return 0;
  --m_nHoldTicks;
  return 1;
}

// --- the shot ---

void CCharacter::DoIAttackStart() {
  if (AdvanceAni()) SetAction(eActIAttackCharge);
}

void CCharacter::DoIAttackCharge() {
  AdvanceAni();
  // The charge animation repeats until the power is set; its end is not looked at.
  if (m_bPowerSet) SetAction(eActIAttackAim);
}

void CCharacter::DoIAttackAim() {
  if (!AdvanceAni() || m_pForm == 0) return;
  static const int32_t kPoses[] = {eActFireA1, eActFireB1, eActFireC1};
  SetAction(kPoses[GetAimBand()]);
}

// Limits of -10..60 give a third of 23: -10..12 is band 0, 13..35 band 1 and 36 upward band 2,
// which also takes the division's remainder. An angle below the minimum, or no form, gives 2 as
// well.
int32_t CCharacter::GetAimBand() const {
  if (m_pForm == 0) return 2;
  const int64_t nMin = m_pForm->s_AngleMin;
  const int64_t nThird = (static_cast<int64_t>(m_pForm->s_AngleMax) - nMin) / 3;
  const int64_t a = m_nAngle;
  if (a >= nMin && a < nMin + nThird) return 0;
  if (a >= nMin + nThird && a < nMin + 2 * nThird) return 1;
  return 2;
}

void CCharacter::DoFireA1() { FirePose(eActFireA2); }
void CCharacter::DoFireB1() { FirePose(eActFireB2); }
void CCharacter::DoFireC1() { FirePose(eActFireC2); }

void CCharacter::FirePose(int32_t nNext) {
  if (!AdvanceAni()) return;
  // The shot leaves as the pose ends. An armed item takes the place of the ordinary shot, and
  // FireItemShot disarms it.
  if (m_bItemShot) FireItemShot();
  else Fire();
  SetAction(nNext);
}

void CCharacter::DoFireA2() {
  if (AdvanceAni()) SetAction(eActIAttackEnd);
}
void CCharacter::DoFireB2() { DoFireA2(); }
void CCharacter::DoFireC2() { DoFireA2(); }

void CCharacter::DoIAttackEnd() {
  if (AdvanceAni()) SetStand();
}

// --- shared steps ---

int32_t CCharacter::TakeStep(int32_t nSpeed) {
  // Keeps the tenths that make no whole pixel. At speed 25 the first call gives 2 and keeps 5, the
  // next has 30 and gives 3, so the average holds.
  m_nWalkRest = AddSpeed(Clip(m_nWalkRest, kSpeedLimit), Clip(nSpeed, kSpeedLimit));
  const int32_t nStep = m_nWalkRest / 10;
  m_nWalkRest %= 10;
  return nStep;
}

void CCharacter::SpendStep() {
  if (m_pBaseRecord == 0) return;
  const int64_t v = static_cast<int64_t>(GetMoveGauge()) - m_pBaseRecord->s_StepCost;
  // Worked out in 64 bits and kept within 0..INT32_MAX, so a cost above what is left empties the
  // gauge and does not turn it negative.
  SetMoveGauge(v < 0 ? 0 : (v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v)));
}

// Without a move key nothing happens, not even to the remainder in m_nWalkRest. A free step costs
// gauge; one cut short by an obstacle does not.
void CCharacter::DriftStep(int32_t nSpeed) {
  if (m_cMove != 3 && m_cMove != 4) return;
  m_bFacing = m_cMove == 4 ? 1 : 0;
  const int32_t nStep = TakeStep(nSpeed);
  if (m_bFacing) {
    if (!IsBlockedRight(nStep)) {
      SetPosition(m_nX + nStep, m_nY);
      SpendStep();
    } else {
      SetPosition(GetStopRight(nStep).s_nX, m_nY);
    }
  } else if (!IsBlockedLeft(-nStep)) {
    SetPosition(m_nX - nStep, m_nY);
    SpendStep();
  } else {
    SetPosition(GetStopLeft(-nStep).s_nX, m_nY);
  }
}

// Moves by the present speed and then adds gravity: 25 with gravity 5 drops 2 pixels and leaves
// 30. On landing it returns 0 and leaves m_nJumpVy unchanged, so a caller that needs it cleared
// must do so.
int CCharacter::FallStep(int32_t nGravity) {
  const int32_t d = Pixels(m_nJumpVy);
  if (IsBlockedDown(d)) {
    SetPosition(m_nX, GetStopDown(d).s_nY);
    return 0;
  }
  SetPosition(m_nX, m_nY + d);
  m_nJumpVy = AddSpeed(m_nJumpVy, nGravity);
  return 1;
}

void CCharacter::FrozenFall(int bDust) {
  // At rest the speed is spent, so that the dust rises once where the body comes down.
  if (!IsAirborne()) {
    if (bDust && m_nJumpVy > 0) SpawnLandingDust();
    m_nJumpVy = 0;
    return;
  }
  if (FallStep(m_nFallGravity)) return;
  if (bDust) SpawnLandingDust();
  // Clearing the speed here keeps the resting branch above from raising the dust a second time on
  // the next tick.
  m_nJumpVy = 0;
}

// Moves by the whole-pixel slide speed and returns nonzero once it is spent. An obstacle stops the
// body against itself and zeroes the speed. On ordinary ground a speed of 3 travels 3 + 2 + 1 = 6
// pixels.
int CCharacter::SlideStep() {
  m_nSlideVx = Clip(m_nSlideVx, kStepLimit);
  if (m_nSlideVx < 0) {
    if (!IsBlockedLeft(m_nSlideVx)) {
      SetPosition(m_nX + m_nSlideVx, m_nY);
    } else {
      SetPosition(GetStopLeft(m_nSlideVx).s_nX, m_nY);
      m_nSlideVx = 0;
    }
  } else if (m_nSlideVx > 0) {
    if (!IsBlockedRight(m_nSlideVx)) {
      SetPosition(m_nX + m_nSlideVx, m_nY);
    } else {
      SetPosition(GetStopRight(m_nSlideVx).s_nX, m_nY);
      m_nSlideVx = 0;
    }
  }
  if (m_nSlideVx != 0) {
    // Weak ground brakes every sixth tick, any other every tick.
    const bool bWeak = m_pGrid != 0 && m_pGrid->GetAttribute(m_nX, m_nY + 1) == kAttrWeak;
    // The counter runs on every kind of ground, so the first braking tick on weak ground depends
    // on where it stands.
    m_nSlideStep = (m_nSlideStep + 1) % kSlideFrictionTicks;
    if (!bWeak || m_nSlideStep == 0) m_nSlideVx += m_nSlideVx < 0 ? 1 : -1;
  }
  return m_nSlideVx == 0;
}

void CCharacter::EndLocalTurn() {
  // A character without a console ends no turn, so the callers need not test for one.
  if (m_pConsole != 0) m_pConsole->EndTurn();
}
