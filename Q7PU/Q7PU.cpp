// The patch library's exports: DoUpdate runs one update on the caller's thread (with the
// progress dialog on its own thread when asked), GetErrorLoc tells where the last located
// error arose. Nothing is thrown across them.
#include <windows.h>

#include <cstdint>

#include "ErrorLoc.h"
#include "PatchConfig.h"
#include "ProgressDialog.h"
#include "Q7GUpdater.h"

namespace {
HINSTANCE g_hModule = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hModule, DWORD nReason, void*) {
  if (nReason == DLL_PROCESS_ATTACH) g_hModule = hModule;
  return TRUE;
}

extern "C" __declspec(dllexport) int32_t WINAPI DoUpdate(IPatchLog* pLog, const char* pHost, int32_t nPort,
                                                         const char* pConfigPath, int32_t bDialog) {
  try {
    CNullProgress none;
    CProgressDialog dialog;
    IPatchProgress* pProgress = &none;
    if (bDialog != 0 && dialog.Start(g_hModule)) pProgress = &dialog;
    int32_t nResult = 0;
    {
      CPatchUpdater updater(pLog, pProgress);
      nResult = updater.Run(pHost != nullptr ? pHost : "", uint16_t(nPort & 0xFFFF), pConfigPath);
    }
    dialog.Cleanup();
    return nResult;
  } catch (...) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}

extern "C" __declspec(dllexport) int32_t WINAPI GetErrorLoc(char* pBuffer, int32_t nSize) {
  try {
    return CopyErrorLoc(GetErrorLocText(), pBuffer, nSize);
  } catch (...) {
    return -1;
  }
}
