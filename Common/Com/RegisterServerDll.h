// RegisterServerDll: repairs a missing COM class registration by loading a library from the
// running program's folder and calling its DllRegisterServer. Used by the upgrader and the
// launcher on their window thread, after a creation failed with REGDB_E_CLASSNOTREG.
#ifndef Q7_COM_REGISTERSERVERDLL_H
#define Q7_COM_REGISTERSERVERDLL_H

#include <windows.h>

// Steps that fail before the library's own answer.
enum ERegisterServerDll {
  eRegisterNoProgramPath = -1,  // the program's own path cannot be read
  eRegisterNoFolder = -2,       // that path holds no backslash
  eRegisterNoLibrary = -3,      // the library cannot be loaded
  eRegisterNoExport = -4,       // it has no export "DllRegisterServer"
  eRegisterFault = -5,          // a structured exception on the way (written to "error.log")
};

// The HRESULT of the library's DllRegisterServer, or one of the steps above. The library
// ("<program folder>\<file name>", LOAD_WITH_ALTERED_SEARCH_PATH) is unloaded afterwards.
LONG RegisterServerDll(const char* pFileName);

#endif
