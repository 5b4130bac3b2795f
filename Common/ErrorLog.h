// AppendErrorLog: appends printf-formatted text (at most 4096 bytes) to a log file in the
// folder of the running program (the host's, also when called from a library), or in the
// temporary folder when that path is unknown. Opens, appends and closes on every call,
// shared for writing, so any thread and process may append at once.
#ifndef Q7_COMMON_ERRORLOG_H
#define Q7_COMMON_ERRORLOG_H

#include <windows.h>

// The formatted bytes are written without a terminator. Returns 1, also when the file
// cannot be opened (nothing is written then); 0 only when a fault interrupts it.
int AppendErrorLog(const char* pFileName, const char* pFormat, ...)
#if defined(__GNUC__)
    __attribute__((format(ms_printf, 2, 3)))
#endif
    ;

// Where the program's path comes from (GetModuleFileNameA); tests replace it, 0 restores it.
typedef DWORD(WINAPI* PFNMODULEPATH)(HMODULE hModule, LPSTR pPath, DWORD nSize);
void SetErrorLogPathSource(PFNMODULEPATH pfn);

#endif
