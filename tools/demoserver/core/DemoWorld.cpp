#include "DemoWorld.h"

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
  return s.substr(i, nEnd - i);
}

// The rest of the line after one separating blank, trailing blanks kept.
std::string Rest(const std::string& s, size_t nAt) {
  while (nAt < s.size() && (s[nAt] == ' ' || s[nAt] == '\t')) ++nAt;
  return s.substr(nAt);
}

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
    if (i + 3 >= strIn.size() || strIn[i + 1] != 'x') return false;
    const int nHi = HexDigit(strIn[i + 2]), nLo = HexDigit(strIn[i + 3]);
    const int nByte = nHi < 0 || nLo < 0 ? -1 : nHi * 16 + nLo;
    if (nByte < 0x20) return false;
    s += static_cast<char>(nByte);
    i += 3;
  }
  *pOut = s;
  return true;
}

bool Text(const std::string& strIn, size_t nMin, size_t nMax, std::string* pOut) {
  return Unescape(strIn, pOut) && pOut->size() >= nMin && pOut->size() <= nMax;
}

class CWorldReader {
 public:
  explicit CWorldReader(SDemoWorld* pWorld) : m_pWorld(pWorld), m_nNotice(0) {}
  EDemoWorldError Line(const std::string& strLine);
  EDemoWorldError Finish() const;

 private:
  EDemoWorldError Server(uint32_t nType, const std::string& strLine, size_t nAt);
  SDemoWorld* m_pWorld;
  size_t m_nNotice;
};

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
    if (!Number(NextWord(strLine, &nAt), 65535, &s.s_nUsers)) return eWorldBadField;
  }
  if (nType == eDemoList || nType == eDemoGame) {
    const std::string strMode = NextWord(strLine, &nAt);
    if (strMode != "answers" && strMode != "silent") return eWorldBadField;
    s.s_bSilent = strMode == "silent";
  }
  if (!Text(Rest(strLine, nAt), 1, DemoWorld::kNameWidth, &s.s_strName) || s.s_strName[0] == ' ') return eWorldBadText;
  size_t nGames = 0;
  for (const SDemoServer& o : m_pWorld->s_vServers) {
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
  if (strRecord.empty() || strRecord[0] == '#') return eWorldOk;
  SDemoWorld& w = *m_pWorld;
  if (strRecord == "list") return Server(eDemoList, strLine, nAt);
  if (strRecord == "login") return Server(eDemoLogin1, strLine, nAt);
  if (strRecord == "game") return Server(eDemoGame, strLine, nAt);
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
    if (!Text(Rest(strLine, nAt), 0, DemoWorld::kTickerWidth, &s)) return eWorldBadText;
    if (w.s_vTicker.size() >= DemoWorld::kMaxTicker) return eWorldTooMany;
    w.s_vTicker.push_back(s);
    return eWorldOk;
  }
  if (strRecord == "notice") {
    std::string s;
    if (!Text(Rest(strLine, nAt), 0, DemoWorld::kMaxNotice, &s)) return eWorldBadText;
    m_nNotice += s.size() + 2;
    if (m_nNotice > DemoWorld::kMaxNotice) return eWorldTooMany;
    w.s_vNotice.push_back(s);
    return eWorldOk;
  }
  return eWorldUnknownRecord;
}

EDemoWorldError CWorldReader::Finish() const {
  size_t anCount[4] = {};
  for (const SDemoServer& s : m_pWorld->s_vServers) ++anCount[s.s_nType];
  if (anCount[eDemoList] != 1 || anCount[eDemoLogin1] + anCount[eDemoLogin2] == 0 || anCount[eDemoGame] == 0)
    return eWorldMissingServer;
  return eWorldOk;
}

}  // namespace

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

bool SDemoWorld::IsMuted(uint8_t nId) const {
  for (uint8_t n : s_vMuted)
    if (n == nId) return true;
  return false;
}

namespace DemoWorld {

EDemoWorldError Read(const std::string& strText, SDemoWorld* pWorld, uint32_t* pLine) {
  SDemoWorld w;
  w.s_nVersion = 196608;
  CWorldReader reader(&w);
  std::istringstream in(strText);
  std::string strLine;
  uint32_t nLine = 0;
  while (std::getline(in, strLine)) {
    ++nLine;
    if (!strLine.empty() && strLine[strLine.size() - 1] == '\r') strLine.erase(strLine.size() - 1);
    const EDemoWorldError e = reader.Line(strLine);
    if (e != eWorldOk) {
      if (pLine) *pLine = nLine;
      return e;
    }
  }
  const EDemoWorldError e = reader.Finish();
  if (pLine) *pLine = e == eWorldOk ? 0 : nLine;
  if (e == eWorldOk) *pWorld = w;
  return e;
}

EDemoWorldError Load(const char* pPath, SDemoWorld* pWorld, uint32_t* pLine) {
  if (pLine) *pLine = 0;
  FILE* pFile = pPath ? std::fopen(pPath, "rb") : 0;
  if (pFile == 0) return eWorldNoFile;
  std::string strText;
  char aBuf[4096];
  size_t n;
  // A world file is small; a huge one is not a world, and is refused rather than read in part.
  const size_t kMaxText = 1u << 20;
  while ((n = std::fread(aBuf, 1, sizeof(aBuf), pFile)) > 0 && strText.size() <= kMaxText) strText.append(aBuf, n);
  const bool bError = std::ferror(pFile) != 0;
  std::fclose(pFile);
  if (bError) return eWorldNoFile;
  if (strText.size() > kMaxText) return eWorldTooMany;
  return Read(strText, pWorld, pLine);
}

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
    case eWorldDuplicate: return "server id given twice";
    case eWorldMissingServer: return "needs one list server, a login and a game server";
  }
  return "?";
}

uint32_t LoopbackAddress(const std::string& strHost) {
  uint32_t nAddress = 0;
  size_t nAt = 0;
  for (int i = 0; i < 4; ++i) {
    size_t nDot = strHost.find('.', nAt);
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
  return (nAddress >> 24) == 127 ? nAddress : 0;
}

}  // namespace DemoWorld
