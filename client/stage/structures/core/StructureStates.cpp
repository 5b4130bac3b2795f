/*
 * Holds the structure states as a constant table and answers which state may follow which. HP
 * becomes a resting state by its band, and a finished hit or reaction animation becomes one by its
 * state and the damage level. Nothing here is kept between calls, so the caller holds the current
 * state and level.
 */
#include "StructureStates.h"

namespace {

#define B(n) (1u << (n))
// Any state may go to a band's resting state or to destruction: a hit rebands at once.
const uint32_t kBands = B(0) | B(2) | B(4) | B(7);

// Rows are found by index, so they must stay in enum order; a new state needs its row at the
// matching place and its bit in the rows that lead to it.
const SStructureStateRow g_aStates[kStructureStateCount] = {
    {eStateIntact, "intact", 0, kBands | B(1)},
    {eStateHit1, "hit 1", kLevelKept, kBands | B(1) | B(8)},
    {eStateDamaged1, "damaged 1", 1, kBands | B(3)},
    {eStateHit2, "hit 2", kLevelKept, kBands | B(9)},
    {eStateDamaged2, "damaged 2", 2, kBands | B(5)},
    {eStateHit3, "hit 3", kLevelKept, kBands | B(10)},
    {eStateVanishing, "vanishing", 4, kBands},
    {eStateDestroyed, "destroyed", 3, kBands | B(6)},
    {eStateReaction1, "reaction 1", kLevelKept, kBands},
    {eStateReaction2, "reaction 2", kLevelKept, kBands},
    {eStateReaction3, "reaction 3", kLevelKept, kBands},
};

// Rows: hit (or reaction) state 1, 3, 5; columns: damage level 0, 1, 2.
const int32_t g_aRest[3][3] = {{0, 2, 2}, {4, 2, 4}, {7, 7, 4}};

}  // namespace

const SStructureStateRow* StructureStateRow(int32_t nState) {
  return nState >= 0 && nState < kStructureStateCount ? &g_aStates[nState] : nullptr;
}

const char* StructureStateName(int32_t nState) {
  const SStructureStateRow* p = StructureStateRow(nState);
  return p != nullptr ? p->s_pName : "?";
}

bool IsStructureTransition(int32_t nFrom, int32_t nTo) {
  const SStructureStateRow* p = StructureStateRow(nFrom);
  return p != nullptr && nTo >= 0 && nTo < kStructureStateCount && (p->s_nNext & B(nTo)) != 0;
}

int32_t BandState(int32_t nHp, int32_t nMaxHp) {
  const int64_t m = nMaxHp;
  // m is 64 bits wide so that m * 60 cannot overflow. The divisions round down: with max HP 5 the
  // limits are 3 and 1, so HP 3 is still intact and HP 1 is damaged 1.
  if (nHp >= m * 60 / 100) return eStateIntact;
  if (nHp >= m * 30 / 100) return eStateDamaged1;
  if (nHp >= 1) return eStateDamaged2;
  return eStateDestroyed;
}

int32_t RestAfter(int32_t nState, int32_t nLevel) {
  if (nLevel < 0 || nLevel > 2) return -1;
  switch (nState) {
    case eStateHit1: case eStateReaction1: return g_aRest[0][nLevel];
    case eStateHit2: case eStateReaction2: return g_aRest[1][nLevel];
    case eStateHit3: case eStateReaction3: return g_aRest[2][nLevel];
    default: return -1;
  }
}
