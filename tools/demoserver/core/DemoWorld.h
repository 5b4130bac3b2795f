// The demo world: the servers the demo server plays (list, login and game servers with
// their loads), the login rules' version and password, the friends, taken nicknames,
// ticker and notice texts, message ids it leaves unanswered, the users' records, the
// rooms that stand at start-up and the scripted players. Read from a text file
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

// A user's record: what the login reply says of the user. The world's records are the
// start of a run; the run's copies change with the messages that change them.
struct SDemoUser {
  std::string s_strId;        // the login ID; "*" for the defaults of every other ID
  bool s_bOperator;           // the login reply's operator bit
  bool s_bMuted;              // the restriction byte: no chat, no notice board
  uint32_t s_nMoney;
  uint8_t s_anItems[4];       // 0 empty, else 1..24
  uint32_t s_nRank;           // 1..99
  uint32_t s_anPoints[8];     // one per creature line
  uint32_t s_nLayout;         // keyboard layout 1..4
  uint32_t s_nMusic;          // volumes 0..100
  uint32_t s_nSound;

  SDemoUser();
};

// A room that stands at start-up (it closes, as every room, when its last member leaves).
struct SDemoRoomRecord {
  uint32_t s_nNumber;         // 0..kMaxRoomNumber, shown as number + 1
  uint32_t s_nCapacity;       // 1..8
  uint32_t s_nKind;           // the room page's flags: bit 0 items, bit 1 evolution
  uint32_t s_nStage;          // map index 0..10 (10: any)
  std::string s_strPassword;  // empty: none
  std::string s_strTitle;     // 1..24 bytes
};

enum EDemoBotAction { eBotLogin, eBotLobby, eBotChat, eBotCreate, eBotJoin, eBotReady, eBotLeave };

// One timed action of a scripted player.
struct SDemoBotStep {
  uint32_t s_nTick;           // the serving clock's tick at which it is played
  uint32_t s_nAction;         // EDemoBotAction
  uint32_t s_nNumber;         // join: the room number; create: the capacity
  std::string s_strText;      // chat: the line; create: the title
  std::string s_strPassword;  // create and join
};

struct SDemoBot {
  std::string s_strId;        // logs in as this ID, with its user record
  std::vector<SDemoBotStep> s_vSteps;  // in tick order, the first a login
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
  SDemoUser s_DefaultUser;             // "user *", else SDemoUser's defaults
  std::vector<SDemoUser> s_vUsers;     // records by ID, each ID once
  std::vector<SDemoRoomRecord> s_vRooms;
  std::vector<SDemoBot> s_vBots;

  SDemoWorld() : s_nVersion(196608), s_strPassword("demo") {}
  const SDemoServer* FindServer(uint32_t nType, uint32_t nId) const;
  // The list server (there is exactly one in a world that was read).
  const SDemoServer* ListServer() const;
  bool IsMuted(uint8_t nId) const;
  // The record of this ID, or the defaults (with the ID filled in).
  SDemoUser User(const std::string& strId) const;
};

enum EDemoWorldError {
  eWorldOk = 0,
  eWorldNoFile,          // the file cannot be read
  eWorldUnknownRecord,   // a line starts with a word that is no record
  eWorldBadField,        // a number missing or out of range, a wrong word
  eWorldBadHost,         // not a dotted address inside 127.0.0.0/8
  eWorldBadText,         // a name or text empty, too long, or a bad escape
  eWorldTooMany,         // more servers, friends, ticker lines or notice than fit
  eWorldDuplicate,       // a server id given twice for its kind, a user, room or bot twice
  eWorldMissingServer,   // no list server, two of them, no login or no game server
  eWorldUnknownName,     // a bot's line before its login, a join of a room no record makes
  eWorldTooOften,        // a bot's action less than kBotStepTicks after its previous one
};

namespace DemoWorld {

// Limits that keep every reply within one message.
const size_t kMaxGames = 40, kMaxFriends = 20, kMaxTicker = 3, kTickerWidth = 100, kMaxNotice = 8000,
             kNameWidth = 31, kIdWidth = 12;
// Users, rooms and scripted players: counts, room texts and numbers, a bot's pace (at most
// two actions a second on the 33 ms clock) and the chat line's width.
const size_t kMaxUsers = 256, kMaxRooms = 100, kMaxBots = 16, kMaxBotSteps = 64, kTitleWidth = 24,
             kChatWidth = 192, kMaxRoomMembers = 8;
const uint32_t kMaxRoomNumber = 4999, kBotStepTicks = 15, kMaxStage = 10, kMaxRank = 99;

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
