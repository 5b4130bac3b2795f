// Payloads of the game's messages as the test peers build and read them: the 8-byte
// head (id, check value), little-endian fields, and the whole framed and enciphered
// message with the client's shared key. Platform-free values; nothing here keeps state.
#ifndef Q7_PEERPAYLOAD_H
#define Q7_PEERPAYLOAD_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PeerCodec {

// The protocol's check value at +4 and the shared packet key (the client's defaults).
const uint32_t kCheck = 0x5137A7C9u;
const uint8_t kKey[4] = {0x4B, 0x37, 0x51, 0x9D};

typedef std::vector<uint8_t> Bytes;

// A zeroed payload of nLen bytes (at least the 8-byte head) with its id and check value.
Bytes MakePayload(uint8_t nId, size_t nLen);
// The payload enciphered with the shared key and framed (shift 3).
Bytes Frame(const Bytes& payload);
// A received payload deciphered with the shared key.
Bytes Decipher(const Bytes& payload);
uint32_t GetU32(const uint8_t* p);
void PutU32(uint8_t* p, uint32_t v);
uint16_t GetU16(const uint8_t* p);
void PutU16(uint8_t* p, uint16_t v);
// The 28-byte address record of a datagram peer: family 2, datagram, UDP, then the
// socket address (family, port and address in network order). nAddress is a number
// (0x7F000001 for 127.0.0.1).
void PutAdr(uint8_t* p, uint32_t nAddress, uint16_t nPort);

}  // namespace PeerCodec

#endif
