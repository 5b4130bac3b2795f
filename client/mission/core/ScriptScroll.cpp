/*
 * Ties a scroll part from the toolkit to the text box its target names. Load makes the part; after
 * that Process steps it and writes its position into the text box, while Draw gives it the box's
 * line counts and paints it. The target is looked up anew on each use, so no pointer to the text
 * box is held. Without a part, messages, movement and children still run.
 */
#include "ScriptScroll.h"

#include <cstring>
#include <initializer_list>

#include "ScriptControlFactory.h"
#include "ScriptRef.h"
#include "ScriptTextControls.h"
#include "ScriptToolkit.h"

CScriptScroll::CScriptScroll(CScriptWindow* pParent, const char* pName, const char* pTarget, int32_t nX, int32_t nY,
                             int32_t nBarWidth, int32_t nBarHeight, int32_t nThumbWidth, int32_t nThumbHeight,
                             int32_t nUpX, int32_t nUpY, int32_t nDownX, int32_t nDownY, int32_t nBarX, int32_t nBarY)
    : CScriptWindow(pParent, pName, nX, nY), m_pPart(0), m_nBarWidth(nBarWidth), m_nBarHeight(nBarHeight),
      m_nThumbWidth(nThumbWidth), m_nThumbHeight(nThumbHeight), m_ptUp{nUpX, nUpY}, m_ptDown{nDownX, nDownY},
      m_ptBar{nBarX, nBarY} {
  SetKind(eControlScroll);
  ScriptCopy(m_szTarget, kScriptNameSize, pTarget);
}

CScriptScroll::~CScriptScroll() { delete m_pPart; }

bool CScriptScroll::Load(IScriptToolkit* pToolkit, const char* pFolder, const char* pUpFile, const char* pDownFile,
                         const char* pBarFile, const char* pThumbFile) {
  // A second Load is refused once a part exists, so the owned pointer is not overwritten and lost.
  if (!pToolkit || m_pPart) return false;
  // The length test reads at most 32 bytes of a name: 31 characters pass, 32 fail.
  for (const char* p : {pFolder, pUpFile, pDownFile, pBarFile, pThumbFile})
    if (!p || ::strnlen(p, kMaxFileName + 1) > kMaxFileName) return false;
  // The track goes to the toolkit in screen coordinates, the arrows as offsets from the control.
  const SPoint pt = GetScreenPos();
  // The bar's track is placed here once: the toolkit's bar has no move.
  const SScriptScrollDesc desc{ScriptAdd(pt.s_nX, m_ptBar.s_nX), ScriptAdd(pt.s_nY, m_ptBar.s_nY),
                               m_nBarWidth, m_nBarHeight, m_nThumbWidth, m_nThumbHeight,
                               m_ptUp.s_nX, m_ptUp.s_nY, m_ptDown.s_nX, m_ptDown.s_nY,
                               pFolder, pUpFile, pDownFile, pBarFile, pThumbFile};
  m_pPart = pToolkit->MakeScroll(desc);
  return m_pPart != 0;
}

// The text box is not touched here; its first line follows in Process.
void CScriptScroll::ResetBar() {
  if (m_pPart) m_pPart->SetPos(0, 0);
}

CScriptTextBox* CScriptScroll::FindTarget() {
  char szPath[kScriptWordSize];
  // The target may hold an index, so it can change with a variable: "box[n]" means "box2" while n
  // is 2.
  ExpandScriptIndices(this, m_szTarget, szPath);
  CScriptWindow* p = Find(szPath);
  // Find answers a misspelt name with the deepest window it reached: only a text box counts.
  return p && p->GetKind() == eControlTextBox ? static_cast<CScriptTextBox*>(p) : 0;
}

void CScriptScroll::Draw() {
  if (m_pPart) {
    if (CScriptTextBox* pBox = FindTarget()) {
      // Range and page are refreshed in Draw, so a changed line count reaches the bar with the
      // next drawing, not in Process.
      m_pPart->SetRange(0, pBox->GetLineCount());
      // The bar divides by its page; a text box may show no line.
      m_pPart->SetPage(0, pBox->GetLines() < 1 ? 1 : pBox->GetLines());
    }
    const SPoint pt = GetScreenPos();
    m_pPart->DrawBar(ScriptAdd(pt.s_nX, m_ptBar.s_nX), ScriptAdd(pt.s_nY, m_ptBar.s_nY));
    m_pPart->Up().DrawAt(ScriptAdd(pt.s_nX, m_ptUp.s_nX), ScriptAdd(pt.s_nY, m_ptUp.s_nY), 0, 32);
    m_pPart->Down().DrawAt(ScriptAdd(pt.s_nX, m_ptDown.s_nX), ScriptAdd(pt.s_nY, m_ptDown.s_nY), 0, 32);
    int32_t x = 0, y = 0;
    m_pPart->GetThumbPos(&x, &y);
    m_pPart->DrawThumb(x, y);
  }
  CScriptWindow::Draw();
}

void CScriptScroll::Process() {
  CountSleep();
  TakeMessages();
  if (m_pPart) {
    if (GetFlags() & eFlagActive) {
      m_pPart->Up().Update();
      if (m_pPart->Up().IsClicked()) m_pPart->ScrollUp();
      m_pPart->Down().Update();
      if (m_pPart->Down().IsClicked()) m_pPart->ScrollDown();
      m_pPart->Update();
    }
    if (CScriptTextBox* pBox = FindTarget()) pBox->SetFirstLine(ScriptAdd(m_pPart->GetPos(), 1));
  }
  CountShown();
  StepMove();
  ProcessChildren();
}
