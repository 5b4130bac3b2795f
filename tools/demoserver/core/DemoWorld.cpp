/*
 * Turns the world's text, one record a line, into an SDemoWorld. Load and BuiltInText supply the
 * text; Read passes it line by line to one CWorldReader, which picks a parser by the first word,
 * checks the values and appends them to a scratch world. Finish then fills gaps in user records
 * and checks the set of servers, and only a world that passes reaches the caller. Line order
 * matters for bots: a login comes before the bot's other steps, and a room before a join of it.
 * "user *" may stand anywhere.
 */
#include "DemoWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

extern const unsigned char g_aDemoWorldText[];
extern const uint32_t g_nDemoWorldTextSize;

namespace {

// The next blank-separated word of a line from *pAt on; empty at the end.
std::string NextWord(const std::string& s, size_t* pAt) {
  size_t i = *pAt;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  size_t nEnd = i;
  while (nEnd < s.size() && s[nEnd] != ' ' && s[nEnd] != '\t') ++nEnd;
  *pAt = nEnd;
  // At the end of the line i equals s.size(), which substr accepts and answers with an empty
  // string.
  return s.substr(i, nEnd - i);
}

// The rest of the line after one separating blank, trailing blanks kept.
std::string Rest(const std::string& s, size_t nAt) {
  while (nAt < s.size() && (s[nAt] == ' ' || s[nAt] == '\t')) ++nAt;
  // Plain blanks before the text are gone here; a text that starts with a blank has to spell it
  // \x20.
  return s.substr(nAt);
}

// Plain decimal digits only: no sign, no blank, and an empty (missing) word fails. Ten digits at
// most keep the sum within 64 bits, so 4294967296 is refused by the range check instead of
// wrapping to 0. *pValue is written only on success.
bool Number(const std::string& strWord, uint32_t nMax, uint32_t* pValue) {
  if (strWord.empty() || strWord.size() > 10) return false;
  uint64_t n = 0;
  for (char c : strWord) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  if (n > nMax) return false;
  *pValue = static_cast<uint32_t>(n);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Resolves \xNN escapes and "\\"; a zero byte, a control byte or a broken escape fails.
bool Unescape(const std::string& strIn, std::string* pOut) {
  std::string s;
  for (size_t i = 0; i < strIn.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up (CP949 text) are not taken for negative values and
    // refused as control bytes.
    const unsigned char c = static_cast<unsigned char>(strIn[i]);
    if (c < 0x20) return false;
    if (c != '\\') {
      s += static_cast<char>(c);
      continue;
    }
    if (i + 1 < strIn.size() && strIn[i + 1] == '\\') {
      s += '\\';
      ++i;
      continue;
    }
    // All four characters of the escape must be there: for "\x4" at the end of the text i + 3 is
    // past the last index.
    if (i + 3 >= strIn.size() || strIn[i + 1] != 'x') return false;
    const int nHi = HexDigit(strIn[i + 2]), nLo = HexDigit(strIn[i + 3]);
    const int nByte = nHi < 0 || nLo < 0 ? -1 : nHi * 16 + nLo;
    // A bad digit gave -1, so this one test refuses both broken escapes and control bytes.
    if (nByte < 0x20) return false;
    s += static_cast<char>(nByte);
    // With the loop's own ++i this passes four characters: "\x41" gives 4 * 16 + 1 = 65, one byte.
    i += 3;
  }
  *pOut = s;
  return true;
}

// The limits count bytes after unescaping, so "\x41\x42" has length 2. When only the length is
// wrong, *pOut has already been overwritten.
bool Text(const std::string& strIn, size_t nMin, size_t nMax, std::string* pOut) {
  return Unescape(strIn, pOut) && pOut->size() >= nMin && pOut->size() <= nMax;
}

// A password word of a room or a bot's step: "-" for none, else 1..12 bytes.
bool Password(const std::string& strWord, std::string* pOut) {
  // Compared before unescaping, so a password that is a single dash can still be given as \x2d.
  if (strWord == "-") {
    pOut->clear();
    return true;
  }
  return Text(strWord, 1, DemoWorld::kIdWidth, pOut);
}

// Fields of a user record, told apart so that the defaults of "user *" fill the others.
enum EUserField { eFieldOp = 1, eFieldMute = 2, eFieldMoney = 4, eFieldItems = 8, eFieldRank = 16,
                  // Each value is its own bit, so one uint32_t can hold the set of fields a record
                  // gave.
                  eFieldPoints = 32, eFieldLayout = 64, eFieldVolumes = 128 };

// Parses into a world it does not own and keeps what must be remembered between lines. A failed
// line leaves the earlier records in that world, and Finish has to follow the last line.
class CWorldReader {
 public:
  explicit CWorldReader(SDemoWorld* pWorld) : m_pWorld(pWorld), m_nNotice(0), m_bDefaults(false) {}
  EDemoWorldError Line(const std::string& strLine);
  EDemoWorldError Finish();

 private:
  EDemoWorldError Server(uint32_t nType, const std::string& strLine, size_t nAt);
  EDemoWorldError User(const std::string& strLine, size_t nAt);
  EDemoWorldError Room(const std::string& strLine, size_t nAt);
  EDemoWorldError Bot(const std::string& strLine, size_t nAt);
  SDemoWorld* m_pWorld;
  // Bytes of notice text so far, counting two extra for each line.
  size_t m_nNotice;
  bool m_bDefaults;                  // "user *" was read
  std::vector<uint32_t> m_vUserFields;  // per user record, the EUserField bits it gave
};

// After the ID come field words in any order, each followed by its own count of numbers. The field
// table sets how many and in what range; the loop then reads them the same way for all fields.
EDemoWorldError CWorldReader::User(const std::string& strLine, size_t nAt) {
  SDemoUser u;
  uint32_t nFields = 0;
  const std::string strId = NextWord(strLine, &nAt);
  if (strId != "*" && !Text(strId, 1, DemoWorld::kIdWidth, &u.s_strId)) return eWorldBadText;
  for (std::string w = NextWord(strLine, &nAt); !w.empty(); w = NextWord(strLine, &nAt)) {
    uint32_t anValue[8] = {};
    bool bOk = true;
    size_t nCount = 0, nField = 0;
    uint32_t nMax = 0, nMin = 0;
    if (w == "op") nField = eFieldOp;
    else if (w == "mute") nField = eFieldMute;
    else if (w == "money") nField = eFieldMoney, nCount = 1, nMax = 0x7FFFFFFF;
    else if (w == "items") nField = eFieldItems, nCount = 4, nMax = 24;
    else if (w == "rank") nField = eFieldRank, nCount = 1, nMin = 1, nMax = DemoWorld::kMaxRank;
    else if (w == "points") nField = eFieldPoints, nCount = 8, nMax = 0x7FFFFFFF;
    else if (w == "layout") nField = eFieldLayout, nCount = 1, nMin = 1, nMax = 4;
    else if (w == "volumes") nField = eFieldVolumes, nCount = 2, nMax = 100;
    else return eWorldBadField;
    // "op" and "mute" take no numbers, so the loop does not run for them. nMin is what refuses a
    // rank or layout of 0.
    for (size_t i = 0; i < nCount && bOk; ++i)
      bOk = Number(NextWord(strLine, &nAt), nMax, &anValue[i]) && anValue[i] >= nMin;
    // The bit is already set when the same field comes twice on a line, which is refused too.
    if (!bOk || (nFields & nField)) return eWorldBadField;
    nFields |= nField;
    switch (nField) {
      case eFieldOp: u.s_bOperator = true; break;
      case eFieldMute: u.s_bMuted = true; break;
      case eFieldMoney: u.s_nMoney = anValue[0]; break;
      case eFieldItems: for (size_t i = 0; i < 4; ++i) u.s_anItems[i] = static_cast<uint8_t>(anValue[i]); break;
      case eFieldRank: u.s_nRank = anValue[0]; break;
      case eFieldPoints: for (size_t i = 0; i < 8; ++i) u.s_anPoints[i] = anValue[i]; break;
      case eFieldLayout: u.s_nLayout = anValue[0]; break;
      default: u.s_nMusic = anValue[0], u.s_nSound = anValue[1]; break;
    }
  }
  // The defaults go to s_DefaultUser, not into the user list, and need no field bits: what the
  // line leaves out keeps the values of SDemoUser's constructor.
  if (strId == "*") {
    if (m_bDefaults) return eWorldDuplicate;
    m_bDefaults = true;
    u.s_strId = "*";
    m_pWorld->s_DefaultUser = u;
    return eWorldOk;
  }
  // IDs are compared unescaped, so "bob" and "\x62ob" count as the same user.
  for (const SDemoUser& o : m_pWorld->s_vUsers)
    if (o.s_strId == u.s_strId) return eWorldDuplicate;
  if (m_pWorld->s_vUsers.size() >= DemoWorld::kMaxUsers) return eWorldTooMany;
  m_pWorld->s_vUsers.push_back(u);
  // Pushed together with the user, so that both vectors keep the same index; Finish relies on it.
  m_vUserFields.push_back(nFields);
  return eWorldOk;
}

EDemoWorldError CWorldReader::Room(const std::string& strLine, size_t nAt) {
  SDemoRoomRecord r;
  // Each NextWord moves nAt on, and || evaluates from left to right, so the tests must stay in the
  // order of the words on the line: number, capacity, kind, stage.
  if (!Number(NextWord(strLine, &nAt), DemoWorld::kMaxRoomNumber, &r.s_nNumber) ||
      !Number(NextWord(strLine, &nAt), DemoWorld::kMaxRoomMembers, &r.s_nCapacity) || r.s_nCapacity == 0 ||
      !Number(NextWord(strLine, &nAt), 3, &r.s_nKind) ||
      !Number(NextWord(strLine, &nAt), DemoWorld::kMaxStage, &r.s_nStage))
    return eWorldBadField;
  if (!Password(NextWord(strLine, &nAt), &r.s_strPassword)) return eWorldBadText;
  // The title comes last because it takes the rest of the line, blanks included.
  if (!Text(Rest(strLine, nAt), 1, DemoWorld::kTitleWidth, &r.s_strTitle)) return eWorldBadText;
  for (const SDemoRoomRecord& o : m_pWorld->s_vRooms)
    if (o.s_nNumber == r.s_nNumber) return eWorldDuplicate;
  if (m_pWorld->s_vRooms.size() >= DemoWorld::kMaxRooms) return eWorldTooMany;
  m_pWorld->s_vRooms.push_back(r);
  return eWorldOk;
}

// Parses the whole step first and only then looks up the bot, so a malformed line reports its own
// error even when the bot is unknown.
EDemoWorldError CWorldReader::Bot(const std::string& strLine, size_t nAt) {
  std::string strId;
  SDemoBotStep step = {0, eBotLogin, 0, std::string(), std::string()};
  if (!Text(NextWord(strLine, &nAt), 1, DemoWorld::kIdWidth, &strId)) return eWorldBadText;
  if (!Number(NextWord(strLine, &nAt), 10000000, &step.s_nTick)) return eWorldBadField;
  const std::string strAction = NextWord(strLine, &nAt);
  // The index of a word is stored as the action, so this order must match EDemoBotAction.
  const char* const kActions[] = {"login", "lobby", "chat", "create", "join", "ready", "leave"};
  // One past eBotLeave: it stays when no word matches and is refused below.
  step.s_nAction = 7;
  for (uint32_t i = 0; i < 7; ++i)
    if (strAction == kActions[i]) step.s_nAction = i;
  if (step.s_nAction == eBotChat) {
    if (!Text(Rest(strLine, nAt), 1, DemoWorld::kChatWidth, &step.s_strText)) return eWorldBadText;
  } else if (step.s_nAction == eBotCreate) {
    if (!Number(NextWord(strLine, &nAt), DemoWorld::kMaxRoomMembers, &step.s_nNumber) || step.s_nNumber == 0)
      return eWorldBadField;
    if (!Password(NextWord(strLine, &nAt), &step.s_strPassword) ||
        !Text(Rest(strLine, nAt), 1, DemoWorld::kTitleWidth, &step.s_strText))
      return eWorldBadText;
  } else if (step.s_nAction == eBotJoin) {
    if (!Number(NextWord(strLine, &nAt), DemoWorld::kMaxRoomNumber, &step.s_nNumber)) return eWorldBadField;
    const std::string strPassword = NextWord(strLine, &nAt);
    // The password of a join may be left out, which means the same as "-"; a create must have the
    // word.
    if (!strPassword.empty() && !Password(strPassword, &step.s_strPassword)) return eWorldBadText;
    bool bRoom = false;
    // Only rooms read so far are seen, so the room's line has to come before the join.
    for (const SDemoRoomRecord& r : m_pWorld->s_vRooms) bRoom |= r.s_nNumber == step.s_nNumber;
    if (!bRoom) return eWorldUnknownName;
  } else if (step.s_nAction > eBotLeave || !NextWord(strLine, &nAt).empty()) {
    // Reached by an unknown action, and by extra words after login, lobby, ready or leave, which
    // take none.
    return eWorldBadField;
  }
  SDemoBot* pBot = 0;
  for (SDemoBot& b : m_pWorld->s_vBots)
    if (b.s_strId == strId) pBot = &b;
  // A login creates the bot, so each bot starts with exactly one login step; a second login for
  // the ID is refused, even after a leave.
  if (step.s_nAction == eBotLogin) {
    if (pBot) return eWorldDuplicate;
    if (m_pWorld->s_vBots.size() >= DemoWorld::kMaxBots) return eWorldTooMany;
    m_pWorld->s_vBots.push_back(SDemoBot());
    m_pWorld->s_vBots.back().s_strId = strId;
    m_pWorld->s_vBots.back().s_vSteps.push_back(step);
    return eWorldOk;
  }
  if (pBot == 0) return eWorldUnknownName;
  if (pBot->s_vSteps.size() >= DemoWorld::kMaxBotSteps) return eWorldTooMany;
  // back() always exists, since the bot was made with its login step. The gap also keeps the steps
  // in tick order: after a step at tick 100 the next may come at 115, not at 114.
  if (step.s_nTick < pBot->s_vSteps.back().s_nTick + DemoWorld::kBotStepTicks) return eWorldTooOften;
  pBot->s_vSteps.push_back(step);
  return eWorldOk;
}

// Parses the three kinds of server line, which share the ID, host and name; nType decides which
// words stand between them. eDemoLogin1 here means any login line, and the record's type is then
// read from the line.
EDemoWorldError CWorldReader::Server(uint32_t nType, const std::string& strLine, size_t nAt) {
  SDemoServer s = {0, nType, std::string(), std::string(), 0, 0, false};
  if (!Number(NextWord(strLine, &nAt), 0x7FFFFFFF, &s.s_nId)) return eWorldBadField;
  if (nType == eDemoLogin1) {
    // A login record names its type, 1 or 2.
    uint32_t nLoginType = 0;
    if (!Number(NextWord(strLine, &nAt), 2, &nLoginType) || nLoginType < 1) return eWorldBadField;
    s.s_nType = nLoginType;
  }
  s.s_strHost = NextWord(strLine, &nAt);
  if (DemoWorld::LoopbackAddress(s.s_strHost) == 0) return eWorldBadHost;
  if (nType == eDemoGame) {
    if (!Number(NextWord(strLine, &nAt), 65535, &s.s_nCapacity)) return eWorldBadField;
    // May exceed the capacity on purpose: that is how a world sets up a full server.
    if (!Number(NextWord(strLine, &nAt), 65535, &s.s_nUsers)) return eWorldBadField;
  }
  if (nType == eDemoList || nType == eDemoGame) {
    const std::string strMode = NextWord(strLine, &nAt);
    if (strMode != "answers" && strMode != "silent") return eWorldBadField;
    // Login lines have no mode word, so their s_bSilent stays false.
    s.s_bSilent = strMode == "silent";
  }
  // Rest has dropped plain blanks, so a name can begin with one only through \x20, and that is
  // refused.
  if (!Text(Rest(strLine, nAt), 1, DemoWorld::kNameWidth, &s.s_strName) || s.s_strName[0] == ' ') return eWorldBadText;
  size_t nGames = 0;
  for (const SDemoServer& o : m_pWorld->s_vServers) {
    // IDs are unique within two groups: game servers, and list and login servers together. A game
    // 1 may stand beside a login 1, but a list 1 may not.
    if (o.s_nId == s.s_nId && (o.s_nType == eDemoGame) == (s.s_nType == eDemoGame)) return eWorldDuplicate;
    nGames += o.s_nType == eDemoGame;
  }
  if (nType == eDemoGame && nGames >= DemoWorld::kMaxGames) return eWorldTooMany;
  m_pWorld->s_vServers.push_back(s);
  return eWorldOk;
}

EDemoWorldError CWorldReader::Line(const std::string& strLine) {
  size_t nAt = 0;
  const std::string strRecord = NextWord(strLine, &nAt);
  // Blank lines give an empty word. A # starts a comment only at the beginning of the first word;
  // later in a line it is ordinary text.
  if (strRecord.empty() || strRecord[0] == '#') return eWorldOk;
  SDemoWorld& w = *m_pWorld;
  if (strRecord == "list") return Server(eDemoList, strLine, nAt);
  if (strRecord == "login") return Server(eDemoLogin1, strLine, nAt);
  if (strRecord == "game") return Server(eDemoGame, strLine, nAt);
  if (strRecord == "user") return User(strLine, nAt);
  if (strRecord == "room") return Room(strLine, nAt);
  if (strRecord == "bot") return Bot(strLine, nAt);
  // Version and password are single values: a later line replaces the earlier one instead of being
  // a duplicate.
  if (strRecord == "version") {
    return Number(NextWord(strLine, &nAt), 0xFFFFFFFFu, &w.s_nVersion) ? eWorldOk : eWorldBadField;
  }
  if (strRecord == "password") {
    return Text(Rest(strLine, nAt), 1, DemoWorld::kIdWidth, &w.s_strPassword) ? eWorldOk : eWorldBadText;
  }
  if (strRecord == "friend") {
    SDemoFriend f;
    if (!Text(NextWord(strLine, &nAt), 1, DemoWorld::kIdWidth, &f.s_strName)) return eWorldBadText;
    const std::string strState = NextWord(strLine, &nAt);
    if (strState != "on" && strState != "off") return eWorldBadField;
    f.s_bOn = strState == "on";
    if (w.s_vFriends.size() >= DemoWorld::kMaxFriends) return eWorldTooMany;
    w.s_vFriends.push_back(f);
    return eWorldOk;
  }
  if (strRecord == "taken") {
    std::string s;
    if (!Text(NextWord(strLine, &nAt), 1, DemoWorld::kIdWidth, &s)) return eWorldBadText;
    w.s_vTaken.push_back(s);
    return eWorldOk;
  }
  if (strRecord == "mute") {
    uint32_t nId = 0;
    if (!Number(NextWord(strLine, &nAt), 255, &nId)) return eWorldBadField;
    w.s_vMuted.push_back(static_cast<uint8_t>(nId));
    return eWorldOk;
  }
  if (strRecord == "ticker") {
    std::string s;
    // A minimum of 0 lets an empty ticker line through, and it still takes one of the kMaxTicker
    // places.
    if (!Text(Rest(strLine, nAt), 0, DemoWorld::kTickerWidth, &s)) return eWorldBadText;
    if (w.s_vTicker.size() >= DemoWorld::kMaxTicker) return eWorldTooMany;
    w.s_vTicker.push_back(s);
    return eWorldOk;
  }
  if (strRecord == "notice") {
    std::string s;
    if (!Text(Rest(strLine, nAt), 0, DemoWorld::kMaxNotice, &s)) return eWorldBadText;
    m_nNotice += s.size() + 2;
    // The total is limited, not the single line: one line of 7998 bytes makes exactly 8000 and
    // fits, one of 7999 does not. Even an empty line adds 2.
    if (m_nNotice > DemoWorld::kMaxNotice) return eWorldTooMany;
    w.s_vNotice.push_back(s);
    return eWorldOk;
  }
  return eWorldUnknownRecord;
}

// Runs after the last line because "user *" may come below the records it completes.
EDemoWorldError CWorldReader::Finish() {
  // Each record takes from "user *" what it does not give itself.
  const SDemoUser& d = m_pWorld->s_DefaultUser;
  // Example: "user bob money 5" gave only eFieldMoney, so the 5 stays and everything else is taken
  // from the defaults.
  for (size_t i = 0; i < m_pWorld->s_vUsers.size(); ++i) {
    SDemoUser& u = m_pWorld->s_vUsers[i];
    const uint32_t n = m_vUserFields[i];
    // "op" and "mute" can only switch on. When the defaults have them, every user gets them, and
    // no word in a record takes them back.
    if (!(n & eFieldOp)) u.s_bOperator = d.s_bOperator;
    if (!(n & eFieldMute)) u.s_bMuted = d.s_bMuted;
    if (!(n & eFieldMoney)) u.s_nMoney = d.s_nMoney;
    if (!(n & eFieldItems)) std::copy(d.s_anItems, d.s_anItems + 4, u.s_anItems);
    if (!(n & eFieldRank)) u.s_nRank = d.s_nRank;
    if (!(n & eFieldPoints)) std::copy(d.s_anPoints, d.s_anPoints + 8, u.s_anPoints);
    if (!(n & eFieldLayout)) u.s_nLayout = d.s_nLayout;
    if (!(n & eFieldVolumes)) u.s_nMusic = d.s_nMusic, u.s_nSound = d.s_nSound;
  }
  size_t anCount[4] = {};
  // Types index the array directly; Server stores only 0 to 3.
  for (const SDemoServer& s : m_pWorld->s_vServers) ++anCount[s.s_nType];
  // Exactly one list server, at least one login server of either type and at least one game
  // server.
  if (anCount[eDemoList] != 1 || anCount[eDemoLogin1] + anCount[eDemoLogin2] == 0 || anCount[eDemoGame] == 0)
    return eWorldMissingServer;
  return eWorldOk;
}

}  // namespace

// The type must match exactly, so the two login types are told apart. The pointer leads into
// s_vServers and holds only while that vector is unchanged; 0 when nothing matches.
const SDemoServer* SDemoWorld::FindServer(uint32_t nType, uint32_t nId) const {
  for (const SDemoServer& s : s_vServers)
    if (s.s_nType == nType && s.s_nId == nId) return &s;
  return 0;
}

const SDemoServer* SDemoWorld::ListServer() const {
  for (const SDemoServer& s : s_vServers)
    if (s.s_nType == eDemoList) return &s;
  return 0;
}

SDemoUser::SDemoUser()
    : s_strId(), s_bOperator(false), s_bMuted(false), s_nMoney(30000), s_nRank(1), s_nLayout(1), s_nMusic(80),
      s_nSound(80) {
  const uint8_t kItems[4] = {1, 7, 24, 0};
  std::copy(kItems, kItems + 4, s_anItems);
  // Gives 0, 500, 1000 and so on up to 3500.
  for (uint32_t i = 0; i < 8; ++i) s_anPoints[i] = 500 * i;
}

// Returns a copy, so changes to it do not reach the world.
SDemoUser SDemoWorld::User(const std::string& strId) const {
  for (const SDemoUser& u : s_vUsers)
    if (u.s_strId == strId) return u;
  SDemoUser u = s_DefaultUser;
  u.s_strId = strId;
  return u;
}

bool SDemoWorld::IsMuted(uint8_t nId) const {
  for (uint8_t n : s_vMuted)
    if (n == nId) return true;
  return false;
}

namespace DemoWorld {

// Stops at the first bad line. The work is done on a local world, so *pWorld is replaced as a
// whole on success and left as it was on failure.
EDemoWorldError Read(const std::string& strText, SDemoWorld* pWorld, uint32_t* pLine) {
  SDemoWorld w;
  w.s_nVersion = 196608;
  CWorldReader reader(&w);
  std::istringstream in(strText);
  std::string strLine;
  uint32_t nLine = 0;
  while (std::getline(in, strLine)) {
    ++nLine;
    // getline leaves the \r of a CRLF line end, which would otherwise stick to the last word or
    // fail as a control byte.
    if (!strLine.empty() && strLine[strLine.size() - 1] == '\r') strLine.erase(strLine.size() - 1);
    const EDemoWorldError e = reader.Line(strLine);
    if (e != eWorldOk) {
      if (pLine) *pLine = nLine;
      return e;
    }
  }
  const EDemoWorldError e = reader.Finish();
  // Finish judges the whole text, so its error carries the number of the last line; success sets
  // 0.
  if (pLine) *pLine = e == eWorldOk ? 0 : nLine;
  if (e == eWorldOk) *pWorld = w;
  return e;
}

EDemoWorldError Load(const char* pPath, SDemoWorld* pWorld, uint32_t* pLine) {
  // Stays 0 when the file itself is the trouble, as no line was parsed then.
  if (pLine) *pLine = 0;
  FILE* pFile = pPath ? std::fopen(pPath, "rb") : 0;
  if (pFile == 0) return eWorldNoFile;
  std::string strText;
  char aBuf[4096];
  size_t n;
  // A world file is small; a huge one is not a world, and is refused rather than read in part.
  const size_t kMaxText = 1u << 20;
  while ((n = std::fread(aBuf, 1, sizeof(aBuf), pFile)) > 0 && strText.size() <= kMaxText) strText.append(aBuf, n);
  // Asked before fclose, after which the stream may not be used. fread returns 0 both at the end
  // and on an error; only ferror tells them apart.
  const bool bError = std::ferror(pFile) != 0;
  std::fclose(pFile);
  if (bError) return eWorldNoFile;
  // The loop stops once the text is over the limit, at most one buffer past it; a file of exactly
  // 1 MiB is still read.
  if (strText.size() > kMaxText) return eWorldTooMany;
  return Read(strText, pWorld, pLine);
}

// Built with an explicit size, so no terminating zero is needed. The string is made at the first
// call and shared by later ones.
const std::string& BuiltInText() {
  static const std::string s(reinterpret_cast<const char*>(g_aDemoWorldText), g_nDemoWorldTextSize);
  return s;
}

bool LoadBuiltIn(SDemoWorld* pWorld) { return Read(BuiltInText(), pWorld, 0) == eWorldOk; }

const char* ErrorName(EDemoWorldError e) {
  switch (e) {
    case eWorldOk: return "ok";
    case eWorldNoFile: return "cannot read the file";
    case eWorldUnknownRecord: return "unknown record";
    case eWorldBadField: return "bad field";
    case eWorldBadHost: return "host not inside 127.0.0.0/8";
    case eWorldBadText: return "bad text";
    case eWorldTooMany: return "too many entries";
    case eWorldDuplicate: return "id given twice";
    case eWorldMissingServer: return "needs one list server, a login and a game server";
    case eWorldUnknownName: return "names a bot or a room that no record made";
    case eWorldTooOften: return "a bot's actions less than 15 ticks apart";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

uint32_t LoopbackAddress(const std::string& strHost) {
  uint32_t nAddress = 0;
  size_t nAt = 0;
  for (int i = 0; i < 4; ++i) {
    size_t nDot = strHost.find('.', nAt);
    // The last part has to run to the end of the text; a further dot would mean a fifth part.
    if (i == 3) {
      if (nDot != std::string::npos) return 0;
      nDot = strHost.size();
    } else if (nDot == std::string::npos) {
      return 0;
    }
    uint32_t nPart = 0;
    const std::string strPart = strHost.substr(nAt, nDot - nAt);
    if (strPart.size() > 3 || !Number(strPart, 255, &nPart)) return 0;
    nAddress = (nAddress << 8) | nPart;
    nAt = nDot + 1;
  }
  // An accepted address has 127 in its top byte, so it can never be confused with the 0 for
  // failure.
  return (nAddress >> 24) == 127 ? nAddress : 0;
}

}  // namespace DemoWorld
