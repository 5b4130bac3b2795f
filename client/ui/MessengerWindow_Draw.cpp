// CMessengerWindow: the per-frame steps of the compose and read modes and the drawing.
#include "EditBox.h"
#include "MessengerWindow.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlack = RGB(0, 0, 0);

// The editor's keys: scan code and action, one action a press.
struct SEditorKey {
  uint8_t s_nScan;
  CMessengerCore::EKey s_eKey;
};
// A key's position here is both its bit in m_nKeysDown and its rank: when several keys go down in
// one frame, ReadKey returns the earliest row.
const SEditorKey kEditorKeys[] = {
    {kScanEnter, CMessengerCore::eKeyEnter}, {kScanTab, CMessengerCore::eKeyTab},
    {kScanUp, CMessengerCore::eKeyUp},       {kScanDown, CMessengerCore::eKeyDown},
    {kScanDelete, CMessengerCore::eKeyDelete}, {kScanBack, CMessengerCore::eKeyBack},
};

}  // namespace

void CMessengerWindow::Update(SWindowMouse& mouse) {
  UpdateDrag(mouse);
  Process();
  // While the window is up, no other code sees this frame's keys or clicks.
  m_pInput->SetClickReady(0);
  m_pInput->Reset();
}

CMessengerCore::SMouse CMessengerWindow::Mouse() const {
  CMessengerCore::SMouse m = {m_nMouseX, m_nMouseY, m_bMouseButton};
  return m;
}

// Turns held keys into single presses by comparing this frame's mask with the last one. With Enter
// already held (mask 1) and Tab now pressed, the mask becomes 3 and Tab is returned; while both
// stay held, the result is eKeyNone. A second new key in the same frame is marked as held too, so
// it is dropped until pressed again.
CMessengerCore::EKey CMessengerWindow::ReadKey() {
  CMessengerCore::EKey eKey = CMessengerCore::eKeyNone;
  uint32_t nDown = 0;
  for (uint32_t i = 0; i < sizeof(kEditorKeys) / sizeof(kEditorKeys[0]); ++i) {
    if (!m_pInput->IsKey(kEditorKeys[i].s_nScan)) continue;
    nDown |= 1u << i;
    if ((m_nKeysDown & (1u << i)) == 0 && eKey == CMessengerCore::eKeyNone) eKey = kEditorKeys[i].s_eKey;
  }
  m_nKeysDown = nDown;
  return eKey;
}

void CMessengerWindow::Process() {
  switch (m_Core.GetMode()) {
    case CMessengerCore::eCompose: ProcessCompose(); break;
    case CMessengerCore::eRead: ProcessRead(); break;
    default: return;
  }
  UpdateMode();
}

void CMessengerWindow::PickButtons() { m_Core.StepWindowPulse(); }

void CMessengerWindow::ProcessTabs() {
  m_FriendTab.Update();
  if (m_FriendTab.GetState() == 1) m_Core.FriendTab();
}

void CMessengerWindow::ProcessCompose() { ProcessButtons(false); }

void CMessengerWindow::ProcessRead() { ProcessButtons(true); }

// Updates the whole button set first and acts on state 1 afterwards. While the memo box is
// composing nothing here runs, the tab and the pulse included.
void CMessengerWindow::ProcessButtons(bool bRead) {
  if (MemoComposing()) return;
  PickButtons();
  ProcessTabs();
  // Both references are bound once, before the actions below. If an action changes the unread
  // count or the picked friend, the tests still look at the button that was updated this tick.
  CRgnButton& okNext = m_Core.GetUnread() >= 1 ? m_Next : m_Ok;
  CRgnButton& regDel = m_Core.IsPicked() ? m_Delete : m_Register;
  // Read mode updates Send too but neither draws nor acts on it.
  CButton* apCompose[] = {&m_Find, &regDel, &m_Refresh, &m_Send, &okNext, &m_ListUp, &m_ListDown};
  CButton* apRead[] = {&m_Find, &regDel, &m_Refresh, &m_Reply, &okNext, &m_Send, &m_ListUp, &m_ListDown};
  if (bRead) {
    for (CButton* p : apRead) p->Update();
  } else {
    for (CButton* p : apCompose) p->Update();
  }
  // The mode is kept because an earlier click in this pass may change it; Send and Reply are then
  // skipped instead of acting in the new mode.
  const int32_t nMode = m_Core.GetMode();
  if (m_Find.GetState() == 1) bRead ? m_Core.FindSender() : m_Core.FindUser();
  if (regDel.GetState() == 1) (&regDel == &m_Delete) ? m_Core.DeleteFriend() : m_Core.RegisterFriend();
  if (m_Refresh.GetState() == 1) m_Core.RefreshList();
  if (!bRead && m_Send.GetState() == 1 && m_Core.GetMode() == nMode) m_Core.SendMemo();
  if (okNext.GetState() == 1) (&okNext == &m_Next) ? m_Core.Next() : m_Core.Close();
  if (m_ListUp.GetState() == 1) m_Core.PageUp();
  if (m_ListDown.GetState() == 1) m_Core.PageDown();
  if (bRead && m_Reply.GetState() == 1 && m_Core.GetMode() == nMode) m_Core.Reply();
}

void CMessengerWindow::UpdateMode() {
  const int32_t nMode = m_Core.GetMode();
  if (nMode == CMessengerCore::eClosed) return;
  const int32_t nKind = m_Svc.s_pHost != 0 ? m_Svc.s_pHost->GetSceneKind() : 0;
  if (m_Core.CheckClose(nKind, Mouse(), m_nX, m_nY)) return;
  // Keys are polled in read mode as well, though only the editor uses them. That keeps m_nKeysDown
  // current, so a key still held when the mode changes to compose isn't taken for a new press.
  const CMessengerCore::EKey eKey = ReadKey();
  if (nMode == CMessengerCore::eCompose) m_Core.UpdateEditor(eKey, Mouse(), m_nX, m_nY);
  m_Core.UpdateList(Mouse(), m_nX, m_nY);
  m_Core.StepMarquee();
}

// --- drawing ---

void CMessengerWindow::DrawBody() {
  if (m_pBody) m_pBody->DrawBlend(m_nX, m_nY, m_nBlendMode, m_nBlendLevel);
  DrawContents();
  DrawOutline();
}

void CMessengerWindow::DrawContents() {
  const int32_t nMode = m_Core.GetMode();
  if (nMode == CMessengerCore::eClosed) return;
  if (nMode == CMessengerCore::eRead) m_ReadFrame.Draw(m_nX + 28, m_nY + 243);
  DrawList(false);
  // Sprites first, then every text of the frame in one text bracket.
  m_pEngine->BeginText(m_Font.GetHandle());
  DrawMemo(nMode == CMessengerCore::eRead ? m_Core.GetShownSender() : m_Core.GetEditor().GetRecipient());
  DrawList(true);
  m_pEngine->EndText();
  if (nMode == CMessengerCore::eCompose) DrawCaret();
  DrawMarquee();
  if (nMode == CMessengerCore::eCompose) DrawClauses();
  DrawButtons();
}

// DrawCaret and DrawClauses repeat these offsets: the name at y 247, memo line i at 275 + 12 * i,
// both at x 32. Change them together or the caret and marks leave the text.
void CMessengerWindow::DrawMemo(const char* pRecipient) {
  m_pEngine->TextOut(m_nX + 32, m_nY + 247, pRecipient, kWhite);
  for (int32_t i = 0; i < CMemoEditor::kLines; ++i)
    m_pEngine->TextOut(m_nX + 32, m_nY + 275 + 12 * i, m_Core.GetEditor().GetLine(i), kWhite);
}

// The last page may be partly filled, so nEnd is cut to the friend count. The fourth friend of a
// page has r = 3 and its name at y 108 + 66 = 174.
void CMessengerWindow::DrawList(bool bNames) {
  const int32_t nFirst = m_Core.GetFriendPage() * CMessengerCore::kRows;
  int32_t nEnd = nFirst + CMessengerCore::kRows;
  if (nEnd > m_Core.GetFriendCount()) nEnd = m_Core.GetFriendCount();
  for (int32_t i = nFirst; i < nEnd; ++i) {
    const CSessionData::SFriend& f = m_Core.GetFriend(i);
    if (f.s_szId[0] == 0) continue;
    const int32_t r = i - nFirst;
    if (bNames) {
      // Hovering wins over the online state, so a hovered offline friend is black, not red.
      // GetHovered is compared with the list index, not the row on the page.
      const COLORREF nColor = i == m_Core.GetHovered() ? kBlack : (f.s_bOnline == 0 ? kRed : kWhite);
      m_pEngine->TextOut(m_nX + 110, m_nY + 108 + 22 * r, f.s_szId, nColor);
      continue;
    }
    // A rank outside the icon set (a server's value) draws no icon.
    const uint32_t nRank = f.s_anValue[2];
    if (nRank >= 1 && nRank <= static_cast<uint32_t>(m_RankIcons.GetFrameCount()))
      m_RankIcons.DrawFrame(m_nX + 84, m_nY + 107 + 22 * r, static_cast<int32_t>(nRank) - 1);
    m_GuildIcon.Draw(m_nX + 64, m_nY + 108 + 22 * r);
  }
}

void CMessengerWindow::DrawCaret() {
  if (!m_Core.IsReady() || !m_Edit.IsCaretOn()) return;
  const int32_t c = m_Edit.GetCaret();
  const CMemoEditor& ed = m_Core.GetEditor();
  const int32_t y = ed.GetField() == CMemoEditor::eRecipient ? 247 : 275 + 12 * ed.GetCurrent();
  m_pEngine->DrawRect(m_nX + 32 + 6 * c, m_nY + y, m_nX + 33 + 6 * c, m_nY + y + 12, m_pEngine->MakeColor(255, 0, 0));
}

void CMessengerWindow::DrawClauses() {
  if (m_Svc.s_pMemoEdit == 0) return;
  const CEditBoxCore& ime = m_Svc.s_pMemoEdit->GetCore();
  if (!ime.IsComposing() || ime.GetLanguage() == CEditBoxCore::eKorean) return;
  const CMemoEditor& ed = m_Core.GetEditor();
  const int32_t y = m_nY + (ed.GetField() == CMemoEditor::eRecipient ? 247 + 12 : 275 + 12 * (ed.GetCurrent() + 1));
  const int32_t c = m_Edit.GetCaret();
  const uint32_t* pOff = ime.GetClauses();
  const int32_t nCount = ime.GetClauseCount() < CEditBoxCore::kBytes ? ime.GetClauseCount() : CEditBoxCore::kBytes;
  for (int32_t i = 1; i < nCount; ++i) {
    // The start offset indexes the attribute array next, so one at or past kBytes is skipped.
    if (pOff[i - 1] >= static_cast<uint32_t>(CEditBoxCore::kBytes)) continue;
    const uint8_t a = ime.GetAttributes()[pOff[i - 1]];
    if (a > 2) continue;
    const uint16_t nColor = a == 0 ? m_pEngine->MakeColor(255, 0, 0)
                                   : (a == 1 ? m_pEngine->MakeColor(0, 255, 0) : m_pEngine->MakeColor(0, 0, 255));
    // The offsets are clause boundaries, and each mark stops 2 pixels short to leave a gap. With
    // the caret at 0 and offsets 0, 4, 8 the marks run from x 32 to 54 and from 56 to 78.
    m_pEngine->DrawLine(m_nX + 32 + 6 * (c + static_cast<int32_t>(pOff[i - 1])), y,
                        m_nX + 30 + 6 * (c + static_cast<int32_t>(pOff[i])), y, nColor);
  }
}

void CMessengerWindow::DrawMarquee() {
  const CMessengerCore::SMarquee& m = m_Core.GetMarquee();
  if (m.s_nWidth <= 0 || m_Marquee.GetAni() == 0 || m.s_nRight <= m.s_nLeft) return;
  m_Marquee.GetAni()->DrawPart(m_nX + m.s_nX, m_nY + m.s_nY, m.s_nLeft, 0, m.s_nRight, 15, 0, 32);
}

// The choices between Delete and Register, Next and Ok, Send and Reply follow the same conditions
// as ProcessButtons. They have to agree, or the player would see one button and click another.
void CMessengerWindow::DrawButtons() {
  const bool bFriends = m_Core.GetTab() == 0;
  if (bFriends) {
    m_FriendTab.DrawAt(m_nX + 23, m_nY + 98, 0, 32);
    m_GuildTabOff.DrawAt(m_nX + 24, m_nY + 157, 0, 32);
  } else {
    m_FriendTabOff.DrawAt(m_nX + 24, m_nY + 98, 0, 32);
    m_GuildTab.DrawAt(m_nX + 23, m_nY + 157, 0, 32);
  }
  m_Refresh.DrawAt(m_nX + 135, m_nY + 89, 0, 32);
  m_ListUp.DrawAt(m_nX + 187, m_nY + 104, 0, 32);
  m_ListDown.DrawAt(m_nX + 187, m_nY + 160, 0, 32);
  m_Find.DrawAt(m_nX + 128, m_nY + 242, 0, 32);
  (m_Core.IsPicked() ? m_Delete : m_Register).DrawAt(m_nX + 173, m_nY + 242, 0, 32);
  (m_Core.GetMode() == CMessengerCore::eCompose ? m_Send : m_Reply).DrawAt(m_nX + 77, m_nY + 360, 0, 32);
  (m_Core.GetUnread() >= 1 ? m_Next : m_Ok).DrawAt(m_nX + 135, m_nY + 360, 0, 32);
  const CMessengerCore::SPulse& p = m_Core.GetWindowPulse();
  (m_Core.GetUnread() >= 1 ? m_WindowIconClose : m_WindowIconOpen).DrawBlend(m_nX + 189, m_nY + 370, p.s_nMode, p.s_nLevel);
}

// nMode and nLevel apply to the button alone; the icon, at (82, 10) from its corner, blends with
// the core's own pulse.
void CMessengerWindow::DrawButton(int32_t x, int32_t y, int32_t nMode, int32_t nLevel) {
  if (!m_bLoaded) return;
  m_SceneButton.DrawAt(x, y, nMode, nLevel);
  const CMessengerCore::SPulse& p = m_Core.GetButtonPulse();
  (m_Core.GetUnread() >= 1 ? m_ButtonIconClose : m_ButtonIconOpen).DrawBlend(x + 82, y + 10, p.s_nMode, p.s_nLevel);
}

void CMessengerWindow::DrawConsoleButton() {
  if (m_bLoaded) CurrentConsole().DrawAt(355, 545, 0, 32);
}
