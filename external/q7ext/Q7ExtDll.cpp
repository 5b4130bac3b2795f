// Q7Ext.dll's entry points: the module's start, its class object and its registration
// from the REGISTRY resource 101 and the type library (TYPELIB 1).
#include <windows.h>
#include <olectl.h>

#include "ClassFactory.h"
#include "ComModule.h"
#include "ComRegistrar.h"
#include "Q7Comix.h"

namespace {
CClassFactory g_factory(CLSID_Q7Comix, &CComObjectRoot::Create<CQ7Comix>);
CClassFactory* const g_apFactories[] = {&g_factory};
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD nReason, LPVOID) {
  if (nReason == DLL_PROCESS_ATTACH) {
    CComModule::Init(hInstance);
    DisableThreadLibraryCalls(hInstance);
  }
  return TRUE;
}

STDAPI DllCanUnloadNow() { return CComModule::CanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  return CClassFactory::GetClassObject(g_apFactories, 1, rclsid, riid, ppv);
}

STDAPI DllRegisterServer() {
  HRESULT hr = RegisterFromResource(CComModule::GetInstance(), 101, true);
  if (SUCCEEDED(hr)) hr = RegisterTypeLibrary(CComModule::GetInstance(), true);
  return hr;
}

STDAPI DllUnregisterServer() {
  HRESULT hr = RegisterTypeLibrary(CComModule::GetInstance(), false);
  HRESULT hrKeys = RegisterFromResource(CComModule::GetInstance(), 101, false);
  return FAILED(hrKeys) ? hrKeys : hr;
}
