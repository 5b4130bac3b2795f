// CCharacter: hit reactions, heals, impacts and crashes, the shield, the direct attack's
// strikes, and the death, win and item-use starters.
#include "Character.h"
#include "CharacterRecord.h"
#include "HitRules.h"
#include "ItemTable.h"
#include "Separation.h"
#include "ValueStore.h"

namespace {

const int32_t kActPredead1 = 31;
const int32_t kActPredead2 = 32;
const int32_t kActItem = 34;
const int32_t kActAirItem = 108;
const int32_t kActAirWin = 111;
const int32_t kActThunder = 201;
const int32_t kActFreeze1 = 203;
const int32_t kActWin1 = 211;

// Added to or taken from x by the side of the hit: HitKnockSide gives +4 for side 0 and -4 for the
// other.
const int32_t kKnockSideVx = 4;
const int32_t kThunderLoops = 2;
const int32_t kStatusTurns = 5;
const int32_t kWeakenPercent = 50;
// A flat damage: strike kind 2 of DAttackHit deals it in place of the one worked out from attack
// and defence.
const int32_t kKnockBackDamage = 100;
const int32_t kKnockSideVy = -60;

// Battle statistics live in the value store from slot 150.
const uint32_t kStatSlotFirst = 150;
// An offset from kStatSlotFirst, so the shield hits are counted in slot 150 + 7 = 157.
const uint32_t kStatShieldHits = 7;
const uint32_t kStatDAttackKills = 8;

}  // namespace

// --- the reactions' common steps ---

int CCharacter::IsImmune() {
  // The question has a side effect: the hit is opened here, before the state is looked at. A
  // reaction that goes on closes it with OnHitEnd, so ask once per hit.
  OnHitStart();
  if (GetHitState() != 2) return 0;
  // An evolving character ignores the hit; on its own turn the console resends its state.
  SyncIfMyTurn();
  return 1;
}

// Opens most reactions; a return of 0 means the caller must leave at once. The damage is corrected
// in the caller's own variable: -5 becomes 0 and the reaction still plays, only without loss. A
// dead character is turned away before IsImmune, so OnHitStart does not run for it.
int CCharacter::BeginHit(int32_t* pDamage) {
  if (*pDamage < 1) *pDamage = 0;
  return m_bAlive && !IsImmune();
}

// The number shown is the whole damage, not the HP really lost: a hit of 30 on 10 HP shows 30.
// Callers read GetHP again afterwards to learn whether the hit killed.
void CCharacter::LoseHp(int32_t nDamage) {
  ShowDamage(nDamage);
  SetHP(HitRules::HpAfterLoss(GetHP(), nDamage));
}

// The air form starts a damage fall instead of dying on the spot. The console's turn ends in both
// cases, and a character without a console skips that step.
void CCharacter::KnockOut() {
  if (m_bAirForm) StartDamageFall1B();
  else Die();
  if (m_pConsole != 0) m_pConsole->EndTurn();
}

// Returns 1 only when the count was really written. CountKnockOut relies on this to leave its
// once-a-turn flag clear when nothing was counted.
int CCharacter::CountStat(uint32_t nStat) {
  if (m_pConsole == 0 || m_pScene == 0 || !m_pScene->AreStatsCounted() || m_pValueStore == 0) return 0;
  const uint32_t nSlot = kStatSlotFirst + nStat;
  m_pValueStore->Set(nSlot, HitRules::AddKept(m_pValueStore->Get(nSlot), 1));
  return 1;
}

IEffectSink* CCharacter::Effects() const { return m_pScene != 0 ? m_pScene->GetEffects() : 0; }

void CCharacter::Rewind() {
  if (m_pAni != 0) m_pAni->SetFrame(0);
}

// --- reactions ---

void CCharacter::HitNormal(int32_t nDamage, int32_t nSide, int32_t nHoldTicks) {
  if (!BeginHit(&nDamage)) return;
  SetDrawState(0);
  m_nSlideStep = 0;
  // The push and the facing are set before the HP is known; the killing branch below takes the
  // speed back.
  m_nSlideVx = KnockSpeed(nSide);
  // The side is read the other way round than in HitKnock: here a nonzero side gives facing 1,
  // there side 0 does.
  m_bFacing = nSide != 0 ? 1 : 0;
  LoseHp(nDamage);
  m_bHitThisTurn = 1;
  if (GetHP() <= 0) {
    // A killing hit must not leave a slide speed behind for the fall or the death.
    m_nSlideVx = 0;
    KnockOut();
  } else {
    Rewind();
    m_nHoldTicks = nHoldTicks;
    StartHitSlide();
  }
  OnHitEnd();
}

// Side 0 pushes towards greater x, any other side towards smaller x: a record speed of 3 gives 3
// or -3. Without a record there is no push.
int32_t CCharacter::KnockSpeed(int32_t nSide) const {
  const int32_t v = m_pBaseRecord != 0 ? m_pBaseRecord->s_KnockSpeed : 0;
  return nSide == 0 ? v : HitRules::SubKept(0, v);
}

void CCharacter::HitFreezeHold(int32_t nDamage, int32_t /*nSide*/, int32_t nFreezeTurns) {
  if (!BeginHit(&nDamage)) return;
  // The turns are set, not added, so a second freeze replaces what was left of the first.
  m_nFreezeTurns = nFreezeTurns;
  m_bFreezeHold = 1;
  // No death here: a frozen character at 0 HP dies when its freeze ends.
  LoseHp(nDamage);
  // Slide and jump speeds are all cleared, so no movement from before the hit is left in them
  // during the freeze.
  m_nSlideStep = 0;
  m_nSlideVx = 0;
  m_nJumpVy = 0;
  SetAction(kActFreeze1);
  if (IEffectSink* pEffects = Effects()) pEffects->SpawnKnock(m_nX, m_nY, m_nTeam, this);
  OnHitEnd();
}

void CCharacter::HitKnockSide(int32_t nDamage, int32_t nSide, int32_t /*nUnused*/, int32_t nVy) {
  if (!BeginHit(&nDamage)) return;
  // No death here: the flight ends in one when HP is 0.
  LoseHp(nDamage);
  SetDrawState(0);
  m_nSlideStep = 0;
  m_nSlideVx = 0;
  m_nVx = nSide == 0 ? kKnockSideVx : -kKnockSideVx;
  // The hit's speed enters within the bound every speed of the handlers keeps.
  m_nVy = CharacterRecord::ClampSpeed(nVy);
  StartThrown1();
  OnHitEnd();
}

void CCharacter::HitKnock(int32_t nDamage, int32_t nSide, int32_t nHoldTicks) {
  if (!BeginHit(&nDamage)) return;
  // The victim faces its attacker.
  m_bFacing = nSide == 0 ? 1 : 0;
  // HP goes before the branch because the branch chooses between knock-out and hold by what is
  // left.
  LoseHp(nDamage);
  if (GetHP() <= 0) {
    KnockOut();
  } else {
    SetDrawState(0);
    // The hold reuses the hit slide of HitNormal with a speed of 0: the victim is kept for
    // nHoldTicks and not pushed.
    m_nSlideVx = 0;
    m_nHoldTicks = nHoldTicks;
    Rewind();
    StartHitSlide();
  }
  OnHitEnd();
}

// The lightest reaction: it takes HP and turns the victim, but starts no action, not even at 0 HP.
void CCharacter::HitPlain(int32_t nDamage, int32_t nSide, int32_t /*nUnused*/) {
  if (!BeginHit(&nDamage)) return;
  LoseHp(nDamage);
  m_bFacing = nSide == 0 ? 1 : 0;
  OnHitEnd();
}

void CCharacter::HitThunder(int32_t nDamage) {
  if (!BeginHit(&nDamage)) return;
  LoseHp(nDamage);
  if (GetHP() <= 0) {
    m_nSlideVx = 0;
    KnockOut();
  } else {
    SetDrawState(0);
    m_nSlideVx = 0;
    // Set anew by each thunder hit, so a second one restarts the count at 2 instead of adding to
    // it.
    m_nThunderLeft = kThunderLoops;
    SetAction(kActThunder);
    // Only a survivor gets the penalty; on a knock-out the console's turn is ended by KnockOut
    // instead.
    if (m_pConsole != 0) m_pConsole->SetPenaltyA();
  }
  OnHitEnd();
}

void CCharacter::HitWeaken(int32_t nDamage) {
  // A damage below 1 is none, and HP never goes below 0.
  const int32_t nHp = GetHP();
  if (nHp < 1 || nDamage < 1) nDamage = 0;
  // The damage stands apart from the status: the return below stops only the weakening, so a
  // character already weakened still loses HP.
  if (nDamage > 0) SetHP(HitRules::HpAfterLoss(nHp, nDamage));
  // The weakened flag is tested first for two reasons. A second weakening would take the shares
  // twice while EndOwnTurnStatus gives them back once, and IsImmune would open a hit that nothing
  // here closes.
  if (m_bWeakened || m_pBaseRecord == 0 || IsImmune()) return;
  m_bWeakened = 1;
  m_nWeakTurns = kStatusTurns;
  // The share is taken from the record's value but subtracted from the current one, so a boost in
  // force stays in it. With a record value of 20 and a current 26, half of 20 is 10 and 16
  // remains.
  m_nJumpGravity = HitRules::SubKept(m_nJumpGravity, HitRules::Share(m_pBaseRecord->s_Gravity, kWeakenPercent));
  // The jump values must stay positive, so each is held at 1 or more.
  if (m_nJumpGravity < 1) m_nJumpGravity = 1;
  m_nJumpPower = HitRules::SubKept(m_nJumpPower, HitRules::Share(m_pBaseRecord->s_JumpPower, kWeakenPercent));
  if (m_nJumpPower < 1) m_nJumpPower = 1;
  OnHitEnd();
}

void CCharacter::HitCurse(int32_t nDamage, int32_t /*nSide*/) {
  if (!BeginHit(&nDamage)) return;
  m_nSlideStep = 0;
  m_nSlideVx = 0;
  LoseHp(nDamage);
  if (GetHP() <= 0) {
    // The air form dies here too.
    Die();
    if (m_pConsole != 0) m_pConsole->EndTurn();
  } else {
    m_bCursed = 1;
    // Draw state 4 is set only for a victim that is frozen as well as cursed.
    if (m_bFrozen) SetDrawState(4);
    if (m_pConsole != 0) m_pConsole->RefreshButtons(0);
    // Set and not added: a new curse during an old one starts again at 5 turns.
    m_nCurseTurns = kStatusTurns;
    m_nSlideVx = 0;
    StartHitSlide();
  }
  OnHitEnd();
}

void CCharacter::HitCounted() {
  if (IsImmune()) return;
  // One shield counts one hit in the statistics, however often it is touched; ItemShield clears
  // the flag for the next shield. The effect below is spawned at each contact.
  if (!m_bShieldUsed) CountStat(kStatShieldHits);
  m_bShieldUsed = 1;
  if (IEffectSink* pEffects = Effects()) pEffects->SpawnHit(m_nX, m_nY, m_nTeam);
  OnHitEnd();
}

void CCharacter::HealOnce(int32_t nAmount) {
  // The flag set at the end allows one such heal until it is cleared. The items heal through
  // HealBy, which neither reads nor sets it.
  if (!m_bAlive || m_bHealedThisTurn || m_pBaseRecord == 0) return;
  // A heal never lowers HP, whatever the amount or a damaged record's maximum.
  const int32_t nHp = GetHP();
  const int32_t nHealed = HitRules::AddKept(nHp, nAmount < 0 ? 0 : nAmount);
  const int32_t nCapped = nHealed > m_pBaseRecord->s_MaxHp ? m_pBaseRecord->s_MaxHp : nHealed;
  // With 120 HP, a maximum of 100 and a heal of 10, the sum 130 is capped to 100; as that is below
  // 120, the HP stays 120.
  SetHP(nCapped < nHp ? nHp : nCapped);
  if (IEffectSink* pEffects = Effects()) pEffects->SpawnHitMark(m_nX, m_nY, m_nTeam);
  m_bHealedThisTurn = 1;
}

// --- impacts ---

void CCharacter::CollideWithCharacter(CCharacter* pOther, int32_t dx, int32_t dy) {
  if (pOther == 0 || pOther == this || m_pBaseRecord == 0 || pOther->m_pBaseRecord == 0) return;
  // A character already in a flying-damage action gets no new reaction that would break off its
  // flight; it only takes the impact, at strength 0.
  if (HitRules::IsFlyingDamage(pOther->m_nAction)) {
    pOther->ApplyImpactDamage(dx, dy, 0);
    return;
  }
  const int32_t nDamage = HitRules::CrashDamage(*m_pBaseRecord, *pOther->m_pBaseRecord, HitRules::CrashSpeed(dx, dy));
  // This asks about the moving character. The one it runs into makes its own test inside
  // HitNormal.
  if (IsImmune()) return;
  ShowDamage(nDamage);
  // A mover to the right of the other, or level with it, passes side 1, which pushes the other
  // towards smaller x and so away from the mover.
  pOther->HitNormal(nDamage, m_nX >= pOther->m_nX ? 1 : 0, 0);
  OnHitEnd();
}

void CCharacter::ApplyImpactDamage(int32_t dx, int32_t dy, int32_t nStrength) {
  if (m_pBaseRecord == 0) return;
  const int32_t nDamage = HitRules::ImpactDamage(*m_pBaseRecord, HitRules::CrashSpeed(dx, dy),
                                                 HitRules::ImpactCoefficient(nStrength));
  if (IsImmune()) return;
  // With a damage of 30 and a defence of 12, 30 is shown and 18 HP are lost. A damage equal to the
  // defence shows nothing and takes nothing.
  if (nDamage > m_nDefence) {
    // Only what exceeds the defence harms.
    ShowDamage(nDamage);
    SetHP(HitRules::HpAfterLoss(GetHP(), HitRules::SubKept(nDamage, m_nDefence)));
  }
  OnHitEnd();
}

// --- starters ---

void CCharacter::Die() {
  // The guard lets Die be called again without starting the death action over or ending the curse
  // twice. The alive flag is cleared only after these steps.
  if (m_bAlive) {
    SetDrawState(0);
    if (m_bCursed) EndCurse();
    SetAction(kActPredead1);
  }
  m_bAlive = 0;
}

// Unlike Die, this has no guard: each call sets the second death action, whatever the character
// was doing.
void CCharacter::DieDown() {
  SetDrawState(0);
  SetAction(kActPredead2);
  m_bAlive = 0;
}

void CCharacter::StartWin() {
  SetAction(m_bAirForm ? kActAirWin : kActWin1);
  // A winner may still be frozen; hold and turn count are dropped together so that neither
  // outlasts the win.
  m_bFreezeHold = 0;
  m_nFreezeTurns = 0;
  SetDrawState(0);
}

// Only the action starts here. The item works later, when UseItem looks up the id stored in
// m_nItemId.
void CCharacter::StartUseItem(int32_t nItemId) {
  SetAction(m_bAirForm ? kActAirItem : kActItem);
  if (IEffectSink* pEffects = Effects()) pEffects->SpawnHitMark(m_nX, m_nY, m_nTeam);
  m_nItemId = nItemId;
}

// --- the direct attack ---

int CCharacter::CheckGuardContact() {
  // The hit rectangle is relative to the character, while the others' boxes are in world
  // coordinates, so it is moved first.
  const SStageRect box = Separation::Moved(GetHitRect(), m_nX, m_nY);
  int bAny = 0;
  // The list's head is no character: the walk begins after it and ends at null or on coming round
  // to the head. It does not stop at the first contact, so all touched shields react.
  for (CCharacter* p = m_pList != 0 ? m_pList->GetNext() : 0; p != 0 && p != m_pList; p = p->GetNext()) {
    if (p == this || !p->IsAlive() || !p->HasShield() || !RectsOverlap(box, p->GetWorldRect())) continue;
    p->HitCounted();
    bAny = 1;
  }
  return bAny;
}

void CCharacter::StrikeTest(int32_t nKind) { Strike(false, nKind); }

void CCharacter::StrikeTestLast() { Strike(true, 0); }

void CCharacter::Strike(bool bLast, int32_t nKind) {
  const SStageRect r = GetAttackRect();
  // Four equal edges, such as 0, 0, 0, 0, mean that the current frame has no attack box.
  if (r.s_nLeft == r.s_nTop && r.s_nTop == r.s_nRight && r.s_nRight == r.s_nBottom) return;
  const SStageRect box = Separation::Moved(r, m_nX, m_nY);
  for (CCharacter* p = m_pList != 0 ? m_pList->GetNext() : 0; p != 0 && p != m_pList; p = p->GetNext()) {
    // Teams are not compared here: the victim's action decides whether it can be struck.
    if (p == this || !HitRules::IsStrikable(p->m_nAction, bLast) || !RectsOverlap(box, p->GetWorldRect())) continue;
    if (bLast) {
      DAttackHitLast(p);
    } else {
      // The attacker is held for the same pause as its victim; the last strike gives it none.
      m_nHoldTicks = m_pBaseRecord != 0 ? m_pBaseRecord->s_HitPause : 0;
      DAttackHit(p, nKind);
    }
  }
}

int32_t CCharacter::DAttackTotal(const CCharacter& victim) const {
  return HitRules::DAttackTotal(m_nDAttackDamage, victim.m_nDefence, m_nDAttackPower,
                                m_pBaseRecord != 0 ? m_pBaseRecord->s_DAttackScale : 0);
}

// Swing and last strike start from the same total and hit count, so a change to DAttackTotal moves
// both.
int32_t CCharacter::CalcDAttackHitDamage(const CCharacter& victim) const {
  return HitRules::DAttackSwing(DAttackTotal(victim), m_nDAttackHits);
}

int32_t CCharacter::CalcDAttackLastDamage(const CCharacter& victim) const {
  return HitRules::DAttackLast(DAttackTotal(victim), m_nDAttackHits);
}

void CCharacter::DAttackHit(CCharacter* pVictim, int32_t nKind) {
  if (pVictim == 0) return;
  const int32_t nDamage = CalcDAttackHitDamage(*pVictim);
  const int32_t nPause = m_pBaseRecord != 0 ? m_pBaseRecord->s_HitPause : 0;
  // Armed is good for one full hit. Strike may pass several victims in one go: the first takes the
  // damage and disarms, and those after it are only held.
  if (m_bDAttackArmed) {
    switch (nKind) {
      case 0:
        pVictim->HitKnock(nDamage, m_bFacing, nPause);
        break;
      case 1:
        pVictim->HitCurse(nDamage, m_bFacing);
        break;
      case 2:
        // The side is turned round compared with kind 0, so the victim ends up facing the same way
        // as the attacker.
        pVictim->HitKnock(kKnockBackDamage, m_bFacing ? 0 : 1, nPause);
        break;
      default:
        break;
    }
    // Cleared for an unknown kind too, although such a strike does nothing to the victim.
    m_bDAttackArmed = 0;
  } else {
    // The same swing touches again: the victim stays held while it goes on.
    pVictim->m_nHoldTicks = nPause;
  }
  AfterStrike(*pVictim);
}

void CCharacter::DAttackHitLast(CCharacter* pVictim) {
  if (pVictim == 0) return;
  const int32_t nPause = m_pBaseRecord != 0 ? m_pBaseRecord->s_HitPause : 0;
  // Facing 1 gives side 0 and thus +4, so the victim flies the way the attacker faces. The armed
  // flag plays no part in this strike.
  pVictim->HitKnockSide(CalcDAttackLastDamage(*pVictim), m_bFacing ? 0 : 1, nPause, kKnockSideVy);
  AfterStrike(*pVictim);
}

void CCharacter::AfterStrike(const CCharacter& victim) {
  const SStagePoint p = GetStrikePoint();
  if (IEffectSink* pEffects = Effects())
    pEffects->SpawnImpactSpark(HitRules::AddKept(m_nX, p.s_nX), HitRules::AddKept(m_nY, p.s_nY), m_nTeam);
  // This must come after the hit, since it reads the HP the hit has left.
  CountKnockOut(victim);
}

void CCharacter::CountKnockOut(const CCharacter& victim) {
  // The order matters: CountStat writes, so it is asked last, after the HP and the once-a-turn
  // flag. The flag is cleared in EndOwnTurnStatus.
  if (victim.GetHP() <= 0 && !m_bKillCounted && CountStat(kStatDAttackKills)) m_bKillCounted = 1;
}

// --- turn-start upkeep ---

void CCharacter::EndTurnBoosts() {
  // Each boost loses what its item added, from the reference values of now.
  struct SBoost {
    int32_t* s_pFlag;
    int32_t s_nItem;
  };
  const SBoost aBoosts[] = {{&m_bAttackBoost, ItemTable::kItemAttack},
                            {&m_bDAttackBoost, ItemTable::kItemDAttack},
                            {&m_bSpeedBoost, ItemTable::kItemSpeed},
                            {&m_bGeneralBoost, ItemTable::kItemGeneral}};
  for (const SBoost& b : aBoosts) {
    // The flag says that the shares are still in the values; without this test they would be taken
    // off a second time.
    if (!*b.s_pFlag) continue;
    *b.s_pFlag = 0;
    ApplyBoostShares(b.s_nItem, 0);
  }
}

// A record must be set before this is called, as it is used without a test. The defence boost ends
// here and not in EndTurnBoosts, so the two lists of boosts must be kept apart.
void CCharacter::EndOwnTurnStatus() {
  const SCharacterData& rec = *m_pBaseRecord;
  if (m_bDefenceBoost) {
    m_bDefenceBoost = 0;
    ApplyBoostShares(ItemTable::kItemDefence, 0);
  }
  // The turns are counted down only while the weakening lasts. At 0 the same shares that HitWeaken
  // took are added back.
  if (m_bWeakened && (m_nWeakTurns = HitRules::CountDown(m_nWeakTurns)) == 0) {
    m_bWeakened = 0;
    m_nJumpPower = HitRules::AddKept(m_nJumpPower, HitRules::Share(rec.s_JumpPower, kWeakenPercent));
    m_nJumpGravity = HitRules::AddKept(m_nJumpGravity, HitRules::Share(rec.s_Gravity, kWeakenPercent));
  }
  m_bKillCounted = 0;
}
