/*
 * Makes byte strings that are wrong at a chosen point, or well formed but unwelcome, for sending
 * to a client under test. A payload starts in RandomPayload or MarkedPayload, is enciphered, then
 * framed by WriteFrame; Seal joins the last two steps for a well-formed result. The stream
 * breakers spoil one stage of that path: length, signature, shift, cipher or the payload's size.
 * The datagram makers pick among these and add cases of their own. The generator is the state they
 * share, so adding, removing or reordering a Draw changes what follows for a given seed.
 */
#include "HostileBytes.h"

using FakePeers::Bytes;

namespace {

const uint8_t kOtherKey[4] = {0x11, 0x22, 0x33, 0x44};

// Overwrites from nFrom to the end and takes one generator value per byte; with nFrom at or past
// the size nothing changes.
void Fill(Bytes& v, size_t nFrom, std::mt19937& rng) {
  for (size_t i = nFrom; i < v.size(); ++i) v[i] = static_cast<uint8_t>(rng());
}

// A payload with id and check value and a random body.
Bytes RandomPayload(uint8_t nId, size_t nLen, std::mt19937& rng) {
  Bytes v = FakePeers::MakePayload(nId, nLen);
  Fill(v, 8, rng);
  return v;
}

// BadSignature takes its wrong shift bytes from outside this 2 to 7 range, so the two must be
// changed together.
unsigned DrawShift(std::mt19937& rng) { return HostileBytes::Draw(rng, 2, 7); }

// A frame whose header declares nDeclared bytes, followed by the payload as it is.
Bytes FrameDeclaring(uint32_t nDeclared, const Bytes& body, std::mt19937& rng) {
  // The zeros serve to get a header that states nDeclared; the resize keeps its 9 bytes, the last
  // being the shift byte. A 20-byte body declared as 30 gives 9 + 20 + 3 = 32 bytes.
  const Bytes zeros(nDeclared, 0);
  Bytes out;
  PeerCodec::WriteFrame(zeros.data(), zeros.size(), DrawShift(rng), PeerCodec::kGameSignature, out);
  out.resize(9);
  out.insert(out.end(), body.begin(), body.end());
  out.insert(out.end(), 3, 0);
  return out;
}

// Works on a copy with a newly keyed cipher, so the result does not depend on frames enciphered
// before.
Bytes Enciphered(const Bytes& payload) {
  Bytes v(payload);
  PeerCodec::CPeerCipher cipher;
  cipher.SetKey(FakePeers::kKey, sizeof(FakePeers::kKey));
  if (!v.empty()) cipher.Apply(&v[0], v.size());
  return v;
}

}  // namespace

namespace HostileBytes {

// Needs nLo <= nHi. The span is taken in 64 bits because 0 to 0xFFFFFFFF has 2^32 values, which
// would wrap to 0 in 32 bits and divide by zero. Draw(rng, 2, 7) is 2 plus a remainder by 6.
uint32_t Draw(std::mt19937& rng, uint32_t nLo, uint32_t nHi) {
  return nLo + static_cast<uint32_t>(rng() % (static_cast<uint64_t>(nHi) - nLo + 1));
}

Bytes Seal(const Bytes& payload, std::mt19937& rng) {
  const Bytes body = Enciphered(payload);
  Bytes out;
  PeerCodec::WriteFrame(body.empty() ? 0 : body.data(), body.size(), DrawShift(rng), PeerCodec::kGameSignature, out);
  return out;
}

Bytes MarkedPayload(uint32_t nEpisode, uint32_t nSerial, std::mt19937& rng) {
  // The minimum of 20 bytes makes room for the three words at 8, 12 and 16, which replace random
  // bytes.
  Bytes v = RandomPayload(kMarkId, Draw(rng, kMarkMinLen, 200), rng);
  FakePeers::PutU32(&v[8], kMarkMagic);
  FakePeers::PutU32(&v[12], nEpisode);
  FakePeers::PutU32(&v[16], nSerial);
  return v;
}

Bytes RefusedFrame(std::mt19937& rng) {
  switch (Draw(rng, 0, 2)) {
    case 0: return Seal(RandomPayload(static_cast<uint8_t>(Draw(rng, 200, 255)), Draw(rng, 8, 64), rng), rng);
    case 1: return Seal(RandomPayload(21, Draw(rng, 0, 1) ? 411 : 413, rng), rng);  // 21 is 412 bytes
    default: return Seal(RandomPayload(2, 12, rng), rng);  // a server-list reply
  }
}

Bytes OversizeHeader(std::mt19937& rng) {
  const uint32_t nDeclared = Draw(rng, PeerCodec::kGameMaxPayload + 1, 0xFFFF);
  // At least the 12 bytes a header needs to be read, far fewer than it declares.
  Bytes body(Draw(rng, 3, 32));
  Fill(body, 0, rng);
  Bytes out = FrameDeclaring(nDeclared, body, rng);
  // Cuts off the 3 zeros that FrameDeclaring appends, leaving 12 to 41 bytes.
  out.resize(out.size() - 3);
  return out;
}

Bytes BadSignature(std::mt19937& rng) {
  const Bytes body = Enciphered(RandomPayload(kMarkId, Draw(rng, 8, 64), rng));
  Bytes out;
  if (Draw(rng, 0, 1) == 0) {
    // Flipping one bit guarantees a value that differs from the real signature.
    const uint32_t nWrong = PeerCodec::kGameSignature ^ (1u << Draw(rng, 0, 31));
    PeerCodec::WriteFrame(body.data(), body.size(), DrawShift(rng), nWrong, out);
  } else {
    PeerCodec::WriteFrame(body.data(), body.size(), DrawShift(rng), PeerCodec::kGameSignature, out);
    const uint8_t aBadShift[] = {0, 1, 8, 9, 0x80, 0xFF};
    out[8] = aBadShift[Draw(rng, 0, sizeof(aBadShift) - 1)];
  }
  return out;
}

Bytes BadCipher(std::mt19937& rng) {
  Bytes payload = RandomPayload(kMarkId, Draw(rng, 8, 200), rng);
  // One half goes out under the other key, the other half as plain bytes. The frame around it is
  // well formed both times, so the damage shows only once the payload is deciphered.
  if (Draw(rng, 0, 1) == 0) {
    PeerCodec::CPeerCipher other;
    other.SetKey(kOtherKey, sizeof(kOtherKey));
    other.Apply(&payload[0], payload.size());
  }
  Bytes out;
  PeerCodec::WriteFrame(payload.data(), payload.size(), DrawShift(rng), PeerCodec::kGameSignature, out);
  return out;
}

// No enciphering here: the bytes are random anyway, and what counts is that fewer than 8 cannot
// hold the id and check value.
Bytes ShortPayload(std::mt19937& rng) {
  Bytes payload(Draw(rng, 0, 7));
  Fill(payload, 0, rng);
  Bytes out;
  PeerCodec::WriteFrame(payload.empty() ? 0 : payload.data(), payload.size(), DrawShift(rng),
                        PeerCodec::kGameSignature, out);
  return out;
}

Bytes LyingLength(uint32_t nEpisode, uint32_t nSerial, std::mt19937& rng) {
  const Bytes payload = MarkedPayload(nEpisode, nSerial | kSerialAfterBreak, rng);
  const uint32_t nLen = static_cast<uint32_t>(payload.size());
  // The true length is left out of both ranges: a 20-byte payload declares 8 to 19 or 21 to 420.
  const uint32_t nDeclared = Draw(rng, 0, 1) == 0 ? Draw(rng, 8, nLen - 1) : Draw(rng, nLen + 1, nLen + 400);
  return FrameDeclaring(nDeclared, Enciphered(payload), rng);
}

Bytes Truncated(uint32_t nEpisode, uint32_t nSerial, std::mt19937& rng) {
  Bytes frame = Seal(MarkedPayload(nEpisode, nSerial | kSerialAfterBreak, rng), rng);
  frame.resize(Draw(rng, 1, static_cast<uint32_t>(frame.size()) - 1));
  return frame;
}

Bytes DamagedDatagram(std::mt19937& rng) {
  switch (Draw(rng, 0, 7)) {
    case 0: {
      Bytes v(Draw(rng, 1, 300));
      Fill(v, 0, rng);
      return v;
    }
    case 1: return BadCipher(rng);
    case 2: return Truncated(0, 0, rng);
    case 3: return LyingLength(0, 0, rng);
    case 4: {
      Bytes v = Seal(RandomPayload(2, 12, rng), rng);
      // A whole, valid frame comes first, so a receiver has to notice the 1 to 20 bytes left
      // behind it.
      const size_t nAt = v.size();
      v.resize(nAt + Draw(rng, 1, 20));
      Fill(v, nAt, rng);
      return v;
    }
    case 5: {
      // Longer than the client's receive buffer: the datagram arrives cut.
      Bytes v(Draw(rng, PeerCodec::kGameMaxPayload + PeerCodec::kFrameOverhead + 1, 16000));
      Fill(v, 0, rng);
      return v;
    }
    case 6: return ShortPayload(rng);
    default: return OversizeHeader(rng);
  }
}

Bytes ForgedDatagram(std::mt19937& rng) {
  switch (Draw(rng, 0, 4)) {
    case 0: return Seal(RandomPayload(2, 12, rng), rng);
    case 1: {
      Bytes v = RandomPayload(47, 12, rng);
      v[10] = v[11] = 0;  // no entries
      return Seal(v, rng);
    }
    case 2: {
      Bytes v = RandomPayload(49, 12, rng);
      v[10] = v[11] = 0;
      return Seal(v, rng);
    }
    case 3: return Seal(RandomPayload(17, Draw(rng, 8, 100), rng), rng);
    default: {
      Bytes v = RandomPayload(34, 280, rng);
      v[9] = static_cast<uint8_t>(Draw(rng, 0, 2));  // a server route, never a peer's
      return Seal(v, rng);
    }
  }
}

Bytes RefusedListDatagram(std::mt19937& rng) {
  if (Draw(rng, 0, 1) == 0) return Seal(RandomPayload(17, Draw(rng, 8, 100), rng), rng);
  return Seal(RandomPayload(static_cast<uint8_t>(Draw(rng, 200, 255)), Draw(rng, 8, 64), rng), rng);
}

}  // namespace HostileBytes
