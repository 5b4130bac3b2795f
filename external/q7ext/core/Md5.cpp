/*
 * Computes an MD5 digest step by step from input of any length. Update completes a part-filled
 * block in m_aPending, hashes further whole blocks straight from the caller's memory and keeps the
 * tail for the next call. m_nBytes serves twice: modulo 64 it is the fill of m_aPending, and in
 * full it is the length that Final appends. Final sends its padding through Update as well, which
 * changes the state, so Reset must come before the object is used for another message.
 */
#include "Md5.h"

#include <cstring>

namespace {
const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
const int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,
                        14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                        4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie in 1..31, because a shift by 32 would be undefined. The amounts in kShift run from 4
// to 23.
uint32_t Rotate(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
}  // namespace

void CMd5::Reset() {
  m_aState[0] = 0x67452301;
  m_aState[1] = 0xefcdab89;
  m_aState[2] = 0x98badcfe;
  m_aState[3] = 0x10325476;
  m_nBytes = 0;
  std::memset(m_aPending, 0, sizeof(m_aPending));
}

void CMd5::Block(const uint8_t* p) {
  uint32_t w[16];
  // The words are built byte by byte, lowest byte first, so the result depends on neither the
  // host's byte order nor the alignment of p.
  for (int i = 0; i < 16; ++i)
    w[i] = static_cast<uint32_t>(p[i * 4]) | static_cast<uint32_t>(p[i * 4 + 1]) << 8 |
           static_cast<uint32_t>(p[i * 4 + 2]) << 16 | static_cast<uint32_t>(p[i * 4 + 3]) << 24;
  uint32_t a = m_aState[0], b = m_aState[1], c = m_aState[2], d = m_aState[3];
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
    uint32_t t = d;
    d = c;
    c = b;
    // The order of these moves matters: b has already been copied to c, so the sum adds to the old
    // b, while a still holds its old value until t, the old d, replaces it.
    b = b + Rotate(a + f + kSine[i] + w[g], kShift[i]);
    a = t;
  }
  m_aState[0] += a;
  m_aState[1] += b;
  m_aState[2] += c;
  m_aState[3] += d;
}

void CMd5::Update(const void* pData, size_t nLength) {
  const uint8_t* p = static_cast<const uint8_t*>(pData);
  size_t nHave = static_cast<size_t>(m_nBytes % 64);
  m_nBytes += nLength;
  if (nHave) {
    // With 60 bytes pending and 10 arriving, 4 complete the block and are hashed, and the other 6
    // land at the start of m_aPending.
    size_t nTake = 64 - nHave < nLength ? 64 - nHave : nLength;
    std::memcpy(m_aPending + nHave, p, nTake);
    p += nTake;
    nLength -= nTake;
    if (nHave + nTake < 64) return;
    Block(m_aPending);
  }
  for (; nLength >= 64; p += 64, nLength -= 64) Block(p);
  if (nLength) std::memcpy(m_aPending, p, nLength);
}

void CMd5::Final(uint8_t aDigest[16]) {
  // The bit count must be taken before the padding, since the Update calls below add to m_nBytes.
  uint64_t nBits = m_nBytes * 8;
  uint8_t aPad[72] = {0x80};
  size_t nHave = static_cast<size_t>(m_nBytes % 64);
  // Padding stops 8 bytes short of a block end, leaving room for the length. With 3 bytes pending
  // it is 53; with 60 it is 60, running on to byte 120, which is 56 in the next block. The range
  // is 1..64, so the 0x80 byte goes in even when 56 bytes are pending.
  size_t nPad = nHave < 56 ? 56 - nHave : 120 - nHave;
  Update(aPad, nPad);
  uint8_t aLen[8];
  for (int i = 0; i < 8; ++i) aLen[i] = static_cast<uint8_t>(nBits >> (8 * i));
  Update(aLen, 8);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) aDigest[i * 4 + j] = static_cast<uint8_t>(m_aState[i] >> (8 * j));
}
