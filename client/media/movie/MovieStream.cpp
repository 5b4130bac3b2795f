/*
 * Plays one stored file as a letterboxed movie. Play opens the stream and hands it to Prepare,
 * which makes the sample and starts it; DrawFrame then pulls and blits a frame per call until none
 * comes, when it releases everything and sets eMovieEnded. Release leaves the state alone, so Play
 * and DrawFrame set it themselves. COM must already be started on the calling thread.
 */
#include "MovieStream.h"

#include <cstring>

#include "MovieFrame.h"

CMovieStream::CMovieStream(const char* pFile, CMovieDisplay* pDisplay)
    : m_pDisplay(pDisplay),
      m_pDirectDraw(pDisplay != nullptr ? pDisplay->GetDirectDraw() : nullptr),
      m_pTarget(pDisplay != nullptr ? pDisplay->GetBackSurface() : nullptr),
      m_pStream(nullptr),
      m_pBlitTarget(nullptr),
      m_nState(eMovieIdle),
      m_hWnd(nullptr) {
  MovieFileToWide(pFile, m_wszFile);
  lstrcpynA(m_szFile, pFile != nullptr ? pFile : "", MAX_PATH);
  std::memset(&m_sample, 0, sizeof(m_sample));
  SetRectEmpty(&m_rcDest);
}

// With no DirectDraw object, Play gets no stream and goes straight to eMovieEnded.
CMovieStream::CMovieStream(const char* pFile, HWND hWnd) : CMovieStream(pFile, static_cast<CMovieDisplay*>(nullptr)) {
  m_hWnd = hWnd;
}

CMovieStream::~CMovieStream() { Release(); }

void CMovieStream::Play() {
  Release();
  SetRect(&m_rcDest, 0, 0, kMovieScreenWidth, kMovieScreenHeight);
  OpenStream(&m_pStream, m_pDirectDraw);
  // A movie that cannot start has ended, so whoever waits for its end goes on.
  m_nState = Prepare(m_pTarget, m_pStream) ? eMoviePlaying : eMovieEnded;
  if (m_nState == eMovieEnded) Release();
}

void CMovieStream::OpenStream(IAMMultiMediaStream** ppStream, IDirectDraw7* pDirectDraw) {
  *ppStream = OpenMovieStream(pDirectDraw, m_wszFile);
}

bool CMovieStream::Prepare(IDirectDrawSurface7* pTarget, IAMMultiMediaStream* pStream) {
  if (!PrepareMovieSample(pStream, &m_sample)) return false;
  if (FAILED(pStream->SetState(STREAMSTATE_RUN))) {
    // Only the sample is dropped here; the stream stays with the caller, and Play releases it.
    ReleaseMovieSample(&m_sample);
    return false;
  }
  m_pBlitTarget = pTarget;
  return true;
}

int CMovieStream::DrawFrame() {
  if (m_sample.s_pSample == nullptr) return 0;
  if (m_sample.s_pSample->Update(0, nullptr, nullptr, 0) == S_OK) {
    // Left and right keep the full width set by Play; just top and bottom follow the source's
    // shape.
    SMovieRect rc = LetterboxRect(m_sample.s_rcSource.right, m_sample.s_rcSource.bottom);
    m_rcDest.top = rc.s_nTop;
    m_rcDest.bottom = rc.s_nBottom;
    if (m_pBlitTarget != nullptr) {
      m_pBlitTarget->Blt(&m_rcDest, m_sample.s_pSurface, &m_sample.s_rcSource, DDBLT_WAIT, nullptr);
    }
    return 1;
  }
  Release();
  m_nState = eMovieEnded;
  return 0;
}

void CMovieStream::Release() {
  CloseMovieStream(&m_pStream, &m_sample);
  m_pBlitTarget = nullptr;
}
