/*
 * Produces repeatable random words; Seed must run before Next, because the table starts as zeros
 * and would yield only zeros.
 */
#include "R250Random.h"

CR250Random::CR250Random() : m_aWords(), m_nRead(0), m_nTap(kTap), m_nRegister(0) {}

uint32_t CR250Random::NextSeedValue() {
  uint32_t r = m_nRegister;
  for (int i = 0; i < 32; ++i) {
    const uint32_t nBit = (r ^ (r >> 1) ^ (r >> 2) ^ (r >> 3) ^ (r >> 5) ^ (r >> 7)) & 1u;
    r = ((r >> 1) | (r << 31)) & ~1u;
    r |= nBit;
  }
  m_nRegister = r;
  return r;
}

void CR250Random::Seed(uint32_t nSeed) {
  m_nRegister = nSeed;
  for (int i = kWords - 1; i >= 0; --i) m_aWords[i] = NextSeedValue();
  // A set diagonal keeps the 32 columns linearly independent, so the sequence is full.
  for (int k = 0; k < 32; ++k) {
    // Word 3 + 7k loses its top k bits and gains bit 31 - k; the last, for k = 31, is word 220.
    uint32_t& w = m_aWords[3 + 7 * k];
    w = (w & (0xFFFFFFFFu >> k)) | (0x80000000u >> k);
  }
  m_nRead = 0;
  m_nTap = kTap;
}

uint32_t CR250Random::Next() {
  const uint32_t n = m_aWords[m_nRead] ^= m_aWords[m_nTap];
  if (++m_nRead == kWords) m_nRead = 0;
  if (++m_nTap == kWords) m_nTap = 0;
  return n;
}
