// CSpriteFramePlayer: the structures' frame player on the client's CSpriteAni; the sprite
// handle is a CDmsFile of the stage's structure sprite set (owned by the set). Owns the
// animation; links the blitter (null: nothing is drawn). Made by CStructure at Init, main
// thread.
#ifndef Q7_STAGE_STRUCTURES_SPRITEFRAMEPLAYER_H
#define Q7_STAGE_STRUCTURES_SPRITEFRAMEPLAYER_H

#include "FramePlayer.h"
#include "SpriteAni.h"

class CSpriteFramePlayer : public IFramePlayer {
 public:
  explicit CSpriteFramePlayer(CSpeedEngineManager* pBlitter);

  void Attach(HSprite hSprite) override;
  HSprite GetSprite() const override { return m_Ani.GetDms(); }
  void SetFrame(int32_t n) override { m_Ani.SetFrame(n); }
  bool Advance() override { return m_Ani.GetDms() != nullptr && m_Ani.Advance(); }
  int32_t GetFrameNo() const override { return m_Ani.GetDms() != nullptr ? m_Ani.GetFrameNo() : 0; }
  int32_t GetFrameCount() const override { return m_Ani.GetDms() != nullptr ? m_Ani.GetFrameCount() : 0; }
  SStageRect GetBound() const override;
  SStagePoint GetPointA(int bMirror) const override;
  SStagePoint GetPointC() const override;
  int32_t GetAngle() const override { return m_Ani.GetDms() != nullptr ? m_Ani.GetAngle() : 0; }
  void Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) override;

 private:
  CSpriteAni m_Ani;
  CSpeedEngineManager* m_pBlitter;
};

#endif
