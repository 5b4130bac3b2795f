/*
 * Hashes a shared key down to a cipher key, XORs payloads with its key stream and wraps them
 * behind a bit-rotated header. Framing and enciphering do not call each other, so a sender
 * enciphers before WriteFrame and a receiver deciphers what Next hands out. Writer and reader must
 * agree on the layout: eight header bytes, the shift at offset 8, the payload from offset 9, then
 * three zero bytes.
 */
#include "PeerCodec.h"

#include <cstring>

namespace PeerCodec {

// --- MD5 (RFC 1321)

namespace {

inline uint32_t Rotl32(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

void Md5Block(uint32_t aState[4], const uint8_t* pBlock) {
  static const uint32_t aK[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
      0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
      0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
      0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
      0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
      0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
      0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
      0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
      0xeb86d391};
  static const unsigned aR[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  uint32_t aM[16];
  // Words are put together low byte first, so the digest depends neither on the host's byte order
  // nor on pBlock's alignment.
  for (int i = 0; i < 16; ++i)
    aM[i] = static_cast<uint32_t>(pBlock[4 * i]) | (static_cast<uint32_t>(pBlock[4 * i + 1]) << 8) |
            (static_cast<uint32_t>(pBlock[4 * i + 2]) << 16) |
            (static_cast<uint32_t>(pBlock[4 * i + 3]) << 24);
  uint32_t a = aState[0], b = aState[1], c = aState[2], d = aState[3];
  // Every 16 steps change the mixing function and the order of the message words: step 16 takes
  // word 81 % 16 = 1, step 17 word 86 % 16 = 6.
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const uint32_t nNext = b + Rotl32(a + f + aK[i] + aM[g], aR[i]);
    a = d;
    d = c;
    c = b;
    b = nNext;
  }
  aState[0] += a;
  aState[1] += b;
  aState[2] += c;
  aState[3] += d;
}

}  // namespace

void Md5(const uint8_t* pData, size_t nLen, uint8_t aDigest[16]) {
  uint32_t aState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  size_t nDone = 0;
  for (; nLen - nDone >= 64; nDone += 64) Md5Block(aState, pData + nDone);
  // The tail, the 0x80 marker and the bit length fill one or two last blocks.
  uint8_t aTail[128] = {};
  const size_t nRest = nLen - nDone;
  if (nRest) std::memcpy(aTail, pData + nDone, nRest);
  aTail[nRest] = 0x80;
  // The marker and the 8-byte length need 9 bytes: a rest of 55 still fits one block, a rest of 56
  // takes two.
  const size_t nTail = nRest < 56 ? 64 : 128;
  const uint64_t nBits = static_cast<uint64_t>(nLen) * 8;
  for (int i = 0; i < 8; ++i) aTail[nTail - 8 + i] = static_cast<uint8_t>(nBits >> (8 * i));
  for (size_t i = 0; i < nTail; i += 64) Md5Block(aState, aTail + i);
  for (int i = 0; i < 16; ++i) aDigest[i] = static_cast<uint8_t>(aState[i / 4] >> (8 * (i % 4)));
}

// --- RC4

void CRc4::SetKey(const uint8_t* pKey, size_t nLen) {
  for (int i = 0; i < 256; ++i) m_aS[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + m_aS[i] + pKey[i % nLen]);
    const uint8_t t = m_aS[i];
    m_aS[i] = m_aS[j];
    m_aS[j] = t;
  }
  m_nI = 0;
  m_nJ = 0;
}

// Indices and table carry over between calls, so two calls of 10 bytes use the same stream as one
// of 20.
void CRc4::Apply(uint8_t* pData, size_t nLen) {
  uint8_t i = m_nI, j = m_nJ;
  for (size_t k = 0; k < nLen; ++k) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + m_aS[i]);
    const uint8_t t = m_aS[i];
    m_aS[i] = m_aS[j];
    m_aS[j] = t;
    pData[k] ^= m_aS[static_cast<uint8_t>(m_aS[i] + m_aS[j])];
  }
  m_nI = i;
  m_nJ = j;
}

void CPeerCipher::SetKey(const uint8_t* pKey, size_t nLen) {
  uint8_t aDigest[16];
  Md5(pKey, nLen, aDigest);
  // The zero bytes count as key material: the schedule repeats the key every 16 bytes, which gives
  // another stream than a bare 5-byte key.
  std::memset(m_aKey, 0, sizeof(m_aKey));
  std::memcpy(m_aKey, aDigest, 5);
}

// The table is rebuilt on each call, so a payload must be passed whole; a second call for its rest
// would restart the stream.
void CPeerCipher::Apply(uint8_t* pData, size_t nLen) const {
  CRc4 rc4;
  rc4.SetKey(m_aKey, sizeof(m_aKey));
  rc4.Apply(pData, nLen);
}

// --- Frame: the header is one 64-bit number, byte 0 most significant.

namespace {

uint64_t HeaderWord(const uint8_t* p) {
  uint64_t n = 0;
  for (int i = 0; i < 8; ++i) n = (n << 8) | p[i];
  return n;
}

void PutHeaderWord(uint64_t n, uint8_t* p) {
  for (int i = 7; i >= 0; --i, n >>= 8) p[i] = static_cast<uint8_t>(n);
}

}  // namespace

bool WriteFrame(const uint8_t* pPayload, size_t nLen, unsigned nShift, uint32_t nSignature,
                std::vector<uint8_t>& vOut) {
  if (nShift < 2 || nShift > 7 || nLen > 0xFFFF) return false;
  const uint8_t aPlain[8] = {static_cast<uint8_t>(nLen), static_cast<uint8_t>(nLen >> 8), 0, 0,
                             static_cast<uint8_t>(nSignature), static_cast<uint8_t>(nSignature >> 8),
                             static_cast<uint8_t>(nSignature >> 16),
                             static_cast<uint8_t>(nSignature >> 24)};
  const uint64_t nWord = HeaderWord(aPlain);
  const size_t nAt = vOut.size();
  // The zero fill supplies the three closing bytes, and frames already in vOut stay in front.
  vOut.resize(nAt + kFrameOverhead + nLen, 0);
  // Bits pushed out on the right return at the top. At shift 3, length 44 with the game's
  // signature, 2C 00 00 00 08 00 09 00, becomes 05 80 00 00 01 00 01 20.
  PutHeaderWord((nWord >> nShift) | (nWord << (64 - nShift)), &vOut[nAt]);
  vOut[nAt + 8] = static_cast<uint8_t>(nShift);
  if (nLen) std::memcpy(&vOut[nAt + 9], pPayload, nLen);
  return true;
}

void CPeerReader::Feed(const uint8_t* pData, size_t nLen) {
  // In m_eBroken, eNeedMore means the stream is still intact; any other value is final.
  if (m_eBroken != eNeedMore || nLen == 0) return;
  m_vHeld.insert(m_vHeld.end(), pData, pData + nLen);
}

CPeerReader::EResult CPeerReader::Next(std::vector<uint8_t>& vPayload) {
  if (m_eBroken != eNeedMore) return m_eBroken;
  if (m_vHeld.size() < kFrameOverhead) return eNeedMore;
  // The shift is stored unrotated because it must be known before the header can be turned back.
  const unsigned nShift = m_vHeld[8];
  if (nShift < 2 || nShift > 7) return m_eBroken = eBadShift;
  const uint64_t nWord = HeaderWord(&m_vHeld[0]);
  uint8_t aPlain[8];
  PutHeaderWord((nWord << nShift) | (nWord >> (64 - nShift)), aPlain);
  const uint32_t nSignature = static_cast<uint32_t>(aPlain[4]) | (static_cast<uint32_t>(aPlain[5]) << 8) |
                              (static_cast<uint32_t>(aPlain[6]) << 16) |
                              (static_cast<uint32_t>(aPlain[7]) << 24);
  if (nSignature != m_nSignature) return m_eBroken = eBadSignature;
  const size_t nLen = static_cast<size_t>(aPlain[0]) | (static_cast<size_t>(aPlain[1]) << 8);
  // Tested before waiting for the body, so an oversized length ends the stream at once instead of
  // collecting bytes for it.
  if (nLen > m_nMaxPayload) return m_eBroken = eTooLong;
  // Nothing is consumed yet; the next call decodes the same header again with more bytes held.
  if (m_vHeld.size() < kFrameOverhead + nLen) return eNeedMore;
  vPayload.assign(m_vHeld.begin() + 9, m_vHeld.begin() + 9 + nLen);
  m_vHeld.erase(m_vHeld.begin(), m_vHeld.begin() + kFrameOverhead + nLen);
  return eFrame;
}

}  // namespace PeerCodec
