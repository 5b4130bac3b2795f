// Test steps of the line tests: ticking one character and the chain of actions it passes.
#ifndef Q7_TESTS_CHARACTER_LINES_LINETESTSTEPS_H
#define Q7_TESTS_CHARACTER_LINES_LINETESTSTEPS_H

#include <vector>

#include "Character.h"

// The actions the character passes through (the first its current) until it reaches nLast
// or nTicks ticks have run.
inline std::vector<int32_t> LineChain(CCharacter& c, int32_t nLast, int nTicks) {
  std::vector<int32_t> v{c.GetAction()};
  for (int i = 0; i < nTicks && c.GetAction() != nLast; ++i) {
    c.Update();
    if (c.GetAction() != v.back()) v.push_back(c.GetAction());
  }
  return v;
}

inline void LineTicks(CCharacter& c, int nTicks) {
  for (int i = 0; i < nTicks; ++i) c.Update();
}

#endif
