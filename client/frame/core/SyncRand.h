// CSyncRand: the game's own seeded generator of values 0..32767 (the 15-bit linear
// congruential sequence), for what every client of a battle must draw alike. Owns nothing;
// one per user, main thread: Seed from shared values right before the draws, then Next.
// Platform-free; never the C runtime's rand, which local effects also draw from.
#ifndef Q7_FRAME_CORE_SYNCRAND_H
#define Q7_FRAME_CORE_SYNCRAND_H

#include <cstdint>

class CSyncRand {
 public:
  CSyncRand() : m_nState(1) {}

  void Seed(uint32_t nSeed) { m_nState = nSeed; }
  // The next value, 0..32767.
  int32_t Next() {
    m_nState = m_nState * 214013u + 2531011u;
    return int32_t((m_nState >> 16) & 0x7FFFu);
  }
  // The whole state, for the determinism checks.
  uint32_t HashState() const { return m_nState; }

 private:
  uint32_t m_nState;
};

#endif
