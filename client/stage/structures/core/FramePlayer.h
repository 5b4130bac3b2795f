// IFramePlayer: the one animation player that structures (and later characters) drive,
// over an opaque sprite handle: attach, set frame, advance, frame number and count, the
// current frame's geometry and its drawing. The client's CSpriteFramePlayer plays it on
// CSpriteAni; the core tests use a double. Owned by its structure; main thread.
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
  // The current frame's bound relative to its origin, unmirrored (zeros without a sprite).
  virtual SStageRect GetBound() const = 0;
  // Reference points A (launch) and C (body) of the current frame.
  virtual SStagePoint GetPointA(int bMirror) const = 0;
  virtual SStagePoint GetPointC() const = 0;
  // The frame's one-byte value, read unsigned.
  virtual int32_t GetAngle() const = 0;
  // The current frame with its origin at screen (x, y).
  virtual void Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) = 0;
};

#endif
