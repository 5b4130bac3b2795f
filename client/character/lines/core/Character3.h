// CCharacter3: creature line zeppik, the line without a stage-1 form (no row for 602). With
// its extra action armed, the end of a shot keeps the turn for a second one with half the
// movement gauge; its direct attack sets the victim burning and its last blow is one more
// swing. Made by CreateLineCharacter.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER3_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER3_H

#include "LineCharacter.h"

class CCharacter3 : public CLineCharacter {
 public:
  CCharacter3();
  // The second turn: the common turn steps, the launch effect, the gauge at s_MoveMax / 2.
  void OnExtraTurn(int bActive) override;
  // A swing: the damage of one swing without motion when armed; the victim burns in 200
  // on every touch; the first swing turns it and shows the direct-attack effect.
  void DAttackHit(CCharacter* pVictim, int32_t nKind) override;
  // The last blow deals one more swing and throws the victim sideways.
  void DAttackHitLast(CCharacter* pVictim) override;
  // Armed: the scene keeps the turn and the mode is disarmed; else the common end.
  void DoIAttackEnd() override;
};

#endif
