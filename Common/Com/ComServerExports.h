// The four exports of an in-process server over this layer, written once: the module's
// start, the class objects of its factories and the registration from a REGISTRY
// resource and the type library (TYPELIB 1). Used once per DLL, at file scope, after
// the factory array; the .def file names the exports.
#ifndef Q7_COM_SERVEREXPORTS_H
#define Q7_COM_SERVEREXPORTS_H

#include <windows.h>

#include "ClassFactory.h"
#include "ComModule.h"
#include "ComRegistrar.h"

#define Q7_COM_SERVER_EXPORTS(apFactories, nRegistryResource)                                  \
  extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD nReason, LPVOID) {                 \
    if (nReason == DLL_PROCESS_ATTACH) {                                                       \
      CComModule::Init(hInstance);                                                             \
      DisableThreadLibraryCalls(hInstance);                                                    \
    }                                                                                          \
    return TRUE;                                                                               \
  }                                                                                            \
  STDAPI DllCanUnloadNow() { return CComModule::CanUnloadNow(); }                              \
  STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {                         \
    return CClassFactory::GetClassObject(apFactories, sizeof(apFactories) / sizeof(apFactories[0]), \
                                         rclsid, riid, ppv);                                   \
  }                                                                                            \
  STDAPI DllRegisterServer() {                                                                 \
    return RegisterServerModule(CComModule::GetInstance(), nRegistryResource, true);          \
  }                                                                                            \
  STDAPI DllUnregisterServer() {                                                               \
    return RegisterServerModule(CComModule::GetInstance(), nRegistryResource, false);         \
  }

#endif
