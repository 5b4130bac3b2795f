// CLoadSlice: the time budget of one CLoadQueue::Pump call. Loads go on while less than
// 20 ms have passed since the slice began; the test is made after each completed load, so
// one load runs in every call however long it takes. Platform-free: the caller reads the
// millisecond clock (which wraps) and hands the readings in. Main thread only.
#ifndef Q7_MEDIA_SPRITE_CORE_LOADSLICE_H
#define Q7_MEDIA_SPRITE_CORE_LOADSLICE_H

#include <cstdint>

class CLoadSlice {
 public:
  static const uint32_t kSliceMs = 20;

  CLoadSlice() : m_nStart(0) {}

  // A new slice from this reading of the clock.
  void Begin(uint32_t nNow) { m_nStart = nNow; }
  // True once kSliceMs or more have passed since Begin, across a wrap of the clock too.
  bool IsUsedUp(uint32_t nNow) const { return nNow - m_nStart >= kSliceMs; }
  uint32_t GetStart() const { return m_nStart; }

 private:
  uint32_t m_nStart;
};

#endif
