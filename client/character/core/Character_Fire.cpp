// CCharacter: the evolved forms' shots and volleys and the armed item's shot.
#include "Character.h"
#include "ShotFactory.h"

IShotFactory* CCharacter::Shots() const { return m_pScene != 0 ? m_pScene->GetShots() : 0; }

void CCharacter::FireEvo1() {}
void CCharacter::FireEvo2() {}
void CCharacter::FireEvo3() {}
void CCharacter::FireItemShot() {}
