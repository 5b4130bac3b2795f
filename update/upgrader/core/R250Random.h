// CR250Random: the R250 generator of Kirkpatrick and Stoll (250 words, tap 103), seeded by a
// 32-bit shift register; the random source of the update-server pick. Plain value object,
// any thread that owns it. Seed, then Next as often as wanted.
#ifndef Q7_UPGRADER_CORE_R250RANDOM_H
#define Q7_UPGRADER_CORE_R250RANDOM_H

#include <cstdint>

class CR250Random {
 public:
  enum { kWords = 250, kTap = 103 };
  CR250Random();
  // Refills the 250 words from the seeding register started at nSeed; indexes back to 0 and 103.
  void Seed(uint32_t nSeed);
  // word[read] ^= word[tap], that word is the result; both indexes advance and wrap.
  uint32_t Next();
  // One value of the seeding register: 32 steps, each a right rotation whose new bit 0 is
  // the XOR of the old bits 0, 1, 2, 3, 5 and 7.
  uint32_t NextSeedValue();

  uint32_t m_aWords[kWords];
  int32_t m_nRead;
  int32_t m_nTap;
  uint32_t m_nRegister;
};

#endif
