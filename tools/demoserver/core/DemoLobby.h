// The demo server's sessions, its lobby and its rooms, shared by every game server of
// the world (they are one server behind several addresses). A session is one logged-in
// link (or scripted player, link 0): its user number (1, 2, 3 ... in login order, never
// reused in a run), ID, nickname and place. Rooms are made, joined and left only
// through the operations here, which keep every bound (64 sessions, 100 rooms, 8
// members) and never touch a session other than the one acting, except that a room's
// host moves on when its host leaves. Pure; one thread.
#ifndef Q7_DEMOSERVER_DEMOLOBBY_H
#define Q7_DEMOSERVER_DEMOLOBBY_H

#include <cstdint>
#include <string>
#include <vector>

#include "DemoRoute.h"
#include "DemoWorld.h"

enum EDemoPlace { ePlaceMenu, ePlaceLobby, ePlaceRoom, ePlaceBattle };

struct SDemoSession {
  uint32_t s_nNumber;        // the user number, 1..
  uint32_t s_nLink;          // 0 for a scripted player
  uint32_t s_nServer;        // the game server's id it logged in on
  std::string s_strId;
  std::string s_strNickname;
  uint32_t s_nPlace;         // EDemoPlace
  uint32_t s_nRoom;          // ePlaceRoom and ePlaceBattle: the room's number
  uint32_t s_nSlot;          // and the slot in it, 0..7
};

struct SDemoMember {
  uint32_t s_nSession;       // 0: the slot is free
  uint32_t s_nTeam;          // 0..7
  bool s_bReady;
};

// Room states as the room page shows them.
enum EDemoRoomState { eRoomWaiting = 1, eRoomFull = 2, eRoomPlaying = 3 };

struct SDemoRoom {
  uint32_t s_nNumber;
  std::string s_strTitle;
  std::string s_strPassword;  // empty: none
  uint32_t s_nKind;           // bit 0 items, bit 1 evolution
  uint32_t s_nStage;          // map index, 10 any
  uint32_t s_nCapacity;       // 1..8
  uint32_t s_nRankMode;       // 0 none, 1 exactly, 2 or higher, 3 or lower
  uint32_t s_nRankValue;
  uint32_t s_nHost;           // the host's slot (meaningless while empty)
  bool s_bPlaying;
  SDemoMember s_aMember[8];

  uint32_t Count() const;
  uint32_t State() const;     // EDemoRoomState
};

// What a create request asks for.
struct SDemoRoomSpec {
  std::string s_strTitle;
  std::string s_strPassword;
  uint32_t s_nKind, s_nStage, s_nCapacity, s_nRankMode, s_nRankValue;
};

// Results of the room operations; DemoLobby::RefusalCode gives the error code a
// refusal message carries for each.
enum EDemoRoomResult {
  eRoomOk = 0,
  eRoomOutOfPlace,     // not in the lobby (create, join) or not in a room (leave, ready, team)
  eRoomNoSuch,         // no room of that number
  eRoomIsFull,
  eRoomIsPlaying,
  eRoomWrongPassword,
  eRoomRankLimit,
  eRoomTooMany,        // 100 rooms stand
  eRoomBadValue,       // a title, capacity, team or stage out of its range
};

// What a leave did, for telling the others.
struct SDemoLeave {
  uint32_t s_nRoom;
  uint32_t s_nSlot;        // the leaver's
  uint32_t s_nHost;        // the host's slot afterwards
  bool s_bClosed;          // the room was left empty and is gone
  uint32_t s_nState;       // the room's state afterwards (EDemoRoomState) unless closed
};

class CDemoLobby {
 public:
  static constexpr size_t kMaxSessions = 64;

  CDemoLobby();
  // The rooms of the world's records stand; no session. 1 or 0.
  int Init(const SDemoWorld& world);

  // A new session at the main menu; its number, or 0 when 64 sessions are held or the
  // link has one already.
  uint32_t Open(uint32_t nLink, uint32_t nServer, const std::string& strId, const std::string& strNickname);
  // Ends the session as a leave of its room and the lobby would; *pLeave (when given)
  // tells the room's leave (s_nRoom ~0 when it was in none). False when there was none.
  bool End(uint32_t nSession, SDemoLeave* pLeave);
  const SDemoSession* Session(uint32_t nSession) const;
  const SDemoSession* SessionOfLink(uint32_t nLink) const;
  const SDemoSession* SessionNamed(const std::string& strNickname) const;
  const std::vector<SDemoSession>& Sessions() const { return m_vSessions; }
  void SetNickname(uint32_t nSession, const std::string& strNickname);
  void SetPlace(uint32_t nSession, uint32_t nPlace);  // menu or lobby only; a room's place by its operations

  // The lobby: from the main menu or the lobby in; out to the main menu.
  EDemoRoomResult EnterLobby(uint32_t nSession);
  EDemoRoomResult LeaveLobby(uint32_t nSession);

  // A new room with the session as host in slot 0, team 0; *pNumber its number.
  EDemoRoomResult Create(uint32_t nSession, const SDemoRoomSpec& spec, uint32_t* pNumber);
  // Into the lowest free slot. pPassword null: the request carries none (the client
  // checked it against the room page); else it must match the room's.
  EDemoRoomResult Join(uint32_t nSession, uint32_t nRoom, const std::string* pPassword, uint32_t nRank,
                       uint32_t* pSlot);
  // Out of the room to the main menu; the host moves to the lowest occupied slot, an
  // empty room closes.
  EDemoRoomResult Leave(uint32_t nSession, SDemoLeave* pLeave);
  EDemoRoomResult SetReady(uint32_t nSession, bool bReady);
  EDemoRoomResult SetTeam(uint32_t nSession, uint32_t nTeam);
  const SDemoRoom* Room(uint32_t nNumber) const;
  const std::vector<SDemoRoom>& Rooms() const { return m_vRooms; }  // by number

  // The links of a destination now, in session order; bots have none. False when the
  // destination has gone (a session ended, a room closed).
  bool Resolve(const SDemoDest& dest, uint32_t nAskingLink, std::vector<uint32_t>* pLinks) const;
  // Every bound and cross reference holds (the fuzz target asks after every message).
  bool Check() const;

 private:
  SDemoSession* Find(uint32_t nSession);
  SDemoRoom* FindRoom(uint32_t nNumber);

  std::vector<SDemoSession> m_vSessions;  // by number
  std::vector<SDemoRoom> m_vRooms;        // by number
  uint32_t m_nNextNumber;
};

namespace DemoLobby {
uint32_t RefusalCode(EDemoRoomResult e);
const char* ResultName(EDemoRoomResult e);
}  // namespace DemoLobby

#endif
