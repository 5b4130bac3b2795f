// Seams of the stage structures to the projectiles and effects subsystem: the effects a
// structure spawns (IStructureEffects, the item card included), the shots and lightning it
// fires (IStructureShots), and the stage's structure sprites (IStructureSprites). Implemented
// there and by the structure manager; the tests use doubles. Main thread.
#ifndef Q7_STAGE_STRUCTURES_CORE_STRUCTURESEAMS_H
#define Q7_STAGE_STRUCTURES_CORE_STRUCTURESEAMS_H

#include <cstdint>

#include "FramePlayer.h"
#include "MaskWalker.h"

class CStructureBase;

class IStructureEffects {
 public:
  virtual ~IStructureEffects() {}
  // nTeam -1 spawns in every case.
  virtual void SpawnDust(int32_t x, int32_t y, int32_t nTeam) = 0;
  // Stage debris by look: 1 treasure block, 2 ice reflector, 3 drum, 4 wall painting, 5 traps.
  virtual void SpawnStructureDebris(int32_t nLook, int32_t x, int32_t y) = 0;
  virtual void SpawnStructureSpark(int32_t x, int32_t y) = 0;
  virtual void SpawnStructureEffect(int32_t x, int32_t y) = 0;
  virtual void SpawnStatusHit() = 0;
  // The summon effect manager's attack effect (structures use kinds 51..58).
  virtual void SpawnAttackEffect(int32_t x, int32_t y, int32_t nKind) = 0;
  // The item-card manager's structure card (a random item) at (x, y).
  virtual void SpawnStructureCard(int32_t x, int32_t y) = 0;
};

class IStructureShots {
 public:
  virtual ~IStructureShots() {}
  virtual void CreateStageShotA(CStructureBase* pOwner, int32_t x, int32_t y, int32_t nFacing, int32_t nAngle,
                                int32_t nPower, int32_t nValue, int32_t nWind) = 0;
  virtual void CreateStageShotB(int32_t x, int32_t y, int32_t nFacing, int32_t nAngle, int32_t nPower,
                                int32_t nValue) = 0;
  virtual void CreateStageShotC(CStructureBase* pOwner, int32_t x, int32_t y, int32_t nFacing, double dAngle,
                                double dSpeed, int32_t nValue, int32_t nWind) = 0;
  virtual void CreateLightning(int32_t x, int32_t y, int32_t nFacing, int32_t nAngle, int32_t nPower,
                               int32_t nValue, int32_t nExtra) = 0;
};

class IStructureSprites {
 public:
  virtual ~IStructureSprites() {}
  // The sprite of a slot (0..80) of the stage's set; null when the stage has none there.
  virtual HSprite GetSprite(int32_t nSlot) const = 0;
  // The first frame of a slot's 8-bit sprite as a crater mask; 0 when there is none.
  virtual int GetMask(int32_t nSlot, SCraterMask* pMask) const = 0;
};

#endif
