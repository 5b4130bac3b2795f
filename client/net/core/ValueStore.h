// The client's store of session values: signed 32-bit values by slot number (money, shop
// sums, battle values, creature-line points, thresholds, prices). Owned by the
// application; main thread. Slots outside the store read 0 and ignore writes.
#ifndef Q7_NET_VALUESTORE_H
#define Q7_NET_VALUESTORE_H

#include <cstdint>

class CValueStore {
 public:
  static constexpr uint32_t kSlotCount = 400;

  CValueStore();

  // Stores a value; a slot outside the store is ignored.
  void Set(uint32_t nSlot, int32_t nValue);
  // The value of a slot; 0 for a slot outside the store.
  int32_t Get(uint32_t nSlot) const;
  // Seeds item prices (100..123), console values (20..23) and evolution thresholds (50..73).
  void Seed();

 private:
  int32_t m_anValue[kSlotCount];
};

#endif
