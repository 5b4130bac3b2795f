// CSpriteFramePlayer: the frame player of structures and characters on the client's
// CSpriteAni; the sprite handle is a CDmsFile of a sprite set (owned by the set). Owns the
// animation; links the blitter (null: nothing is drawn). Made by CStructure at Init and
// by the battle scene for a character's body, main thread.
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
  SStageRect GetBound(int bMirror) const override;
  SStagePoint GetPointA(int bMirror) const override;
  SStagePoint GetPointC(int bMirror) const override;
  int32_t GetAngle() const override { return HasFrame() ? m_Ani.GetAngle() : 0; }
  void Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) override;

  SStageRect GetBoxA(int bMirror) const override;
  SStageRect GetBoxB(int bMirror) const override;
  SStagePoint GetPointB(int bMirror) const override;
  int32_t GetTick() const override { return HasFrame() ? static_cast<int32_t>(m_Ani.GetTick()) : 0; }
  int32_t GetFrameDelay(int32_t n) const override;
  SStagePoint GetSize() const override;
  void DrawPart(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode,
                int32_t nLevel) override;
  void SetPalette(const uint16_t* pPalette) override { m_Ani.SetPalette(pPalette); }
  void RestorePalette() override { m_Ani.RestorePalette(); }
  void SetPaletteLock(int bOn) override { m_Ani.SetPaletteLock(bOn); }

 private:
  // A sprite with at least one frame is attached (an empty file has no current frame).
  bool HasFrame() const { return m_Ani.GetDms() != nullptr && m_Ani.GetFrameCount() > 0; }

  CSpriteAni m_Ani;
  CSpeedEngineManager* m_pBlitter;
};

#endif
