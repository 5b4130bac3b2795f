// Platform half of the system seams (KestalSys.h): the real calls, one file per
// platform (SysWin.cpp in the DLL, SysHost.cpp in the native build). Library-internal.
#ifndef KESTAL_SYSPLATFORM_H
#define KESTAL_SYSPLATFORM_H

#include <cstdint>

namespace Kestal {
namespace Sys {
namespace Platform {

int ShowBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType);
uint32_t TickCount();

}  // namespace Platform
}  // namespace Sys
}  // namespace Kestal

#endif
