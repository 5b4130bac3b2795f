// The structure's states as one table (number, name, the damage level its entry sets,
// the states it may go to), the HP bands and the rests after a hit or reaction animation.
// Read-only constants and pure functions; CStructureBase installs the steps by state.
// Platform-free.
#ifndef Q7_STAGE_STRUCTURES_CORE_STRUCTURESTATES_H
#define Q7_STAGE_STRUCTURES_CORE_STRUCTURESTATES_H

#include <cstdint>

enum EStructureState {
  eStateIntact = 0,
  eStateHit1,
  eStateDamaged1,
  eStateHit2,
  eStateDamaged2,
  eStateHit3,
  eStateVanishing,
  eStateDestroyed,
  eStateReaction1,
  eStateReaction2,
  eStateReaction3,
  kStructureStateCount
};

enum { kLevelKept = -1 };

struct SStructureStateRow {
  int32_t s_nState;
  const char* s_pName;
  int32_t s_nLevel;  // damage level set on entry, or kLevelKept
  uint32_t s_nNext;  // bit n: state n may follow
};

// The row of a state 0..10, or null.
const SStructureStateRow* StructureStateRow(int32_t nState);
const char* StructureStateName(int32_t nState);
// Whether the table lets nTo follow nFrom.
bool IsStructureTransition(int32_t nFrom, int32_t nTo);

// The resting state of an HP band of max HP m: 0 from 60 % (HP above m included), 2 from
// 30 %, 4 from 1 HP, else 7 (destroyed).
int32_t BandState(int32_t nHp, int32_t nMaxHp);
// The resting state after the animation of hit state 1, 3 or 5 (or reaction 8, 9 or 10)
// at damage level 0..2; -1 for anything else.
int32_t RestAfter(int32_t nState, int32_t nLevel);

#endif
