// Test helper: the tick count that makes the header rotation draw a given shift. The
// library seeds the C runtime's generator with the clock before each draw, so a fake
// clock at this value fixes the shift.
#ifndef Q7_TESTS_SHIFTSEED_H
#define Q7_TESTS_SHIFTSEED_H

#include <cstdint>
#include <cstdlib>

inline uint32_t TickForShift(unsigned nShift) {
  for (uint32_t t = 1;; ++t) {
    std::srand(t);
    if (2u + static_cast<unsigned>(std::rand() % 6) == nShift) return t;
  }
}

#endif
