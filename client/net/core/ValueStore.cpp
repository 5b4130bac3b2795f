/*
 * Keeps the values in one array that starts zeroed, with the range check inside Set and Get. Seed
 * copies three constant tables through Set and overwrites whatever their slots held.
 */
#include "ValueStore.h"

#include <cstring>

namespace {

const int32_t g_anItemPrice[24] = {8000,  8000,  5000, 6000, 10000, 10000, 3000, 8000,
                                   10000, 8000,  20000, 5000, 6000, 6000, 6000, 15000,
                                   10000, 9000,  9000, 9000, 9000, 5000, 9000, 50000};
const int32_t g_anConsole[4] = {20, 40, 60, 60};
const int32_t g_anThreshold[24] = {2000, 6000, 14000, 2000, 6000, 14000, 2500, 7000,
                                   13000, 2600, 6000, 14000, 2000, 6000, 14000, 3000,
                                   10000, 16000, 2000, 6000, 14000, 2000, 6000, 14000};

}  // namespace

CValueStore::CValueStore() { std::memset(m_anValue, 0, sizeof(m_anValue)); }

void CValueStore::Set(uint32_t nSlot, int32_t nValue) {
  if (nSlot < kSlotCount) m_anValue[nSlot] = nValue;
}

int32_t CValueStore::Get(uint32_t nSlot) const { return nSlot < kSlotCount ? m_anValue[nSlot] : 0; }

void CValueStore::Seed() {
  // Table order is slot order: the third price, 5000, lands in slot 102, so inserting an entry
  // would shift all later prices.
  for (uint32_t i = 0; i < 24; ++i) Set(100 + i, g_anItemPrice[i]);
  for (uint32_t i = 0; i < 4; ++i) Set(20 + i, g_anConsole[i]);
  for (uint32_t i = 0; i < 24; ++i) Set(50 + i, g_anThreshold[i]);
}
