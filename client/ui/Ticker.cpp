/*
 * Draws a news strip in layers: the frame sprite, the current line of m_Lines, then the mask over
 * the text. Draw does nothing until Load has succeeded; choosing and scrolling the line is left to
 * m_Lines.
 */
#include "Ticker.h"

#include "DataRoot.h"

CTicker::CTicker() : m_pEngine(0), m_Pos{0, 0}, m_bLoaded(false) {}

CTicker::~CTicker() { Release(); }

int CTicker::Load(CSpeedEngineManager* pEngine, const char* pFace) {
  // A repeated Load starts from released sprites and font, and m_bLoaded turns true only after the
  // last step, so a failed Load leaves Draw idle.
  Release();
  m_pEngine = pEngine;
  if (!m_Frame.Load("ticker_1.dms", "ticker\\", pEngine, 0) || !m_Mask.Load("ticker_2.dms", "ticker\\", pEngine, 0)) {
    Release();
    return 0;
  }
  m_Lines.Read(DataRoot::Join(CTickerLines::kFileName).c_str());
  m_Font.Create(6, 12, 0, pFace ? pFace : "");
  m_bLoaded = true;
  return 1;
}

void CTicker::Release() {
  m_Frame.Release();
  m_Mask.Release();
  m_Font.Release();
  m_bLoaded = false;
}

void CTicker::Draw() {
  if (!m_bLoaded) return;
  m_Frame.Draw(m_Pos.s_nX + 6, m_Pos.s_nY + 6);
  // While a screen slides the strip, only the frame moves with it.
  if (m_Pos.s_nX != 0 || m_Pos.s_nY != 0) return;
  const char* pLine = m_Lines.GetCurrent();
  if (m_pEngine && pLine && pLine[0]) {
    m_pEngine->BeginText(m_Font.GetHandle());
    m_pEngine->TextOut(m_Lines.GetTextX(), 67, pLine, RGB(255, 255, 255));
    m_pEngine->EndText();
  }
  m_Mask.Draw(0, 0);
}

void CTicker::GetSize(SAniPoint& size) const {
  size = SAniPoint{0, 0};
  if (m_bLoaded) m_Frame.GetSize(size);
}

void CTicker::Save(const char* pPath) const {
  if (pPath) m_Lines.Save(DataRoot::Join(pPath).c_str());
}
