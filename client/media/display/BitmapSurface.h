// Bitmap helpers on DirectDraw surfaces: load a bitmap (program resource, else file) into a
// new or existing surface, a palette from a bitmap, and colour matching for colour keys.
// Free functions for the main thread; what they create belongs to the caller.
#ifndef Q7_MEDIA_DISPLAY_BITMAPSURFACE_H
#define Q7_MEDIA_DISPLAY_BITMAPSURFACE_H

#include <windows.h>
#include <ddraw.h>

// The bitmap as a DIB section, from the instance's resources, else from a file; the caller
// deletes it (DeleteObject); null when neither exists. Width and height 0 keep its own size.
HBITMAP LoadBitmapHandle(HINSTANCE hInst, const char* pName, int nWidth = 0, int nHeight = 0);
// A system-memory offscreen surface holding the bitmap; the caller releases it; null on failure.
LPDIRECTDRAWSURFACE7 LoadBitmapSurface(LPDIRECTDRAW7 pDD, const char* pName, int nWidth, int nHeight);
// Loads the bitmap again onto an existing surface; an HRESULT.
HRESULT ReloadBitmapSurface(LPDIRECTDRAWSURFACE7 pSurface, const char* pName);
// Stretches the bitmap's (x, y, w, h) part (0 = whole) over the whole surface; an HRESULT.
HRESULT CopyBitmapToSurface(LPDIRECTDRAWSURFACE7 pSurface, HBITMAP hBmp, int x, int y, int nWidth, int nHeight);
// A 256-entry palette from the bitmap's colour table, else a colour cube; the caller releases it.
LPDIRECTDRAWPALETTE LoadBitmapPalette(LPDIRECTDRAW7 pDD, const char* pName);
// The pixel value the surface stores for a GDI colour; CLR_INVALID when it cannot be found.
DWORD MatchSurfaceColor(LPDIRECTDRAWSURFACE7 pSurface, COLORREF nColor);
// Source colour key = the matched pixel value; an HRESULT.
HRESULT SetSurfaceColorKey(LPDIRECTDRAWSURFACE7 pSurface, COLORREF nColor);

#endif
