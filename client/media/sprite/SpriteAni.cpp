/*
 * Plays one sprite set: the clock picks the frame, m_pFrame points at it, and the draw methods
 * hand its pixels to the engine. Load owns the set it makes through m_pOwned, while Attach borrows
 * a set that someone else keeps alive. m_pFile and m_pFrame are set together and cleared together,
 * which lets a method test just one of them. Frames are placed by their origin, except in DrawRaw,
 * and nothing is drawn without an engine.
 */
#include "SpriteAni.h"

#include "DxSound.h"

CSpriteAni::CSpriteAni()
    : m_pEngine(nullptr), m_pSound(nullptr), m_pFile(nullptr), m_pPalette(nullptr), m_pOwned(nullptr),
      m_pFrame(nullptr), m_Clock(), m_bPaletteLock(false) {}

CSpriteAni::~CSpriteAni() { Release(); }

int CSpriteAni::Load(const char* pName, const char* pFolder, CSpeedEngineManager* pEngine, CDxSound* pSound) {
  Release();
  CDmsFile* pFile = new CDmsFile;
  if (!pFile->Load(pName, pFolder)) {
    delete pFile;
    return 0;
  }
  Share(pEngine, pSound);
  m_pOwned = pFile;
  // A set without frames is kept in m_pOwned but not attached: Load still returns 1 and nothing is
  // drawn.
  Attach(pFile);
  return 1;
}

int CSpriteAni::Share(CSpeedEngineManager* pEngine, CDxSound* pSound) {
  m_pEngine = pEngine;
  m_pSound = pSound;
  return 1;
}

void CSpriteAni::Attach(CDmsFile* pFile) {
  if (!pFile || pFile->FrameCount() == 0) return;
  m_pFile = pFile;
  m_pFrame = &pFile->Frame(0);
  // While the lock is set, a newly attached set leaves the drawing palette as it was.
  if (!m_bPaletteLock) m_pPalette = pFile->Palette();
  // The clock is told whether the header names a sound, not whether a buffer exists; PlaySound
  // checks that.
  m_Clock.Start(pFile->Header().s_szSound[0] != 0);
}

void CSpriteAni::Release() {
  // Deletes only a set made by Load. The other pointers are cleared because they may point into
  // it; engine, sound and palette lock stay for the next set.
  delete m_pOwned;
  m_pOwned = nullptr;
  m_pFile = nullptr;
  m_pFrame = nullptr;
  m_pPalette = nullptr;
  m_Clock.Clear();
}

bool CSpriteAni::Advance() {
  if (!m_pFile) return false;
  // The clock gets the tick count of the frame being shown, so this comes before m_pFrame moves
  // on.
  const uint32_t nEvents = m_Clock.Advance(m_pFrame->s_Rec.s_nTicks, GetFrameCount(), m_pFile->Header().s_nSoundDelay);
  m_pFrame = &m_pFile->Frame(static_cast<uint32_t>(m_Clock.GetFrame()));
  if (nEvents & CFrameClock::eEventSound) PlaySound();
  return (nEvents & CFrameClock::eEventWrapped) != 0;
}

void CSpriteAni::SetFrame(int32_t n) {
  if (!m_pFile || n < 0 || n >= GetFrameCount()) return;
  m_Clock.SetFrame(n);
  m_pFrame = &m_pFile->Frame(static_cast<uint32_t>(n));
}

void CSpriteAni::Rewind() {
  if (!m_pFile) return;
  m_Clock.Rewind();
  m_pFrame = &m_pFile->Frame(0);
}

void CSpriteAni::PlaySound() {
  if (m_pSound && m_pFile && m_pFile->Sound()) m_pSound->Play(m_pFile->Sound());
}

void CSpriteAni::DrawAt(int32_t x, int32_t y, const SDmsFrame& f, bool bMirror, int32_t nMode, int32_t nLevel,
                        const uint16_t* pPalette) {
  if (!m_pEngine) return;
  const SDmsFrameRecord& r = f.s_Rec;
  // With x 100 and origin 30 the left edge is 70. A mirrored frame has its own horizontal origin,
  // while the vertical one is shared.
  const int32_t ox = bMirror ? f.s_MirrorOrigin.s_nX : r.s_nOriginX;
  const int32_t left = x - ox, top = y - r.s_nOriginY;
  // An unpacked frame holds no runs: only DrawRaw draws it.
  if (const uint8_t* p8 = FrameRuns8(f)) {
    if (bMirror) m_pEngine->DrawRle8Mirror(left, top, r.s_nWidth, r.s_nHeight, p8, pPalette, nMode, nLevel);
    else m_pEngine->DrawRle8(left, top, r.s_nWidth, r.s_nHeight, p8, pPalette, nMode, nLevel);
  } else if (const uint16_t* p16 = FrameRuns16(f)) {
    if (bMirror) m_pEngine->DrawRleMirror(left, top, r.s_nWidth, r.s_nHeight, p16, nMode, nLevel);
    else m_pEngine->DrawRle(left, top, r.s_nWidth, r.s_nHeight, p16, nMode, nLevel);
  }
}

void CSpriteAni::Draw(int32_t x, int32_t y) {
  // Uses the set's own palette, so a different one in m_pPalette does not show here; DrawFrame
  // uses m_pPalette.
  if (m_pFrame) DrawAt(x, y, *m_pFrame, false, eModeCopy, kLevelFull, m_pFile->Palette());
}

void CSpriteAni::DrawFrame(int32_t x, int32_t y, int32_t n) {
  if (m_pFile && n >= 0 && n < GetFrameCount())
    DrawAt(x, y, m_pFile->Frame(static_cast<uint32_t>(n)), false, eModeCopy, kLevelFull, m_pPalette);
}

void CSpriteAni::DrawPal(int32_t x, int32_t y, int32_t nLevel) {
  // Only 8-bit runs can fade here; a 16-bit or unpacked frame draws nothing.
  if (!m_pEngine || !m_pFrame || !FrameRuns8(*m_pFrame)) return;
  const SDmsFrameRecord& r = m_pFrame->s_Rec;
  m_pEngine->DrawRle8Fade(x - r.s_nOriginX, y - r.s_nOriginY, r.s_nWidth, r.s_nHeight, FrameRuns8(*m_pFrame), m_pPalette,
                          nLevel);
}

void CSpriteAni::DrawPartWith(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode,
                              int32_t nLevel, int nKind) {
  if (!m_pEngine || !m_pFrame) return;
  const SDmsFrameRecord& rec = m_pFrame->s_Rec;
  // An 8-bit frame is drawn whole: the rectangle and nKind apply to 16-bit runs alone.
  if (m_pFrame->s_pPixels8) {
    DrawAt(x, y, *m_pFrame, false, nMode, nLevel, m_pPalette);
    return;
  }
  const uint16_t* p = FrameRuns16(*m_pFrame);
  if (!p) return;
  // The part never reaches past the frame's own rows and columns.
  if (l < 0) l = 0;
  if (t < 0) t = 0;
  // On a frame 64 wide, l -5 and r 100 become 0 and 64.
  if (r > rec.s_nWidth) r = rec.s_nWidth;
  if (b > rec.s_nHeight) b = rec.s_nHeight;
  const int32_t px = x - rec.s_nOriginX, py = y - rec.s_nOriginY;
  // DrawPart, DrawPart2 and DrawPartSheared pass 0, 1 and 2 as nKind.
  if (nKind == 0) m_pEngine->DrawRlePart(px, py, l, t, r, b, p, nMode, nLevel);
  else if (nKind == 1) m_pEngine->DrawRlePartNoClip(px, py, l, t, r, b, p, nMode, nLevel);
  else m_pEngine->DrawRlePartSheared(px, py, l, t, r, b, p, nMode, nLevel);
}

void CSpriteAni::DrawPart(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel) {
  DrawPartWith(x, y, l, t, r, b, nMode, nLevel, 0);
}

void CSpriteAni::DrawPart2(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel) {
  DrawPartWith(x, y, l, t, r, b, nMode, nLevel, 1);
}

void CSpriteAni::DrawPartSheared(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode,
                                 int32_t nLevel) {
  DrawPartWith(x, y, l, t, r, b, nMode, nLevel, 2);
}

void CSpriteAni::DrawSheared(int32_t x, int32_t y) {
  if (!m_pEngine || !m_pFrame) return;
  const SDmsFrameRecord& r = m_pFrame->s_Rec;
  if (const uint8_t* p8 = FrameRuns8(*m_pFrame))
    m_pEngine->DrawRle8Sheared(x - r.s_nOriginX, y - r.s_nOriginY, r.s_nWidth, r.s_nHeight, p8, m_pPalette, eModeCopy,
                               kLevelFull);
  else if (const uint16_t* p16 = FrameRuns16(*m_pFrame))
    m_pEngine->DrawRleSheared(x - r.s_nOriginX, y - r.s_nOriginY, r.s_nWidth, r.s_nHeight, p16, eModeCopy, kLevelFull);
}

void CSpriteAni::DrawMirrorFlipBlend(int32_t x, int32_t y, int32_t bMirror, int32_t nMode, int32_t nLevel) {
  if (!m_pFrame) return;
  // The placement follows the flag; the routine is always the mirrored one.
  SDmsFrame f = *m_pFrame;
  // Changed in a local copy, so the set's frame keeps its mirror origin. With the flag clear, the
  // mirrored pixels sit where the plain frame would.
  if (!bMirror) f.s_MirrorOrigin.s_nX = f.s_Rec.s_nOriginX;
  DrawAt(x, y, f, true, nMode, nLevel, m_pPalette);
}

void CSpriteAni::DrawRaw(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel) {
  if (!m_pEngine || !m_pFrame) return;
  // Run data read as an image, or a rectangle beyond the image, would read past the block.
  const uint16_t* p = FrameImage16(*m_pFrame);
  if (!p) return;
  const int32_t w = m_pFrame->s_Rec.s_nWidth, h = m_pFrame->s_Rec.s_nHeight;
  if (l < 0) l = 0;
  if (t < 0) t = 0;
  if (r > w) r = w;
  if (b > h) b = h;
  // After clamping, a rectangle wholly outside the image has l >= r or t >= b; without this test
  // the start pointer below could lie past the image.
  if (l >= r || t >= b) return;
  // The pointer starts at the part's first pixel: with w 64, t 2 and l 3 it is 131 pixels in. x
  // and y are used without the origin.
  m_pEngine->DrawImageRect(x, y, l, t, r, b, w, h, p + static_cast<intptr_t>(t) * w + l, nMode, nLevel);
}

void CSpriteAni::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t r, uint32_t g, uint32_t b) {
  // The last column and row are passed, not the size: x 10 and w 5 give 10 to 14.
  if (m_pEngine) m_pEngine->FillRect(x, y, x + w - 1, y + h - 1, m_pEngine->MakeColor(r, g, b));
}

namespace {
SAniPoint Pt(const SDmsPoint& p) { return SAniPoint{p.s_nX, p.s_nY}; }
SAniRect Rc(const SDmsBox& b) { return SAniRect{b.s_nLeft, b.s_nTop, b.s_nRight, b.s_nBottom}; }
}  // namespace

// This getter and those below read m_pFrame untested, so call them only while a set with frames is
// attached. A nonzero bMirror picks the mirrored values.
void CSpriteAni::GetOrigin(SAniPoint& p, int32_t bMirror) const {
  p = bMirror ? Pt(m_pFrame->s_MirrorOrigin) : SAniPoint{m_pFrame->s_Rec.s_nOriginX, m_pFrame->s_Rec.s_nOriginY};
}
void CSpriteAni::GetBound(SAniRect& r, int32_t bMirror) const { r = Rc(bMirror ? m_pFrame->s_MirrorBound : m_pFrame->s_Rec.s_Bound); }
void CSpriteAni::GetBoxA(SAniRect& r, int32_t bMirror) const { r = Rc(bMirror ? m_pFrame->s_MirrorBoxA : m_pFrame->s_Rec.s_BoxA); }
void CSpriteAni::GetBoxB(SAniRect& r, int32_t bMirror) const { r = Rc(bMirror ? m_pFrame->s_MirrorBoxB : m_pFrame->s_Rec.s_BoxB); }
void CSpriteAni::GetPointA(SAniPoint& p, int32_t bMirror) const { p = Pt(bMirror ? m_pFrame->s_MirrorPointA : m_pFrame->s_Rec.s_PointA); }
void CSpriteAni::GetPointB(SAniPoint& p, int32_t bMirror) const { p = Pt(bMirror ? m_pFrame->s_MirrorPointB : m_pFrame->s_Rec.s_PointB); }
void CSpriteAni::GetPointC(SAniPoint& p, int32_t bMirror) const { p = Pt(bMirror ? m_pFrame->s_MirrorPointC : m_pFrame->s_Rec.s_PointC); }

const uint16_t* CSpriteAni::RestorePalette() {
  // Works despite the palette lock. Without a set the palette stays as it is and is returned,
  // possibly null.
  if (m_pFile) m_pPalette = m_pFile->Palette();
  return m_pPalette;
}
