/*
 * Wraps a toolkit button part in a script window and turns its pointer state into messages. Create
 * goes through MakePart, which checks the kind and names before asking the toolkit for the part;
 * until that succeeds m_pButton is null, and the operations on it do nothing. In each frame's
 * Process, InputStep posts hover, leave and click to the control itself ahead of TakeMessages.
 */
#include "ScriptButton.h"

#include <cstring>

#include "ScriptControlFactory.h"
#include "ScriptToolkit.h"

namespace {

bool NameFits(const char* p) {
  // The scan stops one byte past the limit: 31 bytes fit, 32 don't, and a null name fails.
  return p && ::strnlen(p, CScriptButtonControl::kMaxFileName + 1) <= CScriptButtonControl::kMaxFileName;
}

}  // namespace

CScriptButtonControl::CScriptButtonControl(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY,
                                           int32_t nKind)
    : CScriptWindow(pParent, pName, nX, nY), m_nKind(nKind), m_pButton(0) {}

CScriptButtonControl::~CScriptButtonControl() { delete m_pButton; }

bool CScriptButtonControl::MakePart(IScriptToolkit* pToolkit, bool bFour, const char* pFolder,
                                    const char* const apFile[4]) {
  // An existing part makes a second call fail, so it is never overwritten and lost.
  if (!pToolkit || m_pButton || m_nKind < 1 || m_nKind > 4 || !NameFits(pFolder)) return false;
  // The one-image form checks only the first slot, as Create leaves the other three null.
  for (int i = 0; i < (bFour ? 4 : 1); ++i)
    if (!NameFits(apFile[i])) return false;
  const SPoint pt = GetScreenPos();
  m_pButton = pToolkit->MakeButton(m_nKind, bFour, pt.s_nX, pt.s_nY, pFolder, apFile);
  return m_pButton != 0;
}

void CScriptButtonControl::SetFrame(int32_t nFrame) {
  if (m_pButton) m_pButton->SetFrame(nFrame);
}

void CScriptButtonControl::SetButton(int32_t nState) {
  // 257 becomes 1 and -1 becomes 255.
  if (m_pButton) m_pButton->SetState(static_cast<uint8_t>(nState & 0xFF));
}

void CScriptButtonControl::DisableButton() {
  if (m_pButton) m_pButton->Disable();
}

void CScriptButtonControl::EnableButton() {
  if (m_pButton) m_pButton->Enable();
}

void CScriptButtonControl::Draw() {
  if (m_pButton) {
    // Asked anew at each draw, so the part follows a window that moves.
    const SPoint pt = GetScreenPos();
    m_pButton->DrawAt(pt.s_nX, pt.s_nY, 0, 32);
  }
  CScriptWindow::Draw();
}

void CScriptButtonControl::InputStep() {
  if (!m_pButton) return;
  // An inactive button only animates. Its hover mark is left alone, so a pointer that went away
  // meanwhile is reported once the button is active again.
  if (!(GetFlags() & eFlagActive)) {
    m_pButton->Advance();
    return;
  }
  m_pButton->Update();
  const bool bOver = m_pButton->IsPointerOver();
  // Comparing with the stored mark posts one message per change, not one per frame.
  if (bOver && !IsHover()) {
    PostMessage(this, SM_MOUSE_HOVER, 0, 0);
    SetHover(1);
  } else if (!bOver && IsHover()) {
    PostMessage(this, SM_MOUSE_LEAVE, 0, 0);
    SetHover(0);
  }
  if (m_pButton->IsClicked()) PostMessage(this, SM_LBUTTON_CLICK, 0, 0);
}

CScriptButton::CScriptButton(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, int32_t nKind)
    : CScriptButtonControl(pParent, pName, nX, nY, nKind) {
  SetKind(eControlButton);
}

bool CScriptButton::Create(IScriptToolkit* pToolkit, const char* pFolder, const char* pFile) {
  const char* const apFile[4] = {pFile, 0, 0, 0};
  return MakePart(pToolkit, false, pFolder, apFile);
}

void CScriptButton::Process() {
  // Sleep holds back only input and messages; the shown count, the move and the children go on.
  if (!CountSleep()) {
    InputStep();
    TakeMessages();
  }
  CountShown();
  StepMove();
  ProcessChildren();
}

CScriptAniButton::CScriptAniButton(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY,
                                   int32_t nKind)
    : CScriptButtonControl(pParent, pName, nX, nY, nKind) {
  SetKind(eControlAniButton);
}

bool CScriptAniButton::Create(IScriptToolkit* pToolkit, const char* pFolder, const char* pFile1,
                              const char* pFile2, const char* pFile3, const char* pFile4) {
  const char* const apFile[4] = {pFile1, pFile2, pFile3, pFile4};
  return MakePart(pToolkit, true, pFolder, apFile);
}

void CScriptAniButton::Process() {
  // Unlike CScriptButton, messages are taken during sleep too.
  if (!CountSleep()) InputStep();
  TakeMessages();
  CountShown();
  StepMove();
  ProcessChildren();
}
