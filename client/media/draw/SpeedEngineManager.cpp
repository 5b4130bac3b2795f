/*
 * Binds one offscreen buffer of the display to the drawing core. After CreateSpeedEngine, fades
 * and waves run through the core straight on the buffer's pixels, while text, ellipses, copies and
 * saving go through the display by the buffer's index. Until creation succeeds, and again after
 * Release, the display pointer is null and these forwarding calls do nothing or return 0.
 */
#include "SpeedEngineManager.h"

#include "AppSys.h"

CSpeedEngineManager::CSpeedEngineManager()
    : m_nWidth(0), m_nHeight(0), m_b565(0), m_nSurface(kNoSurface), m_Lock{nullptr, 0, 0, 0}, m_pPixels(nullptr),
      m_pDisplay(nullptr), m_Core() {}

CSpeedEngineManager::~CSpeedEngineManager() { Release(); }

int CSpeedEngineManager::CreateSpeedEngine(int32_t nWidth, int32_t nHeight, CDisplay* pDisplay) {
  Release();
  int32_t nSurface = pDisplay ? pDisplay->CreateOffscreen(nWidth, nHeight) : kNoSurface;
  SLockInfo* pLock = nSurface != kNoSurface ? pDisplay->Lock(nSurface) : nullptr;
  // A null display, a refused buffer and a failed Init all leave here; the members are set only
  // further down, so the object stays as Release left it.
  if (!pLock || !m_Core.Init(*pLock, pDisplay->Is565())) {
    AppMessageBox(nullptr, "CreateSpeedEngine Faild!", "SpeedEngineManager", MB_OK);
    return 0;
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_b565 = pDisplay->Is565();
  m_nSurface = nSurface;
  m_Lock = *pLock;
  m_pPixels = pLock->s_pPixels;
  m_pDisplay = pDisplay;
  return 1;
}

void CSpeedEngineManager::Release() {
  m_Core.Release();
  m_nWidth = m_nHeight = 0;
  m_b565 = 0;
  m_nSurface = kNoSurface;
  m_Lock = SLockInfo{nullptr, 0, 0, 0};
  m_pPixels = nullptr;
  m_pDisplay = nullptr;
}

void CSpeedEngineManager::CopyToBack() {
  if (m_pDisplay) m_pDisplay->BltToBack(m_nSurface);
}

void CSpeedEngineManager::CopyToBackFrom(int32_t x, int32_t y) {
  if (m_pDisplay) m_pDisplay->BltToBackFrom(x, y, m_nSurface);
}

void CSpeedEngineManager::ClearBack() {
  if (m_pDisplay) m_pDisplay->FillBack(0);
}

int CSpeedEngineManager::SaveBmp(const char* pPath) {
  return m_pDisplay ? m_pDisplay->SaveSurfaceBmp(pPath, m_nSurface) : 0;
}

void CSpeedEngineManager::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b, COLORREF nColor) {
  if (m_pDisplay) m_pDisplay->Ellipse(l, t, r, b, nColor, m_nSurface);
}

HDC CSpeedEngineManager::GetDC() { return m_pDisplay ? m_pDisplay->GetDC(m_nSurface) : nullptr; }

// The display holds the context, which is why TextOut takes no handle and EndText has to follow.
HDC CSpeedEngineManager::BeginText(HFONT hFont) { return m_pDisplay ? m_pDisplay->GetDCFont(m_nSurface, hFont) : nullptr; }

void CSpeedEngineManager::TextOut(int32_t x, int32_t y, const char* pText, COLORREF nColor) {
  if (m_pDisplay) m_pDisplay->TextOut(x, y, pText, nColor);
}

void CSpeedEngineManager::TextOutN(int32_t x, int32_t y, const char* pText, int32_t nLen, COLORREF nColor) {
  if (m_pDisplay) m_pDisplay->TextOutN(x, y, pText, nLen, nColor);
}

void CSpeedEngineManager::EndText() {
  if (m_pDisplay) m_pDisplay->ReleaseDC(m_nSurface);
}

// The fade works in place, so a second call starts from pixels that are already darkened.
void CSpeedEngineManager::FadeBlack(int32_t nLevel) {
  m_Core.FadeBlack(nLevel);
  CopyToBack();
}

void CSpeedEngineManager::Wave(const int32_t* pTable, int32_t nBand) {
  m_Core.Wave(pTable, nBand);
  CopyToBack();
}
