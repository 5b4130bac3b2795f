// Q7Ext.dll's entry points: the module's start, its class object and its registration
// from the REGISTRY resource 101 and the type library (TYPELIB 1).
#include <windows.h>
#include <olectl.h>

#include "ClassFactory.h"
#include "ComModule.h"
#include "ComRegistrar.h"
#include "ComServerExports.h"
#include "Q7Comix.h"

namespace {
CClassFactory g_factory(CLSID_Q7Comix, &CComObjectRoot::Create<CQ7Comix>);
CClassFactory* const g_apFactories[] = {&g_factory};
}  // namespace

Q7_COM_SERVER_EXPORTS(g_apFactories, 101)
