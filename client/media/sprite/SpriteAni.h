// CSpriteAni: the animated picture of every drawable: plays the frames of one sprite set
// in a loop at their own display times, plays its frame sound after the set's delay at
// each start of the loop, and draws the current frame at a hot spot. Owns the set it
// loaded (a shared set belongs to its library). Main thread: Load or Share + Attach,
// Advance and draws once a tick, Release.
#ifndef Q7_MEDIA_SPRITE_SPRITEANI_H
#define Q7_MEDIA_SPRITE_SPRITEANI_H

#include "DmsFile.h"
#include "FrameClock.h"
#include "SpeedEngineManager.h"

class CDxSound;

struct SAniPoint {
  int32_t x;
  int32_t y;
};
struct SAniRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

class CSpriteAni {
 public:
  CSpriteAni();
  ~CSpriteAni();

  // Loads and owns the set; 0 (the set's box shown, animation empty) on failure.
  int Load(const char* pName, const char* pFolder, CSpeedEngineManager* pEngine, CDxSound* pSound);
  // Prepares for sets owned elsewhere; 1.
  int Share(CSpeedEngineManager* pEngine, CDxSound* pSound);
  // Frame 0 of the set (nothing for null); takes its palette unless locked.
  void Attach(CDmsFile* pFile);
  // Frees an owned set; idempotent.
  void Release();
  void Unpack() {
    if (m_pFile) m_pFile->Unpack();
  }

  // One tick; true when this call wrapped back to frame 0.
  bool Advance();
  void SetFrame(int32_t n);
  void Rewind();
  void PlaySound();

  void Draw(int32_t x, int32_t y);
  void DrawFlip(int32_t x, int32_t y, int32_t bMirror) { DrawCur(x, y, bMirror != 0, eModeCopy, kLevelFull, m_pPalette); }
  void DrawBlend(int32_t x, int32_t y, int32_t nMode, int32_t nLevel) { DrawCur(x, y, false, nMode, nLevel, m_pPalette); }
  void DrawFlipBlend(int32_t x, int32_t y, int32_t bMirror, int32_t nMode, int32_t nLevel) {
    DrawCur(x, y, bMirror != 0, nMode, nLevel, m_pPalette);
  }
  void DrawMirror(int32_t x, int32_t y) { DrawCur(x, y, true, eModeCopy, kLevelFull, m_pPalette); }
  void DrawMirrorBlend(int32_t x, int32_t y, int32_t nMode, int32_t nLevel) { DrawCur(x, y, true, nMode, nLevel, m_pPalette); }
  // Frame n (0 .. count - 1) without changing the current frame.
  void DrawFrame(int32_t x, int32_t y, int32_t n);
  // 8-bit sets: blend falling from nLevel at the top row; 16-bit sets draw nothing.
  void DrawPal(int32_t x, int32_t y, int32_t nLevel);
  // Columns l .. r - 1 of rows t .. b - 1 (cut to the frame); 8-bit sets draw the whole frame.
  void DrawPart(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel);
  // As DrawPart without clipping to the buffer: the caller keeps the part on screen.
  void DrawPart2(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel);
  void DrawPartSheared(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel);
  void DrawSheared(int32_t x, int32_t y);
  // Always the mirrored routine, placed by the mirrored origin when bMirror is non-zero.
  void DrawMirrorFlip(int32_t x, int32_t y, int32_t bMirror) { DrawMirrorFlipBlend(x, y, bMirror, eModeCopy, kLevelFull); }
  void DrawMirrorFlipBlend(int32_t x, int32_t y, int32_t bMirror, int32_t nMode, int32_t nLevel);
  // The unpacked image of the current frame (after Unpack), its rectangle cut to the frame,
  // no hot spot, no clipping to the buffer; a frame of runs draws nothing. The run-length
  // draws above draw nothing for an unpacked frame.
  void DrawRaw(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel);
  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t r, uint32_t g, uint32_t b);

  CDmsFile* GetDms() const { return m_pFile; }
  void GetSize(SAniPoint& size) const { size = SAniPoint{m_pFrame->s_Rec.s_nWidth, m_pFrame->s_Rec.s_nHeight}; }
  int32_t GetFrameNo() const { return m_Clock.GetFrame(); }
  int32_t GetFrameCount() const { return static_cast<int32_t>(m_pFile->FrameCount()); }
  uint32_t GetFrameDelay(int32_t n) const { return m_pFile->Frame(static_cast<uint32_t>(n)).s_Rec.s_nTicks; }
  uint32_t GetTick() const { return m_Clock.GetTick(); }
  void GetOrigin(SAniPoint& p, int32_t bMirror) const;
  void GetBound(SAniRect& r, int32_t bMirror) const;
  void GetBoxA(SAniRect& r, int32_t bMirror) const;
  void GetBoxB(SAniRect& r, int32_t bMirror) const;
  void GetPointA(SAniPoint& p, int32_t bMirror) const;
  void GetPointB(SAniPoint& p, int32_t bMirror) const;
  void GetPointC(SAniPoint& p, int32_t bMirror) const;
  uint8_t GetAngle() const { return m_pFrame->s_Rec.s_nAngle; }
  int32_t HasBound() const { return m_pFrame->s_bHasBound; }

  // The caller keeps the palette alive while in use.
  void SetPalette(const uint16_t* pPalette) { m_pPalette = pPalette; }
  // Makes the set's own palette current again and returns it.
  const uint16_t* RestorePalette();
  void SetPaletteLock(int bOn) { m_bPaletteLock = bOn != 0; }
  const uint16_t* GetPalette() const { return m_pPalette; }

 private:
  void DrawCur(int32_t x, int32_t y, bool bMirror, int32_t nMode, int32_t nLevel, const uint16_t* pPalette) {
    if (m_pFrame) DrawAt(x, y, *m_pFrame, bMirror, nMode, nLevel, pPalette);
  }
  void DrawAt(int32_t x, int32_t y, const SDmsFrame& f, bool bMirror, int32_t nMode, int32_t nLevel,
              const uint16_t* pPalette);
  void DrawPartWith(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode,
                    int32_t nLevel, int nKind);

  CSpeedEngineManager* m_pEngine;
  CDxSound* m_pSound;
  CDmsFile* m_pFile;
  const uint16_t* m_pPalette;
  CDmsFile* m_pOwned;
  const SDmsFrame* m_pFrame;
  CFrameClock m_Clock;
  bool m_bPaletteLock;

  CSpriteAni(const CSpriteAni&) = delete;
  CSpriteAni& operator=(const CSpriteAni&) = delete;
};

#endif
