/*
 * Keeps the sessions and rooms in two vectors sorted by number and answers who is where and which
 * links a message goes to. A session in a room and its member slot point at each other, so both
 * sides have to change together; Check tests that this holds. Lookups return pointers into the
 * vectors, which an Open or End may move or invalidate, so they are not for keeping.
 */
#include "DemoLobby.h"

namespace {
// Check accepts a room numbered 0, so 0 could not stand for no room.
const uint32_t kNoRoom = 0xFFFFFFFFu;
}

uint32_t SDemoRoom::Count() const {
  uint32_t n = 0;
  for (const SDemoMember& m : s_aMember) n += m.s_nSession != 0;
  return n;
}

uint32_t SDemoRoom::State() const {
  if (s_bPlaying) return eRoomPlaying;
  // Playing wins over full: a room for 4 with 4 members is full, with 3 it waits, and once playing
  // it reports that whatever the count.
  return Count() >= s_nCapacity ? eRoomFull : eRoomWaiting;
}

CDemoLobby::CDemoLobby() : m_vSessions(), m_vRooms(), m_nNextNumber(1) {}

int CDemoLobby::Init(const SDemoWorld& world) {
  m_vSessions.clear();
  m_vRooms.clear();
  m_nNextNumber = 1;
  for (const SDemoRoomRecord& r : world.s_vRooms) {
    // The empty braces zero all eight members, so the slots start free and the host slot means
    // nothing yet.
    SDemoRoom room = {r.s_nNumber, r.s_strTitle, r.s_strPassword, r.s_nKind, r.s_nStage, r.s_nCapacity, 0, 0, 0,
                      false, {}};
    // Inserts in rising number order, whatever the order of the records. Two equal numbers would
    // both go in, and Check would then return false.
    std::vector<SDemoRoom>::iterator it = m_vRooms.begin();
    while (it != m_vRooms.end() && it->s_nNumber < room.s_nNumber) ++it;
    m_vRooms.insert(it, room);
  }
  // With too many records the result is 0, but the rooms stay loaded.
  return m_vRooms.size() <= DemoWorld::kMaxRooms;
}

uint32_t CDemoLobby::Open(uint32_t nLink, uint32_t nServer, const std::string& strId, const std::string& strNickname) {
  // Scripted players all share link 0, so the test for one session per link leaves it out. A
  // refused Open uses up no number.
  if (m_vSessions.size() >= kMaxSessions || (nLink != 0 && SessionOfLink(nLink))) return 0;
  SDemoSession s = {m_nNextNumber++, nLink, nServer, strId, strNickname, ePlaceMenu, kNoRoom, 0};
  m_vSessions.push_back(s);
  return s.s_nNumber;
}

bool CDemoLobby::End(uint32_t nSession, SDemoLeave* pLeave) {
  SDemoLeave leave = {kNoRoom, 0, 0, false, 0};
  if (Find(nSession) == 0) return false;
  // The room has to be left before the session is erased, since its slot still names the session.
  // Outside a room the prepared values, with no room in them, are what the caller gets.
  Leave(nSession, &leave);
  if (pLeave) *pLeave = leave;
  // Numbers are unique, so at most one entry goes and running on after the erase does no harm.
  for (size_t i = 0; i < m_vSessions.size(); ++i)
    if (m_vSessions[i].s_nNumber == nSession) m_vSessions.erase(m_vSessions.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

SDemoSession* CDemoLobby::Find(uint32_t nSession) {
  for (SDemoSession& s : m_vSessions)
    if (s.s_nNumber == nSession) return &s;
  return 0;
}

const SDemoSession* CDemoLobby::Session(uint32_t nSession) const {
  // Find changes nothing itself; the cast lets one search serve const and non-const callers.
  return const_cast<CDemoLobby*>(this)->Find(nSession);
}

const SDemoSession* CDemoLobby::SessionOfLink(uint32_t nLink) const {
  // Without this, link 0 would find the first scripted player.
  if (nLink == 0) return 0;
  for (const SDemoSession& s : m_vSessions)
    if (s.s_nLink == nLink) return &s;
  return 0;
}

// Compares exact bytes and includes scripted players; if two sessions share a nickname, the
// earlier login is found.
const SDemoSession* CDemoLobby::SessionNamed(const std::string& strNickname) const {
  for (const SDemoSession& s : m_vSessions)
    if (s.s_strNickname == strNickname) return &s;
  return 0;
}

void CDemoLobby::SetNickname(uint32_t nSession, const std::string& strNickname) {
  if (SDemoSession* p = Find(nSession)) p->s_strNickname = strNickname;
}

void CDemoLobby::SetPlace(uint32_t nSession, uint32_t nPlace) {
  SDemoSession* p = Find(nSession);
  // Both the old and the new place are tested: moving a room member from here would leave its slot
  // taken by a session that is no longer in the room.
  if (p && (nPlace == ePlaceMenu || nPlace == ePlaceLobby) && (p->s_nPlace == ePlaceMenu || p->s_nPlace == ePlaceLobby))
    p->s_nPlace = nPlace;
}

// Entering again from the lobby succeeds and changes nothing, while LeaveLobby refuses a session
// that is not in the lobby.
EDemoRoomResult CDemoLobby::EnterLobby(uint32_t nSession) {
  SDemoSession* p = Find(nSession);
  if (p == 0 || (p->s_nPlace != ePlaceMenu && p->s_nPlace != ePlaceLobby)) return eRoomOutOfPlace;
  p->s_nPlace = ePlaceLobby;
  return eRoomOk;
}

EDemoRoomResult CDemoLobby::LeaveLobby(uint32_t nSession) {
  SDemoSession* p = Find(nSession);
  if (p == 0 || p->s_nPlace != ePlaceLobby) return eRoomOutOfPlace;
  p->s_nPlace = ePlaceMenu;
  return eRoomOk;
}

const SDemoRoom* CDemoLobby::Room(uint32_t nNumber) const { return const_cast<CDemoLobby*>(this)->FindRoom(nNumber); }

SDemoRoom* CDemoLobby::FindRoom(uint32_t nNumber) {
  for (SDemoRoom& r : m_vRooms)
    if (r.s_nNumber == nNumber) return &r;
  return 0;
}

// True with an empty list is a normal result, for instance when the destination is a scripted
// player; false means the destination is gone or the route unknown, and the list is empty then
// too.
bool CDemoLobby::Resolve(const SDemoDest& d, uint32_t nAskingLink, std::vector<uint32_t>* pLinks) const {
  pLinks->clear();
  const SDemoRoom* pRoom = 0;
  switch (d.s_nRoute) {
    case eRouteAsker:
      if (nAskingLink) pLinks->push_back(nAskingLink);
      return true;
    case eRouteSession: {
      const SDemoSession* p = Session(d.s_nId);
      if (p == 0) return false;
      if (p->s_nLink) pLinks->push_back(p->s_nLink);
      return true;
    }
    case eRouteRoom:
    case eRouteTeam:
      pRoom = Room(d.s_nId);
      if (pRoom == 0) return false;
      break;
    case eRouteLobby:
    case eRouteAll: break;
    default: return false;
  }
  for (const SDemoSession& s : m_vSessions) {
    // Session numbers start at 1, so an s_nExcept of 0 leaves nobody out.
    if (s.s_nNumber == d.s_nExcept || s.s_nLink == 0) continue;
    bool bIn = d.s_nRoute == eRouteAll;
    if (d.s_nRoute == eRouteLobby) bIn = s.s_nPlace == ePlaceLobby;
    // pRoom is set for the room and team routes alone. The place is tested first because the room
    // and slot fields count only while the session is in a room or battle.
    if (pRoom && (s.s_nPlace == ePlaceRoom || s.s_nPlace == ePlaceBattle) && s.s_nRoom == pRoom->s_nNumber)
      bIn = d.s_nRoute == eRouteRoom || pRoom->s_aMember[s.s_nSlot].s_nTeam == d.s_nTeam;
    if (bIn) pLinks->push_back(s.s_nLink);
  }
  return true;
}

bool CDemoLobby::Check() const {
  if (m_vSessions.size() > kMaxSessions || m_vRooms.size() > DemoWorld::kMaxRooms) return false;
  for (size_t i = 0; i < m_vSessions.size(); ++i) {
    const SDemoSession& s = m_vSessions[i];
    // Strictly rising numbers below the next one to be given prove both the order and that none is
    // used twice.
    if (s.s_nNumber == 0 || s.s_nNumber >= m_nNextNumber || (i && m_vSessions[i - 1].s_nNumber >= s.s_nNumber))
      return false;
    if (s.s_nLink)
      for (size_t k = 0; k < i; ++k)
        if (m_vSessions[k].s_nLink == s.s_nLink) return false;
    if (s.s_nPlace == ePlaceRoom || s.s_nPlace == ePlaceBattle) {
      const SDemoRoom* r = Room(s.s_nRoom);
      if (r == 0 || s.s_nSlot >= 8 || r->s_aMember[s.s_nSlot].s_nSession != s.s_nNumber) return false;
    } else if (s.s_nPlace != ePlaceMenu && s.s_nPlace != ePlaceLobby) {
      return false;
    }
  }
  for (size_t i = 0; i < m_vRooms.size(); ++i) {
    const SDemoRoom& r = m_vRooms[i];
    if ((i && m_vRooms[i - 1].s_nNumber >= r.s_nNumber) || r.s_nCapacity == 0 || r.s_nCapacity > 8 ||
        r.Count() > r.s_nCapacity)
      return false;
    if (r.Count() && (r.s_nHost >= 8 || r.s_aMember[r.s_nHost].s_nSession == 0)) return false;
    // The same link seen from the slot's side. A session in room 5 slot 2 that also stood in room
    // 6 slot 0 would pass the test above, but fails here because its s_nRoom is 5.
    for (uint32_t k = 0; k < 8; ++k) {
      const SDemoMember& m = r.s_aMember[k];
      if (m.s_nSession == 0) continue;
      const SDemoSession* s = Session(m.s_nSession);
      if (s == 0 || s->s_nRoom != r.s_nNumber || s->s_nSlot != k || m.s_nTeam > 7) return false;
    }
  }
  return true;
}

namespace DemoLobby {

uint32_t RefusalCode(EDemoRoomResult e) {
  switch (e) {
    case eRoomOk: return 0;
    case eRoomOutOfPlace: return 8001;
    case eRoomNoSuch: return 7013;
    case eRoomIsFull: return 7011;
    case eRoomIsPlaying: return 7015;
    case eRoomRankLimit: return 7014;
    case eRoomTooMany: return 7012;
    // These two share a code, so the number alone does not tell them apart; ResultName does.
    case eRoomWrongPassword:
    case eRoomBadValue: return 8003;
  }
  // Reached only by a value outside the enum, as the cases above cover all of its names.
  return 8002;
}

const char* ResultName(EDemoRoomResult e) {
  switch (e) {
    case eRoomOk: return "ok";
    case eRoomOutOfPlace: return "out of place";
    case eRoomNoSuch: return "no such room";
    case eRoomIsFull: return "room full";
    case eRoomIsPlaying: return "room playing";
    case eRoomWrongPassword: return "password=wrong";
    case eRoomRankLimit: return "rank limit";
    case eRoomTooMany: return "no more rooms";
    case eRoomBadValue: return "bad value";
  }
  return "?";
}

}  // namespace DemoLobby

namespace DemoRoute {
const char* Name(uint32_t nRoute) {
  // Indexed by the route's value, so the order has to follow the eRoute constants. The strings are
  // literals and outlive the local array.
  const char* const kNames[] = {"asker", "session", "lobby", "room", "team", "all"};
  return nRoute < 6 ? kNames[nRoute] : "?";
}
}  // namespace DemoRoute
