// The reporter's message box: every box the library shows goes through ReportMessageBox,
// which is the portal tools' box seam (PortalSys::ShowMessageBox): a test hook, or the
// environment variable Q7_HEADLESS, records text and caption on standard error and answers
// without showing anything.
#ifndef Q7_REPORT_REPORTSYS_H
#define Q7_REPORT_REPORTSYS_H

#include <windows.h>

typedef int (*ReportBoxHook)(void* pCtx, HWND hOwner, const char* pText, const char* pCaption, UINT nType);

// Shows a box (MessageBoxA); returns the answer (IDOK ...), or 0 when none was shown.
int ReportMessageBox(HWND hOwner, const char* pText, const char* pCaption, UINT nType);
// Routes every box to pHook (null restores MessageBoxA / Q7_HEADLESS).
void ReportSetMessageBoxHook(ReportBoxHook pHook, void* pCtx);

#endif
