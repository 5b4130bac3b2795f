// Registration of a COM server and runs of registrar scripts against the system registry:
// the REGISTRY resource of a module (with %MODULE% its path) and its type library
// (TYPELIB 1), or a script file (.RGS). The scripts go through the registrar core
// (CRegistrar) over CWinRegistrySink. Any thread; the registry calls are the system's.
#ifndef Q7_COM_COMREGISTRAR_H
#define Q7_COM_COMREGISTRAR_H

#include <windows.h>

#include "Registrar.h"

class CWinRegistrySink : public Registrar::IRegistrySink {
 public:
  bool CreateKey(Registrar::ERoot eRoot, const std::string& strPath) override;
  bool KeyExists(Registrar::ERoot eRoot, const std::string& strPath) override;
  bool DeleteTree(Registrar::ERoot eRoot, const std::string& strPath) override;
  bool DeleteIfEmpty(Registrar::ERoot eRoot, const std::string& strPath) override;
  bool SetValue(Registrar::ERoot eRoot, const std::string& strPath, const std::string& strName,
                Registrar::EValueType eType, const std::vector<uint8_t>& vData) override;
  bool DeleteValue(Registrar::ERoot eRoot, const std::string& strPath, const std::string& strName) override;
  static HKEY RootKey(Registrar::ERoot eRoot);
};

// Runs a script text with %MODULE% = the module path (plus the given replacements).
// S_OK, E_INVALIDARG for a refused script (*pParse gets the parse result), or
// SELFREG_E_CLASS when the registry refused a step.
HRESULT RunRegistrarScript(const char* pText, size_t nLength, const char* pModulePath, bool bRegister,
                           const Registrar::TReplacements* pMore, int* pParse);
// The REGISTRY resource nResource of hModule; E_FAIL when it is missing.
HRESULT RegisterFromResource(HMODULE hModule, UINT nResource, bool bRegister);
// A script file (ANSI text), %MODULE% being the file's own path; E_FAIL when unreadable.
HRESULT RegisterFromFile(const char* pPath, bool bRegister);
// The module's type library (resource TYPELIB 1): registered, or unregistered by its
// attributes. SELFREG_E_TYPELIB when it cannot be loaded or (un)registered.
HRESULT RegisterTypeLibrary(HMODULE hModule, bool bRegister);
// A server's whole registration: the REGISTRY resource's keys, then the type library;
// undone in the other order, a refusal of the keys winning over one of the library.
HRESULT RegisterServerModule(HMODULE hModule, UINT nResource, bool bRegister);

#endif
