// The items' numbers: the percentages each boost item adds to the working values (and its
// expiry takes off again), and the item ids. Constant data; any thread.
#ifndef Q7_CHARACTER_CORE_ITEMTABLE_H
#define Q7_CHARACTER_CORE_ITEMTABLE_H

#include <cstdint>

// Percentages of the references: the form's shot damage, then the base record's direct
// attack, defence, walking speed, jump power and gravity.
struct SBoostShare {
  int32_t s_nItem;
  int32_t s_nShot, s_nDAttack, s_nDefence, s_nWalk, s_nJump, s_nGravity;
};

namespace ItemTable {

const int32_t kItemAttack = 1;
const int32_t kItemDAttack = 2;
const int32_t kItemDefence = 3;
const int32_t kItemSpeed = 4;
const int32_t kItemGeneral = 5;
const int32_t kHealPercentN = 20;
const int32_t kHealPercentS = 40;
const int32_t kHealPercentTeam = 20;

// The shares of boost item 1..5; null for another id.
const SBoostShare* FindBoost(int32_t nItem);

}  // namespace ItemTable

#endif
