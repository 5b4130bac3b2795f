/*
 * Holds the gateway tables, converts gateway lists to and from their stored bytes, and builds and
 * reads the ICMP echo messages that time a gateway. ParseGatewayList and BuildGatewayList are
 * opposites around SGatewayList; StarCraftValue and DiabloValue each put the chosen entry last and
 * let BuildGatewayList write the bytes. For an echo, BuildEchoRequest lays out the message,
 * CompleteEchoRequest then adds sequence, time and checksum, and MatchEchoReply decides whether a
 * datagram answers it before EchoMs is meaningful. The functions keep no state between calls.
 */
#include "GatewayRules.h"

#include <cstdio>
#include <cstring>

namespace GatewayRules {

const char kPortalNameSetting[] = "PortalGatewayName";
const char* const kDefaultHostSettings[4] = {"GatewayHostWest", "GatewayHostEast", "GatewayHostAsia",
                                             "GatewayHostEurope"};

namespace {

// StarCraft's row 0 is the portal's gateway; rows 1-16 (Diablo II's 0-15) the named ones,
// whose addresses are shared by both games.
const SGatewayRow kStarCraftRows[eStarCraftRows] = {
    {0, "PortalGatewayAddress"},
    {"Asia #1", "GatewayAsia1"},       {"Asia #2", "GatewayAsia2"},       {"Asia #3", "GatewayAsia3"},
    {"Asia #4", "GatewayAsia4"},       {"Asia #5", "GatewayAsia5"},       {"Asia #6", "GatewayAsia6"},
    {"Asia #7", "GatewayAsia7"},       {"Asia #8", "GatewayAsia8"},       {"USW-BNC01", "GatewayUSW1"},
    {"USW-BNC02", "GatewayUSW2"},      {"USW-BNC03", "GatewayUSW3"},      {"USW-BNC04", "GatewayUSW4"},
    {"USE-BNCS01", "GatewayUSE1"},     {"USE-BNCS02", "GatewayUSE2"},     {"USE-BNCS03", "GatewayUSE3"},
    {"USE-BNCS04", "GatewayUSE4"}};

// Zones and names are paired by index with the hosts given to StarCraftValue, so all must keep the
// order West, East, Asia, Europe.
const char* const kDefaultZones[4] = {"8", "6", "-9", "-1"};
const char* const kDefaultNames[4] = {"U.S. West", "U.S. East", "Asia", "Europe"};
const char kChosenZone[] = "-9";

// Low byte first on every machine: 0x1234 is stored as 34 12, and Get16 reads it back the same
// way.
void Put16(uint8_t* p, uint16_t n) {
  p[0] = static_cast<uint8_t>(n);
  p[1] = static_cast<uint8_t>(n >> 8);
}
void Put32(uint8_t* p, uint32_t n) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(n >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The ICMP message after the datagram's IPv4 header, when both headers fit.
const uint8_t* IcmpPart(const uint8_t* p, size_t n) {
  if (n < 1) return 0;
  // The low four bits count the header in 32-bit words: 0x45 gives 5 * 4 = 20 bytes, the smallest
  // valid header. Options make it longer and move the ICMP part.
  size_t nIhl = static_cast<size_t>(p[0] & 0x0F) * 4;
  if (nIhl < 20 || n < nIhl + eEchoHeader) return 0;
  return p + nIhl;
}

// An empty string would read back as the end of the list, and a zero inside one would split it in
// two.
bool Storable(const std::string& s) { return !s.empty() && s.find('\0') == std::string::npos; }

}  // namespace

const SGatewayRow* GatewayTable(EGame eGame, int32_t& nCount) {
  if (eGame == eStarCraft) {
    nCount = eStarCraftRows;
    return kStarCraftRows;
  }
  nCount = eDiabloRows;
  // Skips the portal's row, so Diablo II's row 0 is StarCraft's row 1. eDiabloRows must therefore
  // stay below eStarCraftRows.
  return kStarCraftRows + 1;
}

bool ParseGatewayList(const uint8_t* pData, size_t nSize, SGatewayList& list) {
  list = SGatewayList();
  std::vector<std::string> vStrings;
  size_t i = 0;
  // An empty string ends the list and anything after it is ignored. Data that stops right after a
  // terminated string is accepted too, without the closing zero.
  while (i < nSize && pData[i] != 0) {
    const void* pEnd = std::memchr(pData + i, 0, nSize - i);
    if (!pEnd) return false;  // the last string runs off the end
    size_t nEnd = static_cast<const uint8_t*>(pEnd) - pData;
    vStrings.push_back(std::string(reinterpret_cast<const char*>(pData + i), nEnd - i));
    i = nEnd + 1;
  }
  // Two leading strings, then whole triples: 2, 5 or 8 strings pass, 6 does not. The size test
  // comes first because the subtraction is unsigned. On failure the list stays empty.
  if (vStrings.size() < 2 || (vStrings.size() - 2) % 3 != 0) return false;
  list.s_strVersion = vStrings[0];
  list.s_strIndex = vStrings[1];
  for (size_t k = 2; k < vStrings.size(); k += 3)
    list.s_vEntries.push_back(SEntry{vStrings[k], vStrings[k + 1], vStrings[k + 2]});
  return true;
}

bool BuildGatewayList(const SGatewayList& list, std::string& strBytes) {
  strBytes.clear();
  // Pointers into the caller's list, in the order the strings are written; they are valid only
  // while that list is unchanged.
  std::vector<const std::string*> v = {&list.s_strVersion, &list.s_strIndex};
  for (const SEntry& e : list.s_vEntries) {
    v.push_back(&e.s_strHost);
    v.push_back(&e.s_strZone);
    v.push_back(&e.s_strName);
  }
  std::string s;
  for (const std::string* p : v) {
    if (!Storable(*p)) return false;
    s += *p;
    s += '\0';
  }
  s += '\0';
  // Handed over only when complete, so after a refusal strBytes is empty rather than half written.
  strBytes.swap(s);
  return true;
}

SEntry ChosenEntry(const std::string& strAddress, const std::string& strName) {
  return SEntry{strAddress, kChosenZone, strName};
}

// The result contains zeros, so its length must come from size(), not from a C string function.
std::string RegistryEntry(const std::string& strAddress, const std::string& strName) {
  std::string s = strAddress;
  s += '\0';
  s += kChosenZone;
  s += '\0';
  s += strName;
  s += '\0';
  s += '\0';
  return s;
}

bool StarCraftValue(const std::string (&astrHosts)[4], const SEntry& chosen, std::string& strBytes) {
  SGatewayList list;
  list.s_strVersion = "1001";
  list.s_strIndex = "05";
  // The value is built afresh, with the chosen entry fifth. One empty host among the four makes
  // BuildGatewayList refuse the whole value.
  for (int i = 0; i < 4; ++i) list.s_vEntries.push_back(SEntry{astrHosts[i], kDefaultZones[i], kDefaultNames[i]});
  list.s_vEntries.push_back(chosen);
  return BuildGatewayList(list, strBytes);
}

bool DiabloValue(const uint8_t* pStored, size_t nStored, const SEntry& chosen, std::string& strBytes) {
  strBytes.clear();
  SGatewayList list;
  if (!ParseGatewayList(pStored, nStored, list)) return false;
  // Cutting to the first kKeptEntries makes a new choice replace whatever stood after them, so
  // repeated choices cannot grow the list without end. The stored version and index strings are
  // carried over unchanged.
  if (list.s_vEntries.size() > kKeptEntries) list.s_vEntries.resize(kKeptEntries);
  list.s_vEntries.push_back(chosen);
  return BuildGatewayList(list, strBytes);
}

uint16_t InternetChecksum(const uint8_t* p, size_t n) {
  // Sums 16-bit words and folds the carries back in: 0x1FFFE becomes 0xFFFE + 1 = 0xFFFF. Reading
  // words low byte first is sound because Put16 stores the result in the same order.
  uint32_t nSum = 0;
  size_t i = 0;
  for (; i + 1 < n; i += 2) nSum += Get16(p + i);
  // An odd last byte counts as a word whose second byte is zero.
  if (i < n) nSum += p[i];
  while (nSum >> 16) nSum = (nSum & 0xFFFF) + (nSum >> 16);
  return static_cast<uint16_t>(~nSum);
}

void BuildEchoRequest(uint8_t* p, size_t nLength, uint16_t nIdentifier) {
  std::memset(p, 0, nLength);
  // Type 8 with code 0 is an echo request. Checksum and sequence stay zero until
  // CompleteEchoRequest.
  p[0] = 8;
  p[1] = 0;
  Put16(p + 4, nIdentifier);
  if (nLength > eEchoHeader) std::memset(p + eEchoHeader, eEchoFiller, nLength - eEchoHeader);
}

void CompleteEchoRequest(uint8_t* p, size_t nLength, uint16_t nSequence, uint32_t nSendTime) {
  Put16(p + 6, nSequence);
  Put32(p + 8, nSendTime);
  // The checksum covers its own field, so an old value must be cleared first. It is computed last
  // because it also covers the sequence and time just written.
  Put16(p + 2, 0);
  Put16(p + 2, InternetChecksum(p, nLength));
}

EEchoMatch MatchEchoReply(const uint8_t* p, size_t n, uint32_t nSender, uint32_t nDestination,
                          uint16_t nIdentifier, uint16_t nSequence) {
  const uint8_t* pIcmp = IcmpPart(p, n);
  if (!pIcmp) return eEchoShort;
  // Type 0 is an echo reply. The first test that fails names the result, so the sender is compared
  // only for a reply with our identifier and sequence.
  if (pIcmp[0] != 0) return eEchoOtherType;
  if (Get16(pIcmp + 4) != nIdentifier) return eEchoOtherId;
  if (Get16(pIcmp + 6) != nSequence) return eEchoOtherSeq;
  if (nSender != nDestination) return eEchoOtherSender;
  return eEchoOurs;
}

int32_t EchoMs(const uint8_t* p, size_t n, uint32_t nNow) {
  const uint8_t* pIcmp = IcmpPart(p, n);
  if (!pIcmp) return -1;
  // Unsigned subtraction survives the clock's wrap: sent at 0xFFFFFFF0 and read at 0x10 gives 32
  // ms. The cap keeps a huge difference from turning negative, as -1 means a datagram too short.
  uint32_t nMs = nNow - Get32(pIcmp + 8);
  return nMs > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(nMs);
}

std::string RowText(ERowState eState, int32_t nMs) {
  switch (eState) {
    case eRowUnmeasured:
      return "-";
    case eRowWaiting:
      return "\xC1\xA2\xBC\xD3\xC1\xDF...";  // 접속중...
    case eRowTime: {
      char sz[24];
      std::snprintf(sz, sizeof(sz), "%d ms", static_cast<int>(nMs));
      return sz;
    }
    case eRowNoReply:
      return "\xC1\xA2\xBC\xD3\xBD\xC7\xC6\xD0";  // 접속실패
    case eRowSocketError:
      return "\xBC\xD2\xC4\xCF\xBF\xA1\xB7\xAF";  // 소켓에러
    case eRowSizeMismatch:
      return "size mismatch";
  }
  return "-";
}

ERowState SendEnd(ESendResult eResult) {
  switch (eResult) {
    case eSendNoWay:
      return eRowNoReply;
    case eSendShort:
      return eRowSizeMismatch;
    // Both leave the switch for eRowSocketError, as does a value outside the enum.
    case eSendWhole:
    case eSendError:
      break;
  }
  return eRowSocketError;
}

}  // namespace GatewayRules
