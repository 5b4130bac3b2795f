// The steps both movie players share: opening a file as a multimedia stream whose primary
// video decodes into DirectDraw surfaces (primary audio to the default renderer), and the
// frame sample of that video. Main thread; the caller owns what is handed out.
#ifndef Q7_MEDIA_MOVIE_MOVIESAMPLE_H
#define Q7_MEDIA_MOVIE_MOVIESAMPLE_H

#include <windows.h>
#include <ddraw.h>
#include <mmstream.h>
#include <amstream.h>
#include <ddstream.h>

// States of both players (GetState): not started, frames coming, ended (or could not start).
enum EMovieState { eMovieIdle = 0, eMoviePlaying = 1, eMovieEnded = 2 };

// The primary video's streams, its frame sample and the sample's surface and rectangle.
struct SMovieSample {
  IMediaStream* s_pVideoStream;
  IDirectDrawMediaStream* s_pDirectDrawStream;
  IDirectDrawStreamSample* s_pSample;
  IDirectDrawSurface7* s_pSurface;
  RECT s_rcSource;
};

// Narrow file name to wide text in the ANSI code page, at most MAX_PATH characters.
void MovieFileToWide(const char* pFile, WCHAR* pWide);

// Stream of the file reading into surfaces of the DirectDraw object; null on any failure.
IAMMultiMediaStream* OpenMovieStream(IUnknown* pDirectDraw, const WCHAR* pFile);

// Takes the primary video and makes its sample; false (pSample cleared) on any failure.
bool PrepareMovieSample(IAMMultiMediaStream* pStream, SMovieSample* pSample);

// Releases and clears what the sample holds; idempotent.
void ReleaseMovieSample(SMovieSample* pSample);

// Releases the sample, then stops and releases the stream; idempotent.
void CloseMovieStream(IAMMultiMediaStream** ppStream, SMovieSample* pSample);

#endif
