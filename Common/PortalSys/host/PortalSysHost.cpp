// Host stand-ins of the platform half: no box is ever shown (the default answer), nothing
// is started (the shell's "file not found", 2), and the clock is the steady clock.
#include <chrono>

#include "PortalPlatform.h"
#include "PortalSys.h"

namespace PortalSys {
namespace Platform {

int ShowBox(void*, const char*, const char*, unsigned nType) { return DefaultAnswer(nType); }

intptr_t Open(const char*, const char*, const char*, const char*, int) { return 2; }

uint32_t TickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace Platform
}  // namespace PortalSys
