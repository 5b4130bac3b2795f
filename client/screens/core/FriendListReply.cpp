/*
 * Turns the messages of the login's friend-list wait into results: Read fills the session's friend
 * block, and ClassifyTimeout sorts a time-out by the request it names. Neither keeps state between
 * calls.
 */
#include "FriendListReply.h"

#include <cstring>

#include "MessengerInbox.h"
#include "MsgLayout.h"
#include "NetBytes.h"
#include "PacketTable.h"
#include "SessionData.h"

namespace FriendListReply {

int32_t Read(const uint8_t* p, uint32_t nLen, CSessionData& session) {
  if (!p || nLen < CountedAck::kFirst) return -1;
  // The messenger's reader: the count as sent, bounded by the reply and the session.
  CSessionData::SFriend aFriend[CSessionData::kFriendMax] = {};
  const uint32_t n = CMessengerInbox::ReadFriendList(p, nLen, aFriend);
  CSessionData::SRecord& rec = session.Record();
  rec.s_nFriendCount = n;
  // Only the first n entries are written; older ones beyond them stay, so s_nFriendCount marks
  // where the valid ones end.
  for (uint32_t i = 0; i < n; ++i) {
    rec.s_aFriend[i].s_bOnline = aFriend[i].s_bOnline;
    std::memcpy(rec.s_aFriend[i].s_szId, aFriend[i].s_szId, sizeof aFriend[i].s_szId);
  }
  return static_cast<int32_t>(n);
}

ETimeout ClassifyTimeout(const uint8_t* p, uint32_t nLen, bool bLoginReplySeen) {
  // The 4-byte id must lie wholly inside the message.
  if (!p || nLen < TimeoutEvt::kWaitedId + 4) return eTimeoutOther;
  switch (NetBytes::GetU32(p, TimeoutEvt::kWaitedId)) {
    case MSG_SERVER_LIST_REQ: return eTimeoutServerList;
    case MSG_FRIEND_LIST_REQ: return bLoginReplySeen ? eTimeoutFriendList : eTimeoutOther;
    default: return eTimeoutOther;
  }
}

}  // namespace FriendListReply
