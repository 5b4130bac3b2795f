// Field offsets of the message bodies that the client builds and the network thread
// reads itself, from the start of the payload (the 8-byte head comes first). Writers
// (NetRequests, the thread's stamping) and readers (RecvCheck, NetDispatch) share them.
// Text fields are NUL-terminated inside their width. Plain constants only.
#ifndef Q7_NET_MSGLAYOUT_H
#define Q7_NET_MSGLAYOUT_H

#include <cstdint>

#include "NetRecords.h"

// Widths shared by several records.
const uint32_t kIdWidth = 13;                            // a user ID or name field
const uint32_t kPeerInfoSize = sizeof(SPeerInfo);        // 28
const uint32_t kAdrSize = sizeof(SNetAdr);               // 28
// The last byte of an SPeerInfo's name field, counted from the block's start.
const uint32_t kPeerNameEnd = offsetof(SPeerInfo, s_szName) + sizeof(SPeerInfo::s_szName) - 1;

// Requests with the thread's sequence byte and the own datagram address: 1, 46 and 48.
namespace SeqReq {
const uint32_t kSeq = 8, kAdr = 12;
}

// Friend-list request 46 (after the SeqReq head).
namespace FriendListReq {
const uint32_t kInfo = 40, kKind = 68, kCount = 70, kNames = 72, kNameStride = 13;
}

// Find-user request 7 and its reply 8.
namespace FindUserReq {
const uint32_t kName = 8, kSeq = 21, kAdr = 24, kOption = 52;
}
namespace FindUserAck {
const uint32_t kSeq = 8, kFlags = 9, kValue = 10, kName = 14, kAdr = 28;
const uint8_t kFlagNoAdr = 0x01;  // the user's address is not available
}

// Server-list reply 2: just the echoed sequence byte.
namespace ServerListAck {
const uint32_t kSeq = 8;
}

// Login reply 4: the user's own block, the friend count and up to 20 friends' blocks.
namespace LoginAck {
const uint32_t kSelf = 16, kFriendCount = 656, kFriends = 660, kFriendMax = 20;
}

// The chat record 34.
namespace ChatRec {
const uint32_t kZero = 8, kRoute = 9, kText = 10, kTextWidth = 193, kTarget = 203, kEmoticon = 216, kSender = 220,
               kAdr = 248, kOption = 276;
// Route kinds: 0..2 on the game-server stream, 3 to friends, 4 to the own group.
const uint8_t kRouteFriends = 3, kRouteGroup = 4;
}

// Friend state 45.
namespace FriendStateNtf {
const uint32_t kFlags = 8, kGate = 12, kName = 18, kStatus = 31, kGroup = 32;
const uint8_t kFlagPresent = 0x01;  // clear: the user went away
}

// The counted replies 47 and 49: sequence byte, entry count, entries.
namespace CountedAck {
const uint32_t kSeq = 8, kCount = 10, kFirst = 12;
}
// An entry of 47: flags, name, value, address.
namespace FriendEntry {
const uint32_t kFlags = 0, kName = 1, kValue = 14, kAdr = 16, kSize = 44;
const uint8_t kFlagAdrKnown = 0x01;
}
// An entry of 49: identity block, then the address (valid with kPeerAdrKnown).
namespace PeerEntry {
const uint32_t kInfo = 0, kAdr = 28, kSize = 56;
}

// The reply time-out event 111 the thread makes itself.
namespace TimeoutEvt {
const uint32_t kWaitedId = 8, kListKind = 12, kSize = 16;
}

#endif
