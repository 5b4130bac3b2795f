#include "FriendListReply.h"

#include <cstring>

#include "DbcsText.h"
#include "MsgLayout.h"
#include "NetBytes.h"
#include "PacketTable.h"
#include "SessionData.h"

namespace FriendListReply {

namespace {
const int32_t kCodePage = 949;
const uint8_t kFlagState = 0x01;
}  // namespace

int32_t Read(const uint8_t* p, uint32_t nLen, CSessionData& session) {
  if (!p || nLen < CountedAck::kFirst) return -1;
  const uint32_t nSent = NetBytes::GetU16(p, CountedAck::kCount);
  const uint32_t nHeld = (nLen - CountedAck::kFirst) / FriendEntry::kSize;
  uint32_t n = nSent < nHeld ? nSent : nHeld;
  if (n > CSessionData::kFriendMax) n = CSessionData::kFriendMax;
  CSessionData::SRecord& rec = session.Record();
  rec.s_nFriendCount = n;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* e = p + CountedAck::kFirst + FriendEntry::kSize * i;
    CSessionData::SFriend& f = rec.s_aFriend[i];
    f.s_bOnline = e[FriendEntry::kFlags] & kFlagState;
    std::memset(f.s_szId, 0, sizeof(f.s_szId));
    const char* pName = reinterpret_cast<const char*>(e + FriendEntry::kName);
    const int32_t nName = DbcsText::Whole(pName, DbcsText::Length(pName, static_cast<int32_t>(kIdWidth)), kCodePage);
    DbcsText::CopyBounded(f.s_szId, static_cast<int32_t>(sizeof(f.s_szId)), pName, nName, kCodePage);
  }
  return static_cast<int32_t>(n);
}

ETimeout ClassifyTimeout(const uint8_t* p, uint32_t nLen, bool bLoginReplySeen) {
  if (!p || nLen < TimeoutEvt::kWaitedId + 4) return eTimeoutOther;
  switch (NetBytes::GetU32(p, TimeoutEvt::kWaitedId)) {
    case MSG_SERVER_LIST_REQ: return eTimeoutServerList;
    case MSG_FRIEND_LIST_REQ: return bLoginReplySeen ? eTimeoutFriendList : eTimeoutOther;
    default: return eTimeoutOther;
  }
}

}  // namespace FriendListReply
