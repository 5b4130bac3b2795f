/*
 * Moves bitmaps into DirectDraw surfaces through GDI: a bitmap handle is loaded, selected into a
 * memory context and stretched onto the surface's own context. The surface loaders and the palette
 * loader get their handle from LoadBitmapHandle and delete it before they return, as the pixels or
 * colours have been copied by then. Colour keys go through MatchSurfaceColor, which lets GDI
 * convert a colour and reads back what the surface stored. No state is kept between calls.
 */
#include "BitmapSurface.h"

#include <cstring>

HBITMAP LoadBitmapHandle(HINSTANCE hInst, const char* pName, int nWidth, int nHeight) {
  if (!pName) return nullptr;
  // Both attempts ask for a DIB section because LoadBitmapPalette reads the colour table with
  // GetDIBColorTable, which works only on one.
  HANDLE h = LoadImageA(hInst, pName, IMAGE_BITMAP, nWidth, nHeight, LR_CREATEDIBSECTION);
  if (!h) h = LoadImageA(nullptr, pName, IMAGE_BITMAP, nWidth, nHeight, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  return static_cast<HBITMAP>(h);
}

LPDIRECTDRAWSURFACE7 LoadBitmapSurface(LPDIRECTDRAW7 pDD, const char* pName, int nWidth, int nHeight) {
  if (!pDD) return nullptr;
  HBITMAP hBmp = LoadBitmapHandle(GetModuleHandleA(nullptr), pName, nWidth, nHeight);
  if (!hBmp) return nullptr;
  // The surface takes the size of the bitmap as loaded, so a requested width or height of 0 still
  // gives real dimensions.
  BITMAP bm = {};
  GetObjectA(hBmp, sizeof bm, &bm);
  DDSURFACEDESC2 ddsd;
  std::memset(&ddsd, 0, sizeof ddsd);
  ddsd.dwSize = sizeof ddsd;
  ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  ddsd.dwWidth = bm.bmWidth;
  ddsd.dwHeight = bm.bmHeight;
  LPDIRECTDRAWSURFACE7 pSurface = nullptr;
  if (FAILED(pDD->CreateSurface(&ddsd, &pSurface, nullptr)) ||
      FAILED(CopyBitmapToSurface(pSurface, hBmp, 0, 0, 0, 0))) {
    if (pSurface) pSurface->Release();
    pSurface = nullptr;
  }
  DeleteObject(hBmp);
  return pSurface;
}

HRESULT ReloadBitmapSurface(LPDIRECTDRAWSURFACE7 pSurface, const char* pName) {
  if (!pSurface) return E_INVALIDARG;
  HBITMAP hBmp = LoadBitmapHandle(GetModuleHandleA(nullptr), pName);
  if (!hBmp) {
    OutputDebugStringA("handle is null\n");
    return E_FAIL;
  }
  HRESULT hr = CopyBitmapToSurface(pSurface, hBmp, 0, 0, 0, 0);
  if (FAILED(hr)) OutputDebugStringA("ddcopybitmap failed\n");
  DeleteObject(hBmp);
  return hr;
}

HRESULT CopyBitmapToSurface(LPDIRECTDRAWSURFACE7 pSurface, HBITMAP hBmp, int x, int y, int nWidth, int nHeight) {
  if (!pSurface || !hBmp) return E_INVALIDARG;
  // A lost surface has no memory to draw on. The result is not looked at here: if the surface
  // stays unusable, GetDC below fails and its code is returned.
  pSurface->Restore();
  HDC hImage = CreateCompatibleDC(nullptr);
  if (!hImage) {
    OutputDebugStringA("createcompatible dc failed\n");
    return E_FAIL;
  }
  HGDIOBJ hOld = SelectObject(hImage, hBmp);
  BITMAP bm = {};
  GetObjectA(hBmp, sizeof bm, &bm);
  if (nWidth == 0) nWidth = bm.bmWidth;
  if (nHeight == 0) nHeight = bm.bmHeight;
  DDSURFACEDESC2 ddsd;
  std::memset(&ddsd, 0, sizeof ddsd);
  ddsd.dwSize = sizeof ddsd;
  ddsd.dwFlags = DDSD_HEIGHT | DDSD_WIDTH;
  pSurface->GetSurfaceDesc(&ddsd);
  HDC hDC = nullptr;
  HRESULT hr = pSurface->GetDC(&hDC);
  if (SUCCEEDED(hr)) {
    StretchBlt(hDC, 0, 0, ddsd.dwWidth, ddsd.dwHeight, hImage, x, y, nWidth, nHeight, SRCCOPY);
    pSurface->ReleaseDC(hDC);
  }
  // The bitmap belongs to the caller, who deletes it next; GDI does not delete a bitmap that is
  // still selected into a context.
  SelectObject(hImage, hOld);
  DeleteDC(hImage);
  return hr;
}

LPDIRECTDRAWPALETTE LoadBitmapPalette(LPDIRECTDRAW7 pDD, const char* pName) {
  if (!pDD) return nullptr;
  PALETTEENTRY aPe[256];
  // Starts from a cube with 3 bits of red, 3 of green and 2 of blue. Entry 182 (binary 10110110)
  // has red 5, green 5 and blue 2, giving 182, 182 and 170. A shorter colour table replaces just
  // its own first entries.
  for (int i = 0; i < 256; ++i) {
    aPe[i].peRed = static_cast<BYTE>(((i >> 5) & 7) * 255 / 7);
    aPe[i].peGreen = static_cast<BYTE>(((i >> 2) & 7) * 255 / 7);
    aPe[i].peBlue = static_cast<BYTE>((i & 3) * 255 / 3);
    aPe[i].peFlags = 0;
  }
  HBITMAP hBmp = LoadBitmapHandle(GetModuleHandleA(nullptr), pName);
  if (hBmp) {
    HDC hDC = CreateCompatibleDC(nullptr);
    if (hDC) {
      HGDIOBJ hOld = SelectObject(hDC, hBmp);
      RGBQUAD aRgb[256];
      UINT n = GetDIBColorTable(hDC, 0, 256, aRgb);
      for (UINT i = 0; i < n; ++i) {
        aPe[i].peRed = aRgb[i].rgbRed;
        aPe[i].peGreen = aRgb[i].rgbGreen;
        aPe[i].peBlue = aRgb[i].rgbBlue;
      }
      SelectObject(hDC, hOld);
      DeleteDC(hDC);
    } else {
      OutputDebugStringA("lock resource failed\n");
    }
    DeleteObject(hBmp);
  }
  LPDIRECTDRAWPALETTE pPal = nullptr;
  if (FAILED(pDD->CreatePalette(DDPCAPS_8BIT, aPe, &pPal, nullptr))) return nullptr;
  return pPal;
}

DWORD MatchSurfaceColor(LPDIRECTDRAWSURFACE7 pSurface, COLORREF nColor) {
  if (!pSurface) return CLR_INVALID;
  COLORREF nOld = CLR_INVALID;
  HDC hDC = nullptr;
  if (nColor != CLR_INVALID && SUCCEEDED(pSurface->GetDC(&hDC))) {
    // Borrows the top left pixel for the conversion and keeps its old colour to put back. The
    // context is released before the Lock below, since a surface cannot be locked while its
    // context is out.
    nOld = GetPixel(hDC, 0, 0);
    SetPixel(hDC, 0, 0, nColor);
    pSurface->ReleaseDC(hDC);
  }
  DWORD nValue = CLR_INVALID;
  DDSURFACEDESC2 ddsd;
  std::memset(&ddsd, 0, sizeof ddsd);
  ddsd.dwSize = sizeof ddsd;
  if (SUCCEEDED(pSurface->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr))) {
    DWORD nBits = ddsd.ddpfPixelFormat.dwRGBBitCount;
    nValue = 0;
    // Copies just the bytes of one pixel, 2 for 16 bits, then masks with 0xFFFF. At 32 bits the
    // mask is skipped, because shifting a 32-bit value by 32 is undefined.
    std::memcpy(&nValue, ddsd.lpSurface, nBits >= 32 ? 4 : (nBits + 7) / 8);
    if (nBits < 32) nValue &= (1u << nBits) - 1;
    pSurface->Unlock(nullptr);
  }
  if (nColor != CLR_INVALID && nOld != CLR_INVALID && SUCCEEDED(pSurface->GetDC(&hDC))) {
    SetPixel(hDC, 0, 0, nOld);
    pSurface->ReleaseDC(hDC);
  }
  return nValue;
}

HRESULT SetSurfaceColorKey(LPDIRECTDRAWSURFACE7 pSurface, COLORREF nColor) {
  DWORD nValue = MatchSurfaceColor(pSurface, nColor);
  if (nValue == CLR_INVALID) return E_FAIL;
  DDCOLORKEY key = {nValue, nValue};
  return pSurface->SetColorKey(DDCKEY_SRCBLT, &key);
}
