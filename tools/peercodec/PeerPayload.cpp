/*
 * Builds message payloads field by field and passes them through the cipher and the frame writer,
 * with byte order fixed by shifts rather than by the host.
 */
#include "PeerPayload.h"

#include "PeerCodec.h"

namespace PeerCodec {

// The top byte is widened first, since shifting a promoted int by 24 could reach its sign bit.
uint32_t GetU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutAdr(uint8_t* p, uint32_t nAddress, uint16_t nPort) {
  for (int i = 0; i < 28; ++i) p[i] = 0;
  PutU32(p, 2);
  PutU32(p + 4, 2);
  PutU32(p + 8, 17);
  PutU16(p + 12, 2);
  p[14] = static_cast<uint8_t>(nPort >> 8);
  p[15] = static_cast<uint8_t>(nPort);
  // Most significant byte first, unlike the PutU32 fields: 0x7F000001 is stored as 7F 00 00 01.
  for (int i = 0; i < 4; ++i) p[16 + i] = static_cast<uint8_t>(nAddress >> (24 - 8 * i));
}

Bytes MakePayload(uint8_t nId, size_t nLen) {
  // Shorter lengths are raised to 8 so that the check value at bytes 4 to 7 fits.
  Bytes v(nLen < 8 ? 8 : nLen, 0);
  v[0] = nId;
  PutU32(&v[4], kCheck);
  return v;
}

Bytes Decipher(const Bytes& payload) {
  Bytes out(payload);
  CPeerCipher cipher;
  cipher.SetKey(kKey, sizeof(kKey));
  if (!out.empty()) cipher.Apply(&out[0], out.size());
  return out;
}

Bytes Frame(const Bytes& payload) {
  // The cipher is its own inverse.
  const Bytes enciphered = Decipher(payload);
  Bytes out;
  WriteFrame(enciphered.empty() ? 0 : &enciphered[0], enciphered.size(), 3, kGameSignature, out);
  return out;
}

}  // namespace PeerCodec
