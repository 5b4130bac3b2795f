// Seams of the terrain carver to the projectiles subsystem: the exploding shot (its
// explosion type, kind and hooks) and the battle's ground fires. Implemented there; the
// stage tests use doubles. Main thread, during the tick of the explosion.
#ifndef Q7_STAGE_CORE_CRATERSHOT_H
#define Q7_STAGE_CORE_CRATERSHOT_H

#include <cstdint>

class ICraterShot {
 public:
  virtual ~ICraterShot() {}
  virtual int32_t GetExplosionType() const = 0;
  virtual int32_t GetKind() const = 0;
  virtual void DamageSplash(int32_t x, int32_t y) = 0;
  virtual void DamageInRadius(int32_t x, int32_t y) = 0;
  virtual void SpawnDebris(int32_t x, int32_t y) = 0;
  virtual void OnSpecialHit(int32_t x, int32_t y) = 0;
  // Marks the cell and its connected cells of attribute 2 or 3 (listing them for the flash).
  virtual void MarkTerrainCell(int32_t x, int32_t y) = 0;
};

// The fire list, walked through opaque links; a removed fire's link is dead.
class IGroundFires {
 public:
  typedef void* HFire;
  enum { kFireOrdinary = 1 };
  virtual ~IGroundFires() {}
  virtual HFire FirstFire() = 0;
  virtual HFire NextFire(HFire h) = 0;
  // Type tag (1 the ordinary ground fire) and position.
  virtual int32_t GetFireType(HFire h) = 0;
  virtual void GetFirePos(HFire h, int32_t* pX, int32_t* pY) = 0;
  virtual void Remove(HFire h) = 0;
  virtual void SpawnFireSpread(int32_t x, int32_t y, int32_t nLook) = 0;
  // A structure's ground fire (a random start frame).
  virtual void SpawnStructureFire(int32_t x, int32_t y) = 0;
};

#endif
