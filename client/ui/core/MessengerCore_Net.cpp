// CMessengerCore: the friend requests, the memos sent, and the handling of what the
// receive filter took.
#include <cstdio>
#include <cstring>

#include "MessengerCore.h"
#include "NetRequests.h"
#include "PacketTable.h"

namespace {

// Compares bytes exactly, so ids that differ only in letter case count as different users.
bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

bool CMessengerCore::IsOwnId(const char* pName) const { return Same(pName, m_pSession->GetUserId()); }

// An empty name or the player's own id sends nothing and leaves the controls as they are. After a
// request they wait for OnFindUserReply to enable them again.
void CMessengerCore::FindUser() {
  const char* pName = m_Editor.GetRecipient();
  if (pName[0] == 0 || IsOwnId(pName)) return;
  m_pNet->ReqFindUser(pName, 1);
  DisableControls();
}

void CMessengerCore::FindSender() {
  // The sender has to be stored before the call: FindUser sends the editor's recipient, and
  // OnFindUserReply later builds its text from the same field.
  m_Editor.SetRecipient(GetShownSender());
  FindUser();
}

// Empty, own and already listed names are refused silently; only a full list explains itself in
// the marquee.
int CMessengerCore::CanRegister() {
  const char* pName = m_Editor.GetRecipient();
  if (pName[0] == 0 || IsOwnId(pName)) return 0;
  if (m_nTab == 0)
    for (int32_t i = 0; i < m_nFriendCount; ++i)
      if (Same(pName, m_aFriend[i].s_szId)) return 0;
  // With 19 friends one more still fits, as the 20th; with 20 the request is refused here.
  if (m_nFriendCount > 19) {
    SetScrollText(MessengerTexts::kFriendsFull);
    return 0;
  }
  return 1;
}

void CMessengerCore::RegisterFriend() {
  if (m_nTab != 0) {
    DisableControls();
    return;
  }
  if (!CanRegister()) return;
  // The friend count serves as the index of the new entry: with 3 friends the indices 0 to 2 are
  // taken and 3 is sent. The last argument tells registering (0) from removing (1, in
  // DeleteFriend).
  m_pNet->ReqFriendState(static_cast<uint32_t>(m_nFriendCount), m_Editor.GetRecipient(), 0);
  DisableControls();
}

void CMessengerCore::DeleteFriend() {
  if (m_nTab == 0) {
    // The selection indexes m_aFriend below, so it must lie within the current count. Without a
    // valid one nothing is sent and the controls stay as they are.
    if (m_nSelected < 0 || m_nSelected >= m_nFriendCount) return;
    m_pNet->ReqFriendState(static_cast<uint32_t>(m_nSelected), m_aFriend[m_nSelected].s_szId, 1);
  }
  DisableControls();
}

void CMessengerCore::RefreshList() {
  if (m_nTab == 0) m_pNet->ReqFriendList(*m_pSession);
  DisableControls();
}

// The two group names are tried first, and each counts only while its list has members; with no
// friends, kAllFriends falls through to the id search and ends as eNotListed. Other names must
// match a friend's id.
int32_t CMessengerCore::ClassifyRecipient() const {
  const char* pName = m_Editor.GetRecipient();
  if (Same(pName, MessengerTexts::kAllFriends) && m_nFriendCount > 0) return eToFriends;
  if (Same(pName, MessengerTexts::kAllGuild) && m_nGuildCount > 0) return eToGuild;
  // An empty recipient goes the single-user way so that CheckMemo can answer with kCheckMemo
  // instead of kNotListed.
  if (pName[0] == 0) return eToUser;
  for (int32_t i = 0; i < m_nFriendCount; ++i)
    if (Same(pName, m_aFriend[i].s_szId)) return eToUser;
  return eNotListed;
}

int CMessengerCore::CheckMemo(const char* pBody) {
  const char* pName = m_Editor.GetRecipient();
  if (pName[0] == 0 || pBody[0] == 0) {
    SetScrollText(MessengerTexts::kCheckMemo);
    return 0;
  }
  if (IsOwnId(pName)) return 0;
  // Only a friend known to be offline stops the memo. A group name matches no friend id here and
  // passes.
  for (int32_t i = 0; i < m_nFriendCount; ++i) {
    if (Same(pName, m_aFriend[i].s_szId) && m_aFriend[i].s_bOnline == 0) {
      SetScrollText(MessengerTexts::kOffline);
      return 0;
    }
  }
  return 1;
}

void CMessengerCore::SendMemo() {
  char szBody[CMemoEditor::kBodySize];
  // Stepping the editor comes before joining and classifying, so a change it makes to the draft
  // still counts for this memo.
  m_Editor.Step();
  m_Editor.JoinLines(szBody, sizeof(szBody));
  switch (ClassifyRecipient()) {
    case eToUser: SendToUser(szBody); break;
    case eToFriends: SendToFriends(szBody); break;
    case eToGuild: SendToGuild(szBody); break;
    default: SetScrollText(MessengerTexts::kNotListed); break;
  }
}

void CMessengerCore::SendToUser(const char* pBody) {
  if (!CheckMemo(pBody)) return;
  m_pNet->ReqMemo(m_Editor.GetRecipient(), pBody);
  AfterSend();
}

void CMessengerCore::SendToFriends(const char* pBody) {
  if (!CheckMemo(pBody)) return;
  // A null recipient marks the memo to all friends; the kAllFriends text itself is not sent.
  // SendToGuild, in contrast, passes its group name along.
  m_pNet->ReqMemo(0, pBody);
  AfterSend();
}

void CMessengerCore::SendToGuild(const char* pBody) {
  if (!CheckMemo(pBody)) return;
  m_pNet->ReqMemoReply(m_Editor.GetRecipient(), pBody);
  AfterSend();
}

void CMessengerCore::AfterSend() {
  // When the body was being edited, the box is emptied and the field switched before the lines are
  // cleared, so the sent text does not linger in the box.
  if (m_Editor.GetField() == CMemoEditor::eBody) {
    m_Editor.ToggleField();
    m_pEdit->Clear();
  }
  m_Editor.ClearLines();
  SetMode(eCompose);
}

void CMessengerCore::Handle(const SMessengerEvent& ev) {
  switch (ev.s_nId) {
    case MSG_FIND_USER_ACK: OnFindUserReply(ev); break;
    case MSG_CHAT: OnMemo(ev); break;
    case MSG_FRIEND_STATE_NTF: OnFriendStateReply(ev); break;
    case MSG_FRIEND_LIST_ACK: OnFriendListReply(ev); break;
    default: break;
  }
}

void CMessengerCore::OnFindUserReply(const SMessengerEvent& ev) {
  char szText[100];
  uint32_t nServers = 0;
  const MessengerTexts::SGameServer* pServers = m_pView->GetServers(nServers);
  // The event carries no user name, so the text names whoever is the recipient when the reply is
  // handled.
  MessengerTexts::FindReply(szText, sizeof(szText), m_Editor.GetRecipient(), static_cast<uint8_t>(ev.s_nFlags),
                            ev.s_nServerId, ev.s_nRoom, pServers, nServers, m_pSession->Record().s_szServerName);
  SetScrollText(szText);
  EnableControls();
}

void CMessengerCore::OnFriendStateReply(const SMessengerEvent& ev) {
  // A refused change leaves the session's list, the draft and the recipient untouched.
  if (ev.s_nResult != 0) {
    char szText[100];
    MessengerTexts::FriendStateError(szText, sizeof(szText), ev.s_nResult);
    SetScrollText(szText);
    EnableControls();
    return;
  }
  CSessionData::SRecord& rec = m_pSession->Record();
  // The session's record is rebuilt from zero, so a removed friend leaves no stale entry behind
  // the new count. CopyLists must follow, since the checks above read the core's own copy.
  std::memset(rec.s_aFriend, 0, sizeof(rec.s_aFriend));
  rec.s_nFriendCount = 0;
  for (uint32_t i = 0; i < ev.s_nCount && i < CSessionData::kFriendMax; ++i) rec.s_aFriend[rec.s_nFriendCount++] = ev.s_aFriend[i];
  CopyLists();
  m_Editor.SetRecipient("");
  // The box is cleared only while it edits the recipient; a body being typed survives the reply.
  if (m_Editor.GetField() == CMemoEditor::eRecipient) m_pEdit->Clear();
  m_bPicked = 0;
  EnableControls();
  ShowHint();
  // This comes last because it disables the controls again. On tab 0 it also requests the list,
  // and OnFriendListReply ends that second wait.
  RefreshList();
}

void CMessengerCore::OnFriendListReply(const SMessengerEvent& ev) {
  CSessionData::SRecord& rec = m_pSession->Record();
  const uint32_t n = ev.s_nCount < CSessionData::kFriendMax ? ev.s_nCount : CSessionData::kFriendMax;
  rec.s_nFriendCount = n;
  // Entries are updated in place by position, not matched by id. Values other than s_anValue[0]
  // stay as they were at that index.
  for (uint32_t i = 0; i < n; ++i) {
    CSessionData::SFriend& f = rec.s_aFriend[i];
    f.s_bOnline = ev.s_aFriend[i].s_bOnline != 0 ? 1 : 0;
    // An offline friend keeps the value it had.
    if (f.s_bOnline) f.s_anValue[0] = ev.s_aFriend[i].s_anValue[0];
    // Zeroing the whole field and copying one byte less than its size keeps the id terminated.
    std::memset(f.s_szId, 0, sizeof(f.s_szId));
    std::memcpy(f.s_szId, ev.s_aFriend[i].s_szId, sizeof(f.s_szId) - 1);
  }
  CopyLists();
  EnableControls();
  ShowHint();
}

void CMessengerCore::OnMemo(const SMessengerEvent& ev) {
  // A refused memo is counted and logged but does not touch the marquee, so the text shown there
  // stays.
  if (!m_Store.Add(ev.s_szText, ev.s_szSender)) {
    ++m_nMemosRefused;
    char szLine[96];
    std::snprintf(szLine, sizeof(szLine), "CMessengerCore::OnMemo: memo from \"%s\" dropped, %d memos unread", ev.s_szSender,
                  static_cast<int>(m_Store.GetUnread()));
    m_pView->Log(szLine);
    return;
  }
  char szText[100];
  // The count is read after Add, so it includes the memo that just arrived.
  MessengerTexts::MemoArrived(szText, sizeof(szText), m_Store.GetUnread());
  SetScrollText(szText);
}
