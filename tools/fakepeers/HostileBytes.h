// The byte makers of the hostile server: marked and refused frames for the game stream,
// frames that break a stream, and damaged or unwanted datagrams. Every choice is drawn
// from the caller's generator, so a seed repeats the bytes. Plain functions on the peer
// codec; they allocate only the vectors they return. Any thread (one generator each).
#ifndef Q7_TOOLS_HOSTILEBYTES_H
#define Q7_TOOLS_HOSTILEBYTES_H

#include <cstdint>
#include <random>

#include "FakePeers.h"

namespace HostileBytes {

// A marked message: id 17 with the magic at +8, the episode at +12 and a serial at +16,
// so that the receiver can tell which frames of which connection came through.
const uint8_t kMarkId = 17;
const uint32_t kMarkMagic = 0x4B414F53u;
const uint32_t kMarkMinLen = 20;
// Serials of marked frames sent after the stream was broken on purpose have this bit.
const uint32_t kSerialAfterBreak = 0x80000000u;

// nLo..nHi inclusive.
uint32_t Draw(std::mt19937& rng, uint32_t nLo, uint32_t nHi);

// The payload enciphered with the shared key and framed with a drawn shift.
FakePeers::Bytes Seal(const FakePeers::Bytes& payload, std::mt19937& rng);
// The payload of a marked message, 20 to 200 bytes.
FakePeers::Bytes MarkedPayload(uint32_t nEpisode, uint32_t nSerial, std::mt19937& rng);
// A whole frame the client must refuse without breaking the stream: an id without a
// table entry, a fixed-size id at another size, or a list-server reply on the stream.
FakePeers::Bytes RefusedFrame(std::mt19937& rng);

// Bytes after which a client must drop the stream (each variant on its own):
FakePeers::Bytes OversizeHeader(std::mt19937& rng);   // length word above the maximum
FakePeers::Bytes BadSignature(std::mt19937& rng);     // signature or shift byte wrong
FakePeers::Bytes BadCipher(std::mt19937& rng);        // payload under another key or none
FakePeers::Bytes ShortPayload(std::mt19937& rng);     // payload shorter than its head
// A marked frame whose length word is smaller or larger than the payload behind it.
FakePeers::Bytes LyingLength(uint32_t nEpisode, uint32_t nSerial, std::mt19937& rng);
// The first bytes of a marked frame, at least one and at most all but one.
FakePeers::Bytes Truncated(uint32_t nEpisode, uint32_t nSerial, std::mt19937& rng);

// A datagram that does not hold one whole well-formed frame (garbage, wrong cipher, cut,
// lying length, bytes behind a frame, larger than any receive buffer, ...).
FakePeers::Bytes DamagedDatagram(std::mt19937& rng);
// A well-formed datagram that a client takes from the list server only, or from nobody
// but the game server: list replies, server messages, chat on a server route.
FakePeers::Bytes ForgedDatagram(std::mt19937& rng);
// A well-formed datagram that a client refuses even from the list server.
FakePeers::Bytes RefusedListDatagram(std::mt19937& rng);

}  // namespace HostileBytes

#endif
