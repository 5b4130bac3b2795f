// CCharacter: the evolution (cost, form, suspended boosts, the black form), its steps
// 600..604, 698 and 699, the evolved attack's handlers over the stage tables, the evolved
// sprites, the cancel and the body's claim on the terrain around it.
#include "Character.h"

void CCharacter::Evolve(int32_t nStage, int32_t nCostKind, int32_t nBlack) {
  (void)nStage, (void)nCostKind, (void)nBlack;
}

void CCharacter::SetForm(int32_t nStage) { (void)nStage; }
void CCharacter::SuspendItemBoosts() {}
void CCharacter::ResumeItemBoosts() {}
void CCharacter::SetEvolvePalette(int32_t nStage) { (void)nStage; }
void CCharacter::CancelEvolution() {}
void CCharacter::SetEvo1Sprite(int32_t nAction) { (void)nAction; }
void CCharacter::SetEvo2Sprite(int32_t nAction) { (void)nAction; }
void CCharacter::SetEvo3Sprite(int32_t nAction) { (void)nAction; }
void CCharacter::HitTerrainBelow() {}
ICharacterStructure* CCharacter::FindTouchedStructure(SStageRect rc) const {
  (void)rc;
  return nullptr;
}

void CCharacter::DoEvolve1() { AdvanceAni(); }
void CCharacter::DoEvolve2() { AdvanceAni(); }
void CCharacter::DoEvolveShow1() { AdvanceAni(); }
void CCharacter::DoEvolveShow2() { AdvanceAni(); }
void CCharacter::DoEvolveShow3() { AdvanceAni(); }
void CCharacter::DoEvoEnd() { AdvanceAni(); }
void CCharacter::DoEvoFade() { AdvanceAni(); }

#define Q7_DEFINE_EVO_HANDLER(nId, Name, nStep, ...) \
  void CCharacter::Name() { RunEvoRow(nId); }
Q7_EVOLVED_ACTIONS(Q7_DEFINE_EVO_HANDLER)
#undef Q7_DEFINE_EVO_HANDLER

void CCharacter::StepEvo1Input() { StepEvoInput(); }
void CCharacter::StepEvo2Input() { StepEvoInput(); }
void CCharacter::StepEvo3Input() { StepEvoInput(); }

void CCharacter::RunEvoRow(int32_t nAction) {
  (void)nAction;
  AdvanceAni();
}

void CCharacter::StepEvoInput() {}
void CCharacter::EndEvoShow(int32_t nNext) { (void)nNext; }
