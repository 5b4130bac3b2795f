// The exports of Q7OAutoUpdate.dll: the class factory of Q7OAutoUpdate.Q7OUpdater and the
// self-registration from the REGISTRY resource 101 and the type library (TYPELIB 1).
#include <windows.h>
#include <olectl.h>

#include "ClassFactory.h"
#include "ComModule.h"
#include "ComRegistrar.h"
#include "Q7OUpdater.h"

namespace {
CClassFactory g_factory(CLSID_Q7OUpdater, &CQ7OUpdater::Create);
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
