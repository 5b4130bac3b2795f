// Native-build half of the system seams: there is no box to show, so the text goes
// to standard error and the default button answers; the clock is the steady clock.
#include <chrono>
#include <cstdio>

#include "KestalSys.h"
#include "SysPlatform.h"

namespace Kestal {
namespace Sys {
namespace Platform {

int ShowBox(void*, const char* pText, const char* pCaption, unsigned nType) {
  std::fprintf(stderr, "[message box] %s: %s\n", pCaption, pText);
  return DefaultAnswer(nType);
}

uint32_t TickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace Platform
}  // namespace Sys
}  // namespace Kestal
