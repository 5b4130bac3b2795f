/*
 * Adapts a CSpriteAni to the player interface that structures and characters drive. Each geometry
 * query first checks that a frame exists and returns zeros otherwise, then converts the
 * animation's own rectangle or point type. Drawing needs a blitter as well, while advancing and
 * measuring work without one.
 */
#include "SpriteFramePlayer.h"

namespace {

SStageRect ToRect(const SAniRect& r) { return SStageRect{r.left, r.top, r.right, r.bottom}; }
SStagePoint ToPoint(const SAniPoint& p) { return SStagePoint{p.x, p.y}; }

}  // namespace

CSpriteFramePlayer::CSpriteFramePlayer(CSpeedEngineManager* pBlitter) : m_Ani(), m_pBlitter(pBlitter) {
  // The animation gets the blitter once, here; m_pBlitter is kept only for the null test before
  // drawing.
  m_Ani.Share(pBlitter, nullptr);
}

// HSprite is an untyped pointer, so the cast back is unchecked: the handle must have been made
// from a CDmsFile pointer and nothing else.
void CSpriteFramePlayer::Attach(HSprite hSprite) {
  // The handle is one of the set's files; the animation never frees it.
  m_Ani.Attach(const_cast<CDmsFile*>(static_cast<const CDmsFile*>(hSprite)));
}

SStageRect CSpriteFramePlayer::GetBound(int bMirror) const {
  if (!HasFrame()) return SStageRect{0, 0, 0, 0};
  SAniRect r;
  m_Ani.GetBound(r, bMirror);
  return ToRect(r);
}

SStagePoint CSpriteFramePlayer::GetPointA(int bMirror) const {
  if (!HasFrame()) return SStagePoint{0, 0};
  SAniPoint p;
  m_Ani.GetPointA(p, bMirror);
  return ToPoint(p);
}

SStagePoint CSpriteFramePlayer::GetPointC(int bMirror) const {
  if (!HasFrame()) return SStagePoint{0, 0};
  SAniPoint p;
  m_Ani.GetPointC(p, bMirror);
  return ToPoint(p);
}

void CSpriteFramePlayer::Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) {
  if (m_pBlitter != nullptr && HasFrame()) m_Ani.DrawFlipBlend(x, y, bMirror, nMode, nLevel);
}

SStageRect CSpriteFramePlayer::GetBoxA(int bMirror) const {
  if (!HasFrame()) return SStageRect{0, 0, 0, 0};
  SAniRect r;
  m_Ani.GetBoxA(r, bMirror);
  return ToRect(r);
}

SStageRect CSpriteFramePlayer::GetBoxB(int bMirror) const {
  if (!HasFrame()) return SStageRect{0, 0, 0, 0};
  SAniRect r;
  m_Ani.GetBoxB(r, bMirror);
  return ToRect(r);
}

SStagePoint CSpriteFramePlayer::GetPointB(int bMirror) const {
  if (!HasFrame()) return SStagePoint{0, 0};
  SAniPoint p;
  m_Ani.GetPointB(p, bMirror);
  return ToPoint(p);
}

int32_t CSpriteFramePlayer::GetFrameDelay(int32_t n) const {
  // n need not be the current frame, so it is checked against the count: of 4 frames, 0 to 3 pass
  // and 4 gives 0.
  if (!HasFrame() || n < 0 || n >= m_Ani.GetFrameCount()) return 0;
  return static_cast<int32_t>(m_Ani.GetFrameDelay(n));
}

SStagePoint CSpriteFramePlayer::GetSize() const {
  if (!HasFrame()) return SStagePoint{0, 0};
  SAniPoint p;
  m_Ani.GetSize(p);
  return ToPoint(p);
}

void CSpriteFramePlayer::DrawPart(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode,
                                  int32_t nLevel) {
  // The part's edges go through unchanged; nothing is clipped to the frame here.
  if (m_pBlitter != nullptr && HasFrame()) m_Ani.DrawPart(x, y, l, t, r, b, nMode, nLevel);
}
