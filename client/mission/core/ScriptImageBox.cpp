/*
 * Shows a named image from a window's data store, looking the name up afresh at every draw, so a
 * changed name or index takes effect without reloading anything.
 */
#include "ScriptImageBox.h"

#include "ScriptControlFactory.h"
#include "ScriptData.h"
#include "ScriptRef.h"

CScriptImageBox::CScriptImageBox(CScriptWindow* pParent, const char* pName, const char* pImage, int32_t nX,
                                 int32_t nY, int32_t, int32_t nLevel)
    : CScriptWindow(pParent, pName, nX, nY), m_nLevel(nLevel), m_nFrame(-1), m_bMirror(0) {
  SetKind(eControlImageBox);
  ScriptCopy(m_szImage, kScriptNameSize, pImage);
  PostMessage(this, SM_CREATE, 0, 0);
}

void CScriptImageBox::SetImage(const char* pName) { ScriptCopy(m_szImage, kScriptNameSize, pName); }

void CScriptImageBox::Draw() {
  char szExpanded[kScriptWordSize];
  ExpandScriptIndices(this, m_szImage, szExpanded);
  char szName[kScriptWordSize];
  CScriptWindow* pOwner = ResolveScriptName(this, szExpanded, szName);
  // The image stays owned by the store it was found in.
  CScriptImage* pImage = pOwner ? pOwner->GetScriptData()->FindImage(szName) : 0;
  if (!pImage) return;
  const SPoint pt = GetScreenPos();
  pImage->DrawFlip(pt.s_nX, pt.s_nY, m_nLevel, m_nFrame, m_bMirror != 0);
  CScriptWindow::Draw();
}

void CScriptImageBox::Process() {
  PumpMessages();
  CountShown();
  // Sampled before StepMove, so the completion message is posted once, in the frame the move ends,
  // and after that frame's PumpMessages.
  const bool bWasMoving = IsMoving();
  StepMove();
  if (bWasMoving && !IsMoving()) PostMessage(this, SM_MOVE_COMPLETE, 0, 0);
  ProcessChildren();
}
