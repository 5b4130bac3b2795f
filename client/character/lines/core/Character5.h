// CCharacter5: the creature line lumsey, the one that flies. On the ground it walks in three
// phases; during a jump it takes off into the air form (below the stage's flight ceiling),
// hovers, flies sideways at its height, aims and fires, and drops at will; a granted extra
// action turns its next fall into a rescue flight. Made by the line factory; main thread.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER5_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER5_H

#include <cstdint>

#include "LineCharacter.h"

class CCharacter5 : public CLineCharacter {
 public:
  // The line's own action ids.
  enum EAction {
    eActWalkStart = 100,
    eActWalkEnd = 101,
    eActAirMove = 103,
    eActAirFall = 104,
    eActAirThrown1 = 105,
    eActAirThrown2 = 106,
    eActAirCursed = 107,
    eActAirItem = 108,
    eActAirWin1 = 111,
    eActAirWin2 = 112,
    eActAirEvolve1 = 610,
    eActAirEvolve2 = 611,
    eActRescue = 5001
  };
  // The sprite slots past the common ones.
  enum ESlot {
    eSlotAirStand = 91,
    eSlotWalkStart = 92,
    eSlotWalkEnd = 93,
    eSlotAirMove = 94,
    eSlotAirFall = 95,
    eSlotAirThrown1 = 96,
    eSlotAirThrown2 = 97,
    eSlotAirCursed = 98,
    eSlotAirItem = 99,
    eSlotAirEvolve1 = 100,
    eSlotAirEvolve2 = 101,
    eSlotAirWin1 = 102,
    eSlotAirWin2 = 103,
    eSlotAirReady = 104,
    eSlotAirDAttack1 = 105,
    eSlotAirEvoEnd = 109,
    eSlotRescue = 110,
    eSlotLumseyCount = 111
  };
  // The lowest y (the feet) a take-off accepts; none at or above it.
  static const int32_t kTakeOffMinY = 10;
  // A rescue needs the feet this far above the map's bottom.
  static const int32_t kRescueBottomMargin = 105;

  CCharacter5();
  ~CCharacter5() override;

  // The own turn refills the gauge and readies, keeping the evolution stage and line.
  void SetTurn(int bActive) override;
  void StartDamageFall2() override;
  void StartThrown1() override;
  void StartThrown2() override;
  void ShowGroggy() override;
  void ShowCursed() override;
  void StepWalkInput() override;
  void StepJumpDrift() override;
  void DoHitSlide() override;
  void StepReadyInput() override;
  // The air variants of the evolution's rows in the air form, then the line's rows.
  const SCharacterAction* LookupAction(int32_t nId) const override;

  // The evolution start that picks the air steps in the air form.
  void EvolveAir(int32_t nStage, int32_t nCostKind);
  ILineSprites* GetSpriteSet() const { return GetLineSprites(); }

  // The handlers of the line's rows.
  void DoWalkStart();
  void DoWalkEnd();
  void DoAirStand();
  void DoAirReady();
  void DoAirMove();
  void DoAirEvolve1();
  void DoAirWin1();
  void DoAirWin2();
  void DoRescueFlight();
  // The take-off permission at the present height (on the stages with a ceiling).
  void UpdateTakeOffFlag();
  // 0 below the stage's flight ceiling, else 1.
  int CanRescueHere() const;
  // The stage's flight ceiling; 0 when it has none (*pCeiling untouched).
  static int GetFlightCeiling(int32_t nStage, int32_t* pCeiling);

 private:
  // The ready stance's input, on the ground or in the air.
  void StepStanceInput(int bAir);
  void StepAirMoveInput();
  // The granted rescue: the flight when the place allows, else the grant withdrawn.
  void TryRescue();
  int32_t MapWidth() const;

  // The evolution rows in the air form: the base's handler with the air sprite.
  mutable SCharacterAction m_aAirRows[4];
};

#endif
