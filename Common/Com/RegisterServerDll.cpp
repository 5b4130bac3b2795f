/*
 * Loads a DLL from the running program's own folder and calls its DllRegisterServer.
 * RegisterServerDll packs the file name and a result slot into one structure, because the guarded
 * runner passes a single pointer, and Register fills the slot on each way out. A caught fault is
 * logged and reported as eRegisterFault.
 */
#include "RegisterServerDll.h"

#include <stdio.h>
#include <string.h>

#include "Q7Exception.h"
#include "SehGuard.h"

namespace {

typedef HRESULT(STDAPICALLTYPE* PFNREGISTER)();

struct SRegisterCall {
  const char* s_pFileName;
  LONG s_nResult;
};

void Register(void* pArg) {
  SRegisterCall* pCall = static_cast<SRegisterCall*>(pArg);
  char szPath[MAX_PATH + 1];
  const DWORD nLen = GetModuleFileNameA(0, szPath, MAX_PATH);
  if (nLen == 0 || nLen >= MAX_PATH) {
    pCall->s_nResult = eRegisterNoProgramPath;
    return;
  }
  szPath[nLen] = '\0';
  char* pSlash = strrchr(szPath, '\\');
  if (!pSlash) {
    pCall->s_nResult = eRegisterNoFolder;
    return;
  }
  // Cuts after the last backslash and keeps it: C:\App\Main.exe becomes C:\App\, ready for the
  // file name.
  pSlash[1] = '\0';
  char szLibrary[2 * MAX_PATH];
  const int nWritten = snprintf(szLibrary, sizeof szLibrary, "%s%s", szPath, pCall->s_pFileName);
  // snprintf returns the full length, so a path of MAX_PATH or more is refused. The altered search
  // path makes Windows look for the library's own dependencies in its folder.
  HMODULE hLibrary = nWritten > 0 && nWritten < MAX_PATH
                         ? LoadLibraryExA(szLibrary, 0, LOAD_WITH_ALTERED_SEARCH_PATH)
                         : 0;
  if (!hLibrary) {
    pCall->s_nResult = eRegisterNoLibrary;
    return;
  }
  PFNREGISTER pfn = reinterpret_cast<PFNREGISTER>(reinterpret_cast<void*>(GetProcAddress(hLibrary, "DllRegisterServer")));
  // The slot carries either the library's HRESULT or one of the eRegister codes.
  pCall->s_nResult = pfn ? static_cast<LONG>(pfn()) : LONG(eRegisterNoExport);
  FreeLibrary(hLibrary);
}

}  // namespace

LONG RegisterServerDll(const char* pFileName) {
  SRegisterCall call = {pFileName ? pFileName : "", eRegisterFault};
  // The library's code is foreign: its fault is caught around the whole call rather than
  // thrown through frames that may carry no unwind information.
  EXCEPTION_RECORD record;
  CONTEXT context;
  if (CSehGuard::Run(&Register, &call, &record, &context) == CSehGuard::eRunCaught) {
    // The log entry is built from the local record and context, which outlive the guarded call.
    EXCEPTION_POINTERS info = {&record, &context};
    CQ7Exception(&info).Log("error.log");
    return eRegisterFault;
  }
  return call.s_nResult;
}
