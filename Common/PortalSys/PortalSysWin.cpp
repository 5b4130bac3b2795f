// The platform half of the portal seams over the system.
#include <windows.h>
#include <shellapi.h>

#include "PortalPlatform.h"

namespace PortalSys {
namespace Platform {

int ShowBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType) {
  return MessageBoxA(static_cast<HWND>(hOwner), pText, pCaption, nType);
}

intptr_t Open(const char* pVerb, const char* pFile, const char* pParams, const char* pFolder, int nShow) {
  return reinterpret_cast<intptr_t>(ShellExecuteA(0, pVerb, pFile, pParams, pFolder, nShow));
}

uint32_t TickCount() { return GetTickCount(); }

}  // namespace Platform
}  // namespace PortalSys
