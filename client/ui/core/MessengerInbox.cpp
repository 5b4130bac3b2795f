#include "MessengerInbox.h"

#include <cstring>

#include "DbcsText.h"
#include "MsgLayout.h"
#include "NetBytes.h"
#include "PacketTable.h"

using NetBytes::GetU16;
using NetBytes::GetU32;

namespace {

const int32_t kCodePage = 949;
// The bytes each message must hold before its fields are read.
const uint32_t kFindReplyLen = 14;                                         // room field at +12
const uint32_t kMemoLen = ChatRec::kSender + sizeof(SPeerInfo);            // the sender's block
const uint32_t kFriendStateLen = 16;                                       // result at +12
const uint32_t kFriendListLen = CountedAck::kFirst;                        // entries from +12
const uint8_t kFindForMessenger = 0x08;

// Copies a text field of nWidth bytes (not necessarily terminated) into nSize bytes.
void CopyField(char* pDst, uint32_t nSize, const uint8_t* pSrc, uint32_t nWidth) {
  const char* p = reinterpret_cast<const char*>(pSrc);
  // A lone lead byte at the field's end (half a character from the sender) is dropped.
  const int32_t nLen = DbcsText::Whole(p, DbcsText::Length(p, static_cast<int32_t>(nWidth)), kCodePage);
  DbcsText::CopyBounded(pDst, static_cast<int32_t>(nSize), p, nLen, kCodePage);
}

}  // namespace

CMessengerInbox::CMessengerInbox() : m_Lock(), m_vQueue(), m_nMemos(0), m_bFriendListReceived(false), m_nDropped(0) {
  m_vQueue.reserve(kCapacity);
}

bool CMessengerInbox::IsMessengers(uint32_t nId, const uint8_t* p, uint32_t nLen, bool bFriendListReceived) {
  switch (nId) {
    case MSG_FIND_USER_ACK:
      return nLen >= kFindReplyLen && (p[FindUserAck::kFlags] & kFindForMessenger) != 0;
    case MSG_CHAT:
      return nLen >= kMemoLen && (p[ChatRec::kRoute] == ChatRec::kRouteFriends || p[ChatRec::kRoute] == ChatRec::kRouteGroup);
    case MSG_FRIEND_STATE_NTF:
      return true;
    case MSG_FRIEND_LIST_ACK:
      return bFriendListReceived && nLen >= kFriendListLen && p[9] == 1;
    default:
      return false;
  }
}

int CMessengerInbox::Take(uint32_t nId, const uint8_t* p, uint32_t nLen, const SPeer* pPeers, uint32_t nPeers) {
  if (!IsMessengers(nId, p, nLen, m_bFriendListReceived.load())) return 0;
  SMessengerEvent ev;
  std::memset(&ev, 0, sizeof(ev));
  ev.s_nId = nId;
  switch (nId) {
    case MSG_FIND_USER_ACK:
      ev.s_nFlags = p[FindUserAck::kFlags];
      ev.s_nServerId = GetU16(p, 10);
      ev.s_nRoom = GetU16(p, 12);
      break;
    case MSG_CHAT:
      ev.s_nRoute = p[ChatRec::kRoute];
      CopyField(ev.s_szText, sizeof(ev.s_szText), p + ChatRec::kText, ChatRec::kTextWidth);
      CopyField(ev.s_szSender, sizeof(ev.s_szSender), p + ChatRec::kSender + offsetof(SPeerInfo, s_szName),
                sizeof(SPeerInfo::s_szName));
      break;
    case MSG_FRIEND_STATE_NTF:
      // A reply too short to hold its result is taken and forgotten.
      if (nLen < kFriendStateLen) return 1;
      ev.s_nResult = GetU32(p, 12);
      // The peer list belongs to the network thread: the friends are copied here.
      for (uint32_t i = 0; ev.s_nResult == 0 && i < nPeers && ev.s_nCount < CSessionData::kFriendMax; ++i) {
        const SPeer& peer = pPeers[i];
        if (peer.s_nFriend == 0) continue;
        CSessionData::SFriend& f = ev.s_aFriend[ev.s_nCount++];
        f.s_bOnline = peer.s_Info.s_nFlags & kPeerAdrKnown;
        f.s_anValue[0] = peer.s_Info.s_nValue;
        f.s_anValue[1] = peer.s_Info.s_nGroup;
        f.s_anValue[2] = peer.s_Info.s_nStatus;
        CopyField(f.s_szId, sizeof(f.s_szId), reinterpret_cast<const uint8_t*>(peer.s_Info.s_szName),
                  sizeof(peer.s_Info.s_szName));
      }
      break;
    case MSG_FRIEND_LIST_ACK:
      ev.s_nCount = ReadFriendList(p, nLen, ev.s_aFriend);
      break;
    default:
      return 0;
  }
  Push(ev);
  return 1;
}

void CMessengerInbox::Push(const SMessengerEvent& ev) {
  std::lock_guard<std::mutex> lock(m_Lock);
  const bool bMemo = ev.s_nId == MSG_CHAT;
  if (m_vQueue.size() >= kCapacity || (bMemo && m_nMemos >= kMemoCapacity)) {
    ++m_nDropped;
    return;
  }
  m_vQueue.push_back(ev);
  if (bMemo) ++m_nMemos;
}

void CMessengerInbox::Drain(std::vector<SMessengerEvent>& vOut) {
  vOut.clear();
  std::lock_guard<std::mutex> lock(m_Lock);
  if (m_vQueue.empty()) return;
  vOut.swap(m_vQueue);
  m_vQueue.reserve(kCapacity);
  m_nMemos = 0;
}

uint32_t CMessengerInbox::ReadFriendList(const uint8_t* p, uint32_t nLen, CSessionData::SFriend* pOut) {
  if (nLen < CountedAck::kFirst) return 0;
  // The count as sent, but never more records than the session keeps or the reply holds.
  const uint32_t nSent = GetU16(p, CountedAck::kCount);
  const uint32_t nHeld = (nLen - CountedAck::kFirst) / FriendEntry::kSize;
  uint32_t n = nSent < nHeld ? nSent : nHeld;
  if (n > CSessionData::kFriendMax) n = CSessionData::kFriendMax;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* e = p + CountedAck::kFirst + FriendEntry::kSize * i;
    CSessionData::SFriend& f = pOut[i];
    f.s_bOnline = e[FriendEntry::kFlags] & 0x01;
    f.s_anValue[0] = GetU16(e, FriendEntry::kValue);
    CopyField(f.s_szId, sizeof(f.s_szId), e + FriendEntry::kName, kIdWidth);
  }
  return n;
}
