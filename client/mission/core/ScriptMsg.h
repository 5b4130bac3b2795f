// The script messages: their ids, the one table of their names, and the record a window's
// queue holds. Records are copied by value; sender and target are not owned.
#ifndef Q7_MISSION_SCRIPTMSG_H
#define Q7_MISSION_SCRIPTMSG_H

#include <cstdint>

class CScriptWindow;

#define Q7_SCRIPT_MESSAGES(X) \
  X(SM_NULL)                  \
  X(SM_CREATE)                \
  X(SM_LBUTTON_CLICK)         \
  X(SM_MOVE_COMPLETE)         \
  X(SM_SET_SHOW)              \
  X(SM_SET_HIDE)              \
  X(SM_SET_ACTIVE)            \
  X(SM_SET_INACTIVE)          \
  X(SM_WAKE_UP)               \
  X(SM_MOUSE_HOVER)           \
  X(SM_MOUSE_LEAVE)           \
  X(SM_ACK)                   \
  X(SM_USER)

enum EScriptMsg {
#define Q7_SCRIPT_MSG_ENUM(name) name,
  Q7_SCRIPT_MESSAGES(Q7_SCRIPT_MSG_ENUM)
#undef Q7_SCRIPT_MSG_ENUM
  SM_COUNT
};

struct SScriptMsg {
  CScriptWindow* s_pSender;
  CScriptWindow* s_pTarget;
  int32_t s_nId;
  int32_t s_nParam1;
  int32_t s_nParam2;
};

// The name of id n, or "SM_NULL" for an id outside 0..12.
const char* GetScriptMessageName(int32_t nId);
// The id named exactly pName, or SM_NULL.
int32_t GetScriptMessageId(const char* pName);

#endif
