// Where one payload of an answer goes: the asking link, one session, every session in
// the lobby, every member of a room, the members of one team of a room, or everyone;
// one session may be left out (the one whose act the others are told of). The server
// finds the links of a destination when it sends (CDemoLobby::Resolve).
#ifndef Q7_DEMOSERVER_DEMOROUTE_H
#define Q7_DEMOSERVER_DEMOROUTE_H

#include <cstdint>

#include "PeerPayload.h"

enum EDemoRoute { eRouteAsker, eRouteSession, eRouteLobby, eRouteRoom, eRouteTeam, eRouteAll };

struct SDemoDest {
  uint32_t s_nRoute;   // EDemoRoute
  uint32_t s_nId;      // the session's number, or the room's number
  uint32_t s_nTeam;    // eRouteTeam
  uint32_t s_nExcept;  // a session left out, 0 none
};

struct SDemoRouted {
  SDemoDest s_Dest;
  PeerCodec::Bytes s_vPayload;
};

namespace DemoRoute {
inline SDemoDest Asker() { return SDemoDest{eRouteAsker, 0, 0, 0}; }
inline SDemoDest Session(uint32_t nSession) { return SDemoDest{eRouteSession, nSession, 0, 0}; }
inline SDemoDest Lobby(uint32_t nExcept = 0) { return SDemoDest{eRouteLobby, 0, 0, nExcept}; }
inline SDemoDest Room(uint32_t nRoom, uint32_t nExcept = 0) { return SDemoDest{eRouteRoom, nRoom, 0, nExcept}; }
inline SDemoDest Team(uint32_t nRoom, uint32_t nTeam, uint32_t nExcept = 0) {
  return SDemoDest{eRouteTeam, nRoom, nTeam, nExcept};
}
inline SDemoDest All(uint32_t nExcept = 0) { return SDemoDest{eRouteAll, 0, 0, nExcept}; }
// "session 3", "room 12", ... for log lines.
const char* Name(uint32_t nRoute);
}  // namespace DemoRoute

#endif
