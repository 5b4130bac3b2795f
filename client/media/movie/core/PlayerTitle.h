// Texts of the video window: its title and the playlist check of a chosen file.
// Platform-free.
#ifndef Q7_MEDIA_MOVIE_CORE_PLAYERTITLE_H
#define Q7_MEDIA_MOVIE_CORE_PLAYERTITLE_H

#include <string>

// "PlayWnd Media Player" without a file; else "<file> [Video|Audio] " with the muted,
// paused and rate marks.
std::string PlayerTitle(const char* pFile, bool bAudioOnly, bool bMuted, bool bPaused, double dRate);

// True when the name contains ".asx" in any letter case.
bool IsAsxPlaylist(const char* pFile);

#endif
