// CAmbientSpriteSet: the ambient objects' sprite sets of one battle, 25 slots of which the
// current stage's loader fills its own (loaded at once from the stage folder). Owns every
// set. Made by the ambient manager, main thread: Load (stage), the objects read, Release.
#ifndef Q7_STAGE_AMBIENTSPRITESET_H
#define Q7_STAGE_AMBIENTSPRITESET_H

#include <cstdint>

class CDmsFile;

enum {
  kAmbientSpriteSlots = 25,
  // Slots by meaning.
  kAmbientDesert = 0, kAmbientWaterDrop = 1, kAmbientFile = 2, kAmbientForest = 3, kAmbientSnow = 4,
  kAmbientBalloon = 5,        // 5..8
  kAmbientFlower = 9,         // 9..11
  kAmbientButterflyMid = 12,  // 12..14 blue, green, yellow
  kAmbientButterflySide = 15, // 15..17
  kAmbientHappyBalloon = 19, kAmbientBat = 20,
};

class CAmbientSpriteSet {
 public:
  CAmbientSpriteSet();
  virtual ~CAmbientSpriteSet();

  // Loads the stage's files in their order; 0 at the first that fails, 1 otherwise (also
  // for a stage outside 0..9, which loads nothing).
  int Load(int32_t nStage);
  void Release();

  CDmsFile* GetSprite(int32_t nSlot) const {
    return nSlot >= 0 && nSlot < kAmbientSpriteSlots ? m_apSprite[nSlot] : nullptr;
  }
  // The sprite an object of this kind shows for its look (choice, side).
  CDmsFile* GetLookSprite(int32_t nKind, int32_t nChoice, int32_t bSide) const;

 private:
  CDmsFile* m_apSprite[kAmbientSpriteSlots];

  CAmbientSpriteSet(const CAmbientSpriteSet&) = delete;
  CAmbientSpriteSet& operator=(const CAmbientSpriteSet&) = delete;
};

#endif
