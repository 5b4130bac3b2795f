#include "RecvCheck.h"

#include "NetBytes.h"
#include "NetRecords.h"

using NetBytes::GetU16;

namespace {

const uint32_t kNameEnd = offsetof(SPeerInfo, s_szName) + sizeof(SPeerInfo::s_szName) - 1;

// Length of a counted reply: entries from +12 on, their count at +10.
bool CountedFits(const uint8_t* p, uint32_t nLen, uint32_t nEntry) {
  if (nLen < kCountedFirst) return false;
  return kCountedFirst + static_cast<uint64_t>(GetU16(p, 10)) * nEntry <= nLen;
}

bool SenderAllowed(uint32_t nId, const uint8_t* p, ERecvFrom eFrom) {
  const bool bListReply = nId == 2 || nId == 47 || nId == 49;
  if (eFrom == RECV_FROM_LIST) return bListReply;
  if (bListReply) return false;
  if (eFrom == RECV_FROM_PEER) {
    // Other clients only chat with each other, by the two datagram routes.
    return nId == MSG_CHAT && (p[9] == 3 || p[9] == 4);
  }
  return true;
}

void Tidy(uint32_t nId, uint8_t* p) {
  switch (nId) {
    case MSG_LOGIN_ACK: {
      if (p[kLoginAckCount] > kMaxFriends) p[kLoginAckCount] = kMaxFriends;
      p[kLoginAckSelf + kNameEnd] = 0;
      for (uint32_t i = 0; i < kMaxFriends; ++i) p[kLoginAckFriends + 28 * i + kNameEnd] = 0;
      break;
    }
    case MSG_FIND_USER_ACK: p[26] = 0; break;
    case MSG_CHAT:
      p[202] = 0;
      p[215] = 0;
      p[220 + kNameEnd] = 0;
      break;
    case 45: p[30] = 0; break;
    case MSG_FRIEND_LIST_ACK:
      for (uint32_t i = 0, n = GetU16(p, 10); i < n; ++i) p[kCountedFirst + kFriendAckEntry * i + 13] = 0;
      break;
    case 49:
      for (uint32_t i = 0, n = GetU16(p, 10); i < n; ++i) p[kCountedFirst + kPeerAckEntry * i + kNameEnd] = 0;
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
  if (nId == MSG_SERVER_LIST_ACK && nLen < 9) return RECV_BAD_SIZE;
  if (nId == MSG_FRIEND_LIST_ACK && !CountedFits(p, nLen, kFriendAckEntry)) return RECV_BAD_SIZE;
  if (nId == 49 && !CountedFits(p, nLen, kPeerAckEntry)) return RECV_BAD_SIZE;
  if (!SenderAllowed(nId, p, eFrom)) return RECV_BAD_SENDER;
  Tidy(nId, p);
  return RECV_OK;
}
