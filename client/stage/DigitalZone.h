// CDigitalZone: the stage's portal pairs. Owns the portal sprite set, its two animations
// and the portal sound; the pair geometry is CPortalZone's. Made by the battle scene at
// battle start, main thread: Init, per turn Activate / Deactivate, per tick Update and the
// shots' Teleport, per frame Draw, Release (the destructor releases).
#ifndef Q7_STAGE_DIGITALZONE_H
#define Q7_STAGE_DIGITALZONE_H

#include <windows.h>

#include <cstdint>

#include "PortalZone.h"
#include "StageServices.h"

class CDmsFile;
class CDxSound;
class CSpriteAni;
struct IDirectSoundBuffer;

class CDigitalZone {
 public:
  CDigitalZone();
  ~CDigitalZone();

  // 1, or 0 for a stage outside 0..9, a portal sprite set that does not load, or a missing
  // .dfs (after the box naming its path); cleared on failure.
  int Init(const SStageServices& services, const POINT* pCamera, CDxSound* pSound, int32_t nStage);
  void Release();

  // Opens pair k (ignored while open or for a pair the file did not hold); the sound plays
  // when it opens. Deactivate closes, with the sound.
  void Activate(int32_t k);
  void Deactivate();
  int IsActive() const { return m_Zone.IsActive(); }
  void Update();
  void Draw();
  // 1 with the exit when (x, y) lies in an open zone, else 0.
  int Teleport(int32_t x, int32_t y, int32_t vx, SPortalExit* pExit);
  const CPortalZone& GetZone() const { return m_Zone; }

 private:
  const POINT* m_pCamera;
  SStageServices m_Services;
  int32_t m_nStage;
  SPortalExit m_LastExit;
  CDmsFile* m_pSprite;
  CSpriteAni* m_pFirst;
  CSpriteAni* m_pSecond;
  CPortalZone m_Zone;
  CDxSound* m_pSound;
  IDirectSoundBuffer* m_pPortalSound;

  CDigitalZone(const CDigitalZone&) = delete;
  CDigitalZone& operator=(const CDigitalZone&) = delete;
};

#endif
