// The room operations of CDemoLobby: create, join with its checks, leave with the host's
// hand-over and the close of an empty room, ready and team.
#include "DemoLobby.h"

namespace {

// With a room value of 5, mode 1 admits rank 5 alone, mode 2 ranks 5 and up, mode 3 ranks up to 5.
// Mode 0 has no limit, and Create() refuses modes above 3.
bool RankAllowed(uint32_t nMode, uint32_t nValue, uint32_t nRank) {
  switch (nMode) {
    case 1: return nRank == nValue;
    case 2: return nRank >= nValue;
    case 3: return nRank <= nValue;
    default: return true;
  }
}

}  // namespace

// Nothing changes until every check has passed, so a refusal leaves the session in the lobby and
// *pNumber unwritten.
EDemoRoomResult CDemoLobby::Create(uint32_t nSession, const SDemoRoomSpec& spec, uint32_t* pNumber) {
  SDemoSession* p = Find(nSession);
  if (p == 0 || p->s_nPlace != ePlaceLobby) return eRoomOutOfPlace;
  if (spec.s_strTitle.empty() || spec.s_strTitle.size() > DemoWorld::kTitleWidth ||
      spec.s_strPassword.size() > DemoWorld::kIdWidth || spec.s_nCapacity == 0 || spec.s_nCapacity > 8 ||
      spec.s_nStage > DemoWorld::kMaxStage || spec.s_nRankMode > 3)
    return eRoomBadValue;
  // With fewer than kMaxRooms rooms, the lowest free number is also below kMaxRooms.
  if (m_vRooms.size() >= DemoWorld::kMaxRooms) return eRoomTooMany;
  // The lowest free number: the rooms are kept by number.
  uint32_t nNumber = 0;
  // With rooms 0, 1 and 3 the walk stops at room 3 with nNumber 2; inserting there keeps the
  // ascending order this search depends on.
  std::vector<SDemoRoom>::iterator it = m_vRooms.begin();
  while (it != m_vRooms.end() && it->s_nNumber == nNumber) ++it, ++nNumber;
  SDemoRoom r = {nNumber, spec.s_strTitle, spec.s_strPassword, spec.s_nKind & 3, spec.s_nStage, spec.s_nCapacity,
                 spec.s_nRankMode, spec.s_nRankValue, 0, false, {}};
  r.s_aMember[0].s_nSession = nSession;
  m_vRooms.insert(it, r);
  p->s_nPlace = ePlaceRoom;
  p->s_nRoom = nNumber;
  p->s_nSlot = 0;
  *pNumber = nNumber;
  return eRoomOk;
}

// The first failing check decides the result, so a full room with a wrong password reports full. A
// null pPassword skips the password comparison.
EDemoRoomResult CDemoLobby::Join(uint32_t nSession, uint32_t nRoom, const std::string* pPassword, uint32_t nRank,
                                 uint32_t* pSlot) {
  SDemoSession* p = Find(nSession);
  if (p == 0 || p->s_nPlace != ePlaceLobby) return eRoomOutOfPlace;
  SDemoRoom* r = FindRoom(nRoom);
  if (r == 0) return eRoomNoSuch;
  if (r->s_bPlaying) return eRoomIsPlaying;
  if (r->Count() >= r->s_nCapacity) return eRoomIsFull;
  if (pPassword && *pPassword != r->s_strPassword) return eRoomWrongPassword;
  if (!RankAllowed(r->s_nRankMode, r->s_nRankValue, nRank)) return eRoomRankLimit;
  // The fullness check above must come first, since this search has no bound of its own. With
  // slots 0 and 2 taken the result is 1.
  uint32_t nSlot = 0;
  while (r->s_aMember[nSlot].s_nSession != 0) ++nSlot;  // a free one exists below the capacity
  // The first member of a room that stood empty is its host.
  if (r->Count() == 0) r->s_nHost = nSlot;
  // Filled only after the empty-room test, which would otherwise count the newcomer.
  r->s_aMember[nSlot].s_nSession = nSession;
  r->s_aMember[nSlot].s_nTeam = 0;
  r->s_aMember[nSlot].s_bReady = false;
  p->s_nPlace = ePlaceRoom;
  p->s_nRoom = nRoom;
  p->s_nSlot = nSlot;
  *pSlot = nSlot;
  return eRoomOk;
}

// The session ends in the menu, not the lobby, so Create() and Join() refuse it until it enters
// the lobby again.
EDemoRoomResult CDemoLobby::Leave(uint32_t nSession, SDemoLeave* pLeave) {
  SDemoSession* p = Find(nSession);
  if (p == 0 || (p->s_nPlace != ePlaceRoom && p->s_nPlace != ePlaceBattle)) return eRoomOutOfPlace;
  SDemoRoom* r = FindRoom(p->s_nRoom);
  // Taken before the session's room and slot are reset below; the later steps work from this copy.
  SDemoLeave leave = {p->s_nRoom, p->s_nSlot, 0, false, 0};
  p->s_nPlace = ePlaceMenu;
  // Zero is a valid room number, so all bits set stands for no room.
  p->s_nRoom = 0xFFFFFFFFu;
  p->s_nSlot = 0;
  if (r == 0) return eRoomNoSuch;  // Check() rules this out; kept from a crash all the same
  r->s_aMember[leave.s_nSlot] = SDemoMember();
  if (r->Count() == 0) {
    leave.s_bClosed = true;
    // Erasing invalidates r, which is not used again on this path.
    for (size_t i = 0; i < m_vRooms.size(); ++i)
      if (&m_vRooms[i] == r) m_vRooms.erase(m_vRooms.begin() + static_cast<std::ptrdiff_t>(i));
  } else {
    // The lowest occupied slot inherits: if host 0 leaves slots 2 and 5 behind, 2 becomes host.
    // The loop ends because a member remains.
    if (r->s_nHost == leave.s_nSlot) {
      r->s_nHost = 0;
      while (r->s_aMember[r->s_nHost].s_nSession == 0) ++r->s_nHost;
      r->s_aMember[r->s_nHost].s_bReady = false;  // the host has no ready state
    }
    leave.s_nHost = r->s_nHost;
    leave.s_nState = r->State();
  }
  if (pLeave) *pLeave = leave;
  return eRoomOk;
}

// Works in the room only, not in battle, and refuses the host, whose flag Leave() also clears on a
// hand-over.
EDemoRoomResult CDemoLobby::SetReady(uint32_t nSession, bool bReady) {
  SDemoSession* p = Find(nSession);
  SDemoRoom* r = p && p->s_nPlace == ePlaceRoom ? FindRoom(p->s_nRoom) : 0;
  if (r == 0) return eRoomOutOfPlace;
  if (r->s_nHost == p->s_nSlot) return eRoomBadValue;
  r->s_aMember[p->s_nSlot].s_bReady = bReady;
  return eRoomOk;
}

// Teams run from 0 to 7; unlike SetReady(), the host may use this too.
EDemoRoomResult CDemoLobby::SetTeam(uint32_t nSession, uint32_t nTeam) {
  SDemoSession* p = Find(nSession);
  SDemoRoom* r = p && p->s_nPlace == ePlaceRoom ? FindRoom(p->s_nRoom) : 0;
  if (r == 0) return eRoomOutOfPlace;
  if (nTeam > 7) return eRoomBadValue;
  r->s_aMember[p->s_nSlot].s_nTeam = nTeam;
  return eRoomOk;
}
