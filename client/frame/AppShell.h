// The game client's seam to the shell: every page or outside program the client opens
// goes through AppShellExecute. A test hook records the call instead; with Q7_HEADLESS set
// and no hook the call is written to standard error and nothing starts. Also the choice
// of the client's data folder (the data root) at start-up. Main thread.
#ifndef Q7_FRAME_APPSHELL_H
#define Q7_FRAME_APPSHELL_H

#include <windows.h>

// Replaces the shell: gets what ShellExecuteA would get and returns its answer (> 32 started).
typedef int (*AppShellHook)(void* pCtx, HWND hOwner, const char* pVerb, const char* pFile, const char* pParams,
                            int nShow);

// ShellExecuteA(hOwner, pVerb, pFile, pParams, no folder, nShow); its answer as a number
// (> 32 when started), or the hook's.
int AppShellExecute(HWND hOwner, const char* pVerb, const char* pFile, const char* pParams, int nShow);
// Hook 0 restores the shell.
void SetAppShellHook(AppShellHook pHook, void* pCtx);

// The data root from the registry's PATH, or the program's folder when PATH is empty.
void AppChooseDataRoot(const char* pRegistryPath);

#endif
