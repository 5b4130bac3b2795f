/*
 * Scales a frame to screen width in integers and centres it.
 */
#include "MovieFrame.h"

SMovieRect LetterboxRect(int32_t nWidth, int32_t nHeight) {
  SMovieRect rc = {0, 0, kMovieScreenWidth, kMovieScreenHeight};
  if (nWidth <= 0 || nHeight <= 0) return rc;
  // Multiplied in 64 bits against overflow; 640x272 gives 340 rows, top 130, bottom 470.
  int64_t nScaled = int64_t(nHeight) * kMovieScreenWidth / nWidth;
  int32_t nTall = nScaled > kMovieScreenHeight ? kMovieScreenHeight : int32_t(nScaled);
  rc.s_nTop = (kMovieScreenHeight - nTall) / 2;
  rc.s_nBottom = rc.s_nTop + nTall;
  return rc;
}
