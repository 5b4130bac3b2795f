// The demo server's answer to each message, one received payload at a time: server list
// 1 -> 2, login 3 -> 4 or the refusal 0, friend list 46 -> 47, notice 16 -> 17, ticker
// 20 -> 21, nickname 123 -> 124, quit 125 logged, 24, 26 and 57 refused with 8001.
// Pure: owns a copy of the world; callers (the server's thread) give it plain payloads
// and send what it returns. Every log line is readable text and never holds a password.
#ifndef Q7_DEMOSERVER_DEMORULES_H
#define Q7_DEMOSERVER_DEMORULES_H

#include <cstdint>
#include <string>
#include <vector>

#include "DemoWorld.h"
#include "PeerCodec.h"
#include "PeerPayload.h"

// Error codes of the refusal message 0 that the demo server sends.
enum EDemoRefusal {
  eRefuseFull = 5001,         // the server is full
  eRefuseUnknownUser = 7001,  // empty, over-long or unterminated ID
  eRefuseTicket = 7033,       // ticket logins are not served: type the ID and password
  eRefuseNickTaken = 7029,    // the nickname is taken (in message 124)
  eRefuseCommand = 8001,      // a request this server does not serve
  eRefuseUserInfo = 8003,     // wrong password or client version
};

class CDemoRules {
 public:
  struct SAnswer {
    std::vector<PeerCodec::Bytes> s_vReplies;  // plain payloads, sent in order
    std::string s_strLog;                      // one line
  };

  CDemoRules();
  // Copies the world; nPort is the port every server shares (friends' addresses). 1 or 0.
  int Init(const SDemoWorld& world, uint16_t nPort);
  // The answer of server s (of this world) to one deciphered payload of any length.
  void Answer(const SDemoServer& s, const PeerCodec::Bytes& payload, SAnswer* pOut) const;
  // The address record a datagram request names for its reply (+12: family 2, then the
  // socket address at +24); false when absent or outside 127.0.0.0/8. Address as a
  // number (0x7F000001 for 127.0.0.1).
  static bool ReplyAddress(const PeerCodec::Bytes& payload, uint32_t* pAddress, uint16_t* pPort);
  const SDemoWorld& GetWorld() const { return m_World; }

 private:
  void AnswerList(const SDemoServer& s, const PeerCodec::Bytes& p, SAnswer* pOut) const;
  void AnswerGame(const SDemoServer& s, const PeerCodec::Bytes& p, SAnswer* pOut) const;
  void Login(const SDemoServer& s, const PeerCodec::Bytes& p, SAnswer* pOut) const;
  PeerCodec::Bytes LoginReply(const std::string& strId) const;
  PeerCodec::Bytes FriendListReply(const PeerCodec::Bytes& request) const;
  PeerCodec::Bytes Refusal(uint32_t nCode) const;

  SDemoWorld m_World;
  uint16_t m_nPort;
};

namespace DemoRules {
// Text of nLen bytes as a log shows it: printable ASCII kept, other bytes as \xNN.
std::string Printable(const uint8_t* p, size_t nLen);
// A NUL-terminated field of nWidth bytes; false when no terminator lies inside it.
bool Field(const PeerCodec::Bytes& payload, size_t nAt, size_t nWidth, std::string* pOut);
}  // namespace DemoRules

#endif
