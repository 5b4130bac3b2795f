// CCharacter2: the creature line wistra. Its base-form shot is a fan of five shots, one a
// tick of the second firing phase; its extra action makes it vanish (a two-phase cast, then
// an eight-tick fade: half seen by its own team, unseen by the others) for three own turns
// or until a hit. Made by the line factory; main thread.
#ifndef Q7_CHARACTER_LINES_CORE_CHARACTER2_H
#define Q7_CHARACTER_LINES_CORE_CHARACTER2_H

#include <cstdint>

#include "LineCharacter.h"

class CCharacter2 : public CLineCharacter {
 public:
  enum EAction { eActVanishStart = 5001, eActVanishCast = 5002, eActVanishFade = 5003 };
  enum ESlot { eSlotExtra1 = 91, eSlotExtra2 = 92 };
  enum { kFanShots = 5, kVanishTurns = 3, kFadeTicks = 8 };
  // The fan's angle offsets in degrees, by the shot counter.
  static int32_t FanOffset(int32_t nShot);

  CCharacter2();
  ~CCharacter2() override;

  // The common turn; an own turn also counts the vanishing down (the third ends it).
  void SetTurn(int bActive) override;
  // A hit ends the vanishing at once.
  void OnHitEnd() override;
  // Armed: the vanishing starts (a second grant is ignored); disarmed: seen again.
  int SetExtraAction(int bOn, int32_t nKind) override;
  // One shot of the fan: the aim angle plus the counter's offset.
  void Fire() override;
  void DoFireA1() override;
  void DoFireA2() override;
  void DoFireB1() override;
  void DoFireB2() override;
  void DoFireC1() override;
  void DoFireC2() override;
  uint64_t HashState() const override;

  // The evolution, which ends a vanishing.
  void EvolveAndReveal(int32_t nStage, int32_t nCostKind);

  void DoVanishStart();
  void DoVanishCast();
  void DoVanishFade();

  int32_t GetShotCount() const { return m_nShotCount; }
  int32_t GetVanishTurns() const { return m_nVanishTurns; }
  int32_t GetFadeTicks() const { return m_nFadeTicks; }
  int32_t GetAlpha() const { return m_nAlpha; }

 private:
  void FirstPhase(int32_t nNext);
  void SecondPhase();
  void EndVanish();

  int32_t m_nShotCount;
  int32_t m_nFadeTicks;
  int32_t m_nFadeStep;
  int32_t m_nVanishTurns;
};

#endif
