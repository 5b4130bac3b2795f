// CCharacter7: creature line fennox. With its extra action on, standing while another's shot
// is in flight starts a guard (5001..5003, airborne 5004..5006) held until no shot is left;
// a hit reaction during the guard runs with the defence raised by 30 % of the record's, once
// (the end of the reaction or of the guard lowers it). Made by CreateLineCharacter.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER7_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER7_H

#include "LineCharacter.h"

class CCharacter7 : public CLineCharacter {
 public:
  CCharacter7();
  // A hit reaction begins: the guard raises the defence, unless it is raised already.
  void OnHitStart() override;
  // The raised defence is lowered again.
  void OnHitEnd() override;
  // In an airborne guard phase the landing returns to its grounded phase.
  void StartLand() override;
  // The guard is not broken off by a knock slide.
  void StartHitSlide() override;
  // Off ends the guard (and its raise); then the common store. Returns 0.
  int SetExtraAction(int bOn, int32_t nKind) override;
  // The common stand, then the guard's trigger.
  void DoStand() override;
  // on: defence += s_Defence x 30 / 100; off: less the same.
  void AdjustDefence(int bOn);
  // One tick of falling in an airborne phase; the landing through StartLand.
  void StepExtraFall();
  void DoExtraStart();
  void DoExtraHold();
  void DoExtraEnd();
  void DoExtraStartAir();
  void DoExtraHoldAir();
  void DoExtraEndAir();
  uint64_t HashState() const override;

 private:
  void RaiseDefence();
  void LowerDefence();
  // Airborne: the fall speed spent and the airborne twin; else standing's push-apart.
  void CheckAirborne(int32_t nAirAction);

  int32_t m_bGuard;           // from the guard's start until the extra action goes off
  int32_t m_bDefenceRaised;   // the raise of a hit reaction is in force
};

#endif
