// The game client's seam to the system's message box: every box the client shows goes
// through AppMessageBox. It answers through the base library's box seam, so one test hook
// (Kestal::Sys::SetMessageBoxHook) or Q7_HEADLESS records the client's and the library's
// boxes alike and no test ever shows a real one.
#ifndef Q7_FRAME_APPSYS_H
#define Q7_FRAME_APPSYS_H

#include <windows.h>

// Shows a box (MessageBoxA); returns the answer (IDOK ...), or 0 when none could be shown.
int AppMessageBox(HWND hOwner, const char* pText, const char* pCaption, UINT nType);

#endif
