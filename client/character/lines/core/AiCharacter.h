// CAiCharacter: a character that plays another one's turn by itself. Paced by a counter of
// seconds (0..20, then again) read from the clock seam, each Think walks the controlled
// character toward a target, tests its line of fire and then shoots or strikes and hands
// the turn back to the scene. Links (never owns) the scene, the controlled character and
// the target; a driver owns it and calls Tick and Think once a tick, on the main thread.
#ifndef Q7_CHARACTER_LINES_CORE_AICHARACTER_H
#define Q7_CHARACTER_LINES_CORE_AICHARACTER_H

#include <cstdint>

#include "Character.h"

class CTerrainGrid;

class CAiCharacter : public CCharacter {
 public:
  // The movement commands (the jump and move control codes).
  enum ECommand { eCommandNone = 0, eCommandJump = 1, eCommandLeft = 3, eCommandRight = 4 };
  // The scene's state that hands the turn back.
  enum { kStateTurnDone = 4 };

  CAiCharacter();
  ~CAiCharacter() override;

  void SetScene(ICharacterScene* pScene) { m_pScene = pScene; }
  void SetControlled(CCharacter* pChar) { m_pControlled = pChar; }
  CCharacter* GetControlled() const { return m_pControlled; }
  // Reads the clock: a second counted once 1000 ms have passed, the counter past 20 back to 0.
  void Tick();
  // The counter back to 0 from the last time read.
  void ResetTick();
  // One decision for the controlled character against pTarget over the map's terrain
  // (null: no line-of-fire test). A null target does nothing.
  void Think(const CCharacter* pTarget, const CTerrainGrid* pMap);
  static double Distance(int32_t xa, int32_t ya, int32_t xb, int32_t yb);

  uint32_t GetSeconds() const { return m_nSeconds; }
  int32_t GetCommand() const { return m_nCommand; }
  int32_t GetShotAngle() const { return m_nShotAngle; }
  int32_t GetShotPower() const { return m_nShotPower; }
  SStagePoint GetHome() const { return SStagePoint{m_nHomeX, m_nHomeY}; }
  SStagePoint GetAimPoint() const { return SStagePoint{m_nAimX, m_nAimY}; }
  // The target's position at the last Think.
  SStagePoint GetTargetPoint() const { return m_TargetPoint; }

 private:
  void StepCloseIn(const CCharacter& target);
  void StepApproach(const CCharacter& target);
  void TestLineOfFire(const CTerrainGrid* pMap);
  void StepShot(const CCharacter& target);
  void StepDAttack(const CCharacter& target);
  void FallIfUnsupported();
  void EndTurn();

  int32_t m_nHomeX, m_nHomeY;
  uint8_t m_bLeftBlocked, m_bRightBlocked;
  int32_t m_nAimX, m_nAimY;
  uint32_t m_nNow;
  uint32_t m_nSeconds;
  uint32_t m_nLastSecond;
  int32_t m_nCommand;
  int32_t m_nShotAngle;
  int32_t m_nShotPower;
  CCharacter* m_pControlled;
  SStagePoint m_TargetPoint;
};

#endif
