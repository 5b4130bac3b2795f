// CDmsFramePlayer: the frame player over a parsed sprite file (CDmsData) without a screen,
// for builds and tests that run characters on real sprite data: the timing is the game's
// own frame clock, the geometry the file's records; draws are only counted. The handle is
// a CDmsData the caller keeps alive. Owned by its character or sprite set; main thread.
#ifndef Q7_CHARACTER_CORE_DMSFRAMEPLAYER_H
#define Q7_CHARACTER_CORE_DMSFRAMEPLAYER_H

#include "DmsData.h"
#include "FrameClock.h"
#include "FramePlayer.h"

class CDmsFramePlayer : public IFramePlayer {
 public:
  CDmsFramePlayer();

  // A file without frames is ignored (the player keeps what it had).
  void Attach(HSprite hSprite) override;
  HSprite GetSprite() const override { return m_pData; }
  void SetFrame(int32_t n) override;
  bool Advance() override;
  int32_t GetFrameNo() const override { return m_pData != nullptr ? m_Clock.GetFrame() : 0; }
  int32_t GetFrameCount() const override { return m_pData != nullptr ? static_cast<int32_t>(m_pData->FrameCount()) : 0; }
  SStageRect GetBound(int bMirror) const override;
  SStagePoint GetPointA(int bMirror) const override;
  SStagePoint GetPointC(int bMirror) const override;
  int32_t GetAngle() const override;
  void Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) override;

  SStageRect GetBoxA(int bMirror) const override;
  SStageRect GetBoxB(int bMirror) const override;
  SStagePoint GetPointB(int bMirror) const override;
  int32_t GetTick() const override { return m_pData != nullptr ? static_cast<int32_t>(m_Clock.GetTick()) : 0; }
  int32_t GetFrameDelay(int32_t n) const override;
  SStagePoint GetSize() const override;
  void DrawPart(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode,
                int32_t nLevel) override;
  void SetPalette(const uint16_t* pPalette) override { m_pPalette = pPalette; }
  void RestorePalette() override { m_pPalette = nullptr; }
  void SetPaletteLock(int bOn) override { m_bPaletteLock = bOn != 0; }

  // Draws asked of a frame so far, and the palette in force (null: the file's own).
  int32_t GetDrawCount() const { return m_nDraws; }
  const uint16_t* GetPalette() const { return m_pPalette; }

 private:
  const SDmsFrame* Cur() const { return m_pData != nullptr ? &m_pData->Frame(static_cast<uint32_t>(m_Clock.GetFrame())) : nullptr; }

  const CDmsData* m_pData;
  CFrameClock m_Clock;
  const uint16_t* m_pPalette;
  bool m_bPaletteLock;
  int32_t m_nDraws;
};

#endif
