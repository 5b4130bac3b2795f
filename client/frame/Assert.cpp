/*
 * Turns a failed check into a message box, and the answer into stop (1) or go on (0).
 */
#include "Assert.h"

#include <cstdio>

#include "AppSys.h"

int Assert(int bOk, const char* pFile, int nLine, const char* pText, uint8_t* pIgnore) {
  // Only exactly 1 passes; another nonzero value, such as 2, shows the box.
  if (bOk == 1) return 0;
  char szText[260];
  snprintf(szText, sizeof(szText), "%s(%d) : %s", pFile ? pFile : "", nLine, pText ? pText : "");
  switch (AppMessageBox(NULL, szText, "Assert", MB_ABORTRETRYIGNORE)) {
    case IDRETRY:
      return 0;
    case IDIGNORE:
      if (pIgnore) *pIgnore = 1;
      return 0;
    default:  // IDABORT, or no box at all
      return 1;
  }
}
