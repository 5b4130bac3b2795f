// CSceneServerSelect: the frame's drawing: the two panels with the rows and load bars,
// the login box with its fields, caret and composition underline, the covers.
#include <cstdio>

#include "App.h"
#include "AppIncludes.h"
#include "Button.h"
#include "SceneServerSelect.h"
#include "ServerSelectParts.h"

using namespace ServerSelectParts;

namespace {
// Builds a frame in layers: each state's drawing starts with the two panels and then adds the
// mascot, the login box, a cover or a warning. Panel contents are placed relative to the two
// sliding corner points, while the login box and its covers have fixed screen positions. The
// waiting and refused drawings extend the closing cover's. Later calls paint over earlier ones, so
// their order matters.
const int32_t kFontW = 6, kFontH = 12;
const int32_t kFieldX = 125, kIdY = 267, kPasswordY = 311;
}  // namespace

// The buttons are drawn at offsets from the panel corners and not at the places given in Load, so
// that they follow a slide.
void CSceneServerSelect::DrawPanels() {
  const SPoint& l = m_Left;
  const SPoint& r = m_Right;
  m_aSprite[eServerCom].Draw(l.s_nX, l.s_nY);
  m_aSprite[eWorld].Draw(l.s_nX + 77, l.s_nY + 152);
  m_pMake->DrawAt(l.s_nX + 121, l.s_nY + 350, eModeCopy, kLevelFull);
  m_pFind->DrawAt(l.s_nX + 243, l.s_nY + 350, eModeCopy, kLevelFull);
  m_aSprite[eServerSelect].Draw(r.s_nX, r.s_nY);
  m_aSprite[eStatusOn].Draw(r.s_nX + 87, r.s_nY + 17);
  m_aSprite[eStatusOff].Draw(r.s_nX + 87, r.s_nY + 27);
  for (uint32_t i = 0; i < ServerRows::kMaxRows; ++i)
    m_apRow[i]->DrawAt(r.s_nX + 8, r.s_nY + 55 + 29 * static_cast<int32_t>(i), eModeCopy, kLevelFull);
  m_pRefresh->DrawAt(r.s_nX + 139, r.s_nY + 355, eModeCopy, kLevelFull);
  m_pUp->DrawAt(r.s_nX + 243, r.s_nY + 70, eModeCopy, kLevelFull);
  m_pDown->DrawAt(r.s_nX + 243, r.s_nY + 203, eModeCopy, kLevelFull);
  DrawRows();
}

void CSceneServerSelect::DrawRows() {
  const SPoint& r = m_Right;
  // Server numbers start at 1, so -1 highlights no row when there is no session.
  const int32_t nSelected = m_pApp->m_pSessionData ? m_pApp->m_pSessionData->Record().s_nServerNo : -1;
  for (uint32_t i = 0; i < m_Rows.GetCount() && i < ServerRows::kMaxRows; ++i) {
    const SServerRow& row = m_Rows.Row(i);
    const int32_t y = 29 * static_cast<int32_t>(i);
    if (row.s_bOpen) {
      const int32_t nFrame = m_apRow[i]->GetFrame();
      // One bar piece per load unit, 5 pixels apart: load 3 draws at offsets 170, 175 and 180. The
      // frame is the row button's, so the bars change their look with it; a closed row gets none.
      for (uint32_t j = 0; j < row.s_nLoad; ++j)
        m_aSprite[ePing].DrawFrame(r.s_nX + 170 + 5 * static_cast<int32_t>(j), r.s_nY + 61 + y, nFrame);
    }
    char szNo[8];
    std::snprintf(szNo, sizeof szNo, "%d", static_cast<int>(i + 1));
    const uint32_t nColor = nSelected == static_cast<int32_t>(i) + 1 ? kYellow : kWhite;
    DrawText(r.s_nX + 21, r.s_nY + 63 + y, szNo, nColor);
    DrawText(r.s_nX + 69, r.s_nY + 63 + y, row.s_szName, nColor);
  }
}

// Beside the login box the mascot has a fixed place. Otherwise it follows the left panel and waits
// for m_bWorldDone, which UpdateLeftPanel sets at the end of the world animation.
void CSceneServerSelect::DrawMascot(bool bAtBox) {
  CGuideMascot* pGuide = m_pApp->m_pGuideMascot;
  if (!pGuide) return;
  if (bAtBox)
    pGuide->DrawMessage(320, 300, 0, 0, 1);
  else if (m_bWorldDone)
    pGuide->DrawMessage(m_Left.s_nX + 294, m_Left.s_nY + 192, 0, 0, 1);
}

void CSceneServerSelect::DrawBox() {
  m_aSprite[eLoginBoxPic].Draw(50, 220);
  m_pOk->DrawAt(301, 314, eModeCopy, kLevelFull);
  m_pCancel->DrawAt(295, 345, eModeCopy, kLevelFull);
}

void CSceneServerSelect::DrawList() {
  DrawPanels();
  DrawMascot(false);
}

void CSceneServerSelect::DrawCoverOpening() {
  DrawPanels();
  DrawMascot(true);
  DrawBox();
  m_aSprite[eCoverOpen].Draw(105, 99);
}

void CSceneServerSelect::DrawLoginBox() {
  DrawPanels();
  DrawMascot(true);
  DrawBox();
  const bool bId = m_Box.GetFocus() == eFieldId;
  DrawText(kFieldX, kIdY, m_Box.GetId(), bId ? kWhite : kBlack);
  DrawText(kFieldX, kPasswordY, m_Box.GetMask(), bId ? kBlack : kWhite);
  CApp* pApp = m_pApp;
  CEditBox* pEdit = pApp->m_pEditBox0;
  CSpeedEngineManager* pEngine = pApp->m_pSpeedEngine;
  if (pEdit && pEngine) {
    const int32_t c = pEdit->GetCaret();
    const CEditBoxCore& core = pEdit->GetCore();
    // The composition underline belongs to the ID field; the password field shows nothing but its
    // mask.
    if (bId && core.IsComposing() && core.GetComposition()[0]) {
      const uint32_t* pClause = core.GetClauses();
      const uint8_t* pAttr = core.GetAttributes();
      for (int32_t k = 1; k < core.GetClauseCount(); ++k) {
        const int32_t nStart = static_cast<int32_t>(pClause[k - 1]), nEnd = static_cast<int32_t>(pClause[k]);
        const uint8_t nAttr = pAttr[nStart];
        if (nAttr > 2) continue;
        const uint16_t nColor = pEngine->MakeColor(nAttr == 0 ? 255 : 0, nAttr == 1 ? 255 : 0, nAttr == 2 ? 255 : 0);
        // The end is 2 pixels short of the next clause: caret 0 with offsets 0 and 2 draws from x
        // 125 to 135, and the next clause starts at 137.
        pEngine->DrawLine(kFieldX + (c + nStart) * kFontW, kIdY + kFontH, 123 + (c + nEnd) * kFontW, kIdY + kFontH, nColor);
      }
    }
  }
  if (m_Box.IsSaveId()) m_aSprite[eCheck].Draw(116, 336);
  if (pEdit && pEngine && pEdit->IsCaretOn()) {
    // Six pixels per position: caret 4 gives x 125 + 24 = 149.
    const int32_t x = kFieldX + kFontW * pEdit->GetCaret();
    const int32_t y = bId ? kIdY : kPasswordY;
    pEngine->DrawRect(x, y, x + 1, y + 10, pEngine->MakeColor(255, 0, 0));
  }
  // Drawn last, so that the cover picture lies over the box and its texts.
  m_aSprite[eCoverOpen].DrawFrame(104, 99, 3);
}

void CSceneServerSelect::DrawAccepted() {
  DrawPanels();
  DrawMascot(true);
  m_aSprite[eCoverEffect].Draw(50, 220);
}

void CSceneServerSelect::DrawCoverClosing() {
  DrawPanels();
  DrawMascot(true);
  DrawBox();
  m_aSprite[eCoverClose].Draw(105, 99);
}

void CSceneServerSelect::DrawWaiting() {
  DrawCoverClosing();
  // Until the closing cover reaches frame 3 the cover is shown alone; the notice and number would
  // otherwise appear on a cover still moving.
  if (m_aSprite[eCoverClose].GetFrameNo() < 3) return;
  m_aSprite[eWaitingWarning].Draw(125, 248);
  m_aSprite[eWaitingNumber].Draw(181, 304);
}

void CSceneServerSelect::DrawRefused() {
  DrawCoverClosing();
  m_aSprite[eWarning].Draw(123, 250);
}
