// IFramePlayer: the one animation player that structures and characters drive, over an
// opaque sprite handle: attach, set frame, advance, frame number, count and delays, the
// current frame's geometry by mirror, its drawing and palette. The client's
// CSpriteFramePlayer plays it on CSpriteAni; the core tests use doubles. Owned by its
// structure or character (or a character's sprite set); main thread.
#ifndef Q7_STAGE_STRUCTURES_CORE_FRAMEPLAYER_H
#define Q7_STAGE_STRUCTURES_CORE_FRAMEPLAYER_H

#include <cstdint>

#include "CardMotion.h"

typedef const void* HSprite;  // a sprite file of the stage's set; null: none

struct SStagePoint {
  int32_t s_nX, s_nY;
};

class IFramePlayer {
 public:
  virtual ~IFramePlayer() {}
  // Makes the sprite current at frame 0, counters 0; nothing for null.
  virtual void Attach(HSprite hSprite) = 0;
  virtual HSprite GetSprite() const = 0;
  virtual void SetFrame(int32_t n) = 0;
  // One logic tick; true on the tick the animation wrapped to its first frame.
  virtual bool Advance() = 0;
  virtual int32_t GetFrameNo() const = 0;
  // 0 without a sprite.
  virtual int32_t GetFrameCount() const = 0;
  // The current frame's bound relative to its origin, as stored or mirrored (zeros
  // without a sprite).
  virtual SStageRect GetBound(int bMirror) const = 0;
  // Reference points A (launch) and C (body) of the current frame.
  virtual SStagePoint GetPointA(int bMirror) const = 0;
  virtual SStagePoint GetPointC(int bMirror) const = 0;
  // The frame's one-byte value, read unsigned.
  virtual int32_t GetAngle() const = 0;
  // The current frame with its origin at screen (x, y).
  virtual void Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) = 0;

  // What characters read besides; a player only structures use may keep these defaults
  // (no boxes, no delays, nothing drawn, no palette).
  // Box A (body contact) and box B (direct attack) of the current frame.
  virtual SStageRect GetBoxA(int /*bMirror*/) const { return SStageRect{0, 0, 0, 0}; }
  virtual SStageRect GetBoxB(int /*bMirror*/) const { return SStageRect{0, 0, 0, 0}; }
  // Reference point B (strike point) of the current frame.
  virtual SStagePoint GetPointB(int /*bMirror*/) const { return SStagePoint{0, 0}; }
  // Calls spent in the current frame so far.
  virtual int32_t GetTick() const { return 0; }
  // Ticks per frame of frame n; 0 outside the frames.
  virtual int32_t GetFrameDelay(int32_t /*n*/) const { return 0; }
  // Width and height of the current frame (zeros without a sprite).
  virtual SStagePoint GetSize() const { return SStagePoint{0, 0}; }
  // Columns l .. r - 1 of rows t .. b - 1 of the current frame, origin at screen (x, y).
  virtual void DrawPart(int32_t /*x*/, int32_t /*y*/, int32_t /*l*/, int32_t /*t*/, int32_t /*r*/, int32_t /*b*/,
                        int32_t /*nMode*/, int32_t /*nLevel*/) {}
  // The palette 8-bit frames draw with (the caller keeps it alive); the sprite's own back;
  // while locked, attaching keeps the palette in force.
  virtual void SetPalette(const uint16_t* /*pPalette*/) {}
  virtual void RestorePalette() {}
  virtual void SetPaletteLock(int /*bOn*/) {}
};

#endif
