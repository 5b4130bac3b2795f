// Plays a video file into the display's back buffer through multimedia streaming: each
// decoded frame is blitted onto a destination rectangle, the audio goes to the default
// renderer. Owns the stream and the frame sample; borrows the display. Main thread:
// SetDisplay, Start, DrawFrame per tick (or Update for the whole movie), Close.
#ifndef Q7_MEDIA_MOVIE_MOVIEPLAYER_H
#define Q7_MEDIA_MOVIE_MOVIEPLAYER_H

#include <cstdint>

#include "MovieDisplay.h"
#include "MovieSample.h"

class CMoviePlayer {
 public:
  // Starts COM for the player's lifetime.
  CMoviePlayer();
  ~CMoviePlayer();

  void SetDisplay(CMovieDisplay* pDisplay) { m_pDisplay = pDisplay; }
  void SetDestRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom);
  void SetDestSpan(LONG nTop, LONG nBottom, LONG nLeft, LONG nRight);
  // Opens the file on the display's DirectDraw object; 0 (everything closed) on failure.
  int Open(const char* pFile, IAMMultiMediaStream** ppStream);
  // Opens, makes the frame sample and runs the stream (eMoviePlaying); 0, all cleared, on failure.
  int Start(const char* pFile);
  // Draws the next frame: 1 while frames come, 0 at the end (eMovieEnded, closed).
  int DrawFrame();
  // Draws and presents every frame before returning.
  void Update();
  // Releases the stream and the sample; idempotent.
  void Close();

  int32_t GetState() const { return m_nState; }
  IAMMultiMediaStream* GetStream() const { return m_pStream; }
  const SMovieSample& GetSample() const { return m_sample; }
  const RECT& GetDestRect() const { return m_rcDest; }

 private:
  IAMMultiMediaStream* m_pStream;
  SMovieSample m_sample;
  IDirectDrawSurface7* m_pTarget;
  RECT m_rcDest;
  int32_t m_nState;
  CMovieDisplay* m_pDisplay;
  BOOL m_bComStarted;
};

#endif
