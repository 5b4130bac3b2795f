// The summon cut-scene player: a video file streamed into the display's back buffer,
// letterboxed to the full width, one frame per DrawFrame. Owns the stream and the frame
// sample; borrows the display. Main thread: construct, Play, DrawFrame until it gives 0
// (eMovieEnded), delete.
#ifndef Q7_MEDIA_MOVIE_MOVIESTREAM_H
#define Q7_MEDIA_MOVIE_MOVIESTREAM_H

#include <cstdint>

#include "MovieDisplay.h"
#include "MovieSample.h"

class CMovieStream {
 public:
  // Keeps the name, the display and the display's DirectDraw object and back buffer.
  CMovieStream(const char* pFile, CMovieDisplay* pDisplay);
  // Keeps the name and the window; without a display it plays nothing.
  CMovieStream(const char* pFile, HWND hWnd);
  virtual ~CMovieStream();

  // Opens and runs the file onto the whole screen: eMoviePlaying, or eMovieEnded when it
  // cannot be played.
  void Play();
  // Opens the stored file on the DirectDraw object; *ppStream null on failure.
  void OpenStream(IAMMultiMediaStream** ppStream, IDirectDraw7* pDirectDraw);
  // Makes the frame sample and runs the stream; false (sample cleared) on failure.
  bool Prepare(IDirectDrawSurface7* pTarget, IAMMultiMediaStream* pStream);
  // Draws the next frame letterboxed: 1, or 0 at the end (stream released, eMovieEnded).
  int DrawFrame();
  // Releases the sample and the stream; idempotent.
  void Release();
  // Filter-graph playback: never set up, so they do nothing.
  void ShowInWindow() {}
  void Update() {}

  int32_t GetState() const { return m_nState; }
  IAMMultiMediaStream* GetStream() const { return m_pStream; }
  const SMovieSample& GetSample() const { return m_sample; }
  const RECT& GetDestRect() const { return m_rcDest; }

 private:
  CMovieDisplay* m_pDisplay;
  IDirectDraw7* m_pDirectDraw;
  IDirectDrawSurface7* m_pTarget;
  WCHAR m_wszFile[MAX_PATH];
  char m_szFile[MAX_PATH];
  IAMMultiMediaStream* m_pStream;
  SMovieSample m_sample;
  IDirectDrawSurface7* m_pBlitTarget;
  RECT m_rcDest;
  int32_t m_nState;
  HWND m_hWnd;
};

#endif
