// CAmbientAni: one ambient object of the battle: its motion (CAmbientMotion, random draws
// from the performance counter), its animation over the sprite set's look, drawn between
// the map's background and its tiles. Owns its animation; links the sprite set, the
// camera point, the wind and the level values. Made by the ambient manager, main thread:
// Init, Update per tick, Draw per frame; the destructor frees the animation.
#ifndef Q7_STAGE_AMBIENTANI_H
#define Q7_STAGE_AMBIENTANI_H

#include <windows.h>

#include <cstdint>

#include "AmbientMotion.h"
#include "StageServices.h"

class CAmbientSpriteSet;
class CSpriteAni;

class CAmbientAni {
 public:
  CAmbientAni();
  virtual ~CAmbientAni();

  // 1, or 0 without memory for the animation.
  int Init(const SStageServices& services, const POINT* pCamera, const int32_t* pWind, int32_t nMapHeight,
           CAmbientSpriteSet* pSprites, int32_t nSlot, int32_t nKind);
  void Update();
  virtual void Draw();
  void Freeze();
  void Thaw();
  int IsFrozen() const { return m_bFrozen; }
  int32_t GetMode() const { return m_nMode; }
  const CAmbientMotion& GetMotion() const { return m_Motion; }

 private:
  void AttachLook();
  int32_t FrameCount() const;

  CSpriteAni* m_pAni;
  CAmbientSpriteSet* m_pSprites;
  const POINT* m_pCamera;
  SStageServices m_Services;
  CAmbientMotion m_Motion;
  int32_t m_nKind;
  int32_t m_nMode;
  const int32_t* m_pLevel;
  bool m_bFrozen;
  int32_t m_nFull;

  CAmbientAni(const CAmbientAni&) = delete;
  CAmbientAni& operator=(const CAmbientAni&) = delete;
};

#endif
