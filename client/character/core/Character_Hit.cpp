// CCharacter: hit reactions, heals, impacts and crashes, the shield, the direct attack's
// strikes, and the death, win and item-use starters.
#include "Character.h"
#include "HitRules.h"

void CCharacter::HitNormal(int32_t, int32_t, int32_t) {}
void CCharacter::HitCurse(int32_t, int32_t) {}
void CCharacter::HealOnce(int32_t) {}
void CCharacter::HitCounted() {}
void CCharacter::HitFreezeHold(int32_t, int32_t, int32_t) {}
void CCharacter::HitKnockSide(int32_t, int32_t, int32_t, int32_t) {}
void CCharacter::HitKnock(int32_t, int32_t, int32_t) {}
void CCharacter::HitPlain(int32_t, int32_t, int32_t) {}
void CCharacter::HitThunder(int32_t) {}
void CCharacter::HitWeaken(int32_t) {}
void CCharacter::CollideWithCharacter(CCharacter*, int32_t, int32_t) {}
void CCharacter::ApplyImpactDamage(int32_t, int32_t, int32_t) {}
void CCharacter::Die() {}
void CCharacter::DieDown() {}
void CCharacter::StartWin() {}
void CCharacter::StartUseItem(int32_t) {}
int CCharacter::CheckGuardContact() { return 0; }
void CCharacter::StrikeTest(int32_t) {}
void CCharacter::StrikeTestLast() {}
void CCharacter::DAttackHit(CCharacter*, int32_t) {}
void CCharacter::DAttackHitLast(CCharacter*) {}
int32_t CCharacter::CalcDAttackHitDamage(const CCharacter&) const { return 0; }
int32_t CCharacter::CalcDAttackLastDamage(const CCharacter&) const { return 0; }
