/*
 * Draws the visible lines of a chat list with the list's own font. Places, from the base, works
 * out which lines show and where, and DrawPlaces writes them between BeginText and EndText; the
 * Draw forms differ only in the arguments they hand it. Init has to supply the engine first, as
 * drawing stops without one.
 */
#include "ChatList.h"

#include "SpeedEngineManager.h"

CChatList::CChatList() : m_pEngine(0), m_Font() {}

CChatList::~CChatList() { m_Font.Release(); }

int CChatList::Init(CSpeedEngineManager* pEngine, const char* pFace, int32_t x, int32_t y, int32_t nCapacity,
                    int32_t nPage, uint32_t nDefaultColour, int32_t nLife) {
  m_pEngine = pEngine;
  m_nX = x;
  m_nY = y;
  Setup(nCapacity, nPage, nDefaultColour, nLife);
  return SetFont(6, 12, 0, pFace);
}

int CChatList::SetFont(int32_t nWidth, int32_t nHeight, int32_t bBold, const char* pFace) {
  // The metrics are set before the font is made and stay changed even if that fails.
  SetMetrics(nWidth, nHeight);
  return m_Font.Create(nWidth, nHeight, bBold, pFace) != 0 ? 1 : 0;
}

void CChatList::Draw() { DrawPlaces(false, m_nX, m_nY, false, 0); }

void CChatList::DrawAt(int32_t x, int32_t y) { DrawPlaces(true, x, y, false, 0); }

void CChatList::DrawShadowAt(int32_t x, int32_t y, COLORREF nShadow) { DrawPlaces(false, x, y, true, nShadow); }

void CChatList::DrawPlaces(bool bAtTop, int32_t x, int32_t y, bool bShadow, COLORREF nShadow) {
  if (!m_pEngine) return;
  SChatPlace aPlace[kSlots];
  const int32_t n = Places(bAtTop, x, y, aPlace);
  if (n == 0) return;
  m_pEngine->BeginText(m_Font.GetHandle());
  for (int32_t i = 0; i < n; ++i) {
    const SChatPlace& p = aPlace[i];
    // The shadow goes first so that the line itself lies over it.
    if (bShadow) m_pEngine->TextOut(p.s_nX + 1, p.s_nY, GetLine(p.s_nLine), nShadow);
    m_pEngine->TextOut(p.s_nX, p.s_nY, GetLine(p.s_nLine), GetColour(p.s_nLine));
  }
  m_pEngine->EndText();
}
