// Starting programs and pages: RunProgram and StartProgram (with its Korean boxes), pages
// through "explorer.exe", shell starts of outside programs, the launcher's boxes and its
// settings. Every start goes through the portal's opener seam (PortalSys::Open) and every
// box through PortalSys::ShowMessageBox, which tests record. Window thread.
#ifndef Q7_LAUNCHER_PROGRAMSTART_H
#define Q7_LAUNCHER_PROGRAMSTART_H

#include <windows.h>

#include <stdint.h>

// 0 when the program was started, 2 when it does not exist (or its path has 259
// characters or more: refused, never cut), otherwise the Windows error code.
int32_t RunProgram(const char* pPath, const char* pCommandLine);
// 1 when started, 0 after a box captioned "프로그램 실행오류".
int StartProgram(const char* pPath, const char* pCommandLine);
// The page in the user's browser: "explorer.exe" with the address (in double quotation
// marks when asked), hidden; an empty address opens nothing.
void OpenPage(const char* pAddress, bool bQuoted = false);
// A program through the shell's default verb; the shell's result (above 32: started).
intptr_t ShellStart(const char* pFile, const char* pParams, const char* pFolder, int nShow);

// A topmost box of the launcher; the answer.
int LauncherBox(HWND hOwner, const char* pText, const char* pCaption, UINT nFlags);

// A setting of the launcher (site addresses, mirrors, the launch key): the string value of
// that name under HKEY_LOCAL_MACHINE "SOFTWARE\Q7DAVEDA\Q7LAUNCHER", empty when missing.
void LauncherSetting(const char* pName, char (&szValue)[256]);
// A page of a site: the setting followed by the path; empty when the setting is.
void SitePage(const char* pSetting, const char* pPath, char (&szAddress)[512]);

// The start flag of the deferred start: 99 requested, else none. Atomic swaps only.
extern volatile LONG g_nStartFlag;
extern char g_szStartKey[260];
// Requests the start of "STARCRAFT", "DIABLO2" or "QUORVEL" after the window has gone:
// the flag, the key, and WM_QUIT to the calling thread.
void RequestDeferredStart(const char* pKey);
void ClearStartFlag();

#endif
