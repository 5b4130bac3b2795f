/*
 * Start opens a file, makes the frame sample and sets the stream running; DrawFrame then pulls one
 * frame per call and blits it, and Update repeats that with a present until the movie ends. Close
 * is the common way out, called on failure, at the end, before a restart and on destruction.
 * SetDisplay must come before Start, or opening fails.
 */
#include "MoviePlayer.h"

#include <cstring>

CMoviePlayer::CMoviePlayer()
    : m_pStream(nullptr), m_pTarget(nullptr), m_nState(eMovieIdle), m_pDisplay(nullptr), m_bComStarted(FALSE) {
  std::memset(&m_sample, 0, sizeof(m_sample));
  SetRectEmpty(&m_rcDest);
  // S_FALSE, meaning COM was already started on this thread, also counts as success and needs its
  // own CoUninitialize.
  m_bComStarted = SUCCEEDED(CoInitialize(nullptr));
}

CMoviePlayer::~CMoviePlayer() {
  Close();
  if (m_bComStarted) {
    CoUninitialize();
    m_bComStarted = FALSE;
  }
}

void CMoviePlayer::SetDestRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom) {
  SetRect(&m_rcDest, nLeft, nTop, nRight, nBottom);
}

void CMoviePlayer::SetDestSpan(LONG nTop, LONG nBottom, LONG nLeft, LONG nRight) {
  SetRect(&m_rcDest, nLeft, nTop, nRight, nBottom);
}

int CMoviePlayer::Open(const char* pFile, IAMMultiMediaStream** ppStream) {
  WCHAR wszFile[MAX_PATH];
  MovieFileToWide(pFile, wszFile);
  IAMMultiMediaStream* pStream =
      m_pDisplay != nullptr ? OpenMovieStream(m_pDisplay->GetDirectDraw(), wszFile) : nullptr;
  if (pStream == nullptr) {
    Close();
    return 0;
  }
  *ppStream = pStream;
  return 1;
}

int CMoviePlayer::Start(const char* pFile) {
  Close();
  if (!Open(pFile, &m_pStream)) return 0;
  if (!PrepareMovieSample(m_pStream, &m_sample) || FAILED(m_pStream->SetState(STREAMSTATE_RUN))) {
    Close();
    return 0;
  }
  m_pTarget = m_pDisplay->GetBackSurface();
  m_nState = eMoviePlaying;
  return 1;
}

int CMoviePlayer::DrawFrame() {
  if (m_sample.s_pSample == nullptr) return 0;
  // Only S_OK carries a frame; the end-of-stream code is a success code too, so a SUCCEEDED test
  // would miss the end.
  if (m_sample.s_pSample->Update(0, nullptr, nullptr, 0) != S_OK) {
    m_nState = eMovieEnded;
    Close();
    return 0;
  }
  if (m_pTarget != nullptr) {
    m_pTarget->Blt(&m_rcDest, m_sample.s_pSurface, &m_sample.s_rcSource, DDBLT_WAIT, nullptr);
  }
  return 1;
}

void CMoviePlayer::Update() {
  while (DrawFrame()) {
    if (m_pDisplay != nullptr) m_pDisplay->Present();
  }
}

void CMoviePlayer::Close() {
  CloseMovieStream(&m_pStream, &m_sample);
  m_pTarget = nullptr;
}
