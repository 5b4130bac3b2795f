#include "SpriteFramePlayer.h"

CSpriteFramePlayer::CSpriteFramePlayer(CSpeedEngineManager* pBlitter) : m_Ani(), m_pBlitter(pBlitter) {
  m_Ani.Share(pBlitter, nullptr);
}

void CSpriteFramePlayer::Attach(HSprite hSprite) {
  // The handle is one of the set's files; the animation never frees it.
  m_Ani.Attach(const_cast<CDmsFile*>(static_cast<const CDmsFile*>(hSprite)));
}

SStageRect CSpriteFramePlayer::GetBound() const {
  if (m_Ani.GetDms() == nullptr) return SStageRect{0, 0, 0, 0};
  SAniRect r;
  m_Ani.GetBound(r, 0);
  return SStageRect{r.left, r.top, r.right, r.bottom};
}

SStagePoint CSpriteFramePlayer::GetPointA(int bMirror) const {
  if (m_Ani.GetDms() == nullptr) return SStagePoint{0, 0};
  SAniPoint p;
  m_Ani.GetPointA(p, bMirror);
  return SStagePoint{p.x, p.y};
}

SStagePoint CSpriteFramePlayer::GetPointC() const {
  if (m_Ani.GetDms() == nullptr) return SStagePoint{0, 0};
  SAniPoint p;
  m_Ani.GetPointC(p, 0);
  return SStagePoint{p.x, p.y};
}

void CSpriteFramePlayer::Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) {
  if (m_pBlitter != nullptr && m_Ani.GetDms() != nullptr) m_Ani.DrawFlipBlend(x, y, bMirror, nMode, nLevel);
}
