/*
 * Turns one deciphered request into a list of destinations and payloads plus a log line, without
 * touching a socket. Answer() checks the message head and hands the request to the list server's
 * or the game server's handler, and Add() queues each reply in sending order. On a game link the
 * session messages are tried first, then login and the requests that need no session. A login
 * passes its field checks before OpenSession() creates the session and LoginReply() writes the
 * user's record into fixed offsets. The world, the users' records and the lobby are shared by
 * these steps.
 */
#include "DemoRules.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

using DemoRules::Format;
using PeerCodec::Bytes;
using PeerCodec::GetU32;
using PeerCodec::MakePayload;
using PeerCodec::PutAdr;
using PeerCodec::PutU16;
using PeerCodec::PutU32;

namespace {

// Offsets of the bodies the demo server reads and writes, from the payload's start.
namespace ListReq { const size_t kSeq = 8, kAdr = 12, kSize = 40; }
namespace ListAck { const size_t kSeq = 8, kCount = 9, kFirst = 10, kEntry = 6; }
namespace LoginReq { const size_t kId = 8, kPassword = 21, kFieldWidth = 13, kVersion = 36, kKind = 40, kSize = 44; }
namespace LoginAck {
// The eight point words fill bytes 620 to 651, directly before the four item bytes at 652 and the
// friend count at 656. Friend entries start at 660, 28 bytes apart.
const size_t kUser = 8, kSelf = 16, kSelfRank = 17, kSelfName = 28, kLayout = 44, kMusic = 608, kSound = 612,
             kMoney = 616, kPoints = 620, kFriendCount = 656, kFriends = 660, kFriendSize = 28, kFriendName = 12,
             kNickChanges = 1480, kSize = 1492;
}
namespace FriendReq { const size_t kSeq = 8, kKind = 68, kSize = 332; }
namespace FriendAck { const size_t kSeq = 8, kKind = 9, kCount = 10, kFirst = 12, kEntry = 44, kName = 1, kAdr = 16; }
namespace TickerAck { const size_t kLine = 8, kLineWidth = 101, kSize = 412; }
namespace NickReq { const size_t kName = 8, kWidth = 13; }
namespace QuitReq { const size_t kName = 8, kNameBytes = 12, kValue = 24, kSize = 28; }
namespace LoginFlags { const size_t kAt = 10, kRestriction = 11; const uint8_t kOperator = 8; }
namespace LoginItems { const size_t kAt = 652, kMacros = 45, kMacroStride = 70, kMacroWidth = 55; }
// The 8-byte message head and one 32-bit result.
const size_t kNickAckSize = 12;

const uint8_t kMsgList = 1, kMsgLogin = 3, kMsgNotice = 16, kMsgTicker = 20, kMsgRanking = 24, kMsgBoard = 26,
              kMsgFriends = 46, kMsgNick = 123, kMsgQuit = 125;

// Copies at most nWidth bytes and writes no terminator, so callers that need one pass a width
// below the field's. The payload must already be large enough, and nAt must lie inside it even for
// an empty text.
void PutText(Bytes& v, size_t nAt, const std::string& s, size_t nWidth) {
  std::memcpy(&v[nAt], s.data(), std::min(s.size(), nWidth));
}

}  // namespace

namespace DemoRules {

// Longer results are cut to 255 bytes, which is why texts of open length are appended to the log
// with += instead of passing through here.
std::string Format(const char* pFormat, ...) {
  char aBuf[256];
  va_list args;
  va_start(args, pFormat);
  std::vsnprintf(aBuf, sizeof(aBuf), pFormat, args);
  va_end(args);
  return aBuf;
}

// The backslash is escaped too, as \x5C, so a literal "\x41" in the input cannot be confused with
// an escaped byte. A line feed becomes \x0A, which keeps a log entry on one line.
std::string Printable(const uint8_t* p, size_t nLen) {
  std::string s;
  for (size_t i = 0; i < nLen; ++i) {
    if (p[i] >= 0x20 && p[i] < 0x7F && p[i] != '\\') {
      s += static_cast<char>(p[i]);
    } else {
      char aHex[8];
      std::snprintf(aHex, sizeof(aHex), "\\x%02X", p[i]);
      s += aHex;
    }
  }
  return s;
}

std::string Printable(const std::string& s) { return Printable(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

// The terminator counts towards the width, so a 13-byte field holds at most 12 characters. On
// false *pOut keeps its former value.
bool Field(const Bytes& payload, size_t nAt, size_t nWidth, std::string* pOut) {
  // Must precede the indexing below, which needs the whole field inside the payload.
  if (payload.size() < nAt + nWidth) return false;
  const uint8_t* p = &payload[nAt];
  const void* pEnd = std::memchr(p, 0, nWidth);
  if (pEnd == 0) return false;
  pOut->assign(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(pEnd) - p);
  return true;
}

}  // namespace DemoRules

CDemoRules::CDemoRules() : m_World(), m_nPort(0), m_Users(), m_Lobby(), m_Bots() {}

// The returned result is the lobby's alone. CDemoServer calls this a second time once the real
// port is known, so it must be repeatable.
int CDemoRules::Init(const SDemoWorld& world, uint16_t nPort) {
  m_World = world;
  m_nPort = nPort;
  m_Users.Init(world);
  m_Bots.Init(world);
  return m_Lobby.Init(world);
}

// The payload is copied into the answer, so callers may reuse or drop theirs. The order of calls
// is the order of sending.
void CDemoRules::Add(SAnswer* pOut, const SDemoDest& dest, const Bytes& payload) const {
  SDemoRouted r = {dest, payload};
  pOut->s_vOut.push_back(r);
}

// The outputs are written only on success, which lets the caller preset them with the datagram's
// sender as the fallback.
bool CDemoRules::ReplyAddress(const Bytes& payload, uint32_t* pAddress, uint16_t* pPort) {
  if (payload.size() < ListReq::kSize || GetU32(&payload[ListReq::kAdr]) != 2) return false;
  // The socket address starts at byte 24: family at 24, port at 26, address at 28. The size check
  // of 40 bytes covers them.
  const uint8_t* pSock = &payload[ListReq::kAdr + 12];
  if (PeerCodec::GetU16(pSock) != 2) return false;
  // Port and address are in network order: bytes 127, 0, 0, 1 give 0x7F000001, and port bytes
  // 0x1F, 0x90 give 8080.
  const uint32_t nAddress = (static_cast<uint32_t>(pSock[4]) << 24) | (pSock[5] << 16) | (pSock[6] << 8) | pSock[7];
  const uint16_t nPort = static_cast<uint16_t>((pSock[2] << 8) | pSock[3]);
  // Replies stay inside the loopback network, whatever a datagram claims.
  if ((nAddress >> 24) != 127 || nPort == 0) return false;
  *pAddress = nAddress;
  *pPort = nPort;
  return true;
}

// Starts from an empty answer, so the same SAnswer can be reused. Each path leaves a log text,
// also when nothing is sent.
void CDemoRules::Answer(uint32_t nLink, const SDemoServer& s, const Bytes& payload, SAnswer* pOut) {
  pOut->s_vOut.clear();
  pOut->s_strLog = Format("%u", s.s_nId);
  // The length test comes first so that the check word at byte 4 is read only when it is there.
  // The handlers rely on these 8 bytes.
  if (payload.size() < 8 || GetU32(&payload[4]) != PeerCodec::kCheck) {
    pOut->s_strLog += Format(" %u bytes without the message head, dropped", static_cast<unsigned>(payload.size()));
    return;
  }
  pOut->s_strLog += Format(" %u", payload[0]);
  if (s.s_nType == eDemoList) AnswerList(s, payload, pOut);
  else if (s.s_nType == eDemoGame && s.s_bSilent) pOut->s_strLog += Format(", %u bytes (silent server: no session, left unanswered)", static_cast<unsigned>(payload.size()));
  else if (s.s_nType == eDemoGame && nLink != 0) AnswerGame(nLink, s, payload, pOut);
  else pOut->s_strLog += " not served by a login server";
  // The handler has already run, so a muted message still changes sessions and rooms. Only its
  // payloads are dropped, including those meant for other sessions.
  if (s.s_bSilent || m_World.IsMuted(payload[0])) {
    if (!pOut->s_vOut.empty()) pOut->s_strLog += " (left unanswered)";
    pOut->s_vOut.clear();
  }
}

// A case that finds its request too short breaks out to the last log line; served and unknown
// messages return directly.
void CDemoRules::AnswerList(const SDemoServer&, const Bytes& p, SAnswer* pOut) const {
  switch (p[0]) {
    case kMsgList: {
      if (p.size() < ListReq::kSize) break;
      std::vector<const SDemoServer*> vGames;
      for (const SDemoServer& g : m_World.s_vServers)
        if (g.s_nType == eDemoGame) vGames.push_back(&g);
      // Sorts pointers by server number, leaving the world's own order alone; CDemoServer keeps
      // indices into that list.
      std::sort(vGames.begin(), vGames.end(),
                [](const SDemoServer* a, const SDemoServer* b) { return a->s_nId < b->s_nId; });
      // Ten bytes of head and counts plus six per server, so three servers make 28 bytes. The
      // request's sequence byte is echoed in the reply.
      Bytes reply = MakePayload(2, ListAck::kFirst + ListAck::kEntry * vGames.size());
      reply[ListAck::kSeq] = p[ListReq::kSeq];
      reply[ListAck::kCount] = static_cast<uint8_t>(vGames.size());
      for (size_t k = 0; k < vGames.size(); ++k) {
        uint8_t* e = &reply[ListAck::kFirst + ListAck::kEntry * k];
        PutU16(e, static_cast<uint16_t>(vGames[k]->s_nId));
        PutU16(e + 2, static_cast<uint16_t>(vGames[k]->s_nCapacity));
        // A server without capacity is listed with zero users, whatever its entry says.
        PutU16(e + 4, static_cast<uint16_t>(vGames[k]->s_nCapacity ? vGames[k]->s_nUsers : 0));
      }
      Add(pOut, DemoRoute::Asker(), reply);
      pOut->s_strLog += Format(" server list seq=%u -> 2 with %u servers", p[ListReq::kSeq], static_cast<unsigned>(vGames.size()));
      return;
    }
    case kMsgFriends:
      if (p.size() < FriendReq::kSize) break;
      Add(pOut, DemoRoute::Asker(), FriendListReply(p));
      pOut->s_strLog += Format(" friend list seq=%u kind=%u -> 47 with %u friends", p[FriendReq::kSeq],
                               p[FriendReq::kKind], static_cast<unsigned>(m_World.s_vFriends.size()));
      return;
    case kMsgQuit:
      if (p.size() < QuitReq::kSize) break;
      // The length is limited to the 12 name bytes, so a name without a terminator does not run
      // into the value. A quit gets no reply.
      pOut->s_strLog += " quit nickname=" + DemoRules::Printable(&p[QuitReq::kName], strnlen(reinterpret_cast<const char*>(&p[QuitReq::kName]), QuitReq::kNameBytes)) +
                        Format(" value=%u", GetU32(&p[QuitReq::kValue]));
      return;
    default:
      pOut->s_strLog += Format(", %u bytes, not served", static_cast<unsigned>(p.size()));
      return;
  }
  pOut->s_strLog += Format(" too short (%u bytes), dropped", static_cast<unsigned>(p.size()));
}

// AnswerSession() has the first say for a logged-in link; ids it does not claim fall through to
// the switch, which also serves links without a session.
void CDemoRules::AnswerGame(uint32_t nLink, const SDemoServer& s, const Bytes& p, SAnswer* pOut) {
  const SDemoSession* pSession = m_Lobby.SessionOfLink(nLink);
  if (pSession && AnswerSession(pSession->s_nNumber, p, pOut)) return;
  switch (p[0]) {
    case kMsgLogin: Login(nLink, s, p, pOut); return;
    case kMsgNotice: {
      std::string strText;
      for (size_t i = 0; i < m_World.s_vNotice.size(); ++i) strText += (i ? "\r\n" : "") + m_World.s_vNotice[i];
      // The extra byte leaves room for the terminator and keeps offset 8 valid when the notice has
      // no lines: 8 + 0 + 1 = 9.
      Bytes reply = MakePayload(17, 8 + strText.size() + 1);
      PutText(reply, 8, strText, strText.size());
      Add(pOut, DemoRoute::Asker(), reply);
      pOut->s_strLog += Format(" notice -> 17 with %u lines", static_cast<unsigned>(m_World.s_vNotice.size()));
      return;
    }
    case kMsgTicker: {
      Bytes reply = MakePayload(21, TickerAck::kSize);
      // Three lines at most, starting at 8, 109 and 210. Each copies up to 100 of its 101 bytes,
      // so the last byte is not overwritten.
      for (size_t i = 0; i < m_World.s_vTicker.size() && i < 3; ++i)
        PutText(reply, TickerAck::kLine + TickerAck::kLineWidth * i, m_World.s_vTicker[i], TickerAck::kLineWidth - 1);
      Add(pOut, DemoRoute::Asker(), reply);
      pOut->s_strLog += " ticker -> 21";
      return;
    }
    case kMsgNick: {
      std::string strName;
      uint32_t nResult = 0;
      // An unterminated name is refused like an empty one; strName is then empty and the log shows
      // no name.
      if (!DemoRules::Field(p, NickReq::kName, NickReq::kWidth, &strName) || strName.empty()) {
        nResult = eRefuseUserInfo;
      } else {
        for (const std::string& t : m_World.s_vTaken)
          if (t == strName) nResult = eRefuseNickTaken;
      }
      // Names in use by open sessions count as taken as well. The test of nResult keeps an earlier
      // refusal code from being replaced.
      for (const SDemoSession& o : m_Lobby.Sessions())
        if (o.s_strNickname == strName && nResult == 0) nResult = eRefuseNickTaken;
      // Without a session the reply only tells whether the name is free, and nothing is stored. A
      // user without a kept record changes the session's name alone.
      if (nResult == 0 && pSession) {
        // The new name is the session's and its record's, for this run's later logins.
        if (SDemoUserRecord* r = m_Users.Get(pSession->s_strId)) r->s_strNickname = strName;
        m_Lobby.SetNickname(pSession->s_nNumber, strName);
      }
      Bytes reply = MakePayload(124, kNickAckSize);
      PutU32(&reply[8], nResult);
      Add(pOut, DemoRoute::Asker(), reply);
      pOut->s_strLog += " nickname " + DemoRules::Printable(reinterpret_cast<const uint8_t*>(strName.data()), strName.size()) +
                        Format(" -> 124 result %u", nResult);
      return;
    }
    case kMsgRanking:
    case kMsgBoard:
      Add(pOut, DemoRoute::Asker(), DemoReply::Refusal(eRefuseCommand));
      pOut->s_strLog += Format(" -> 0 (%u): its screen is not in the demo", static_cast<unsigned>(eRefuseCommand));
      return;
    default:
      // Tells a client that it must log in first; other unknown ids are only logged and get no
      // reply.
      if (pSession == 0 && DemoRules::NeedsSession(p[0])) {
        Add(pOut, DemoRoute::Asker(), DemoReply::Refusal(eRefuseCommand));
        pOut->s_strLog += Format(" before a login -> 0 (%u)", static_cast<unsigned>(eRefuseCommand));
        return;
      }
      pOut->s_strLog += Format(", %u bytes, not served", static_cast<unsigned>(p.size()));
      return;
  }
}

// Checks the request alone and creates nothing; OpenSession() runs only when no refusal was
// chosen.
void CDemoRules::Login(uint32_t nLink, const SDemoServer& s, const Bytes& p, SAnswer* pOut) {
  // All 44 bytes must be present, because the version at 36 and the kind at 40 are read below
  // without further checks.
  if (p.size() < LoginReq::kSize) {
    Add(pOut, DemoRoute::Asker(), DemoReply::Refusal(eRefuseCommand));
    pOut->s_strLog += Format(" login too short (%u bytes) -> 0 (%u)", static_cast<unsigned>(p.size()), static_cast<unsigned>(eRefuseCommand));
    return;
  }
  std::string strId, strPassword;
  const bool bIdOk = DemoRules::Field(p, LoginReq::kId, LoginReq::kFieldWidth, &strId) && !strId.empty();
  const bool bPasswordField = DemoRules::Field(p, LoginReq::kPassword, LoginReq::kFieldWidth, &strPassword);
  // A password field without a terminator counts as wrong, not as a malformed request.
  const bool bPasswordOk = bPasswordField && strPassword == m_World.s_strPassword;
  // Only the outcome is needed from here on, so the local copy is overwritten before the log text
  // is built.
  std::fill(strPassword.begin(), strPassword.end(), '\0');
  const uint32_t nVersion = GetU32(&p[LoginReq::kVersion]);
  const uint8_t nKind = p[LoginReq::kKind];
  // Read from the payload instead of strId, so that an ID refused for its missing terminator still
  // appears in the log, cut at 13 bytes.
  const std::string strShownId =
      DemoRules::Printable(&p[LoginReq::kId], strnlen(reinterpret_cast<const char*>(&p[LoginReq::kId]), LoginReq::kFieldWidth));
  pOut->s_strLog += " login id=" + strShownId + Format(" password=%s version=%u kind=%u",
                                                       bPasswordOk ? "right" : "wrong", nVersion, nKind);
  uint32_t nRefusal = 0;
  // The first match decides the code: a full server answers 5001 even to a wrong password. The
  // figures come from the server's entry, not from the open sessions, whose limit OpenSession()
  // meets later.
  if (s.s_nUsers >= s.s_nCapacity) nRefusal = eRefuseFull;
  else if (nKind == 1 || nKind == 2) nRefusal = eRefuseTicket;
  else if (nKind != 0) nRefusal = eRefuseCommand;
  else if (!bIdOk) nRefusal = eRefuseUnknownUser;
  else if (nVersion != m_World.s_nVersion || !bPasswordOk) nRefusal = eRefuseUserInfo;
  if (nRefusal) {
    Add(pOut, DemoRoute::Asker(), DemoReply::Refusal(nRefusal));
    pOut->s_strLog += Format(" -> 0 (%u)", nRefusal);
    return;
  }
  OpenSession(nLink, s.s_nId, strId, pOut);
}

// Returns the new session's number, or 0 after queuing a refusal.
uint32_t CDemoRules::OpenSession(uint32_t nLink, uint32_t nServer, const std::string& strId, SAnswer* pOut) {
  // A link carries one session at a time; a second login is refused and the first session stays as
  // it was.
  const SDemoSession* pOld = m_Lobby.SessionOfLink(nLink);
  if (pOld) {
    Add(pOut, DemoRoute::Asker(), DemoReply::Refusal(eRefuseCommand));
    pOut->s_strLog += Format(" -> 0 (%u): this link is logged in as user %u", static_cast<unsigned>(eRefuseCommand),
                             pOld->s_nNumber);
    return 0;
  }
  // Null means that no record could be kept for this ID. The login continues on a default record,
  // and the log says so.
  SDemoUserRecord* pRecord = m_Users.Get(strId);
  // Past the kept records a login still gets the defaults; what it changes is not kept.
  const SDemoUserRecord record = pRecord ? *pRecord : m_Users.Make(strId);
  const uint32_t nSession = m_Lobby.Open(nLink, nServer, strId, record.s_strNickname);
  if (nSession == 0) {
    Add(pOut, DemoRoute::Asker(), DemoReply::Refusal(eRefuseFull));
    pOut->s_strLog += Format(" -> 0 (%u): %u sessions", static_cast<unsigned>(eRefuseFull),
                             static_cast<unsigned>(CDemoLobby::kMaxSessions));
    return 0;
  }
  // Addressed by session number, so the session must be open before this reply can be resolved to
  // a link.
  Add(pOut, DemoRoute::Session(nSession), LoginReply(nSession, record));
  pOut->s_strLog += Format(" -> 4 user %u%s%s with %u friends", nSession, record.s_User.s_bOperator ? " operator" : "",
                           record.s_User.s_bMuted ? " restricted" : "", static_cast<unsigned>(m_World.s_vFriends.size()));
  if (pRecord == 0) pOut->s_strLog += " (record not kept)";
  return nSession;
}

// Fills a fixed 1492-byte layout; the field positions do not shift with the lengths of the names
// or the number of friends.
Bytes CDemoRules::LoginReply(uint32_t nSession, const SDemoUserRecord& rec) const {
  const SDemoUser& u = rec.s_User;
  Bytes r = MakePayload(4, LoginAck::kSize);
  PutU16(&r[LoginAck::kUser], static_cast<uint16_t>(nSession));
  r[LoginFlags::kAt] = u.s_bOperator ? LoginFlags::kOperator : 0;
  r[LoginFlags::kRestriction] = u.s_bMuted ? 1 : 0;
  r[LoginAck::kSelf] = 1;
  r[LoginAck::kSelfRank] = static_cast<uint8_t>(u.s_nRank);
  PutText(r, LoginAck::kSelfName, rec.s_strNickname, 12);
  r[LoginAck::kLayout] = static_cast<uint8_t>(u.s_nLayout);
  // Eight texts of at most 54 bytes, 70 apart: the first at 45, the second at 115, the last at
  // 535, all before the music word at 608.
  for (size_t i = 0; i < 8; ++i)
    PutText(r, LoginItems::kMacros + LoginItems::kMacroStride * i, rec.s_astrMacro[i], LoginItems::kMacroWidth - 1);
  PutU32(&r[LoginAck::kMusic], rec.s_nMusicWord);
  PutU32(&r[LoginAck::kSound], rec.s_nSoundWord);
  PutU32(&r[LoginAck::kMoney], u.s_nMoney);
  // Written at 620, 624 and so on up to 648.
  for (uint32_t i = 0; i < 8; ++i) PutU32(&r[LoginAck::kPoints + 4 * i], u.s_anPoints[i]);
  for (size_t i = 0; i < 4; ++i) r[LoginItems::kAt + i] = u.s_anItems[i];
  r[LoginAck::kFriendCount] = static_cast<uint8_t>(m_World.s_vFriends.size());
  // Friend 2 starts at 660 + 2 * 28 = 716 with its state byte, 3 on line or 1 off line, and its
  // name follows at 728.
  for (size_t i = 0; i < m_World.s_vFriends.size(); ++i) {
    const size_t nAt = LoginAck::kFriends + LoginAck::kFriendSize * i;
    r[nAt] = m_World.s_vFriends[i].s_bOn ? 3 : 1;
    PutText(r, nAt + LoginAck::kFriendName, m_World.s_vFriends[i].s_strName, 12);
  }
  r[LoginAck::kNickChanges] = 3;
  return r;
}

// The caller must have checked the request's length, since the kind is read at byte 68.
Bytes CDemoRules::FriendListReply(const Bytes& request) const {
  const std::vector<SDemoFriend>& v = m_World.s_vFriends;
  // Two friends give 12 + 2 * 44 = 100 bytes; the second entry starts at 56 and its address record
  // at 72.
  Bytes r = MakePayload(47, FriendAck::kFirst + FriendAck::kEntry * v.size());
  r[FriendAck::kSeq] = request[FriendReq::kSeq];
  r[FriendAck::kKind] = request[FriendReq::kKind];
  PutU16(&r[FriendAck::kCount], static_cast<uint16_t>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) {
    const size_t nAt = FriendAck::kFirst + FriendAck::kEntry * i;
    PutText(r, nAt + FriendAck::kName, v[i].s_strName, 12);
    // An off-line friend gets a name only; its first byte and address are left as MakePayload()
    // made them.
    if (!v[i].s_bOn) continue;
    // An on-line friend is reached at the demo server's own datagram socket, which logs it.
    r[nAt] = 1;
    // Without a list server in the world the address falls back to 127.0.0.1.
    const SDemoServer* pList = m_World.ListServer();
    PutAdr(&r[nAt + FriendAck::kAdr], pList ? DemoWorld::LoopbackAddress(pList->s_strHost) : 0x7F000001u, m_nPort);
  }
  return r;
}
