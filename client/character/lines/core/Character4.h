// CCharacter4: creature line juxlan. With its extra action armed in the base form, starting
// a shot plays one of two extra attacks instead (variant 0: 5002..5011, the shot with 30 %
// more shot damage; any other: 5102..5111, the shot with the stage flag), each with the
// normal shot's steps; the shot disarms the mode. Made by CreateLineCharacter.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER4_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER4_H

#include "LineCharacter.h"

class CCharacter4 : public CLineCharacter {
 public:
  CCharacter4();
  // Waits for this shot's power; evolved or unarmed as the common start, else the extra
  // attack of the variant with the launch effect.
  void StartIAttack() override;
  // The extra shot of the variant (kind 2, power s_SpeedScale x power / 1000 in integers);
  // the mode disarmed.
  void FireExtra();
  // The same as the armed item's shot (item id, stage flag); clears the item-shot flag.
  void FireExtraItemShot();
  // on: shot damage += the form's s_IAttackDamage x 30 / 100; off: less the same.
  void BoostShotDamage(int bOn);
  void DoEx1Ready();
  void DoEx1Start();
  void DoEx1Charge();
  void DoEx1Aim();
  void DoEx1FireA1();
  void DoEx1FireA2();
  void DoEx1FireB1();
  void DoEx1FireB2();
  void DoEx1FireC1();
  void DoEx1FireC2();
  void DoEx1End();
  void DoEx2Ready();
  void DoEx2Start();
  void DoEx2Charge();
  void DoEx2Aim();
  void DoEx2FireA1();
  void DoEx2FireA2();
  void DoEx2FireB1();
  void DoEx2FireB2();
  void DoEx2FireC1();
  void DoEx2FireC2();
  // Disarms the mode again, then stands.
  void DoEx2End();

 private:
  void ChargeStep(int32_t nNext);
  // At the wrap the fire action of the aim band: nFirst (A), nFirst + 2 (B), nFirst + 4 (C).
  void AimStep(int32_t nFirst);
  void FireStep(int32_t nNext);
  // The extra shot or the item's, with the variant's boost or stage flag; disarms.
  void LaunchExtra(int bItemShot);
};

#endif
