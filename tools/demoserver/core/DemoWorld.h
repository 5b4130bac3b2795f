// The demo world: the servers the demo server plays (list, login and game servers with
// their loads), the login rules' version and password, the friends, taken nicknames,
// ticker and notice texts, and message ids it leaves unanswered. Read from a text file
// (demo.world, one record a line); plain values, copied by whoever holds them.
#ifndef Q7_DEMOSERVER_DEMOWORLD_H
#define Q7_DEMOSERVER_DEMOWORLD_H

#include <cstdint>
#include <string>
#include <vector>

// Server types as svr.info numbers them.
enum EDemoServerType { eDemoList = 0, eDemoLogin1 = 1, eDemoLogin2 = 2, eDemoGame = 3 };

struct SDemoServer {
  uint32_t s_nId;
  uint32_t s_nType;        // EDemoServerType
  std::string s_strHost;   // dotted IPv4 address inside 127.0.0.0/8
  std::string s_strName;   // CP949, 1..31 bytes
  uint32_t s_nCapacity;    // game servers: 0 closed (no listener), else 1..65535
  uint32_t s_nUsers;       // at or above the capacity: logins get "server full"
  bool s_bSilent;          // accepts and reads, never answers
};

struct SDemoFriend {
  std::string s_strName;   // 1..12 bytes
  bool s_bOn;              // listed with an address (on line)
};

struct SDemoWorld {
  uint32_t s_nVersion;              // the only client version that may log in
  std::string s_strPassword;        // 1..12 bytes; any ID logs in with it
  std::vector<SDemoServer> s_vServers;
  std::vector<SDemoFriend> s_vFriends;
  std::vector<std::string> s_vTaken;   // nicknames a change may not take
  std::vector<std::string> s_vTicker;  // at most three lines of 100 bytes
  std::vector<std::string> s_vNotice;  // the notice text's lines
  std::vector<uint8_t> s_vMuted;       // message ids logged but never answered

  SDemoWorld() : s_nVersion(196608), s_strPassword("demo") {}
  const SDemoServer* FindServer(uint32_t nType, uint32_t nId) const;
  // The list server (there is exactly one in a world that was read).
  const SDemoServer* ListServer() const;
  bool IsMuted(uint8_t nId) const;
};

enum EDemoWorldError {
  eWorldOk = 0,
  eWorldNoFile,          // the file cannot be read
  eWorldUnknownRecord,   // a line starts with a word that is no record
  eWorldBadField,        // a number missing or out of range, a wrong word
  eWorldBadHost,         // not a dotted address inside 127.0.0.0/8
  eWorldBadText,         // a name or text empty, too long, or a bad escape
  eWorldTooMany,         // more servers, friends, ticker lines or notice than fit
  eWorldDuplicate,       // a server id given twice for the same kind
  eWorldMissingServer,   // no list server, two of them, no login or no game server
};

namespace DemoWorld {

// Limits that keep every reply within one message.
const size_t kMaxGames = 40, kMaxFriends = 20, kMaxTicker = 3, kTickerWidth = 100, kMaxNotice = 8000,
             kNameWidth = 31, kIdWidth = 12;

// Reads the world from its text; on failure *pLine (when given) is the line's number.
EDemoWorldError Read(const std::string& strText, SDemoWorld* pWorld, uint32_t* pLine);
EDemoWorldError Load(const char* pPath, SDemoWorld* pWorld, uint32_t* pLine);
// The demo world built into the program (tools/demoserver/demo.world).
const std::string& BuiltInText();
// Reads the built-in world; false only when the built-in text is damaged.
bool LoadBuiltIn(SDemoWorld* pWorld);
const char* ErrorName(EDemoWorldError e);
// The IPv4 address as a number (127.0.0.1 is 0x7F000001), or 0 when the text is not a
// dotted address inside 127.0.0.0/8.
uint32_t LoopbackAddress(const std::string& strHost);

}  // namespace DemoWorld

#endif
