/*
 * Opens a movie file as a multimedia stream, makes its frame sample and tears both down again. The
 * order is fixed: convert the name, open the stream, prepare the sample, and at the end close
 * both. A step that fails releases what it had taken, so the caller gets everything or nothing.
 * The calling thread must have COM started, since the stream is a COM object.
 */
#include "MovieSample.h"

#include <cstring>

#include "ComRelease.h"

void MovieFileToWide(const char* pFile, WCHAR* pWide) {
  pWide[0] = 0;
  // The length -1 converts the terminator too, so 259 wide characters fit; a longer name makes the
  // call return 0 and becomes empty, which OpenMovieStream refuses.
  if (pFile != nullptr && MultiByteToWideChar(CP_ACP, 0, pFile, -1, pWide, MAX_PATH) == 0) pWide[0] = 0;
}

IAMMultiMediaStream* OpenMovieStream(IUnknown* pDirectDraw, const WCHAR* pFile) {
  if (pDirectDraw == nullptr || pFile == nullptr || pFile[0] == 0) return nullptr;
  IAMMultiMediaStream* pStream = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream,
                              reinterpret_cast<void**>(&pStream))) ||
      pStream == nullptr) {
    return nullptr;
  }
  if (FAILED(pStream->Initialize(STREAMTYPE_READ, 0, nullptr)) ||
      FAILED(pStream->AddMediaStream(pDirectDraw, &MSPID_PrimaryVideo, 0, nullptr)) ||
      FAILED(pStream->AddMediaStream(nullptr, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, nullptr)) ||
      FAILED(pStream->OpenFile(pFile, 0))) {
    pStream->Release();
    return nullptr;
  }
  return pStream;
}

bool PrepareMovieSample(IAMMultiMediaStream* pStream, SMovieSample* pSample) {
  // Clears without releasing, so an earlier sample must be released first or its references leak.
  std::memset(pSample, 0, sizeof(*pSample));
  if (pStream == nullptr) return false;
  IDirectDrawSurface* pSurface = nullptr;
  // Each step needs the pointer from the one before; the chain stops at the first failure and
  // ReleaseMovieSample drops the part already filled.
  bool bOk = SUCCEEDED(pStream->GetMediaStream(MSPID_PrimaryVideo, &pSample->s_pVideoStream)) &&
             SUCCEEDED(pSample->s_pVideoStream->QueryInterface(IID_IDirectDrawMediaStream,
                                                               reinterpret_cast<void**>(&pSample->s_pDirectDrawStream))) &&
             SUCCEEDED(pSample->s_pDirectDrawStream->CreateSample(nullptr, nullptr, 0, &pSample->s_pSample)) &&
             SUCCEEDED(pSample->s_pSample->GetSurface(&pSurface, &pSample->s_rcSource)) && pSurface != nullptr &&
             SUCCEEDED(pSurface->QueryInterface(IID_IDirectDrawSurface7, reinterpret_cast<void**>(&pSample->s_pSurface)));
  ReleaseCom(pSurface);
  if (!bOk) ReleaseMovieSample(pSample);
  return bOk;
}

void ReleaseMovieSample(SMovieSample* pSample) {
  ReleaseCom(pSample->s_pSample);
  ReleaseCom(pSample->s_pDirectDrawStream);
  ReleaseCom(pSample->s_pVideoStream);
  ReleaseCom(pSample->s_pSurface);
  SetRectEmpty(&pSample->s_rcSource);
}

void CloseMovieStream(IAMMultiMediaStream** ppStream, SMovieSample* pSample) {
  ReleaseMovieSample(pSample);
  if (*ppStream != nullptr) {
    // A running graph keeps its decoder threads; stop it before letting go.
    (*ppStream)->SetState(STREAMSTATE_STOP);
    ReleaseCom(*ppStream);
  }
}
