// CCharacter1: creature line halvinder. Its base-form shot fires three projectiles, one at
// each of three plays of the first fire pose (an item shot fires once); its extra action
// turns the second part of a damage fall into a glide down at 2 pixels a tick (5001, 5002).
// Made by CreateLineCharacter.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER1_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER1_H

#include "LineCharacter.h"

class CCharacter1 : public CLineCharacter {
 public:
  CCharacter1();
  // Armed: the launch effect, the glide, the mode disarmed; else the common fall.
  void StartDamageFall2() override;
  // The shot counter starts at 0 with every shot.
  void DoIAttackStart() override;
  void DoFireA1() override;
  void DoFireB1() override;
  void DoFireC1() override;
  void DoGlideStart();
  void DoGlide();
  uint64_t HashState() const override;

 private:
  void FireThree(int32_t nNext);

  int32_t m_nShotCount;  // shots of the current fire pose, 0..2
};

#endif
