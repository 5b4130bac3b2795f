/*
 * Applies two rules to the session data: a name test against the exclusion list, and the stage
 * flags worked out from the value store and written into the session's record.
 */
#include "AppSession.h"

#include <cstring>

#include "SessionData.h"
#include "ValueStore.h"

namespace AppSession {

int32_t IsIgnored(CSessionData& session, const char* pName) {
  if (!pName) return 0;
  for (uint32_t i = 0; i < CSessionData::kIgnoreMax; ++i) {
    const char* pEntry = session.GetIgnore(i);
    // An entry holds at most 12 bytes and its terminator; compare within them only.
    if (pEntry && pEntry[0] && std::strncmp(pEntry, pName, 13) == 0 && std::strlen(pName) <= 12) return 1;
  }
  return 0;
}

void CheckSlotLimits(CSessionData& session, uint32_t nLine) {
  CSessionData::SRecord& r = session.Record();
  // Cleared first, so without a store, or for a line above 7, the three flags stay 0.
  for (uint32_t i = 0; i < 3; ++i) r.s_anStageFlag[i] = 0;
  const CValueStore* pStore = session.GetStore();
  if (pStore && nLine < 8)
    for (uint32_t i = 0; i < 3; ++i)
      if (pStore->Get(50 + 3 * nLine + i) <= pStore->Get(30 + nLine)) r.s_anStageFlag[i] = 1;
  if (r.s_nCreatureLine == 3) r.s_anStageFlag[0] = 0;
}

}  // namespace AppSession
