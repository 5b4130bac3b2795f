/*
 * Runs the guide character as three sprites that borrow their files from one resource object, with
 * a typing state for the message. Animate moves the sprites and lets a finished animation choose
 * the next pose. The draw calls move the typing, so its speed follows how often the message is
 * drawn and not the ticks. Until Init succeeds m_pRes is null, which turns SetPose, Animate,
 * DrawMessage and DrawAt into no-ops.
 */
#include "GuideMascot.h"

#include <cstring>

CGuideMascot::CGuideMascot() : m_pRes(0), m_pPoseFile(0), m_pEngine(0), m_nPose(eGuidePoseA) {}

CGuideMascot::~CGuideMascot() { Release(); }

int CGuideMascot::Init(CSpeedEngineManager* pEngine, const char* pFace) {
  Release();
  m_pEngine = pEngine;
  m_Font.Create(6, 12, 0, pFace ? pFace : "");
  m_Mascot.Share(pEngine, 0);
  m_pRes = new CGuideRes();
  if (!m_pRes->Load()) {
    Release();
    return 0;
  }
  m_Balloon.Share(pEngine, 0);
  m_Balloon.Attach(m_pRes->GetFile(CGuideRes::eFileBalloon));
  m_Panel.Share(pEngine, 0);
  m_Panel.Attach(m_pRes->GetFile(CGuideRes::eFilePanel));
  // This has to follow the load, since SetPose ignores calls while m_pRes is null.
  SetPose(eGuidePoseA);
  return 1;
}

void CGuideMascot::Release() {
  // The sprites show the resources' files: they forget them before the files go.
  m_Mascot.Release();
  m_Balloon.Release();
  m_Panel.Release();
  m_pPoseFile = 0;
  delete m_pRes;
  m_pRes = 0;
  m_Font.Release();
  m_nPose = eGuidePoseA;
  m_Typing = CGuideTyping();
}

void CGuideMascot::SetPose(int32_t nPose) {
  if (!IsGuidePose(nPose) || !m_pRes) return;
  // Both in-between poses start the message again from nothing typed; A and B leave the typing
  // where it is.
  if (nPose == eGuidePoseC1 || nPose == eGuidePoseC2) m_Typing.Reset();
  if (nPose == eGuidePoseC1) m_Balloon.SetFrame(0);
  m_nPose = nPose;
  m_pPoseFile = m_pRes->GetPoseFile(nPose);
  m_Mascot.Attach(m_pPoseFile);
}

void CGuideMascot::Animate() {
  if (!m_pRes) return;
  m_Balloon.Advance();
  const bool bWrapped = m_Mascot.Advance();
  const int32_t nNext = GuideNextPose(m_nPose, bWrapped);
  // SetPose runs only on a real change: repeated each tick in C1 it would reset the typing and
  // hold the balloon at frame 0.
  if (nNext != m_nPose) SetPose(nNext);
}

void CGuideMascot::DrawTyped(int32_t x, int32_t y) {
  const SGuideText* pText = m_Typing.GetText();
  const int32_t n = m_Typing.GetLineCount();
  if (!m_pEngine || !pText || n <= 0) return;
  m_pEngine->BeginText(m_Font.GetHandle());
  for (int32_t i = 0; i < n; ++i) {
    const int32_t nTyped = m_Typing.GetTyped(i);
    // Lines the typing has not reached yet have a count of 0 and are skipped. Rows are 15 pixels
    // apart, below a top that depends on the number of lines.
    if (nTyped > 0)
      m_pEngine->TextOutN(x, y + 15 * i + CGuideTyping::TextTop(n), pText->s_aszLine[i], nTyped, RGB(255, 255, 255));
  }
  m_pEngine->EndText();
}

void CGuideMascot::DrawMessage(int32_t x, int32_t y, int32_t bItemMode, int32_t nItem, int32_t bSecondPlace) {
  if (!m_pRes) return;
  if (bItemMode) {
    const SGuideText* pItem = CGuideTexts::ItemText(nItem);
    if (!pItem || !m_pEngine) return;
    m_Panel.DrawBlend(x, y, 1, 26);
    m_pEngine->BeginText(m_Font.GetHandle());
    if (pItem->s_nCount > 0) {
      const char* pTitle = pItem->s_aszLine[0];
      m_pEngine->TextOut(GuideTitleLeft(x, int32_t(std::strlen(pTitle))), y + 23, pTitle, RGB(0, 255, 0));
    }
    for (int32_t i = 1; i < pItem->s_nCount; ++i)
      m_pEngine->TextOut(x + 15, y + 30 + 15 * i, pItem->s_aszLine[i], RGB(255, 255, 255));
    m_pEngine->EndText();
    return;
  }
  // The item branch has returned by now, so a message stands still while the item panel is shown
  // and goes on afterwards.
  m_Typing.StepSlow();
  if (bSecondPlace) {
    m_Balloon.DrawBlend(x - 50, y - 140, 1, 28);
    DrawTyped(x - 30, y - 115);
    m_Mascot.Draw(x + 10, y + 7);
    return;
  }
  m_Balloon.Draw(x - 58, y - 174);
  DrawTyped(x - 33, y - 140);
  m_Mascot.Draw(x, y - 16);
}

void CGuideMascot::DrawAt(int32_t x, int32_t y) {
  if (!m_pRes) return;
  m_Typing.StepFast();
  m_Balloon.Draw(x - 58, y - 174);
  DrawTyped(x - 40, y - 145);
  m_Mascot.Draw(x, y - 14);
}

void CGuideMascot::DrawItemInfo(int32_t x, int32_t y, int32_t nItem) {
  const SGuideName* pName = CGuideTexts::ItemName(nItem);
  if (!pName || !m_pEngine) return;
  // Two lines go to y + 67 and y + 81; a single one goes to y + 74, midway between them. Lines
  // after the second are not drawn.
  if (pName->s_nCount >= 2) {
    for (int32_t i = 0; i < 2; ++i)
      m_pEngine->TextOut(GuideNameLeft(x, int32_t(std::strlen(pName->s_aszLine[i]))), y + 67 + 14 * i,
                         pName->s_aszLine[i], RGB(0, 0, 0));
  } else if (pName->s_nCount == 1) {
    m_pEngine->TextOut(GuideNameLeft(x, int32_t(std::strlen(pName->s_aszLine[0]))), y + 74, pName->s_aszLine[0],
                       RGB(0, 0, 0));
  }
}
