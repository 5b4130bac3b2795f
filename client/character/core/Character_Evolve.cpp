// CCharacter: the evolution (cost, form, suspended boosts, the black form), its steps
// 600..604, 698 and 699, the evolved attack's handlers over the stage tables, the evolved
// sprites, the cancel and the body's claim on the terrain around it.
#include <cstdio>

#include "Character.h"
#include "CharacterData.h"
#include "CraterShot.h"
#include "HitRules.h"
#include "ItemTable.h"
#include "Separation.h"
#include "TerrainGrid.h"
#include "ValueStore.h"

namespace {

// Runs a character's evolution as a chain of actions paced by animations and a stage effect.
// Evolve checks the request, suspends the boosts, charges the cost, switches the form and starts
// the first step. DoEvolve1 stores the effect handle whose phase then times DoEvolve2 and the show
// steps, which end in the stage's ready action. From there RunEvoRow looks up the current action's
// row, fires volleys by its rule and picks the next action by the line in m_nEvoId. The way out
// fades the body, restores the base form and then the boosts; that order matters because SetForm
// overwrites the shot damage.
const int32_t kCostSlotFirst = 19;  // value-store slots 20..22: the costs of stages 1..3
const int32_t kTerrainHit = 10;
const int32_t kFireReachBelow = 8;
const int32_t kStructureWithState = 41;
const int32_t kStructureState = 7;
const int32_t kPhaseGone = 12;
const int32_t kBurstShots = 7;
const int32_t kTwinShots = 2;
const int32_t kCountdownShots = 4;
const int32_t kZeppik = 3;
const int32_t kOzzrik = 6;
// The effect phase that ends action 601 at each stage.
const int32_t kMorphPhase[4] = {0, 4, 7, 11};
// Indexed by stage like kMorphPhase; entry 0 just keeps index and stage equal.
const int32_t kReadyAction[4] = {0, 1000, 1100, 1200};
const int32_t kLines = 8;

int InEvolution(int32_t nAction) { return nAction >= eActEvolveFirst && nAction <= eActEvolvedLast; }

// The stage of an evolved action id (1000..1299), else 0.
int32_t StageOf(int32_t nAction) {
  if (nAction < 1000 || nAction >= 1300) return 0;
  // Taking off 900 makes the hundreds count from one: 1000 gives 1, 1199 gives 299 / 100 = 2, and
  // 1299 gives 3.
  return (nAction - 900) / 100;
}

}  // namespace

// --- the evolution ---

void CCharacter::Evolve(int32_t nStage, int32_t nCostKind, int32_t nBlack) {
  // The first failing test names the refusal. The null tests lead, and the stage range is checked
  // before HasSet is asked about that stage.
  const char* pRefusal = 0;
  if (m_pData == 0 || m_pBaseRecord == 0) pRefusal = "not set up";
  else if (nStage < 1 || nStage > 3) pRefusal = "no such stage";
  else if (!EvolveTables::HasSet(nStage, m_nEvoId)) pRefusal = "no form of the line at the stage";
  else if (!m_bAlive) pRefusal = "not alive";
  else if (InEvolution(m_nAction)) pRefusal = "already evolved";
  if (pRefusal != 0) {
    // Relays pass peers' values: a bad one changes nothing here.
    char szLine[128];
    std::snprintf(szLine, sizeof(szLine), "CCharacter::Evolve slot %d: stage %d line %d refused: %s", m_nSlot, nStage,
                  m_nEvoId, pRefusal);
    CharacterLogLine(szLine);
    return;
  }
  // The refusal while already evolved matters here: a second suspension would save the zeroed
  // flags over the real ones.
  SuspendItemBoosts();
  m_nEvoStage = nStage;
  SetExtraAction(0, 0);
  if (nBlack != 0) SetRaceFlag();
  // The price follows nCostKind, not nStage: kind 1 reads slot 19 + 1 = 20 and kind 3 reads slot
  // 22. A kind outside 1..3 leaves m_nEp as it is.
  if (nCostKind >= 1 && nCostKind <= 3 && m_pValueStore != 0)
    m_nEp = HitRules::SubKept(m_nEp, m_pValueStore->Get(static_cast<uint32_t>(kCostSlotFirst + nCostKind)));
  SetForm(nStage);
  SetAction(eActEvolveFirst);
}

// Stage 0 takes the form from the record picked by race and black form, while stages 1 to 3 take
// it from the record indexed by m_nEvoId, which is why the line is range-checked for them alone. A
// failed check returns before a field changes, so record, form and damage stay matched.
void CCharacter::SetForm(int32_t nStage) {
  if (m_pData == 0 || nStage < 0 || nStage > 3) return;
  if (nStage > 0 && (m_nEvoId < 0 || m_nEvoId >= kLines)) return;
  const SCharacterData* pRecord = CharacterRecord::PickRecord(m_pData, static_cast<uint32_t>(m_nRace), m_bBlackForm != 0);
  if (pRecord == 0) return;
  m_pRecord = pRecord;
  m_pForm = nStage == 0 ? &pRecord->s_aForm[0] : &m_pData->s_aRecord[m_nEvoId].s_aForm[nStage];
  // This drops whatever boost shares were in the damage; ResumeItemBoosts adds them again after
  // the return to stage 0.
  m_nIAttackDamage = m_pForm->s_IAttackDamage;
  // The new form may allow a narrower range, so the current angle is brought inside it. With
  // limits -10..60 an angle of 75 becomes 60, and one of 30 causes no call.
  int32_t n = m_nAngle;
  if (n < m_pForm->s_AngleMin) n = m_pForm->s_AngleMin;
  if (n > m_pForm->s_AngleMax) n = m_pForm->s_AngleMax;
  if (n != m_nAngle) SetAngleInt(n);
}

// The boost flags in their backups' order.
#define Q7_BOOST_FLAGS \
  { &m_bAttackBoost, &m_bDAttackBoost, &m_bDefenceBoost, &m_bSpeedBoost, &m_bGeneralBoost, &m_bShield, &m_bShieldUsed }

// Moves the flags into m_abBoostSaved and clears them, so the boosts are off while the character
// is evolved. The old backups are overwritten unread.
void CCharacter::SuspendItemBoosts() {
  int32_t* apFlag[] = Q7_BOOST_FLAGS;
  for (size_t n = 0; n < sizeof(apFlag) / sizeof(apFlag[0]); ++n) {
    m_abBoostSaved[n] = *apFlag[n];
    *apFlag[n] = 0;
  }
}

// Call it once for a suspension: the backups are zeroed as they are copied, so a second call would
// write those zeros over the flags.
void CCharacter::ResumeItemBoosts() {
  int32_t* apFlag[] = Q7_BOOST_FLAGS;
  for (size_t n = 0; n < sizeof(apFlag) / sizeof(apFlag[0]); ++n) {
    *apFlag[n] = m_abBoostSaved[n];
    m_abBoostSaved[n] = 0;
  }
  // SetForm (0) has just replaced the shot damage: the boosts' shares come back with them,
  // so that their expiry takes off no more than they gave.
  const int32_t nShot = m_pForm != 0 ? m_pForm->s_IAttackDamage : 0;
  // The shares are the boost table's, as the expiry takes them.
  const int32_t nAttack = ItemTable::FindBoost(ItemTable::kItemAttack)->s_nShot;
  const int32_t nGeneral = ItemTable::FindBoost(ItemTable::kItemGeneral)->s_nShot;
  // Both shares are taken from the form's plain damage, not from the running sum, so two boosts
  // together do not compound.
  if (m_bAttackBoost) m_nIAttackDamage = HitRules::AddKept(m_nIAttackDamage, HitRules::Share(nShot, nAttack));
  if (m_bGeneralBoost) m_nIAttackDamage = HitRules::AddKept(m_nIAttackDamage, HitRules::Share(nShot, nGeneral));
}
#undef Q7_BOOST_FLAGS

void CCharacter::SetEvolvePalette(int32_t nStage) {
  if (m_pScene == 0 || m_pAni == 0) return;
  // A missing palette is never set: the body keeps its own.
  const uint16_t* pPalette = m_pScene->GetBlackPalette(nStage, m_nEvoId);
  if (pPalette == 0) return;
  m_pAni->SetPalette(pPalette);
  m_pAni->SetPaletteLock(1);
}

// Starts the way out and no more: form, stage and boosts stay as they are until DoEvoEnd. Outside
// the evolution's actions it does nothing.
void CCharacter::CancelEvolution() {
  if (!InEvolution(m_nAction)) return;
  // The stage may already be reset when this runs, as in DoEvolve2, so the sprite changes only if
  // the tables have a set for the stage and line.
  if (EvolveTables::HasSet(m_nEvoStage, m_nEvoId) && m_pScene != 0) {
    m_hCurSprite = m_pScene->GetEvolveSprite(m_nEvoStage, m_nEvoId, 1);
    AttachCurrent();
  }
  SetDrawState(0);
  m_nFadeLevel = kFadeFull;
  SetAction(eActEvoFade);
}

// --- the sprites of the evolved actions ---

void CCharacter::SetEvo1Sprite(int32_t nAction) { SetEvoSprite(1, nAction); }
void CCharacter::SetEvo2Sprite(int32_t nAction) { SetEvoSprite(2, nAction); }
void CCharacter::SetEvo3Sprite(int32_t nAction) { SetEvoSprite(3, nAction); }

// An action of another stage, or an index of 0, leaves m_hCurSprite alone. The sprite is chosen
// here but not attached.
void CCharacter::SetEvoSprite(int32_t nStage, int32_t nAction) {
  if (StageOf(nAction) != nStage) return;
  const int32_t nIndex = EvolveTables::SpriteIndex(nStage, m_nEvoId, nAction);
  if (nIndex != 0 && m_pScene != 0) m_hCurSprite = m_pScene->GetEvolveSprite(nStage, m_nEvoId, nIndex);
}

// --- the body's claim on its space ---

void CCharacter::HitTerrainBelow() {
  // Makes room for the body in three passes over its world rectangle: solid pixels, the first
  // structure touched, then ordinary ground fires. Without a grid the last two still run.
  if (m_pScene == 0) return;
  const SStageRect rc = GetWorldRect();
  if (m_pGrid != 0) {
    // Only the map's pixels can be solid: a damaged frame's huge box costs no more than the map.
    const int32_t l = rc.s_nLeft < 0 ? 0 : rc.s_nLeft;
    const int32_t t = rc.s_nTop < 0 ? 0 : rc.s_nTop;
    // Both ends are inclusive, hence the width less one: on a map 1000 wide, a box from -5 to 1010
    // scans 0..999. A box wholly outside leaves the start beyond the end, and the loops do not
    // run.
    const int32_t r = rc.s_nRight >= m_pGrid->GetWidth() ? m_pGrid->GetWidth() - 1 : rc.s_nRight;
    const int32_t b = rc.s_nBottom >= m_pGrid->GetHeight() ? m_pGrid->GetHeight() - 1 : rc.s_nBottom;
    for (int32_t y = t; y <= b; ++y)
      for (int32_t x = l; x <= r; ++x)
        if (m_pGrid->IsSolid(x, y)) m_pScene->HitTile(x, y, kTerrainHit);
  }
  ICharacterStructure* pStructure = FindTouchedStructure(rc);
  if (pStructure != 0) {
    if (pStructure->GetKind() == kStructureWithState) pStructure->SetState(kStructureState);
    else pStructure->StepDestroyed();
  }
  IGroundFires* pFires = m_pScene->GetGroundFires();
  if (pFires == 0) return;
  // Widened before the addition so that a huge bottom cannot overflow. With a bottom of 200, a
  // fire at y 208 is still reached and one at 209 is not.
  const int64_t nBottom = static_cast<int64_t>(rc.s_nBottom) + kFireReachBelow;
  for (IGroundFires::HFire h = pFires->FirstFire(); h != 0;) {
    // The next link first: a removed fire's is dead.
    IGroundFires::HFire hNext = pFires->NextFire(h);
    int32_t x = 0, y = 0;
    pFires->GetFirePos(h, &x, &y);
    if (pFires->GetFireType(h) == IGroundFires::kFireOrdinary && x >= rc.s_nLeft && x <= rc.s_nRight &&
        y >= rc.s_nTop && y <= nBottom)
      pFires->Remove(h);
    h = hNext;
  }
}

// Searches list 0 to its null end and then list 1, so a structure in the first list wins when
// several overlap. Null means that nothing was touched.
ICharacterStructure* CCharacter::FindTouchedStructure(SStageRect rc) const {
  if (m_pScene == 0) return 0;
  for (int32_t nList = 0; nList < 2; ++nList)
    for (int32_t n = 0;; ++n) {
      ICharacterStructure* p = m_pScene->GetStructure(nList, n);
      if (p == 0) break;
      const SStageRect b = p->GetFrameBound();
      // An all-zero bound is skipped before it is moved; otherwise it would be tested as a
      // rectangle at the structure's own position.
      if (b.s_nLeft == 0 && b.s_nTop == 0 && b.s_nRight == 0 && b.s_nBottom == 0) continue;
      if (IsRectOverlap(Separation::Moved(b, p->GetX(), p->GetY()), rc)) return p;
    }
  return 0;
}

// --- the evolution's steps ---

void CCharacter::DoEvolve1() {
  if (!AdvanceAni()) return;
  IEffectSink* pEffects = Effects();
  if (pEffects != 0) {
    // The first effect's handle is kept because its phase times the next steps. With no effect
    // sink those steps read a phase of -1 and go on without waiting.
    m_hEvoEffect = pEffects->SpawnEvolveA(m_nX, m_nY, m_nEvoStage);
    pEffects->SpawnEvolveB(m_nX, m_nY, m_hEvoEffect);
  }
  SetAction(eActEvolve2);
  // The shot-counting rules carry on from whatever the count holds, so this line enters its
  // evolution with zero.
  if (m_nEvoId == kOzzrik) m_nBurstCount = 0;
}

void CCharacter::DoEvolve2() {
  AdvanceAni();
  if (m_nEvoStage < 1 || m_nEvoStage > 3) {
    // The stage was reset under the step (a turn change): nothing to reveal, back to the base form.
    CancelEvolution();
    return;
  }
  IEffectSink* pEffects = Effects();
  // At stage 2, for instance, the step waits for phase 7: phases 4 and 8 both return, while 7 or a
  // negative phase goes on.
  const int32_t nWait = kMorphPhase[m_nEvoStage];
  const int32_t nPhase = pEffects != 0 ? pEffects->GetFlag(m_hEvoEffect) : -1;
  // Only the stage's own end counts (the effect of a stage never shows another's); a gone
  // effect reads as that end.
  if (nPhase >= 0 && nPhase != nWait) return;
  // Relies on the three show actions having consecutive ids in stage order.
  SetAction(eActEvolveShow1 + m_nEvoStage - 1);
  HitTerrainBelow();
  if (pEffects != 0) pEffects->SpawnEvolveParticles(m_nX, m_nY, m_nEvoStage);
  if (m_bBlackForm) SetEvolvePalette(m_nEvoStage);
}

void CCharacter::DoEvolveShow1() { EndEvoShow(kReadyAction[1]); }
void CCharacter::DoEvolveShow2() { EndEvoShow(kReadyAction[2]); }
void CCharacter::DoEvolveShow3() { EndEvoShow(kReadyAction[3]); }

// Shared by the three show steps. A negative phase counts as the end too, so a missing effect
// cannot hold the character here.
void CCharacter::EndEvoShow(int32_t nNext) {
  AdvanceAni();
  IEffectSink* pEffects = Effects();
  const int32_t nPhase = pEffects != 0 ? pEffects->GetFlag(m_hEvoEffect) : -1;
  if (nPhase < 0 || nPhase == kPhaseGone) SetAction(nNext);
}

void CCharacter::DoEvoFade() {
  AdvanceAni();
  // Lowered before the test, so a level of 10 lasts ten ticks, the tenth reaching 0 and leaving.
  // The level is then refilled for the next fade.
  if (--m_nFadeLevel >= 1) return;
  SetDrawState(0);
  m_nFadeLevel = kFadeFull;
  ClearRaceFlag();
  SetAction(eActEvoEnd);
}

// The body below runs on the tick the animation ends; until then the evolved form stays and the
// boosts remain suspended.
void CCharacter::DoEvoEnd() {
  if (!AdvanceAni()) return;
  m_nEvoStage = 0;
  SetForm(0);
  ResumeItemBoosts();
  SetStand();
  m_bOverlayShown = 1;
}

// --- the evolved attack ---

#define Q7_DEFINE_EVO_HANDLER(nId, Name, nStep, ...) \
  void CCharacter::Name() { RunEvoRow(nId); }
// Expands the table of evolved actions into one handler a row, each handing its own id to
// RunEvoRow, so a new row gets its body here without more code.
Q7_EVOLVED_ACTIONS(Q7_DEFINE_EVO_HANDLER)
#undef Q7_DEFINE_EVO_HANDLER

void CCharacter::StepEvo1Input() { StepEvoInput(); }
void CCharacter::StepEvo2Input() { StepEvoInput(); }
void CCharacter::StepEvo3Input() { StepEvoInput(); }

void CCharacter::StepEvoInput() {
  if (m_cMove == 3) m_bFacing = 0;
  else if (m_cMove == 4) m_bFacing = 1;
  // Turning needs no form, but aiming does, since the limits come from it. The angle moves one
  // degree a tick and stops at the limit: with a maximum of 60, 59 becomes 60 and stays there.
  if (m_pForm == 0) return;
  if (m_cAim == 6) SetAngleInt(m_nAngle + 1 > m_pForm->s_AngleMax ? m_pForm->s_AngleMax : m_nAngle + 1);
  else if (m_cAim == 7) SetAngleInt(m_nAngle - 1 < m_pForm->s_AngleMin ? m_pForm->s_AngleMin : m_nAngle - 1);
}

namespace {

// The pose by the form's limits: 0 A, 1 B, 2 C.
int32_t PoseByHalf(const SCharacterForm& f, int32_t a) {
  // Limits of -10..60 give a half of 35, so -10..25 is pose 0 and 26 upward is pose 1. An angle
  // below the minimum also gives 1.
  const int64_t nMin = f.s_AngleMin;
  const int64_t nHalf = (static_cast<int64_t>(f.s_AngleMax) - nMin) / 2;
  return a >= nMin && a <= nMin + nHalf ? 0 : 1;
}

int32_t PoseByThirds(const SCharacterForm& f, int32_t a) {
  // With -10..60 the third is 70 / 3 = 23, so -10..13 is pose 0 and the rest pose 1.
  const int64_t nMin = f.s_AngleMin;
  const int64_t nThird = (static_cast<int64_t>(f.s_AngleMax) - nMin) / 3;
  return a >= nMin && a <= nMin + nThird ? 0 : 1;
}

int32_t PoseThreeWays(const SCharacterForm& f, int32_t a) {
  const int64_t nMin = f.s_AngleMin, nMax = f.s_AngleMax;
  // With -10..60 the poses cover -10..13, 14..37 and 38 upward. The two ranges share 13, which the
  // first test claims; an angle below the minimum falls through to 2.
  const int64_t nThird = (nMax - nMin) / 3;
  if (a >= nMin && a <= nMin + nThird) return 0;
  if (a >= nMin + nThird && a <= nMax - nThird) return 1;
  return 2;
}

}  // namespace

// The first switch serves the steps with their own tick logic and returns from each. Other rows
// wait for the animation to end and then follow the line's rule in the second switch.
void CCharacter::RunEvoRow(int32_t nAction) {
  const SEvoRow* pRow = EvolveTables::FindRow(nAction);
  const int32_t nStage = StageOf(nAction);
  if (pRow == 0 || nStage == 0) return;
  // The table holds next actions as offsets from the stage's first action, so this base is added
  // to each.
  const int32_t nFirst = EvolveTables::kStageFirst[nStage];
  const SEvoNext next = m_nEvoId >= 0 && m_nEvoId < kLines ? pRow->s_aNext[m_nEvoId] : EvolveTables::Nowhere();
  switch (pRow->s_nStep) {
    case eEvoReady:
      // Losing the ground ends the evolution through the fade, unless the character is in its air
      // form.
      if (IsAirborne() && !m_bAirForm) {
        SetAction(eActEvoFade);
        return;
      }
      if (nStage == 1) StepEvo1Input();
      else if (nStage == 2) StepEvo2Input();
      else StepEvo3Input();
      AdvanceAni();
      return;
    case eEvoWait:
      AdvanceAni();
      if (m_bPowerSet) SetAction(nFirst + next.s_nA);
      return;
    case eEvoEnd:
      if (!AdvanceAni()) return;
      SetDrawState(0);
      m_nFadeLevel = kFadeFull;
      SetAction(nFirst + next.s_nA);
      return;
    case eEvoOut:
      AdvanceAni();
      if (--m_nFadeLevel >= 1) return;
      m_nFadeLevel = kFadeFull;
      SetDrawState(0);
      StartEvolveOut();
      return;
    default:
      break;
  }
  // Tested before AdvanceAni moves the animation on, so this rule fires on the opening tick, while
  // the other shot rules fire at the animation's end.
  if (next.s_nRule == eRuleTickShotGo && m_pAni != 0 && m_pAni->GetFrameNo() == 0 && m_pAni->GetTick() == 0)
    FireEvo(nStage);
  if (!AdvanceAni()) return;
  const int32_t nA = nFirst + next.s_nA, nB = nFirst + next.s_nB, nC = nFirst + next.s_nC;
  const int32_t aPose[3] = {nA, nB, nC};
  switch (next.s_nRule) {
    case eRuleGo:
    case eRuleTickShotGo:
      SetAction(nA);
      break;
    case eRuleHalfReset:
      m_nBurstCount = 0;
      // Without a form no pose can be chosen, and the action stays as it is.
      if (m_pForm != 0) SetAction(aPose[PoseByHalf(*m_pForm, m_nAngle)]);
      break;
    case eRuleHalfCount4:
      m_nEvoCountdown = kCountdownShots;
      if (m_pForm != 0) SetAction(aPose[PoseByHalf(*m_pForm, m_nAngle)]);
      break;
    case eRuleHalf:
      if (m_pForm != 0) SetAction(aPose[PoseByHalf(*m_pForm, m_nAngle)]);
      break;
    case eRuleThirdShake:
      if (m_pScene != 0) m_pScene->ShakeScreen(0, 10);
      if (m_pForm != 0) SetAction(aPose[PoseByThirds(*m_pForm, m_nAngle)]);
      break;
    case eRuleThree:
      if (m_pForm != 0) SetAction(aPose[PoseThreeWays(*m_pForm, m_nAngle)]);
      break;
    case eRuleBurst7:
      // Counted before the test: from 0, six passes go to nA and the seventh, with the count at 7,
      // goes to nB.
      m_nBurstCount = HitRules::AddKept(m_nBurstCount, 1);
      SetAction(m_nBurstCount < kBurstShots ? nA : nB);
      break;
    case eRuleCountdown:
      // A count already spent ends the volley too.
      m_nEvoCountdown = HitRules::SubKept(m_nEvoCountdown, 1);
      // From 4, the counts 3, 2 and 1 go to nA and 0 goes to nB.
      SetAction(m_nEvoCountdown <= 0 ? nB : nA);
      break;
    case eRuleShotGo:
      FireEvo(nStage);
      SetAction(nA);
      break;
    case eRuleShotHalf:
      FireEvo(nStage);
      if (m_pForm != 0) SetAction(aPose[PoseByHalf(*m_pForm, m_nAngle)]);
      break;
    case eRuleShotTwice:
      // Counts 0 and 1 fire and return to nA; count 2 moves on to nB without a shot. The count
      // rises after FireEvo because a volley chosen by counter reads it as its entry index.
      if (m_nBurstCount < kTwinShots) {
        FireEvo(nStage);
        ++m_nBurstCount;
        SetAction(nA);
      } else {
        SetAction(nB);
      }
      break;
    case eRuleGoForm: {
      SetAction(nA);
      IEffectSink* pEffects = Effects();
      const SStagePoint c = GetAimCenter();
      if (pEffects != 0 && m_nEvoId == kZeppik) pEffects->SpawnFormEffect(m_nX + c.s_nX, m_nY + c.s_nY, m_bFacing);
      break;
    }
    default:
      break;
  }
}

void CCharacter::FireEvo(int32_t nStage) {
  if (nStage == 1) FireEvo1();
  else if (nStage == 2) FireEvo2();
  else if (nStage == 3) FireEvo3();
}
