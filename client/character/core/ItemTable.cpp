// The boost items' percentages.
#include "ItemTable.h"

namespace {

// Each row runs id, shot, direct attack, defence, walk, jump, gravity; the general item gives 20
// to everything but defence, which it leaves at 0.
const SBoostShare g_aBoosts[] = {
    {ItemTable::kItemAttack, 30, 30, 0, 0, 0, 0},  {ItemTable::kItemDAttack, 0, 40, 0, 0, 0, 0},
    {ItemTable::kItemDefence, 0, 0, 50, 0, 0, 0},  {ItemTable::kItemSpeed, 0, 0, 0, 50, 0, 0},
    {ItemTable::kItemGeneral, 20, 20, 0, 20, 20, 20},
};

}  // namespace

namespace ItemTable {

const SBoostShare* FindBoost(int32_t nItem) {
  for (const SBoostShare& b : g_aBoosts)
    if (b.s_nItem == nItem) return &b;
  return nullptr;
}

}  // namespace ItemTable
