// Seams of the stage objects to the battle: the scene (view origin, wind, characters, the
// local player's character, the camera, the console's item boxes, burst effects) and one
// character (alive, world rectangle). Implemented by the battle and the characters; the
// stage tests use doubles. Main thread, during a logic tick or a frame.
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
};

#endif
