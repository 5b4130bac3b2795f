// CCharacter6: creature line ozzrik. With its extra action armed, the end of its direct
// attack turns the character round and plays one of two three-step strike chains (variant
// 0: 5001..5003, strike kind 1, the curse; any other: 5004..5006, kind 2, the knock back);
// only the chain's first strike reacts. Made by CreateLineCharacter.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER6_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER6_H

#include "LineCharacter.h"

class CCharacter6 : public CLineCharacter {
 public:
  CCharacter6();
  // Armed: the launch effect, the facing reversed, the strike armed, the chain of the
  // variant; else the common finishing blow.
  void StartDAttackFinish() override;
  void DoExtraA1();
  void DoExtraA2();
  // Strikes every tick; at the wrap the mode is disarmed, the facing restored, the stand.
  void DoExtraA3();
  void DoExtraB1();
  void DoExtraB2();
  void DoExtraB3();

 private:
  void ChainEnd(int32_t nStrikeKind);
};

#endif
