// ScreensLog: one line to the debug log for the login road's scenes, in the form
// "CClass::Method: from -> to (reason)", used for their state changes. Main thread.
#ifndef Q7_SCREENS_SCREENSLOG_H
#define Q7_SCREENS_SCREENSLOG_H

#include <windows.h>

#include <cstdio>

inline void ScreensLog(const char* pWhere, const char* pFrom, const char* pTo, const char* pReason) {
  char szLine[160];
  std::snprintf(szLine, sizeof szLine, "%s: %s -> %s%s%s%s\n", pWhere, pFrom, pTo, pReason[0] ? " (" : "", pReason,
                pReason[0] ? ")" : "");
  OutputDebugStringA(szLine);
}

#endif
