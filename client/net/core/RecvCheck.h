// Checks of arriving payloads before the network thread reads or passes them on: the
// size each id needs (counted entries must fit), where it may come from (the game-server
// stream, the list server's address, another client), and text fields terminated in
// place. Counts are left as received; readers bound what they read. Stateless; called
// on the network thread.
#ifndef Q7_NET_RECVCHECK_H
#define Q7_NET_RECVCHECK_H

#include <cstdint>

#include "MsgLayout.h"
#include "PacketTable.h"

// Where an arriving payload came from.
enum ERecvFrom {
  RECV_FROM_STREAM = 0,  // the game-server connection
  RECV_FROM_LIST = 1,    // a datagram from the chosen list server's address
  RECV_FROM_PEER = 2     // a datagram from any other address
};

// Verdicts of CheckArriving.
enum ERecvVerdict {
  RECV_OK = 0,
  RECV_UNKNOWN_ID = 1,   // no table entry
  RECV_BAD_SIZE = 2,     // shorter or longer than its id needs
  RECV_BAD_SENDER = 3    // not accepted from this source
};

// Login reply: the user's own block, the friend count and the friends' blocks.
const uint32_t kLoginAckSelf = LoginAck::kSelf, kLoginAckCount = LoginAck::kFriendCount,
               kLoginAckFriends = LoginAck::kFriends;
// The most friends a login reply carries.
const uint32_t kMaxFriends = LoginAck::kFriendMax;
// Entry sizes of the counted replies 47 and 49; their count is the u16 at +10.
const uint32_t kFriendAckEntry = FriendEntry::kSize, kPeerAckEntry = PeerEntry::kSize,
               kCountedFirst = CountedAck::kFirst;

namespace RecvCheck {

// RECV_OK when the payload may be dispatched (it may have been tidied); else the verdict.
uint32_t CheckArriving(const CPacketTable& table, uint8_t* pPayload, uint32_t nLen, ERecvFrom eFrom);
// The name of a verdict ("RECV_BAD_SIZE"), for log lines.
const char* VerdictName(uint32_t nVerdict);

}  // namespace RecvCheck

#endif
