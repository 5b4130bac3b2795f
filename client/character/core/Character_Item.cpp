// CCharacter: the items of action 34 (a table by id over the item bodies), the boosts'
// shares, and the status palette's cycles (burn flash, curse, fennox's stage-3 glow).
#include "Character.h"
#include "HitRules.h"
#include "ItemTable.h"

namespace {

// The highest item id. The table in UseItem has one row more, because row 0 stands for no item.
const int32_t kItemCount = 24;
const int32_t kFlashSteps = 15;   // the burn flash ends once the step passes it
const int32_t kCurseSteps = 3;    // steps 0..3
const int32_t kGlowSteps = 8;     // steps 0..8
const int32_t kGlowLine = 7;
const int32_t kGlowFirst = 1200;
const int32_t kGlowLast = 1217;
const int32_t kStatTeamHeal = 6;

// The body of an item id and how DoItem goes on: 0 ready, 1 stand.
struct SItemRow {
  // Null for an item that does nothing here; UseItem then only returns the row's result.
  void (CCharacter::*s_pfnBody)();
  int32_t s_nResult;
};

}  // namespace

// The row number is the item id, so rows must not be moved or left out: an item without a body
// keeps an empty row.
int CCharacter::UseItem() {
  static const SItemRow kRows[kItemCount + 1] = {
      {0, 0},                             // no item
      {&CCharacter::ItemAttackBoost, 0},  // attack plug-in
      {&CCharacter::ItemDAttackBoost, 0},
      {&CCharacter::ItemDefenceBoost, 0},
      {&CCharacter::ItemSpeedBoost, 0},
      {&CCharacter::ItemGeneralBoost, 0},
      {0, 0},  // evolution device: nothing here
      {&CCharacter::ItemHeal20, 0},
      {&CCharacter::ItemHeal40, 1},
      {&CCharacter::ItemTeamHeal, 1},
      {&CCharacter::ItemCure, 0},
      {&CCharacter::ItemArmShot, 0},  // jumper ROM
      {0, 0},                         // accelerator
      {&CCharacter::ItemArmShot, 0},  // flame, lightning, ice
      {&CCharacter::ItemArmShot, 0},
      {&CCharacter::ItemArmShot, 0},
      {&CCharacter::ItemShield, 0},
      {&CCharacter::ItemArmShot, 0},  // bone, ring, confusion, tower, training cast
      {&CCharacter::ItemArmShot, 0},
      {&CCharacter::ItemArmShot, 0},
      {&CCharacter::ItemArmShot, 0},
      {&CCharacter::ItemArmShot, 0},
      {0, 0},  // search engine
      {&CCharacter::ItemFog, 0},
      {&CCharacter::ItemBlackForm, 0},
  };
  // The bodies below use m_pBaseRecord without a test and rely on this one. An id outside 1 to 24
  // does nothing and answers 0.
  if (m_nItemId < 1 || m_nItemId > kItemCount || m_pBaseRecord == 0) return 0;
  const SItemRow& row = kRows[m_nItemId];
  if (row.s_pfnBody != 0) (this->*row.s_pfnBody)();
  return row.s_nResult;
}

// Adds or takes back one item's shares. They are percentages of the record's and the form's
// values, not of the current ones, so boosts do not compound: a 25 percent share of a defence of
// 40 is 10 both when added and when removed.
void CCharacter::ApplyBoostShares(int32_t nItem, int bAdd) {
  const SBoostShare* p = ItemTable::FindBoost(nItem);
  if (p == 0 || m_pBaseRecord == 0) return;
  const SCharacterData& rec = *m_pBaseRecord;
  // The shot damage comes from the form, not from the record; without a form its share is worked
  // from 0.
  const int32_t nShot = m_pForm != 0 ? m_pForm->s_IAttackDamage : 0;
  int32_t (*pfn)(int32_t, int32_t) = bAdd ? &HitRules::AddKept : &HitRules::SubKept;
  m_nIAttackDamage = pfn(m_nIAttackDamage, HitRules::Share(nShot, p->s_nShot));
  m_nDAttackDamage = pfn(m_nDAttackDamage, HitRules::Share(rec.s_DAttackDamage, p->s_nDAttack));
  m_nDefence = pfn(m_nDefence, HitRules::Share(rec.s_Defence, p->s_nDefence));
  m_nWalkSpeed = pfn(m_nWalkSpeed, HitRules::Share(rec.s_WalkSpeed, p->s_nWalk));
  m_nJumpPower = pfn(m_nJumpPower, HitRules::Share(rec.s_JumpPower, p->s_nJump));
  m_nJumpGravity = pfn(m_nJumpGravity, HitRules::Share(rec.s_Gravity, p->s_nGravity));
}

// The flag must be set along with the shares: it is what makes EndTurnBoosts take them off again.
void CCharacter::ItemAttackBoost() {
  ApplyBoostShares(ItemTable::kItemAttack, 1);
  m_bAttackBoost = 1;
}

void CCharacter::ItemDAttackBoost() {
  ApplyBoostShares(ItemTable::kItemDAttack, 1);
  m_bDAttackBoost = 1;
}

// This boost is taken off by EndOwnTurnStatus, not with the others in EndTurnBoosts.
void CCharacter::ItemDefenceBoost() {
  ApplyBoostShares(ItemTable::kItemDefence, 1);
  m_bDefenceBoost = 1;
}

void CCharacter::ItemSpeedBoost() {
  ApplyBoostShares(ItemTable::kItemSpeed, 1);
  m_bSpeedBoost = 1;
}

void CCharacter::ItemGeneralBoost() {
  ApplyBoostShares(ItemTable::kItemGeneral, 1);
  m_bGeneralBoost = 1;
}

// Heals up to the maximum: 90 HP of 100 healed by 20 would be 110 and becomes 100. The plain sum
// is used only once AddKept's result has been found within the maximum.
void CCharacter::HealBy(int32_t nAmount) {
  const int32_t nMax = m_pBaseRecord->s_MaxHp;
  const int32_t nHp = GetHP();
  // A heal never lowers HP that stands above the maximum.
  if (nHp < nMax) SetHP(HitRules::AddKept(nHp, nAmount) > nMax ? nMax : nHp + nAmount);
}

void CCharacter::ItemHeal20() { HealBy(HitRules::Share(m_pBaseRecord->s_MaxHp, ItemTable::kHealPercentN)); }
void CCharacter::ItemHeal40() { HealBy(HitRules::Share(m_pBaseRecord->s_MaxHp, ItemTable::kHealPercentS)); }

void CCharacter::ItemTeamHeal() {
  // The amount is a share of the user's maximum and the same for the whole team; HealBy then caps
  // it at each member's own maximum.
  const int32_t nAmount = HitRules::Share(m_pBaseRecord->s_MaxHp, ItemTable::kHealPercentTeam);
  for (CCharacter* p = m_pList != 0 ? m_pList->GetNext() : 0; p != 0 && p != m_pList; p = p->GetNext()) {
    if (p->m_nTeam != m_nTeam || !p->m_bAlive || p->m_pBaseRecord == 0) continue;
    p->HealBy(nAmount);
    // The user is left out because UseItem's result 1 already sends it to stand.
    if (p != this) p->SetStand();
  }
  // Counted once per use, however many were healed.
  CountStat(kStatTeamHeal);
}

// Sets the jump values straight from the record instead of adding the shares back. The weakened
// flag has to go as well, or EndOwnTurnStatus would add them on top later.
void CCharacter::ItemCure() {
  m_bWeakened = 0;
  m_nWeakTurns = 0;
  m_nJumpPower = m_pBaseRecord->s_JumpPower;
  m_nJumpGravity = m_pBaseRecord->s_Gravity;
  EndCurse();
}

// One body serves many ids; which item it was can still be told from m_nItemId.
void CCharacter::ItemArmShot() { m_bItemShot = 1; }

void CCharacter::ItemShield() {
  m_bShield = 1;
  // A new shield starts uncounted, so its first contact enters the statistics again.
  m_bShieldUsed = 0;
}

void CCharacter::ItemFog() {
  if (m_pScene != 0) m_pScene->Pause();
}

void CCharacter::ItemBlackForm() { SetRaceFlag(); }

// --- the status palette ---

void CCharacter::ShowPalette(const uint16_t* pPalette) {
  // A missing palette is never set: the body keeps its own.
  if (m_pAni != 0 && pPalette != 0) m_pAni->SetPalette(pPalette);
}

// One call is one step of a palette cycle. Burn flash, curse and glow share m_nPaletteStep, so
// curse and glow first bring it back into their own range. A burn goes before a curse.
void CCharacter::AnimateStatusPalette() {
  if (m_pAni == 0) return;
  if (m_nAction < eActEvolveFirst) {
    const uint16_t* pFire = m_pSprites != 0 ? m_pSprites->GetPalette(eSlotFirePalette, 0) : 0;
    if (m_bBurning) {
      if (m_nPaletteStep % 2 == 0) ShowPalette(pFire);
      else m_pAni->RestorePalette();
      // Counted from 0, the flash lasts 16 calls: even steps show the fire palette, odd ones the
      // body's own. Step 15 is odd, so it ends with the body's own colours restored.
      if (++m_nPaletteStep > kFlashSteps) {
        m_nPaletteStep = 0;
        m_bBurning = 0;
      }
    } else if (m_bCursed) {
      // A step left above the cycle (by the glow) starts it again.
      if (m_nPaletteStep < 0 || m_nPaletteStep > kCurseSteps) m_nPaletteStep = 0;
      // The cycle runs own palette, curse palette 0, curse palette 1, curse palette 0, then starts
      // over.
      const int32_t nCurse = m_nPaletteStep == 2 ? 1 : 0;
      if (m_nPaletteStep == 0) m_pAni->RestorePalette();
      else ShowPalette(m_pSprites != 0 ? m_pSprites->GetPalette(eSlotCursePalette, nCurse) : 0);
      m_nPaletteStep = m_nPaletteStep == kCurseSteps ? 0 : m_nPaletteStep + 1;
    }
    return;
  }
  // From eActEvolveFirst on, only evolution 7 in actions 1200 to 1217 is animated; the rest keep
  // the palette they have.
  if (m_nEvoId != kGlowLine || m_nAction < kGlowFirst || m_nAction > kGlowLast) return;
  if (m_nPaletteStep < 0 || m_nPaletteStep > kGlowSteps) m_nPaletteStep = 0;
  if (m_nPaletteStep == 0) m_pAni->RestorePalette();
  else ShowPalette(m_pScene != 0 ? m_pScene->GetGlowPalette(m_nPaletteStep) : 0);
  // Nine steps: step 0 shows the body's own palette and steps 1 to 8 the scene's glow palettes of
  // the same number.
  m_nPaletteStep = m_nPaletteStep == kGlowSteps ? 0 : m_nPaletteStep + 1;
}
