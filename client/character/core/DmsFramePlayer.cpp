// CDmsFramePlayer: the client's sprite animation's timing and geometry, read straight from
// the parsed file's frame records.
#include "DmsFramePlayer.h"

namespace {

SStageRect Rect(const SDmsBox& b) { return SStageRect{b.s_nLeft, b.s_nTop, b.s_nRight, b.s_nBottom}; }
SStagePoint Point(const SDmsPoint& p) { return SStagePoint{p.s_nX, p.s_nY}; }

}  // namespace

// Until a sprite is attached the null data pointer makes the getters answer zero or an empty box.
CDmsFramePlayer::CDmsFramePlayer() : m_pData(nullptr), m_pPalette(nullptr), m_bPaletteLock(false), m_nDraws(0) {}

void CDmsFramePlayer::Attach(HSprite hSprite) {
  // The cast is not checked at run time, so the handle must really point to a CDmsData.
  const CDmsData* pData = static_cast<const CDmsData*>(hSprite);
  // Turning away null and empty files here means that a set m_pData has at least one frame for
  // Cur() to read.
  if (pData == nullptr || pData->FrameCount() == 0) return;
  m_pData = pData;
  // A locked palette outlives the change of sprite; an unlocked one falls back to the file's own.
  if (!m_bPaletteLock) m_pPalette = nullptr;
  // The clock is told whether the header names a sound, judged by its first character.
  m_Clock.Start(pData->Header().s_szSound[0] != 0);
}

void CDmsFramePlayer::SetFrame(int32_t n) {
  // A bad index is ignored, not clamped: with 5 frames, both -1 and 5 leave the current frame as
  // it is.
  if (m_pData == nullptr || n < 0 || n >= GetFrameCount()) return;
  m_Clock.SetFrame(n);
}

bool CDmsFramePlayer::Advance() {
  if (m_pData == nullptr) return false;
  // The current frame's length is read before the clock moves. Of the events returned, the wrap
  // alone reaches the caller.
  const uint32_t nEvents = m_Clock.Advance(Cur()->s_Rec.s_nTicks, GetFrameCount(), m_pData->Header().s_nSoundDelay);
  return (nEvents & CFrameClock::eEventWrapped) != 0;
}

SStageRect CDmsFramePlayer::GetBound(int bMirror) const {
  const SDmsFrame* f = Cur();
  // The mirrored box is stored with the frame, so nothing is flipped here. The other box and point
  // getters choose in the same way.
  return f == nullptr ? SStageRect{0, 0, 0, 0} : Rect(bMirror ? f->s_MirrorBound : f->s_Rec.s_Bound);
}

SStageRect CDmsFramePlayer::GetBoxA(int bMirror) const {
  const SDmsFrame* f = Cur();
  return f == nullptr ? SStageRect{0, 0, 0, 0} : Rect(bMirror ? f->s_MirrorBoxA : f->s_Rec.s_BoxA);
}

SStageRect CDmsFramePlayer::GetBoxB(int bMirror) const {
  const SDmsFrame* f = Cur();
  return f == nullptr ? SStageRect{0, 0, 0, 0} : Rect(bMirror ? f->s_MirrorBoxB : f->s_Rec.s_BoxB);
}

SStagePoint CDmsFramePlayer::GetPointA(int bMirror) const {
  const SDmsFrame* f = Cur();
  return f == nullptr ? SStagePoint{0, 0} : Point(bMirror ? f->s_MirrorPointA : f->s_Rec.s_PointA);
}

SStagePoint CDmsFramePlayer::GetPointB(int bMirror) const {
  const SDmsFrame* f = Cur();
  return f == nullptr ? SStagePoint{0, 0} : Point(bMirror ? f->s_MirrorPointB : f->s_Rec.s_PointB);
}

SStagePoint CDmsFramePlayer::GetPointC(int bMirror) const {
  const SDmsFrame* f = Cur();
  return f == nullptr ? SStagePoint{0, 0} : Point(bMirror ? f->s_MirrorPointC : f->s_Rec.s_PointC);
}

int32_t CDmsFramePlayer::GetAngle() const {
  const SDmsFrame* f = Cur();
  return f == nullptr ? 0 : static_cast<int32_t>(f->s_Rec.s_nAngle);
}

int32_t CDmsFramePlayer::GetFrameDelay(int32_t n) const {
  // Answers for frame n, whichever frame is showing; a bad index gives 0 and never reaches
  // Frame().
  if (m_pData == nullptr || n < 0 || n >= GetFrameCount()) return 0;
  return static_cast<int32_t>(m_pData->Frame(static_cast<uint32_t>(n)).s_Rec.s_nTicks);
}

SStagePoint CDmsFramePlayer::GetSize() const {
  const SDmsFrame* f = Cur();
  return f == nullptr ? SStagePoint{0, 0} : SStagePoint{f->s_Rec.s_nWidth, f->s_Rec.s_nHeight};
}

void CDmsFramePlayer::Draw(int32_t, int32_t, int, int32_t, int32_t) {
  if (m_pData != nullptr) ++m_nDraws;
}

void CDmsFramePlayer::DrawPart(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  // Part draws share the counter with whole draws, and calls without a sprite are not counted.
  if (m_pData != nullptr) ++m_nDraws;
}
