/*
 * Holds one result cache with the local clock it reads, both made on the first Cache call, and
 * resets that cache under the transport's lock.
 */
#include "ExtModule.h"

#include <windows.h>

#include "ProcTransport.h"
#include "Q7Exception.h"

namespace {
// Local time, as the entries' stamps are.
class CLocalClock : public IResultClock {
 public:
  bool Now(int64_t* pTime) override {
    SYSTEMTIME st;
    GetLocalTime(&st);
    FILETIME ft;
    if (!SystemTimeToFileTime(&st, &ft)) return false;
    *pTime = static_cast<int64_t>(static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime);
    return true;
  }
};
}  // namespace

namespace ExtModule {

CResultCache& Cache() {
  static CLocalClock s_clock;
  static CResultCache s_cache(&s_clock);
  return s_cache;
}

void ResetCache() {
  CQ7Translator translator;
  CProcTransport& transport = CProcTransport::Module();
  transport.Lock();
  try {
    Cache().Deactivate();
    Cache().Activate();
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  } catch (...) {
  }
  // Both catch blocks fall through to here, so the lock is released even when the cache throws.
  transport.Unlock();
}

}  // namespace ExtModule
