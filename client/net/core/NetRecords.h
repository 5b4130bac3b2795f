// Fixed records of the game protocol: the payload head every message starts with, the
// 28-byte address record and the 28-byte identity block of a user, plus the protocol's
// shared constants. Plain data only; builders and readers use the helpers of NetBytes.h.
#ifndef Q7_NET_NETRECORDS_H
#define Q7_NET_NETRECORDS_H

#include <cstddef>
#include <cstdint>

// Written at +4 of every payload by every sender and compared by every receiver.
const uint32_t kPayloadCheck = 0x5137A7C9u;
// A payload never exceeds the capacity of one packet buffer.
const uint32_t kMaxPayload = 11264;
// Size of the payload head (id, three unused bytes, check value).
const uint32_t kPayloadHead = 8;
// Built-in packet-cipher key shared with the servers; the settings may replace it.
const uint8_t kDefaultPacketKey[4] = {0x4B, 0x37, 0x51, 0x9D};

// The head of every payload; the body follows at +8.
struct SPayloadHead {
  uint8_t s_nId;       // message id 0..131
  uint8_t s_aPad[3];   // not set by senders, ignored by receivers
  uint32_t s_nCheck;   // kPayloadCheck
};
static_assert(sizeof(SPayloadHead) == 8, "payload head is 8 bytes");

// A socket address with the family, type and protocol a socket needs for it, byte for
// byte as the base library keeps it: three 32-bit words, then a 16-byte IPv4 sockaddr
// (family, port and address; port and address in network byte order).
struct SNetAdr {
  int32_t s_nFamily;     // 2 IPv4
  int32_t s_nType;       // 1 stream, 2 datagram
  int32_t s_nProtocol;   // 6 TCP, 17 UDP
  uint8_t s_aSockAddr[16];
};
static_assert(sizeof(SNetAdr) == 28, "address record is 28 bytes");
static_assert(offsetof(SNetAdr, s_aSockAddr) == 12, "sockaddr follows the three words");

// Identity block of a user inside messages.
struct SPeerInfo {
  uint8_t s_nFlags;     // bit 0 valid, bit 1 datagram address known
  uint8_t s_nStatus;
  uint8_t s_aPad[2];
  uint32_t s_nGroup;    // place the user is in; equal non-zero groups share a place
  uint32_t s_nValue;
  char s_szName[16];    // user ID, at most 12 characters, NUL-terminated
};
static_assert(sizeof(SPeerInfo) == 28, "identity block is 28 bytes");
static_assert(offsetof(SPeerInfo, s_szName) == 12, "name at +12");

// Peer info flag bits.
const uint8_t kPeerValid = 0x01;
const uint8_t kPeerAdrKnown = 0x02;

// Directions of the message table.
enum EPacketDir {
  PACKET_DIR_DATAGRAM = 0,  // datagram request to the list server
  PACKET_DIR_REQUEST = 1,   // request on the game-server connection
  PACKET_DIR_SERVER = 2     // message sent by a server
};

#endif
