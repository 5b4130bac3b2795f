/*
 * Guards the blitter's text bracket with m_bOpen, which is set only when the blitter's BeginText
 * answers non-null; otherwise TextOut and EndText do nothing.
 */
#include "CharacterCanvas.h"

#include "SpeedEngineManager.h"

void CCharacterCanvas::BeginText() {
  if (m_pBlitter == nullptr || m_bOpen) return;
  m_bOpen = m_pBlitter->BeginText(m_hFont) != nullptr;
}

void CCharacterCanvas::TextOut(int32_t x, int32_t y, const char* pText, uint32_t nColour) {
  if (!m_bOpen || pText == nullptr) return;
  m_pBlitter->TextOut(x, y, pText, static_cast<COLORREF>(nColour));
}

void CCharacterCanvas::EndText() {
  if (!m_bOpen) return;
  m_pBlitter->EndText();
  m_bOpen = false;
}
