#include "ReportSys.h"

#include <cstdio>
#include <cstdlib>

namespace {

ReportBoxHook g_pHook = 0;
void* g_pHookCtx = 0;

int DefaultAnswer(UINT nType) {
  switch (nType & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

}  // namespace

int ReportMessageBox(HWND hOwner, const char* pText, const char* pCaption, UINT nType) {
  if (g_pHook) {
    return g_pHook(g_pHookCtx, hOwner, pText, pCaption, nType);
  }
  const char* pHeadless = std::getenv("Q7_HEADLESS");
  if (pHeadless) {
    std::fprintf(stderr, "[message box] %s: %s\n", pCaption, pText);
    std::fflush(stderr);
    int nAnswer = std::atoi(pHeadless);
    return nAnswer > 0 ? nAnswer : DefaultAnswer(nType);
  }
  return MessageBoxA(hOwner, pText, pCaption, nType | MB_TOPMOST);
}

void ReportSetMessageBoxHook(ReportBoxHook pHook, void* pCtx) {
  g_pHook = pHook;
  g_pHookCtx = pCtx;
}
