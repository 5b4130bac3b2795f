// CCharacter: the items of action 34 and the status palette's cycles.
#include "Character.h"

int CCharacter::UseItem() { return 0; }
void CCharacter::ItemAttackBoost() {}
void CCharacter::ItemDAttackBoost() {}
void CCharacter::ItemDefenceBoost() {}
void CCharacter::ItemSpeedBoost() {}
void CCharacter::ItemGeneralBoost() {}
void CCharacter::ItemHeal20() {}
void CCharacter::ItemHeal40() {}
void CCharacter::ItemTeamHeal() {}
void CCharacter::ItemCure() {}
void CCharacter::ItemArmShot() {}
void CCharacter::ItemShield() {}
void CCharacter::ItemFog() {}
void CCharacter::ItemBlackForm() {}
void CCharacter::AnimateStatusPalette() {}
