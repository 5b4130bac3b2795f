// CCharacter0: creature line gorrox. Its extra action, armed at its turn start, plays a
// three-step power-up (5001..5003) and holds the power mode until it is disarmed (at the
// latest when the turn ends): shot and direct-attack damage 30 % of their record values
// higher, the body cycling through the two power palettes. Made by CreateLineCharacter.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER0_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER0_H

#include "LineCharacter.h"

class CCharacter0 : public CLineCharacter {
 public:
  CCharacter0();
  // The common turn; a turn that ends disarms the power mode.
  void SetTurn(int bActive) override;
  // Arming boosts once (arming again adds nothing) and starts the power-up; disarming takes
  // the boost back only when armed. Returns 0.
  int SetExtraAction(int bOn, int32_t nKind) override;
  // The base step, then one step of the power cycle (base form, not burning) on the
  // shared counter.
  void AnimateStatusPalette() override;
  // on: shot damage += form's s_IAttackDamage x 30 / 100, direct-attack damage +=
  // s_DAttackDamage x 30 / 100; off: both less the same.
  void AdjustAttack(int bOn);
  void DoExtra1();
  void DoExtra2();
  // The power-up ends in the ready stance of the turn owner.
  void DoExtra3();
};

#endif
