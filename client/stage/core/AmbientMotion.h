// The motion of one ambient object (drops, flakes, flowers, creatures, balloons,
// butterflies, bats): its start line by slot, its random offsets and speed, the drift with
// the wind, the leave test of its kind and the butterflies' turn with the wind. Links the
// battle's wind value; owns nothing. The random draws come from the caller's source (the
// performance counter in the client). CAmbientAni holds one and steps it each tick.
#ifndef Q7_STAGE_CORE_AMBIENTMOTION_H
#define Q7_STAGE_CORE_AMBIENTMOTION_H

#include <cstdint>

typedef uint32_t (*AmbientRandom)(void* pCtx);

enum { kAmbientSlots = 108, kAmbientStartDepth = 864, kAmbientRiseLimit = -115 };

// Which sprite of the stage's set an object shows: the kind's single sprite (choice 0), a
// flower 0..2, a balloon 0..3, or a butterfly's colour 0..2 with its centre or side look.
struct SAmbientLook {
  int32_t s_nChoice;
  int32_t s_bSide;
  int32_t s_bMirror;
};

class CAmbientMotion {
 public:
  CAmbientMotion();

  // Kind = stage 0..9, slot 0..107; pWind the battle's wind (null: calm); the map's height.
  // Chooses the look, then places the object. nFrames: the look's frame count.
  void Init(int32_t nKind, int32_t nSlot, const int32_t* pWind, int32_t nMapHeight, AmbientRandom pRandom,
            void* pCtx);
  // A new start on the kind's line; the start frame (r mod nFrames, 0 without frames).
  int32_t Respawn(int32_t nFrames);
  // One tick. Returns 1 when the look changed (the animation is attached anew); *pFrame is
  // set to the new start frame when the object was placed anew, else left alone.
  int Step(int32_t nFrames, int32_t* pFrame);

  static bool IsRising(int32_t nKind) { return !(nKind == 0 || nKind == 1 || nKind == 2 || nKind == 5); }
  bool HasLeft() const;

  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  int32_t GetSpeed() const { return m_nSpeed; }
  int32_t GetRow() const { return m_nRow; }
  const SAmbientLook& GetLook() const { return m_Look; }
  int32_t GetFacing() const { return m_nFacing; }
  void SetPosition(int32_t x, int32_t y) { m_nX = x; m_nY = y; }

 private:
  uint32_t Draw() { return m_pRandom != nullptr ? m_pRandom(m_pCtx) : 0; }
  void Place();
  int FaceWind();

  int32_t m_nKind;
  int32_t m_nSlot;
  const int32_t* m_pWind;
  int32_t m_nMapHeight;
  AmbientRandom m_pRandom;
  void* m_pCtx;
  int32_t m_nX, m_nY;
  int32_t m_nSpeed;
  int32_t m_nRow;
  SAmbientLook m_Look;
  int32_t m_nFacing;  // butterflies: 0 calm, 1 wind from the right, 2 from the left
};

#endif
