// The profanity filter's binding to ABuse.dll: the library's four imports as the filter's
// function table, and the start-up step that loads the dictionary or reports the damage.
// Main thread, once at start-up.
#ifndef Q7_UI_ABUSELIB_H
#define Q7_UI_ABUSELIB_H

#include <windows.h>

#include "AbuseFilter.h"

// The table of the imported calls (process-wide, never freed).
const SAbuseApi* AbuseDllApi();
// Binds the filter to the library and loads the dictionary; 0 after the box
// "데이터가 파손됐습니다. ( cryp.dat )" with the caption "Error" (owner none).
int StartAbuseFilter(CAbuseFilter& filter);

#endif
