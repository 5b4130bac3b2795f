/*
 * Draws script text through a font part: one line for the caption, a range of lines for the text
 * box. The shared base owns the font and runs the frame step; each control writes its text between
 * Begin and End and then calls the base drawing. A missing font leaves out just the text.
 */
#include "ScriptTextControls.h"

#include "ScriptControlFactory.h"
#include "ScriptData.h"
#include "ScriptToolkit.h"

CScriptTextControl::CScriptTextControl(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY,
                                       IScriptToolkit* pToolkit, uint32_t nColour)
    : CScriptWindow(pParent, pName, nX, nY), m_pFont(pToolkit ? pToolkit->MakeFont() : 0), m_crText(nColour) {}

CScriptTextControl::~CScriptTextControl() { delete m_pFont; }

void CScriptTextControl::Process() {
  CountSleep();
  TakeMessages();
  CountShown();
  StepMove();
  ProcessChildren();
}

CScriptCaption::CScriptCaption(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, const char* pText,
                               uint32_t nColour, IScriptToolkit* pToolkit)
    : CScriptTextControl(pParent, pName, nX, nY, pToolkit, nColour) {
  SetKind(eControlCaption);
  // A null text leaves the caption empty.
  ScriptCopy(m_szText, kScriptNameSize, pText);
}

void CScriptCaption::SetText(const char* pText) { ScriptCopy(m_szText, kScriptNameSize, pText); }

void CScriptCaption::Draw() {
  if (m_pFont) {
    const SPoint pt = GetScreenPos();
    m_pFont->Begin();
    m_pFont->TextOut(pt.s_nX, pt.s_nY, m_szText, m_crText);
    m_pFont->End();
  }
  CScriptWindow::Draw();
}

CScriptTextBox::CScriptTextBox(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, int32_t nLines,
                               int32_t, int32_t nLineHeight, const char*, uint32_t nColour, IScriptToolkit* pToolkit)
    : CScriptTextControl(pParent, pName, nX, nY, pToolkit, nColour), m_nLines(nLines), m_nLineHeight(nLineHeight),
      m_pTextData(0), m_nFirstLine(1) {
  SetKind(eControlTextBox);
}

int32_t CScriptTextBox::GetLineCount() const { return m_pTextData ? m_pTextData->GetCount() : 0; }

void CScriptTextBox::Draw() {
  if (!m_pTextData) return;
  if (m_pFont) {
    const SPoint pt = GetScreenPos();
    const int32_t nCount = m_pTextData->GetCount();
    m_pFont->Begin();
    // In 64 bits: a script's first line or line height may sit near the 32-bit limits.
    for (int32_t i = 0; i < m_nLines && int64_t(m_nFirstLine) + i <= nCount; ++i) {
      const char* pLine = m_pTextData->GetLine(m_nFirstLine + i);
      if (!pLine) continue;  // a first line below 1
      m_pFont->TextOut(pt.s_nX, ScriptAdd(pt.s_nY, ScriptMul(i, m_nLineHeight)), pLine, m_crText);
    }
    m_pFont->End();
  }
  CScriptWindow::Draw();
}
