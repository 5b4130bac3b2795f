/*
 * Runs the messenger window as three modes, closed, compose and read, and connects the network
 * inbox, the memo store, the line editor and the view. Init must come first, since the mode
 * changes use the view and the edit box without testing them. Drain hands queued events to Handle,
 * and SetMode runs the entry steps of a mode, which reset the selection and prepare the editor.
 * The update methods turn keys and mouse into editor and list actions, and m_bReady switches them
 * off while the controls are disabled. The friend list is worked on as a copy, taken when compose
 * or read is entered.
 */
#include "MessengerCore.h"

#include <cstring>

#include "NetRequests.h"

namespace {

// All four edges belong to the box.
bool InBox(int32_t x, int32_t y, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom) {
  return x >= nLeft && x <= nRight && y >= nTop && y <= nBottom;
}

}  // namespace

// With unread memos the level swings between 32 and 0, one unit a call, so a full cycle takes 64
// calls. With none it rests at 32.
void CMessengerCore::SPulse::Step(int32_t nUnread) {
  if (nUnread < 1) {
    s_nMode = 0;
    s_nLevel = 32;
    return;
  }
  s_nMode = 1;
  if (s_nDir == 0) {
    if (++s_nLevel > 31) {
      s_nLevel = 32;
      s_nDir = 1;
    }
  } else if (--s_nLevel < 1) {
    s_nLevel = 0;
    s_nDir = 0;
  }
}

CMessengerCore::CMessengerCore()
    : m_pView(0), m_pEdit(0), m_pNet(0), m_pSession(0), m_Inbox(), m_vTaken(), m_Editor(), m_Store(), m_aFriend(),
      m_nFriendCount(0), m_nGuildCount(0), m_nFriendPage(0), m_nLastFriendPage(0), m_nLastGuildPage(0), m_nTab(0),
      m_nMode(eClosed), m_bReady(0), m_bPicked(0), m_bReply(0), m_nHovered(-1), m_nSelected(-1), m_bCloseArmed(0),
      m_ButtonPulse(), m_WindowPulse(), m_Marquee(), m_szMarquee(), m_nMemosRefused(0), m_nInboxDropped(0) {
  // The same level that Step gives when nothing is unread.
  m_ButtonPulse.s_nLevel = m_WindowPulse.s_nLevel = 32;
  m_Marquee.s_nX = kMarqueeRight;
  m_Marquee.s_nY = kMarqueeY;
}

void CMessengerCore::Init(IMessengerView* pView, IMemoEditBox* pEdit, CNetRequests* pNet, CSessionData* pSession) {
  m_pView = pView;
  m_pEdit = pEdit;
  m_pNet = pNet;
  m_pSession = pSession;
  m_Editor.SetEditBox(pEdit);
  // Comes last because entering the closed mode already uses the view, the edit box and the
  // editor.
  SetMode(eClosed);
}

void CMessengerCore::Drain() {
  m_Inbox.SetFriendListReceived(m_pSession != 0 && m_pSession->Record().s_bFriendListReceived != 0);
  m_Inbox.Drain(m_vTaken);
  for (const SMessengerEvent& ev : m_vTaken) Handle(ev);
  m_vTaken.clear();
  // The drop count is compared with the last one seen, so a loss is logged once and not on every
  // later call.
  const uint32_t nDropped = m_Inbox.GetDropped();
  if (nDropped != m_nInboxDropped) {
    m_nInboxDropped = nDropped;
    m_pView->Log("CMessengerCore::Drain: messages dropped, the messenger's queue was full");
  }
}

// An unknown mode is ignored. Setting the current mode again runs its entry steps again, which is
// how Reply works from compose.
void CMessengerCore::SetMode(int32_t nMode) {
  switch (nMode) {
    case eClosed: EnterClosed(); break;
    case eCompose: EnterCompose(); break;
    case eRead: EnterRead(); break;
    default: break;
  }
}

void CMessengerCore::Close() {
  m_pView->Hide();
  SetMode(eClosed);
  m_pEdit->Deactivate();
  m_bReply = 0;
}

void CMessengerCore::EnterClosed() {
  m_nHovered = -1;
  m_nSelected = -1;
  m_bPicked = 0;
  m_bReady = 0;
  m_bReply = 0;
  m_bCloseArmed = 0;
  m_pEdit->Deactivate();
  m_pView->SetEditFocus(0);
  m_Editor.Reset();
  // Closing discards the stored memos, read or not.
  m_Store.Clear();
  m_nMode = eClosed;
}

void CMessengerCore::EnterCompose() {
  m_pEdit->Activate();
  m_pEdit->Clear();
  m_Editor.ClearLines();
  // The recipient keeps its text for this frame; the editor's step copies the (empty)
  // box into it from the next one, except after a reply, where the box is line 0's.
  m_Editor.StartInRecipient();
  if (m_bReply) {
    m_Editor.SetRecipient(GetShownSender());
    m_Editor.StartInBody();
  }
  m_pEdit->SetCaretEnd();
  Enter(eCompose);
  ShowHint();
  EnableControls();
  m_pView->SetEditFocus(1);
  m_pView->EnableSceneButton();
  CopyLists();
  RefreshList();
}

// Shared by compose and read. Hover and selection are list indexes, and both modes copy the friend
// list anew, so old ones must not survive.
void CMessengerCore::Enter(int32_t nMode) {
  m_nHovered = -1;
  m_bReady = 1;
  m_bPicked = 0;
  m_nSelected = -1;
  m_nMode = nMode;
}

void CMessengerCore::EnterRead() {
  m_pEdit->Deactivate();
  Enter(eRead);
  m_Marquee.s_nX = kMarqueeRight;
  m_Marquee.s_nY = kMarqueeY;
  m_Marquee.s_nLeft = m_Marquee.s_nRight = 0;
  m_pView->SetEditFocus(1);
  m_pView->EnableSceneButton();
  CopyLists();
  // Reading goes on at the first memo not yet shown (slot 0 after a close).
  OpenMemo(m_Store.GetUnread() > 0 ? m_Store.GetFirstUnread() : m_Store.GetShown());
  RefreshList();
}

void CMessengerCore::OpenMemo(int32_t nSlot) {
  const char* pText = m_Store.Open(nSlot);
  // Without a stored memo in that slot the lines are shown empty.
  m_Editor.ShowText(pText != 0 ? pText : "");
}

void CMessengerCore::Next() {
  if (m_nMode == eCompose) {
    if (GetUnread() >= 1) SetMode(eRead);
    return;
  }
  if (m_nMode == eRead && GetUnread() >= 1) OpenMemo(m_Store.GetShown() + 1);
}

void CMessengerCore::Reply() {
  // Must be set before the mode changes, because EnterCompose reads it to choose the starting
  // field.
  m_bReply = 1;
  SetMode(eCompose);
}

void CMessengerCore::ClearDraft() { m_Editor.ClearLines(); }

void CMessengerCore::EnableControls() {
  m_bReady = 1;
  m_pView->SetControls(1);
}

void CMessengerCore::DisableControls() {
  m_bReady = 0;
  m_pView->SetControls(0);
}

void CMessengerCore::CopyLists() {
  const uint32_t nCount = m_pSession->GetFriendCount();
  // Both counts come from the session and are held to its maximums, which also bounds the copy
  // loop below.
  m_nFriendCount = static_cast<int32_t>(nCount > CSessionData::kFriendMax ? CSessionData::kFriendMax : nCount);
  const uint32_t nGuild = m_pSession->Record().s_nGuildCount;
  m_nGuildCount = static_cast<int32_t>(nGuild > CSessionData::kGuildMax ? CSessionData::kGuildMax : nGuild);
  m_nLastFriendPage = m_nFriendCount / kRows;
  m_nLastGuildPage = m_nGuildCount / kRows;
  // A list that has shrunk may no longer have the page that was open.
  if (m_nFriendPage > m_nLastFriendPage) m_nFriendPage = m_nLastFriendPage;
  // Clears friends left from a longer earlier list.
  std::memset(m_aFriend, 0, sizeof(m_aFriend));
  for (int32_t i = 0; i < m_nFriendCount; ++i) m_aFriend[i] = *m_pSession->GetFriend(static_cast<uint32_t>(i));
}

void CMessengerCore::PageUp() {
  if (m_nFriendPage > 0) --m_nFriendPage;
}

void CMessengerCore::PageDown() {
  if (m_nFriendPage < m_nLastFriendPage) ++m_nFriendPage;
}

void CMessengerCore::FriendTab() {
  if (m_nMode == eCompose && m_nTab == 0) m_Editor.PutRecipient(MessengerTexts::kAllFriends);
}

int CMessengerCore::CheckClose(int32_t nSceneKind, const SMouse& mouse, int32_t nWinX, int32_t nWinY) {
  // Kind 14 names no scene: like any other kind, it has no messenger.
  if (nSceneKind < 4 || nSceneKind > 8) {
    Close();
    return 1;
  }
  // The close button in window coordinates: for a window at (100, 50) it covers x 311 to 320 and y
  // 65 to 74.
  const bool bIn = InBox(mouse.s_nX, mouse.s_nY, nWinX + 211, nWinY + 15, nWinX + 220, nWinY + 24);
  if (mouse.s_bDown) {
    if (bIn) m_bCloseArmed = 1;
    return 0;
  }
  // Closing takes the button down inside the box and then up inside it. Letting go outside
  // disarms, so a later release over the box does nothing.
  const bool bClose = bIn && m_bCloseArmed;
  m_bCloseArmed = 0;
  if (bClose) Close();
  return bClose ? 1 : 0;
}

void CMessengerCore::UpdateEditor(EKey eKey, const SMouse& mouse, int32_t nWinX, int32_t nWinY) {
  if (!m_bReady) return;
  // Taken before the key is handled, so Delete and Backspace act on the field that was active when
  // they arrived. In the recipient they end the picked state, since the name may no longer be the
  // one chosen from the list.
  const bool bBody = m_Editor.GetField() == CMemoEditor::eBody;
  switch (eKey) {
    case eKeyEnter: m_Editor.NewLine(); break;
    case eKeyTab: m_Editor.ToggleField(); break;
    case eKeyUp: m_Editor.LineUp(); break;
    case eKeyDown: m_Editor.LineDown(); break;
    case eKeyDelete:
      if (bBody) m_Editor.JoinNext(); else m_bPicked = 0;
      break;
    case eKeyBack:
      if (bBody) m_Editor.JoinPrevious(); else m_bPicked = 0;
      break;
    default: break;
  }
  if (mouse.s_bDown) {
    const int32_t x = mouse.s_nX, y = mouse.s_nY;
    // The field is read again because Tab may have changed it. The two click areas do not overlap,
    // so a button held down switches once and does not flip back.
    if (m_Editor.GetField() == CMemoEditor::eRecipient) {
      if (InBox(x, y, nWinX + 29, nWinY + 275, nWinX + 210, nWinY + 346)) m_Editor.ToggleField();
    } else if (InBox(x, y, nWinX + 29, nWinY + 246, nWinX + 110, nWinY + 262)) {
      m_Editor.ToggleField();
    }
  }
  // Comes last, so the text is stored under the field the box serves after this call's moves.
  m_Editor.Step();
}

void CMessengerCore::UpdateList(const SMouse& mouse, int32_t nWinX, int32_t nWinY) {
  if (!m_bReady) return;
  const int32_t nFirst = m_nFriendPage * kRows;
  int32_t nRow = -1;
  // Rows are 22 pixels apart but only 16 high: with the window at y 0, row 0 covers 105 to 120 and
  // row 1 covers 127 to 142, and a mouse at 123 hits neither.
  for (int32_t r = 0; r < kRows && nRow < 0; ++r)
    if (InBox(mouse.s_nX, mouse.s_nY, nWinX + 108, nWinY + 105 + 22 * r, nWinX + 181, nWinY + 120 + 22 * r)) nRow = r;
  if (!mouse.s_bDown) {
    m_nHovered = nRow >= 0 ? nFirst + nRow : -1;
    return;
  }
  // Keeps a click on an empty row from selecting past the copied friends.
  if (nRow < 0 || nFirst + nRow >= m_nFriendCount) return;
  SelectFriend(nFirst + nRow);
}

// The index must lie within the copied friends. An offline friend is still selected; the notice
// only scrolls by.
void CMessengerCore::SelectFriend(int32_t i) {
  if (m_aFriend[i].s_bOnline == 0) SetScrollText(MessengerTexts::kOffline);
  m_Editor.PutRecipient(m_aFriend[i].s_szId);
  m_bPicked = 1;
  m_nSelected = i;
}

void CMessengerCore::SetScrollText(const char* pText) {
  std::strncpy(m_szMarquee, pText != 0 ? pText : "", sizeof(m_szMarquee) - 1);
  // strncpy writes no zero when the text fills the space it is given.
  m_szMarquee[sizeof(m_szMarquee) - 1] = 0;
  // A width of 0 or less stops StepMarquee, so an empty rendering does not scroll.
  m_Marquee.s_nWidth = m_pView->RenderMarquee(m_szMarquee);
  m_Marquee.s_nX = kMarqueeRight;
  m_Marquee.s_nY = kMarqueeY;
  m_Marquee.s_nLeft = m_Marquee.s_nRight = 0;
}

void CMessengerCore::StepMarquee() {
  SMarquee& m = m_Marquee;
  if (m.s_nWidth <= 0) return;
  m.s_nX -= 2;
  // s_nLeft and s_nRight bound the part of the text in view. At first only the right bound grows,
  // by 2 a call, until it reaches the width: for 100 pixels that takes 50 calls.
  m.s_nRight += 2;
  if (m.s_nRight > m.s_nWidth) m.s_nRight = m.s_nWidth;
  // At the left edge the position is held and the left bound grows instead. Both bounds then move
  // together, so a long text keeps its visible width until its end has come in and the part
  // shrinks.
  if (m.s_nX < kMarqueeLeft + 1) {
    m.s_nX = kMarqueeLeft;
    m.s_nLeft += 2;
  }
  // Nothing is left in view, so the text starts again from the right.
  if (m.s_nRight <= m.s_nLeft) {
    m.s_nX = kMarqueeRight;
    m.s_nY = kMarqueeY;
    m.s_nLeft = m.s_nRight = 0;
  }
}
