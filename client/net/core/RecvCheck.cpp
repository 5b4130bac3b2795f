#include "RecvCheck.h"

#include "NetBytes.h"
#include "NetRecords.h"

using NetBytes::GetU16;

namespace {

// Length of a counted reply: entries from +12 on, their count at +10.
bool CountedFits(const uint8_t* p, uint32_t nLen, uint32_t nEntry) {
  if (nLen < CountedAck::kFirst) return false;
  return CountedAck::kFirst + static_cast<uint64_t>(GetU16(p, CountedAck::kCount)) * nEntry <= nLen;
}

bool IsListReply(uint32_t nId) {
  return nId == MSG_SERVER_LIST_ACK || nId == MSG_FRIEND_LIST_ACK || nId == MSG_PEER_LIST_ACK;
}

bool SenderAllowed(uint32_t nId, const uint8_t* p, ERecvFrom eFrom) {
  if (eFrom == RECV_FROM_LIST) return IsListReply(nId);
  if (IsListReply(nId)) return false;
  if (eFrom == RECV_FROM_PEER) {
    // Other clients only chat with each other, by the two datagram routes (a chat
    // record's size was checked before, so its route byte is there).
    if (nId != MSG_CHAT) return false;
    const uint8_t nRoute = p[ChatRec::kRoute];
    return nRoute == ChatRec::kRouteFriends || nRoute == ChatRec::kRouteGroup;
  }
  return true;
}

// Ends the text fields the thread reads. The login reply's friend count stays as the
// server sent it (the friend-list request sends 0 for a count above 20); all 20 blocks
// are ended, whatever the count says.
void Tidy(uint32_t nId, uint8_t* p) {
  switch (nId) {
    case MSG_LOGIN_ACK:
      p[LoginAck::kSelf + kPeerNameEnd] = 0;
      for (uint32_t i = 0; i < LoginAck::kFriendMax; ++i) p[LoginAck::kFriends + kPeerInfoSize * i + kPeerNameEnd] = 0;
      break;
    case MSG_FIND_USER_ACK: p[FindUserAck::kName + kIdWidth - 1] = 0; break;
    case MSG_CHAT:
      p[ChatRec::kText + ChatRec::kTextWidth - 1] = 0;
      p[ChatRec::kTarget + kIdWidth - 1] = 0;
      p[ChatRec::kSender + kPeerNameEnd] = 0;
      break;
    case MSG_FRIEND_STATE_NTF: p[FriendStateNtf::kName + kIdWidth - 1] = 0; break;
    case MSG_FRIEND_LIST_ACK:
      for (uint32_t i = 0, n = GetU16(p, CountedAck::kCount); i < n; ++i)
        p[CountedAck::kFirst + FriendEntry::kSize * i + FriendEntry::kName + kIdWidth - 1] = 0;
      break;
    case MSG_PEER_LIST_ACK:
      for (uint32_t i = 0, n = GetU16(p, CountedAck::kCount); i < n; ++i)
        p[CountedAck::kFirst + PeerEntry::kSize * i + PeerEntry::kInfo + kPeerNameEnd] = 0;
      break;
    default: break;
  }
}

}  // namespace

uint32_t RecvCheck::CheckArriving(const CPacketTable& table, uint8_t* p, uint32_t nLen, ERecvFrom eFrom) {
  if (p == 0 || nLen < kPayloadHead) return RECV_BAD_SIZE;
  const uint32_t nId = p[0];
  const SPacketDef* pDef = table.FindPacketDef(nId);
  if (pDef == 0) return RECV_UNKNOWN_ID;
  if (nLen > kMaxPayload) return RECV_BAD_SIZE;
  if (pDef->s_nSize != 0 && nLen != pDef->s_nSize) return RECV_BAD_SIZE;
  if (nId == MSG_SERVER_LIST_ACK && nLen <= ServerListAck::kSeq) return RECV_BAD_SIZE;
  if (nId == MSG_FRIEND_LIST_ACK && !CountedFits(p, nLen, FriendEntry::kSize)) return RECV_BAD_SIZE;
  if (nId == MSG_PEER_LIST_ACK && !CountedFits(p, nLen, PeerEntry::kSize)) return RECV_BAD_SIZE;
  if (!SenderAllowed(nId, p, eFrom)) return RECV_BAD_SENDER;
  Tidy(nId, p);
  return RECV_OK;
}

const char* RecvCheck::VerdictName(uint32_t nVerdict) {
  switch (nVerdict) {
    case RECV_OK: return "RECV_OK";
    case RECV_UNKNOWN_ID: return "RECV_UNKNOWN_ID";
    case RECV_BAD_SIZE: return "RECV_BAD_SIZE";
    case RECV_BAD_SENDER: return "RECV_BAD_SENDER";
    default: return 0;
  }
}
