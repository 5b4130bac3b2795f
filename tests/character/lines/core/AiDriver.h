// The test driver of the computer-controlled character (its clock is CFakeClock): each tick
// it reads the clock, makes one decision against the target, copies the chosen command into
// the controlled character's control bytes and runs that character's tick. Links (never
// owns) the AI, the target and the map; main thread.
#ifndef Q7_TESTS_CHARACTER_LINES_AIDRIVER_H
#define Q7_TESTS_CHARACTER_LINES_AIDRIVER_H

#include "AiCharacter.h"
#include "FakeClock.h"

class CTerrainGrid;

class CAiDriver {
 public:
  CAiDriver(CAiCharacter* pAi, const CCharacter* pTarget, const CTerrainGrid* pMap)
      : m_pAi(pAi), m_pTarget(pTarget), m_pMap(pMap) {}
  void Tick() {
    m_pAi->Tick();
    m_pAi->Think(m_pTarget, m_pMap);
    CCharacter* pOwn = m_pAi->GetControlled();
    if (pOwn == nullptr) return;
    pOwn->SetControl(m_pAi->GetCommand());
    pOwn->Update();
  }

 private:
  CAiCharacter* m_pAi;
  const CCharacter* m_pTarget;
  const CTerrainGrid* m_pMap;
};

#endif
