// The demo server's answers. Stateless ones, on any link: server list 1 -> 2, friend list
// 46 -> 47, quit 125 logged (list server); notice 16 -> 17, ticker 20 -> 21, nickname
// 123 -> 124 (game servers). Stateful ones keep the sessions, the users' records, the
// lobby and the rooms (CDemoLobby, CDemoUsers): login 3 -> 4 written from the user's
// record, or the refusal 0; to the lobby 57 -> 58 and out 54; create 59 -> 60, join
// 62 -> 63, exit 95 -> 96, each member and the lobby told; chat 34 relayed by its route;
// saved options 41 into the record. 24, 26 refused with 8001 (their screens are not
// in the demo). The clock's Tick plays the scripted players through the same
// operations, and a closed link leaves as an exit would.
// Every answer is a list of (destination, payload); the caller sends each on its
// destination's links (Resolve) in order. One thread; every log line is readable text
// and never holds a password.
#ifndef Q7_DEMOSERVER_DEMORULES_H
#define Q7_DEMOSERVER_DEMORULES_H

#include <cstdint>
#include <string>
#include <vector>

#include "DemoBots.h"
#include "DemoLobby.h"
#include "DemoRoomReplies.h"
#include "DemoRoute.h"
#include "DemoUsers.h"
#include "DemoWorld.h"
#include "PeerCodec.h"
#include "PeerPayload.h"

// Error codes of the refusal message 0 that the demo server sends.
enum EDemoRefusal {
  eRefuseFull = 5001,         // the server is full (also: 64 sessions)
  eRefuseUnknownUser = 7001,  // empty, over-long or unterminated ID
  eRefuseTicket = 7033,       // ticket logins are not served: type the ID and password
  eRefuseNickTaken = 7029,    // the nickname is taken (in message 124)
  eRefuseCommand = 8001,      // a request this server does not serve, or out of place
  eRefuseUserInfo = 8003,     // wrong password or client version
};

class CDemoRules : private IDemoMembers {
 public:
  struct SAnswer {
    std::vector<SDemoRouted> s_vOut;  // plain payloads and where each goes, sent in order
    std::string s_strLog;             // one line
  };

  CDemoRules();
  // Copies the world; nPort is the port every server shares (friends' addresses). Every
  // session, record and room of an earlier run is gone. 1 or 0.
  int Init(const SDemoWorld& world, uint16_t nPort);
  // The answer of server s (of this world) to one deciphered payload of any length that
  // arrived on the stream link nLink (1.., the server's numbering) or as a datagram (0).
  void Answer(uint32_t nLink, const SDemoServer& s, const PeerCodec::Bytes& payload, SAnswer* pOut);
  // The link closed: its session leaves its room and the lobby and ends. Empty log when
  // the link had no session.
  void Closed(uint32_t nLink, SAnswer* pOut);
  // One tick of the serving clock (1, 2, 3 ...): the scripted players' due steps, one
  // answer each.
  void Tick(uint32_t nTick, std::vector<SAnswer>* pOut);
  // The links of a destination now (CDemoLobby::Resolve).
  bool Resolve(const SDemoDest& dest, uint32_t nAskingLink, std::vector<uint32_t>* pLinks) const {
    return m_Lobby.Resolve(dest, nAskingLink, pLinks);
  }
  // The address record a datagram request names for its reply (+12: family 2, then the
  // socket address at +24); false when absent or outside 127.0.0.0/8. Address as a
  // number (0x7F000001 for 127.0.0.1).
  static bool ReplyAddress(const PeerCodec::Bytes& payload, uint32_t* pAddress, uint16_t* pPort);
  const SDemoWorld& GetWorld() const { return m_World; }
  const CDemoLobby& GetLobby() const { return m_Lobby; }
  CDemoLobby& Lobby() { return m_Lobby; }
  CDemoUsers& Users() { return m_Users; }

  // The session operations that messages and scripted players share; each adds its
  // answers and its log words to *pOut.
  void EnterLobby(uint32_t nSession, SAnswer* pOut);
  void CreateRoom(uint32_t nSession, const SDemoRoomSpec& spec, SAnswer* pOut);
  void JoinRoom(uint32_t nSession, uint32_t nRoom, const std::string* pPassword, SAnswer* pOut);
  void LeaveRoom(uint32_t nSession, SAnswer* pOut);
  void Chat(uint32_t nSession, uint8_t nKind, const std::string& strText, const std::string& strTarget,
            int32_t nEmoticon, uint8_t nByte, SAnswer* pOut);

 private:
  void AnswerList(const SDemoServer& s, const PeerCodec::Bytes& p, SAnswer* pOut) const;
  void AnswerGame(uint32_t nLink, const SDemoServer& s, const PeerCodec::Bytes& p, SAnswer* pOut);
  // Messages of a logged-in link; false when the id is none of them.
  bool AnswerSession(uint32_t nSession, const PeerCodec::Bytes& p, SAnswer* pOut);
  void Login(uint32_t nLink, const SDemoServer& s, const PeerCodec::Bytes& p, SAnswer* pOut);
  uint32_t OpenSession(uint32_t nLink, uint32_t nServer, const std::string& strId, SAnswer* pOut);
  void Told(const SDemoLeave& leave, uint32_t nSession, SAnswer* pOut);
  void PlayBot(size_t nBot, const SDemoBotStep& step, SAnswer* pOut);
  PeerCodec::Bytes LoginReply(uint32_t nSession, const SDemoUserRecord& r) const;
  PeerCodec::Bytes FriendListReply(const PeerCodec::Bytes& request) const;
  SDemoMemberView View(uint32_t nSession) const override;
  void Add(SAnswer* pOut, const SDemoDest& dest, const PeerCodec::Bytes& payload) const;

  SDemoWorld m_World;
  uint16_t m_nPort;
  CDemoUsers m_Users;
  CDemoLobby m_Lobby;
  CDemoBots m_Bots;
};

namespace DemoRules {
// printf into a log line's words (at most 255 bytes).
std::string Format(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
// Text of nLen bytes as a log shows it: printable ASCII kept, other bytes as \xNN.
std::string Printable(const uint8_t* p, size_t nLen);
std::string Printable(const std::string& s);
// True for the ids that only a logged-in link may send (lobby, rooms, chat, options).
bool NeedsSession(uint8_t nId);
// A NUL-terminated field of nWidth bytes; false when no terminator lies inside it.
bool Field(const PeerCodec::Bytes& payload, size_t nAt, size_t nWidth, std::string* pOut);
}  // namespace DemoRules

#endif
