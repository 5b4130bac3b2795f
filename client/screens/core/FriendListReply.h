// The login road's friend-list wait: the reader of the friend-list reply (message 47) into
// the session's friend block, and the sorting of a reply time-out (event 111) by what it
// waited for. Pure functions on the main thread's copy of a message. Platform-free.
#ifndef Q7_SCREENS_CORE_FRIENDLISTREPLY_H
#define Q7_SCREENS_CORE_FRIENDLISTREPLY_H

#include <cstdint>

class CSessionData;

namespace FriendListReply {

// What a reply time-out gave up waiting for.
enum ETimeout { eTimeoutOther = 0, eTimeoutServerList, eTimeoutFriendList };

// Overwrites the session's friend count and each taken entry's state flag (bit 0 of the
// entry's flags) and name (at most 12 bytes, no half character) from a reply of nLen
// bytes, head included: the count at 10, 44-byte entries from 12. Takes no more entries
// than sent, than the message holds or than the session keeps (20). The entries taken,
// or -1 (session unchanged) when the message is shorter than its head.
int32_t Read(const uint8_t* pMsg, uint32_t nLen, CSessionData& session);

// The time-out's kind by its waited request id (offset 8): the server list (1), the
// friend list (46, only once the login reply has come: before it, a list wait of that id
// is not the login's), else other; a message too short to hold the id is other.
ETimeout ClassifyTimeout(const uint8_t* pMsg, uint32_t nLen, bool bLoginReplySeen);

}  // namespace FriendListReply

#endif
