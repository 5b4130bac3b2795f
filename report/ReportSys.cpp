#include "ReportSys.h"

#include "PortalSys.h"

namespace {

ReportBoxHook g_pHook = 0;
void* g_pHookCtx = 0;

// The seam speaks void* and unsigned; the reporter's hooks take the window types.
int ForwardBox(void*, void* hOwner, const char* pText, const char* pCaption, unsigned nType) {
  return g_pHook(g_pHookCtx, static_cast<HWND>(hOwner), pText, pCaption, nType);
}

}  // namespace

int ReportMessageBox(HWND hOwner, const char* pText, const char* pCaption, UINT nType) {
  return PortalSys::ShowMessageBox(hOwner, pText, pCaption, nType);
}

void ReportSetMessageBoxHook(ReportBoxHook pHook, void* pCtx) {
  g_pHook = pHook;
  g_pHookCtx = pCtx;
  PortalSys::SetMessageBoxHook(pHook ? &ForwardBox : 0, 0);
}
