// The platform half of the portal seams: the real box, shell start and clock. Windows
// builds define it over the system (PortalSys/PortalSysWin.cpp), the host build with
// stand-ins (PortalSys/host).
#ifndef Q7_PORTALSYS_PORTALPLATFORM_H
#define Q7_PORTALSYS_PORTALPLATFORM_H

#include <cstdint>

namespace PortalSys {
namespace Platform {
int ShowBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType);
intptr_t Open(const char* pVerb, const char* pFile, const char* pParams, const char* pFolder, int nShow);
uint32_t TickCount();
}  // namespace Platform
}  // namespace PortalSys

#endif
