// The application's rules over the session data: the exclusion-list test and the stage
// flags of a creature line against the value store's limits. Called by CApp for the chat
// displays and the room screen, main thread. Platform-free.
#ifndef Q7_APP_APPSESSION_H
#define Q7_APP_APPSESSION_H

#include <cstdint>

class CSessionData;

namespace AppSession {

// 1 when pName equals (case-sensitively) a non-empty entry of the exclusion list.
int32_t IsIgnored(CSessionData& session, const char* pName);
// The three stage flags of line nLine (0..7): flag i is 1 when slot 50 + 3 line + i is not
// greater than slot 30 + line; flag 0 is cleared again when the session's own line is 3.
void CheckSlotLimits(CSessionData& session, uint32_t nLine);

}  // namespace AppSession

#endif
