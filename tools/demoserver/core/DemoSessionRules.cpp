// The demo server's answers to a logged-in session: the lobby, the rooms, chat and saved
// options, the scripted players' steps and a closed link, all through CDemoLobby's
// operations, each act told to those it concerns.
#include <cstring>

#include "DemoRules.h"

using PeerCodec::Bytes;
using PeerCodec::GetU16;
using PeerCodec::GetU32;

namespace {

// Request ids. An id added here also needs a size in RequestSize, because AnswerSession turns away
// an id whose size is 0.
const uint8_t kMsgChat = 34, kMsgOptions = 41, kMsgLeaveLobby = 54, kMsgMove = 57, kMsgCreate = 59, kMsgJoin = 62,
              kMsgTeam = 71, kMsgReady = 76, kMsgUnready = 78, kMsgExit = 95;
// The room number by which Told knows that the session left no room, so that nobody is told
// anything.
const uint32_t kNoRoom = 0xFFFFFFFFu;

// The table's sizes of the requests read here.
size_t RequestSize(uint8_t nId) {
  // Sizes count the whole payload from its id byte. The fields read below start at offset 8, so an
  // 8-byte request has no fields of its own. 0 means the id is not answered here.
  switch (nId) {
    case kMsgChat: return 280;
    case kMsgOptions: return 580;
    case kMsgMove: case kMsgJoin: case kMsgTeam: return 12;
    case kMsgCreate: return 52;
    case kMsgLeaveLobby: case kMsgReady: case kMsgUnready: case kMsgExit: return 8;
    default: return 0;
  }
}

}  // namespace

namespace DemoRules {
// Uses the same table as AnswerSession, so the two cannot disagree on which ids belong to a
// session.
bool NeedsSession(uint8_t nId) { return RequestSize(nId) != 0; }
}  // namespace DemoRules

// An unknown session gives an empty nickname and rank 1. A known one takes its rank from the
// user's record if there is one, otherwise from the world's user.
SDemoMemberView CDemoRules::View(uint32_t nSession) const {
  SDemoMemberView v = {std::string(), 1, nSession};
  if (const SDemoSession* s = m_Lobby.Session(nSession)) {
    v.s_strNickname = s->s_strNickname;
    const SDemoUserRecord* r = m_Users.Find(s->s_strId);
    v.s_nRank = r ? r->s_User.s_nRank : m_World.User(s->s_strId).s_nRank;
  }
  return v;
}

// Returns false only for an id that is not handled here, with pOut untouched; a dropped or refused
// request still returns true. The payload must not be empty, and nSession must be an open session,
// because the cases below use its entry without a null check.
bool CDemoRules::AnswerSession(uint32_t nSession, const Bytes& p, SAnswer* pOut) {
  const uint8_t nId = p[0];
  const size_t nSize = RequestSize(nId);
  if (nSize == 0) return false;
  // The exact size is what keeps the fixed offsets below inside the payload: chat reads up to
  // p[276] of 280 bytes, and the last options word ends at 576 + 4 = 580.
  if (p.size() != nSize) {
    pOut->s_strLog += DemoRules::Format(" of %u bytes, not %u: dropped", static_cast<unsigned>(p.size()), static_cast<unsigned>(nSize));
    return true;
  }
  pOut->s_strLog += DemoRules::Format(" user %u", nSession);
  switch (nId) {
    case kMsgMove: {
      // 57: into the lobby, or a page of its rooms.
      const SDemoSession* s = m_Lobby.Session(nSession);
      // Outside the lobby this request is an attempt to enter it, and its filter, kind and room
      // number are not looked at.
      if (s->s_nPlace != ePlaceLobby) {
        EnterLobby(nSession, pOut);
        return true;
      }
      // A nonzero filter keeps waiting rooms only. Kind 1 takes rooms numbered from nFrom up, kind
      // 2 those up to nFrom, both including nFrom itself; other kinds ignore the number.
      const uint8_t nFilter = p[8], nKind = p[9];
      const uint32_t nFrom = GetU16(&p[10]);
      std::vector<const SDemoRoom*> v;
      for (const SDemoRoom& r : m_Lobby.Rooms())
        if ((!nFilter || r.State() == eRoomWaiting) && (nKind != 1 || r.s_nNumber >= nFrom) &&
            (nKind != 2 || r.s_nNumber <= nFrom))
          v.push_back(&r);
      // Paging backwards wants the rooms nearest to nFrom, which are the last matches when the
      // rooms are in rising order. With rooms 1 to 20, nFrom 12 and a page of 8, the matches are 1
      // to 12 and 5 to 12 remain.
      if (nKind == 2 && v.size() > DemoReply::kPageRooms) v.erase(v.begin(), v.end() - DemoReply::kPageRooms);
      Add(pOut, DemoRoute::Session(nSession), DemoReply::RoomPage(v, *this));
      pOut->s_strLog += DemoRules::Format(" room page kind=%u from=%u -> 58", nKind, nFrom);
      return true;
    }
    case kMsgLeaveLobby: {
      // Neither outcome sends a message; the result shows only in the log.
      const EDemoRoomResult e = m_Lobby.LeaveLobby(nSession);
      pOut->s_strLog += e == eRoomOk ? " left the lobby" : " leaves the lobby, not in it: dropped";
      return true;
    }
    case kMsgCreate: {
      SDemoRoomSpec spec;
      // The title fills bytes 8 to 32 and the password 33 to 45 (33 + 13 = 46), where the
      // single-byte settings begin. If either text lacks its terminator, the asker is refused
      // before the lobby is touched.
      if (!DemoRules::Field(p, 8, 25, &spec.s_strTitle) || !DemoRules::Field(p, 33, 13, &spec.s_strPassword)) {
        Add(pOut, DemoRoute::Session(nSession), DemoReply::Refusal(eRefuseUserInfo));
        pOut->s_strLog += DemoRules::Format(" create with an unterminated text -> 0 (%u)", static_cast<unsigned>(eRefuseUserInfo));
        return true;
      }
      spec.s_nCapacity = p[46];
      spec.s_nRankMode = p[47];
      spec.s_nRankValue = p[48];
      // Only the low two bits count, so a byte of 6 gives kind 2. The stage is set here and not
      // taken from the request.
      spec.s_nKind = p[49] & 3;
      spec.s_nStage = 10;
      CreateRoom(nSession, spec, pOut);
      return true;
    }
    // Only a room number is read from the request, so the password pointer is null; a scripted
    // player's join passes a password instead.
    case kMsgJoin: JoinRoom(nSession, GetU16(&p[8]), 0, pOut); return true;
    case kMsgExit: LeaveRoom(nSession, pOut); return true;
    case kMsgChat: {
      std::string strText, strTarget;
      // The text fills bytes 10 to 202 and the target name 203 to 215, so the emoticon word
      // follows at 216.
      if (!DemoRules::Field(p, 10, 193, &strText) || !DemoRules::Field(p, 203, 13, &strTarget)) {
        pOut->s_strLog += " chat with an unterminated text: dropped";
        return true;
      }
      Chat(nSession, p[9], strText, strTarget, static_cast<int32_t>(GetU32(&p[216])), p[276], pOut);
      return true;
    }
    case kMsgOptions: {
      const SDemoSession* s = m_Lobby.Session(nSession);
      SDemoUserRecord* r = m_Users.Get(s->s_strId);
      // Layout and record are both checked before the first field is written, so a dropped request
      // leaves the saved options as they were.
      if (p[8] < 1 || p[8] > 4 || r == 0) {
        pOut->s_strLog += DemoRules::Format(" options with layout %u: dropped", p[8]);
        return true;
      }
      r->s_User.s_nLayout = p[8];
      // Eight macros lie 70 bytes apart from offset 9, the last one at 499 to 568. The limit of 54
      // ends a macro without a terminator inside its own slot.
      for (size_t i = 0; i < 8; ++i)
        r->s_astrMacro[i].assign(reinterpret_cast<const char*>(&p[9 + 70 * i]), strnlen(reinterpret_cast<const char*>(&p[9 + 70 * i]), 54));
      // Volumes above 100 are held to 100, as the client holds them.
      const uint32_t nMusic = GetU32(&p[572]), nSound = GetU32(&p[576]);
      // The low byte is the volume and the bits above it are kept apart from the limit: music
      // 0x2FF becomes 0x200 | 100 = 0x264. Sound keeps only bit 8, so 0x3FF becomes 0x164.
      r->s_nMusicWord = (nMusic & 0x300) | ((nMusic & 0xFF) > 100 ? 100 : (nMusic & 0xFF));
      r->s_nSoundWord = (nSound & 0x100) | ((nSound & 0xFF) > 100 ? 100 : (nSound & 0xFF));
      pOut->s_strLog += DemoRules::Format(" options saved: layout %u, music 0x%X, sound 0x%X", p[8], r->s_nMusicWord, r->s_nSoundWord);
      return true;
    }
    case kMsgTeam: {
      // The team byte goes to the lobby unchecked, and SetTeam's result decides. As with ready
      // below, the outcome is only logged.
      const EDemoRoomResult e = m_Lobby.SetTeam(nSession, p[8]);
      pOut->s_strLog += DemoRules::Format(" team %u: %s", p[8], DemoLobby::ResultName(e));
      return true;
    }
    // Only ready and unready get this far, since every other id with a size has its own case. An
    // id given a size but no case would be handled here as unready.
    default: {
      const EDemoRoomResult e = m_Lobby.SetReady(nSession, nId == kMsgReady);
      pOut->s_strLog += DemoRules::Format(" %s: %s", nId == kMsgReady ? "ready" : "not ready", DemoLobby::ResultName(e));
      return true;
    }
  }
}

// Serves both the client's request and the scripted players. Success answers with a page built
// from all rooms, without the filter or kind of a page request.
void CDemoRules::EnterLobby(uint32_t nSession, SAnswer* pOut) {
  const EDemoRoomResult e = m_Lobby.EnterLobby(nSession);
  if (e != eRoomOk) {
    Add(pOut, DemoRoute::Session(nSession), DemoReply::Refusal(DemoLobby::RefusalCode(e)));
    pOut->s_strLog += DemoRules::Format(" to the lobby: %s -> 0 (%u)", DemoLobby::ResultName(e), DemoLobby::RefusalCode(e));
    return;
  }
  std::vector<const SDemoRoom*> v;
  for (const SDemoRoom& r : m_Lobby.Rooms()) v.push_back(&r);
  Add(pOut, DemoRoute::Session(nSession), DemoReply::RoomPage(v, *this));
  pOut->s_strLog += DemoRules::Format(" into the lobby -> 58 with %u rooms", static_cast<unsigned>(v.size() < 8 ? v.size() : 8));
}

void CDemoRules::CreateRoom(uint32_t nSession, const SDemoRoomSpec& spec, SAnswer* pOut) {
  uint32_t nRoom = 0;
  const EDemoRoomResult e = m_Lobby.Create(nSession, spec, &nRoom);
  // Logged before the result is known, so refused attempts show their title too. Of the password,
  // the log tells only whether there is one.
  pOut->s_strLog += " create title=" + DemoRules::Printable(spec.s_strTitle) +
                    (spec.s_strPassword.empty() ? " open" : " locked");
  if (e != eRoomOk) {
    Add(pOut, DemoRoute::Session(nSession), DemoReply::Refusal(DemoLobby::RefusalCode(e)));
    pOut->s_strLog += DemoRules::Format(": %s -> 0 (%u)", DemoLobby::ResultName(e), DemoLobby::RefusalCode(e));
    return;
  }
  // nRoom names a room only once Create has returned eRoomOk, so the lookup has to stay below the
  // refusal.
  const SDemoRoom& r = *m_Lobby.Room(nRoom);
  Add(pOut, DemoRoute::Session(nSession), DemoReply::Created(nRoom));
  Add(pOut, DemoRoute::Lobby(nSession), DemoReply::RoomMade(r, View(nSession)));
  pOut->s_strLog += DemoRules::Format(" -> 60 room %u, lobby told 61", nRoom);
}

void CDemoRules::JoinRoom(uint32_t nSession, uint32_t nRoom, const std::string* pPassword, SAnswer* pOut) {
  uint32_t nSlot = 0;
  // The rank comes from the server's own view of the user, not from the request. nSlot counts only
  // when the result is eRoomOk.
  const EDemoRoomResult e = m_Lobby.Join(nSession, nRoom, pPassword, View(nSession).s_nRank, &nSlot);
  pOut->s_strLog += DemoRules::Format(" join room %u", nRoom);
  if (pPassword) pOut->s_strLog += e == eRoomWrongPassword ? " password=wrong" : " password=right";
  if (e != eRoomOk) {
    Add(pOut, DemoRoute::Session(nSession), DemoReply::Refusal(DemoLobby::RefusalCode(e)));
    pOut->s_strLog += DemoRules::Format(": %s -> 0 (%u)", DemoLobby::ResultName(e), DemoLobby::RefusalCode(e));
    return;
  }
  // The room is read after the join, so its state and the slot's team are those that hold with the
  // new member in place.
  const SDemoRoom& r = *m_Lobby.Room(nRoom);
  const SDemoMemberView who = View(nSession);
  Add(pOut, DemoRoute::Session(nSession), DemoReply::RoomInfo(r, *this));
  Add(pOut, DemoRoute::Room(nRoom, nSession), DemoReply::Joined(nSlot, r.s_aMember[nSlot].s_nTeam, who));
  Add(pOut, DemoRoute::Lobby(), DemoReply::Entered(nRoom, r.State(), nSlot, who));
  pOut->s_strLog += DemoRules::Format(" -> 63 slot %u, room told 64, lobby told 65", nSlot);
}

void CDemoRules::LeaveRoom(uint32_t nSession, SAnswer* pOut) {
  SDemoLeave leave;
  const EDemoRoomResult e = m_Lobby.Leave(nSession, &leave);
  if (e != eRoomOk) {
    pOut->s_strLog += DemoRules::Format(" leaves a room, %s: dropped", DemoLobby::ResultName(e));
    return;
  }
  // The leaver's own slot tells its client to go back to the lobby (57).
  Add(pOut, DemoRoute::Session(nSession), DemoReply::Left(leave.s_nSlot, leave.s_nHost));
  Told(leave, nSession, pOut);
}

// Shared by a leave on request and a closed link. The second can come from a session that was in
// no room, which is why kNoRoom is checked first.
void CDemoRules::Told(const SDemoLeave& leave, uint32_t nSession, SAnswer* pOut) {
  if (leave.s_nRoom == kNoRoom) return;
  pOut->s_strLog += DemoRules::Format(" left room %u slot %u", leave.s_nRoom, leave.s_nSlot);
  // A closed room gets no message of its own; the lobby's message carries slot -1 and state 0 in
  // place of a member's slot and the room's state.
  if (leave.s_bClosed) {
    Add(pOut, DemoRoute::Lobby(nSession), DemoReply::LobbyLeft(leave.s_nRoom, -1, 0));
    pOut->s_strLog += ", room closed, lobby told 97";
    return;
  }
  Add(pOut, DemoRoute::Room(leave.s_nRoom), DemoReply::Left(leave.s_nSlot, leave.s_nHost));
  Add(pOut, DemoRoute::Lobby(nSession), DemoReply::LobbyLeft(leave.s_nRoom, static_cast<int32_t>(leave.s_nSlot), leave.s_nState));
  pOut->s_strLog += DemoRules::Format(", host slot %u, room told 96, lobby told 97", leave.s_nHost);
}

void CDemoRules::Chat(uint32_t nSession, uint8_t nKind, const std::string& strText, const std::string& strTarget,
                      int32_t nEmoticon, uint8_t nByte, SAnswer* pOut) {
  const SDemoSession* s = m_Lobby.Session(nSession);
  const SDemoUserRecord* r = s ? m_Users.Find(s->s_strId) : 0;
  // The record's user goes before the world's. With no session the lookup uses an empty id, and
  // the test below drops the chat whatever it finds.
  const SDemoUser u = r ? r->s_User : m_World.User(s ? s->s_strId : std::string());
  pOut->s_strLog += DemoRules::Format(" chat kind %u", nKind);
  if (s == 0 || u.s_bMuted) {
    pOut->s_strLog += " from a restricted user: dropped";
    return;
  }
  // A negative emoticon counts as none. Emoticon 0 without text is therefore still relayed, while
  // a scripted player's empty line, sent with -1, is dropped.
  if (strText.empty() && nEmoticon < 0) {
    pOut->s_strLog += " empty: dropped";
    return;
  }
  const bool bInRoom = s->s_nPlace == ePlaceRoom || s->s_nPlace == ePlaceBattle;
  // Outside a battle the last byte is the operator mark, which only an operator may give.
  const uint8_t nMark = s->s_nPlace == ePlaceBattle ? nByte : (u.s_bOperator ? 1 : 0);
  const Bytes relay = DemoReply::Chat(nKind, strText, strTarget, nEmoticon, nMark, View(nSession));
  // Kind 0 follows the speaker's place: the room during waiting or battle, otherwise the lobby. A
  // session in neither place falls through to the last branch.
  if (nKind == 0 && (s->s_nPlace == ePlaceLobby || bInRoom)) {
    Add(pOut, bInRoom ? DemoRoute::Room(s->s_nRoom) : DemoRoute::Lobby(), relay);
    pOut->s_strLog += bInRoom ? DemoRules::Format(" to room %u", s->s_nRoom) : std::string(" to the lobby");
  } else if (nKind == 1) {
    const SDemoSession* t = m_Lobby.SessionNamed(strTarget);
    if (t == 0) {
      Add(pOut, DemoRoute::Session(nSession), DemoReply::Refusal(7023));
      pOut->s_strLog += " whisper to " + DemoRules::Printable(strTarget) + ", not here -> 0 (7023)";
      return;
    }
    Add(pOut, DemoRoute::Session(t->s_nNumber), relay);
    // The whisperer gets a copy as well; the test keeps someone who whispers to themselves from
    // getting it twice.
    if (t->s_nNumber != nSession) Add(pOut, DemoRoute::Session(nSession), relay);
    pOut->s_strLog += DemoRules::Format(" whisper to user %u", t->s_nNumber);
  } else if (nKind == 2 && bInRoom) {
    // The slot lookup relies on bInRoom in the condition above, as room and slot are used here
    // without further checks.
    const uint32_t nTeam = m_Lobby.Room(s->s_nRoom)->s_aMember[s->s_nSlot].s_nTeam;
    Add(pOut, DemoRoute::Team(s->s_nRoom, nTeam), relay);
    pOut->s_strLog += DemoRules::Format(" to team %u of room %u", nTeam, s->s_nRoom);
  } else {
    pOut->s_strLog += " out of place: dropped";
  }
}

void CDemoRules::Closed(uint32_t nLink, SAnswer* pOut) {
  pOut->s_vOut.clear();
  pOut->s_strLog.clear();
  const SDemoSession* s = m_Lobby.SessionOfLink(nLink);
  if (s == 0) return;
  // The number is copied and the log line built before End, because the session's entry must not
  // be used after it has ended. A link without a session leaves the answer empty.
  const uint32_t nSession = s->s_nNumber;
  pOut->s_strLog = DemoRules::Format("%u link closed: user %u ends", s->s_nServer, nSession);
  SDemoLeave leave;
  m_Lobby.End(nSession, &leave);
  Told(leave, nSession, pOut);
}

// Each due step gets an answer of its own. PlayBot's pointer to it is good only until the next
// push_back, which may move the vector's elements.
void CDemoRules::Tick(uint32_t nTick, std::vector<SAnswer>* pOut) {
  pOut->clear();
  std::vector<CDemoBots::SDue> vDue;
  m_Bots.Due(nTick, &vDue);
  for (const CDemoBots::SDue& d : vDue) {
    pOut->push_back(SAnswer());
    pOut->back().s_strLog = "bot " + DemoRules::Printable(m_Bots.Bot(d.s_nBot).s_strId) + DemoRules::Format(" tick %u", nTick);
    PlayBot(d.s_nBot, *d.s_pStep, &pOut->back());
  }
}

void CDemoRules::PlayBot(size_t nBot, const SDemoBotStep& step, SAnswer* pOut) {
  uint32_t nSession = m_Bots.GetSession(nBot);
  // A session can end without its bot being told. Forgetting the stale number here lets a later
  // login step open a new one.
  if (nSession && m_Lobby.Session(nSession) == 0) m_Bots.SetSession(nBot, nSession = 0);
  if (step.s_nAction == eBotLogin) {
    // Picks the first game server in world order that has capacity and is not silent; if there is
    // none, server id 0 is passed on.
    const SDemoServer* pGame = 0;
    for (const SDemoServer& g : m_World.s_vServers)
      if (!pGame && g.s_nType == eDemoGame && g.s_nCapacity && !g.s_bSilent) pGame = &g;
    pOut->s_strLog += " login";
    if (nSession == 0) m_Bots.SetSession(nBot, OpenSession(0, pGame ? pGame->s_nId : 0, m_Bots.Bot(nBot).s_strId, pOut));
    else pOut->s_strLog += ": logged in already";
    return;
  }
  if (nSession == 0) {
    pOut->s_strLog += " without a session: skipped";
    return;
  }
  switch (step.s_nAction) {
    case eBotLobby: EnterLobby(nSession, pOut); return;
    case eBotChat: Chat(nSession, 0, step.s_strText, std::string(), -1, 0, pOut); return;
    case eBotCreate: {
      // Filled by position, so a change to the field order of SDemoRoomSpec would shift these
      // values. The step's number is a room setting here but the room to enter in a join.
      SDemoRoomSpec spec = {step.s_strText, step.s_strPassword, 3, 10, step.s_nNumber, 0, 0};
      CreateRoom(nSession, spec, pOut);
      return;
    }
    case eBotJoin: JoinRoom(nSession, step.s_nNumber, &step.s_strPassword, pOut); return;
    case eBotReady: {
      const EDemoRoomResult e = m_Lobby.SetReady(nSession, true);
      pOut->s_strLog += DemoRules::Format(" ready: %s", DemoLobby::ResultName(e));
      return;
    }
    // Any other action means leaving wherever the bot is: the lobby if it stands there, otherwise
    // its room, with the same messages as a client's exit.
    default: {
      const SDemoSession* s = m_Lobby.Session(nSession);
      if (s->s_nPlace == ePlaceLobby) {
        m_Lobby.LeaveLobby(nSession);
        pOut->s_strLog += " left the lobby";
      } else {
        LeaveRoom(nSession, pOut);
      }
      return;
    }
  }
}
