// The gateway selector's rules: the two games' gateway tables, the Battle.net gateway list
// (a REG_MULTI_SZ value: header strings, then host/zone/name triples) parsed and rebuilt
// from whole strings, the ICMP echo request built and its reply recognised, the "Time"
// cells' texts. Platform-free; the panels call it on the window thread, the echo checks run
// on the rows' receive threads (pure functions, no shared state).
#ifndef Q7_LAUNCHER_GATEWAYRULES_H
#define Q7_LAUNCHER_GATEWAYRULES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GatewayRules {

// ---- Gateway tables

enum EGame { eStarCraft, eDiablo2 };
enum { eNamedGateways = 16, eStarCraftRows = 17, eDiabloRows = 16, eMaxRows = 19 };

// One row of a game's table: the display name (0 for the portal's own gateway, whose host
// name comes from a setting) and the setting that holds its dotted address.
struct SGatewayRow {
  const char* s_pName;
  const char* s_pAddressSetting;
};
// The rows of the game's table; nCount receives 17 (StarCraft) or 16 (Diablo II).
const SGatewayRow* GatewayTable(EGame eGame, int32_t& nCount);
// The settings of the portal gateway's host name and of the four default gateway hosts
// (U.S. West, U.S. East, Asia, Europe).
extern const char kPortalNameSetting[];
extern const char* const kDefaultHostSettings[4];

// ---- The gateway list value

struct SEntry {
  std::string s_strHost, s_strZone, s_strName;
};
struct SGatewayList {
  std::string s_strVersion;  // "1001"
  std::string s_strIndex;    // "05": the entry the game connects to, counted from 1
  std::vector<SEntry> s_vEntries;
};

// The value's bytes as a list. A REG_MULTI_SZ value is NUL-terminated strings ended by an
// empty one (or by the end of the bytes right after a terminator); bytes after the ending
// are ignored. False, with the list cleared, when a string is not terminated, fewer than
// two header strings exist or the entries are not whole triples.
bool ParseGatewayList(const uint8_t* pData, size_t nSize, SGatewayList& list);
// The list as value bytes: every string and its NUL, then the closing NUL. False, with the
// bytes empty, when a string is empty or holds a NUL (it would end the list early).
bool BuildGatewayList(const SGatewayList& list, std::string& strBytes);

// The chosen gateway as an entry (address, zone "-9", display name).
SEntry ChosenEntry(const std::string& strAddress, const std::string& strName);
// The registry entry of a row: address, NUL, "-9", NUL, name, NUL, NUL (the value's
// closing NUL included): address length + name length + 6 bytes.
std::string RegistryEntry(const std::string& strAddress, const std::string& strName);

// The entries kept from a stored list before the chosen one: the four default gateways.
const size_t kKeptEntries = 4;
// StarCraft's value: "1001", "05", the four default gateways (hosts in the order of
// kDefaultHostSettings, zones "8", "6", "-9", "-1", names "U.S. West", "U.S. East", "Asia",
// "Europe"), then the chosen entry. With the standard hosts the part before the chosen
// entry is 120 bytes. False when a string is empty.
bool StarCraftValue(const std::string (&astrHosts)[4], const SEntry& chosen, std::string& strBytes);
// Diablo II's value rebuilt from the stored one: its header and its first four entries
// (fewer when it holds fewer), then the chosen entry. False when the stored value does not
// parse or a string is empty; the stored value is then left as it is.
bool DiabloValue(const uint8_t* pStored, size_t nStored, const SEntry& chosen, std::string& strBytes);

// ---- ICMP echo

enum { eEchoPayload = 32, eEchoHeader = 12, eEchoLength = eEchoPayload + eEchoHeader, eEchoFiller = 0x45 };
// The RFC 1071 internet checksum of the bytes (16-bit words as stored, odd byte padded).
uint16_t InternetChecksum(const uint8_t* p, size_t n);
// The request with its fixed fields (type 8, code 0, the identifier, checksum and sequence
// 0, filler from offset 12 to the end); nLength at least 12.
void BuildEchoRequest(uint8_t* p, size_t nLength, uint16_t nIdentifier);
// Completes a built request for one send: sequence, send time, then the checksum.
void CompleteEchoRequest(uint8_t* p, size_t nLength, uint16_t nSequence, uint32_t nSendTime);

// What a received datagram (IPv4 header first) is to the row that waits.
enum EEchoMatch {
  eEchoOurs,         // the echo reply to our request
  eEchoShort,        // shorter than its header and 12 bytes, or an IPv4 header length under 20
  eEchoOtherType,    // not an echo reply (our own request seen on loopback, other ICMP)
  eEchoOtherId,      // another process's echo
  eEchoOtherSeq,     // a reply to an earlier request
  eEchoOtherSender   // from another address than the one asked
};
// Checks the datagram from nSender (IPv4 address as stored in the socket address) against
// the identifier, sequence and destination.
EEchoMatch MatchEchoReply(const uint8_t* p, size_t n, uint32_t nSender, uint32_t nDestination,
                          uint16_t nIdentifier, uint16_t nSequence);
// The echo time of a matched reply: nNow less the send time it carries (wrapping tick
// arithmetic); -1 for a datagram too short to carry one.
int32_t EchoMs(const uint8_t* p, size_t n, uint32_t nNow);

// ---- The "Time" cells

enum ERowState { eRowUnmeasured, eRowWaiting, eRowTime, eRowNoReply, eRowSocketError, eRowSizeMismatch };
// The cell's text (CP949): "-", "접속중...", "%d ms", "접속실패", "소켓에러", "size mismatch".
std::string RowText(ERowState eState, int32_t nMs = 0);

// How a send ended, as the panel reports it: 0 sent whole, 1 no way to the gateway (the
// send timed out, or no route to its network or host), 2 any other socket error, 3 fewer
// bytes sent.
enum ESendResult { eSendWhole, eSendNoWay, eSendError, eSendShort };
// The row's end for a send result other than eSendWhole.
ERowState SendEnd(ESendResult eResult);

}  // namespace GatewayRules

#endif
