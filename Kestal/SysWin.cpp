// Windows half of the system seams.
#include <windows.h>

#include "SysPlatform.h"

namespace Kestal {
namespace Sys {
namespace Platform {

int ShowBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType) {
  return MessageBoxA(static_cast<HWND>(hOwner), pText, pCaption, nType);
}

uint32_t TickCount() { return GetTickCount(); }

}  // namespace Platform
}  // namespace Sys
}  // namespace Kestal
