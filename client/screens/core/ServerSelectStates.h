// The server select scene's states: number, name and the states it may go to next. The
// scene refuses any other change (a late reply cannot pull a leaving scene back). Pure.
#ifndef Q7_SCREENS_SERVERSELECTSTATES_H
#define Q7_SCREENS_SERVERSELECTSTATES_H

#include <cstdint>

enum EServerSelectState {
  eSelList = 0,      // the server list, waiting for a choice
  eSelConnecting,    // the connect, after its delay
  eSelConnected,     // the login starts
  eSelCoverOpening,
  eSelLoginBox,
  eSelAccepted,      // 40 ticks, then the main menu
  eSelCoverClosing,  // back to the list
  eSelWaiting,       // the login reply
  eSelRefused,       // 50 ticks, then the list
  eSelLeaving,
  kSelStates
};

struct SServerSelectState {
  int32_t s_nNumber;
  const char* s_pName;
  uint32_t s_nNext;  // bit n: state n may follow
};

namespace ServerSelectStates {
// The state's row, or null for a number outside the table.
const SServerSelectState* Find(int32_t nState);
bool IsAllowed(int32_t nFrom, int32_t nTo);
}  // namespace ServerSelectStates

#endif
