// The library's three exports and its entry point: each hands its call to CBugReport and
// returns its integer; nothing else crosses the boundary.
#include <windows.h>

#include "BugReport.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD nReason, LPVOID) {
  if (nReason == DLL_PROCESS_ATTACH) {
    CBugReport::SetInstance(hInstance);
    DisableThreadLibraryCalls(hInstance);
  }
  return TRUE;
}

int WINAPI Q7Report_InitReport(const char* pMailbox, const char* pErrorCode,
                                                     const char* pErrorText, unsigned int nFlags) {
  return CBugReport::InitReport(pMailbox, pErrorCode, pErrorText, nFlags);
}

int WINAPI Q7Report_AttachFile(const char* pPath) { return CBugReport::AttachFile(pPath); }

int WINAPI Q7Report_Send(HWND hParent) { return CBugReport::Send(hParent); }

}  // extern "C"
