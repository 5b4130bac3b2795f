// BuildKeyRegion: a window region of the pixels of a face rectangle that differ from a key
// colour, read as 24-bit pixels (exact at any screen depth). The caller owns the region it
// gets, until it hands it to a window. Window thread.
#ifndef Q7_LAUNCHER_KEYREGION_H
#define Q7_LAUNCHER_KEYREGION_H

#include <windows.h>

enum EKeyRegion {
  eKeyRegionOk = 0,
  eKeyRegionPixels = 1,  // the pixels cannot be read
  eKeyRegionCreate = 2   // the region cannot be created
};

// The rectangle's pixels of hFace (origin at its top-left corner) into *pRegion; an
// EKeyRegion value, *pRegion 0 on failure.
int BuildKeyRegion(HDC hFace, const RECT& rc, COLORREF nKey, HRGN* pRegion);

#endif
