// MessengerTexts: the messenger's own texts (CP949) and the builders of the texts its
// marquee shows for the server's replies and for arriving memos. Pure functions into
// caller buffers (always terminated, never half a character); any thread.
#ifndef Q7_UI_CORE_MESSENGERTEXTS_H
#define Q7_UI_CORE_MESSENGERTEXTS_H

#include <cstdint>

namespace MessengerTexts {

extern const char* const kAllFriends;    // the recipient of a memo to every friend
extern const char* const kAllGuild;      // the recipient of a memo to every guild member
extern const char* const kNotListed;     // recipient on neither list
extern const char* const kCheckMemo;     // empty recipient or body
extern const char* const kOffline;       // the friend is not connected
extern const char* const kHint;          // the marquee's greeting
extern const char* const kFriendsFull;   // a 21st friend

// A game server of the application's table (40 bytes each).
struct SGameServer {
  uint32_t s_nId;
  uint32_t s_nValue;
  char s_szName[32];
};

// The where-is reply's text for a user (flags byte, server id, room field); the server
// name comes from the table (bit 1 clear) or is the current server's. Empty when the id
// is in no table entry. Returns the length written.
int32_t FindReply(char* pOut, int32_t nSize, const char* pName, uint8_t nFlags, uint32_t nServerId, uint32_t nRoom,
                  const SGameServer* pTable, uint32_t nTableCount, const char* pCurrentServer);
// The text for a refused friend registration or removal with result nResult.
int32_t FriendStateError(char* pOut, int32_t nSize, uint32_t nResult);
// "<n> 통의 메세지가 도착했습니다." for the n-th unread memo.
int32_t MemoArrived(char* pOut, int32_t nSize, int32_t nCount);

}  // namespace MessengerTexts

#endif
