// Where a movie frame goes on the 800x600 screen: letterboxed to the full width.
// Platform-free.
#ifndef Q7_MEDIA_MOVIE_CORE_MOVIEFRAME_H
#define Q7_MEDIA_MOVIE_CORE_MOVIEFRAME_H

#include <cstdint>

struct SMovieRect {
  int32_t s_nLeft, s_nTop, s_nRight, s_nBottom;
};

const int32_t kMovieScreenWidth = 800;
const int32_t kMovieScreenHeight = 600;

// Frame of nWidth x nHeight scaled to 800 wide and centred vertically; a frame without
// width or height covers the whole screen.
SMovieRect LetterboxRect(int32_t nWidth, int32_t nHeight);

#endif
