/*
 * Copies the face rectangle into a 24-bit section, collects the rectangles of pixels that differ
 * from the key colour, and hands them to GDI as one block of region data.
 */
#include "KeyRegion.h"

#include <vector>

#include "DibDC.h"
#include "KeyRuns.h"

int BuildKeyRegion(HDC hFace, const RECT& rc, COLORREF nKey, HRGN* pRegion) {
  *pRegion = 0;
  int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
  CDibDC pixels;
  if (!hFace || !pixels.Create(nWidth, nHeight, nKey)) return eKeyRegionPixels;
  if (!BitBlt(pixels.m_hDC, 0, 0, nWidth, nHeight, hFace, rc.left, rc.top, SRCCOPY)) return eKeyRegionPixels;
  // The copy must be finished before Collect reads the bits directly.
  GdiFlush();
  std::vector<SKeyRect> vRects;
  if (!KeyRuns::Collect(pixels.m_pBits, nWidth, nHeight, pixels.m_nStride, nKey, vRects)) return eKeyRegionPixels;
  // Region data: the 32-byte header, then the rectangles.
  std::vector<unsigned char> vData(sizeof(RGNDATAHEADER) + vRects.size() * sizeof(RECT));
  // Ten rectangles of 16 bytes make a block of 32 + 160 = 192 bytes.
  RGNDATA* pData = reinterpret_cast<RGNDATA*>(vData.data());
  pData->rdh.dwSize = sizeof(RGNDATAHEADER);
  pData->rdh.iType = RDH_RECTANGLES;
  pData->rdh.nCount = static_cast<DWORD>(vRects.size());
  pData->rdh.nRgnSize = static_cast<DWORD>(vRects.size() * sizeof(RECT));
  SetRectEmpty(&pData->rdh.rcBound);
  RECT* pRects = reinterpret_cast<RECT*>(pData->Buffer);
  for (size_t i = 0; i < vRects.size(); ++i)
    SetRect(&pRects[i], vRects[i].s_nLeft, vRects[i].s_nTop, vRects[i].s_nRight, vRects[i].s_nBottom);
  *pRegion = ExtCreateRegion(0, static_cast<DWORD>(vData.size()), pData);
  return *pRegion ? eKeyRegionOk : eKeyRegionCreate;
}
