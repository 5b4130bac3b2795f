/*
 * Sends a shell request to the installed hook, else to standard error when Q7_HEADLESS is set,
 * else to ShellExecuteA. It also works out the program's folder as the fallback for the data root.
 */
#include "AppShell.h"

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DataRoot.h"

namespace {

AppShellHook g_pShellHook = 0;
void* g_pShellCtx = 0;

}  // namespace

int AppShellExecute(HWND hOwner, const char* pVerb, const char* pFile, const char* pParams, int nShow) {
  if (g_pShellHook) return g_pShellHook(g_pShellCtx, hOwner, pVerb, pFile, pParams, nShow);
  if (std::getenv("Q7_HEADLESS")) {
    // Tests never start a browser or a program.
    std::fprintf(stderr, "[shell] %s \"%s\" %s\n", pVerb ? pVerb : "", pFile ? pFile : "", pParams ? pParams : "");
    // The smallest answer above 32, so callers take the call as started.
    return 33;
  }
  HINSTANCE h = ShellExecuteA(hOwner, pVerb, pFile, pParams, NULL, nShow);
  return static_cast<int>(reinterpret_cast<INT_PTR>(h));
}

void SetAppShellHook(AppShellHook pHook, void* pCtx) {
  g_pShellHook = pHook;
  g_pShellCtx = pHook ? pCtx : 0;
}

void AppChooseDataRoot(const char* pRegistryPath) {
  char sz[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(NULL, sz, MAX_PATH);
  // A return of MAX_PATH means the path was cut; it gives an empty folder, as a failure's 0 does.
  std::string strFolder(sz, n < MAX_PATH ? n : 0);
  const size_t nSlash = strFolder.find_last_of("\\/");
  strFolder = nSlash == std::string::npos ? std::string() : strFolder.substr(0, nSlash);
  DataRoot::Choose(pRegistryPath, strFolder.c_str());
}
