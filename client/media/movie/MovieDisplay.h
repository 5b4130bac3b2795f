// What the movie players need of the display: its DirectDraw object, the back buffer
// frames are drawn onto, and presenting that buffer. The display owns all three; the
// players only borrow them on the main thread.
#ifndef Q7_MEDIA_MOVIE_MOVIEDISPLAY_H
#define Q7_MEDIA_MOVIE_MOVIEDISPLAY_H

#include <windows.h>
#include <ddraw.h>

class CMovieDisplay {
 public:
  virtual ~CMovieDisplay() {}
  // The display's DirectDraw object; not a new reference.
  virtual IDirectDraw7* GetDirectDraw() = 0;
  // The 800x600 back buffer; not a new reference.
  virtual IDirectDrawSurface7* GetBackSurface() = 0;
  // Shows the back buffer.
  virtual void Present() = 0;
};

#endif
