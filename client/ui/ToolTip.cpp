/*
 * Shows a help balloon: a tip sprite over a blended background, with outlined text lines on top.
 * Update hands the input manager and the tip's frame size to m_Core, which answers with a cursor
 * mode for the host; Draw then reads the place, text number and shown state back from m_Core.
 * Release returns the object to its unloaded state, in which Update and Draw do nothing, so a
 * failed or repeated Load starts from there.
 */
#include "ToolTip.h"

#include <cstring>

#include "ToolTipTexts.h"

CToolTip::CToolTip() : m_pHost(0), m_pEngine(0), m_pTip(0), m_pBackground(0), m_Font(), m_pInput(0), m_Core() {}

CToolTip::~CToolTip() { Release(); }

int CToolTip::Load(CSpeedEngineManager* pEngine, CInputMgr* pInput, ICursorHost* pHost, const char* pFace) {
  Release();
  m_pEngine = pEngine;
  m_pInput = pInput;
  m_pHost = pHost;
  m_Font.Create(6, 12, 0, pFace);  // a refused font draws with the default one
  m_pBackground = new CSpriteAni();
  m_pTip = new CSpriteAni();
  if (!m_pBackground->Load("tip_bg.dms", "public\\", pEngine, 0) || !m_pTip->Load("tip.dms", "public\\", pEngine, 0)) {
    Release();  // the set logged why
    return 0;
  }
  return 1;
}

void CToolTip::Release() {
  delete m_pTip;
  delete m_pBackground;
  m_pTip = m_pBackground = 0;
  m_Font.Release();
  m_pHost = 0;
  m_pEngine = 0;
  m_pInput = 0;
  m_Core = CToolTipCore();
}

void CToolTip::Close() {
  m_Core.Close();
  SetCursor(CToolTipCore::eCursorArrow);
}

void CToolTip::Update() {
  if (!m_pInput || !m_pTip || !m_pTip->GetDms()) return;
  SAniPoint size = {0, 0};
  // Without a frame the size stays 0 by 0, so the core still gets defined values.
  if (m_pTip->GetDms()->FrameCount() > 0) m_pTip->GetSize(size);
  SetCursor(m_Core.Update(*m_pInput, size.x, size.y));
}

void CToolTip::Draw() {
  if (!m_Core.IsShown() || !m_pEngine || !m_pTip || !m_pBackground) return;
  const int32_t x = m_Core.GetX(), y = m_Core.GetY();
  m_pBackground->DrawBlend(x, y, 1, 20);
  m_pTip->Draw(x, y);
  m_pEngine->BeginText(m_Font.GetHandle());
  static const int32_t kOutline[4][2] = {{11, 26}, {9, 26}, {10, 25}, {10, 27}};
  for (int32_t i = 0; i < CToolTipTexts::kLines; ++i) {
    const char* pLine = CToolTipTexts::Line(m_Core.GetText(), i);
    // The line up to its zero: the terminator is no glyph.
    const int32_t nLen = static_cast<int32_t>(strnlen(pLine, CToolTipTexts::kLineBytes - 1));
    for (const auto& o : kOutline) m_pEngine->TextOutN(x + o[0], y + o[1] + 15 * i, pLine, nLen, RGB(0, 0, 0));
    m_pEngine->TextOutN(x + 10, y + 26 + 15 * i, pLine, nLen, i == 0 ? RGB(0, 191, 255) : RGB(255, 255, 255));
  }
  m_pEngine->EndText();
}
