// What one update job may take, and the count against it: bytes of every file received or
// written (a file never beyond kReplyMaxFileBytes, the job within its total), time for a
// file's data and for the whole job. The settings are read by the job (UpdateLimits.h);
// the session and the installer each keep a budget of their own. Platform-free.
#ifndef Q7_UPDATE_CORE_JOBLIMITS_H
#define Q7_UPDATE_CORE_JOBLIMITS_H

#include <cstdint>

struct SJobLimits {
  uint64_t s_nJobBytes = uint64_t(1) << 30;  // 1 GB received, and 1 GB written, per job
  uint32_t s_nFileMs = 30 * 60 * 1000;       // a file's data within 30 minutes
  uint32_t s_nJobMs = 3 * 60 * 60 * 1000;    // a whole session within 3 hours
};

class CByteBudget {
 public:
  explicit CByteBudget(uint64_t nLimit = SJobLimits().s_nJobBytes) : m_nLimit(nLimit), m_nSpent(0) {}
  void Reset(uint64_t nLimit) {
    m_nLimit = nLimit;
    m_nSpent = 0;
  }
  // Counts n more bytes: false (nothing counted) when they would pass the limit.
  bool Spend(uint64_t n) {
    if (n > m_nLimit - m_nSpent) return false;
    m_nSpent += n;
    return true;
  }
  uint64_t Spent() const { return m_nSpent; }

 private:
  uint64_t m_nLimit;
  uint64_t m_nSpent;
};

#endif
