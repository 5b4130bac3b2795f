// SceneStates: the state tables of the main menu and the disconnect scene, one list per
// scene (number, identifier, name, the states it may go to) from which the scenes' enums,
// these tables and the scenes' handler tables are generated; and the check that a scene
// runs before each change, with the names its log lines use. Platform-free.
#ifndef Q7_SCREENS_CORE_SCENESTATES_H
#define Q7_SCREENS_CORE_SCENESTATES_H

#include <cstdint>

#define Q7_TO(n) (1u << (n))

// The main menu: the menu, the nickname dialog over it, and the leaving state in which a
// reply or the exit has started the scene change.
#define Q7_INFO_STATES(X)                                            \
  X(0, Menu, "menu", Q7_TO(0) | Q7_TO(1) | Q7_TO(2))                 \
  X(1, Nickname, "nickname dialog", Q7_TO(0) | Q7_TO(2))             \
  X(2, Leaving, "leaving", 0)

// The disconnect scene: the exit handling; its idle state is never entered.
#define Q7_DISCONNECT_STATES(X)          \
  X(0, Exit, "exit handling", 0)         \
  X(1, Idle, "idle", 0)

#define Q7_STATE_ENUM_INFO(n, id, name, next) eInfo##id = n,
#define Q7_STATE_ENUM_DISCONNECT(n, id, name, next) eDisconnect##id = n,
enum EInfoState { Q7_INFO_STATES(Q7_STATE_ENUM_INFO) eInfoStateCount };
enum EDisconnectState { Q7_DISCONNECT_STATES(Q7_STATE_ENUM_DISCONNECT) eDisconnectStateCount };

struct SSceneState {
  int32_t s_nNumber;
  const char* s_pName;
  uint32_t s_nNext;  // bit n: state n may follow
};

namespace SceneStates {

const uint32_t kNone = 0xFFFFFFFFu;  // before the first state

// The tables in state order (row n is state n); nCount gets the row count.
const SSceneState* Info(uint32_t& nCount);
const SSceneState* Disconnect(uint32_t& nCount);

// Whether state nTo may follow nFrom: any state may come first (nFrom kNone); a number
// outside the table never may.
bool CanGo(const SSceneState* pRows, uint32_t nCount, uint32_t nFrom, uint32_t nTo);
// The state's name, "?" outside the table ("none" for kNone).
const char* Name(const SSceneState* pRows, uint32_t nCount, uint32_t n);

}  // namespace SceneStates

#endif
