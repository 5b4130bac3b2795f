// Seams of the stage objects to the battle: the scene (view origin, wind, characters, the
// local player's character, the camera, the console's item boxes, burst effects, the time
// stop, the path graphs' cell reports) and one character (alive, position, rectangle, the
// hits a structure deals). Implemented by the battle and the characters; the stage tests
// use doubles. Main thread, during a logic tick or a frame.
#ifndef Q7_STAGE_CORE_STAGESCENE_H
#define Q7_STAGE_CORE_STAGESCENE_H

#include <cstddef>
#include <cstdint>

#include "CardMotion.h"

class IStageCharacter {
 public:
  virtual ~IStageCharacter() {}
  virtual int IsAlive() const = 0;
  // The body's rectangle in map pixels, edges included.
  virtual SStageRect GetWorldRect() const = 0;
  // The position in map pixels (the body's foot point).
  virtual int32_t GetX() const = 0;
  virtual int32_t GetY() const = 0;
  virtual int32_t Defence() const = 0;
  // The shield item is up: a hit is only counted.
  virtual int HasShield() const = 0;
  // 0 the base form, 1..3 an evolved form.
  virtual int32_t GetEvolutionStage() const = 0;
  // The local player's character (it has a console).
  virtual int IsLocal() const = 0;
  // nSide 1: the hit comes from the right.
  virtual void HitNormal(int32_t nDamage, int32_t nSide, int32_t nFlag) = 0;
  virtual void HitCurse(int32_t nDamage, int32_t nSide) = 0;
  virtual void HealOnce(int32_t nAmount) = 0;
  virtual void HitCounted() = 0;
  virtual void StartDamageFall1() = 0;
  virtual void CancelEvolution() = 0;
  // On the local player's own turn the console stops the action and sends the position.
  virtual void SyncIfMyTurn() = 0;
  // HP lost without a hit reaction (drain regions).
  virtual void ReduceHp(int32_t nAmount) = 0;
};

class IStageScene {
 public:
  virtual ~IStageScene() {}
  // The map pixel at the screen's top left corner.
  virtual void GetViewOrigin(int32_t* pX, int32_t* pY) const = 0;
  virtual int32_t GetWind() const = 0;
  // The battle's characters in its order; null beyond the count.
  virtual size_t GetCharacterCount() const = 0;
  virtual IStageCharacter* GetCharacter(size_t n) const = 0;
  // The character the local player controls, or null.
  virtual IStageCharacter* GetLocalCharacter() const = 0;
  // Points the camera at a map pixel.
  virtual void Focus(int32_t x, int32_t y) = 0;
  // Puts an item (1..24) into the local player's item boxes.
  virtual void AddItem(int32_t nItem) = 0;
  virtual void SpawnBurst(int32_t x, int32_t y) = 0;
  // The time stop of a raging monster: every battle object takes its frozen look.
  virtual void FreezeObjects() = 0;
  virtual void ThawObjects() = 0;
  // A terrain cell (column, row) newly held by a structure, or released, for the
  // computer players' path graphs.
  virtual void ReportCellHeld(int32_t nCol, int32_t nRow) = 0;
  virtual void ReportCellReleased(int32_t nCol, int32_t nRow) = 0;
};

#endif
