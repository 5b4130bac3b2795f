// The exports of Q7OAutoUpdate.dll: the class factory of Q7OAutoUpdate.Q7OUpdater and the
// self-registration from the REGISTRY resource 101 and the type library (TYPELIB 1).
#include <windows.h>
#include <olectl.h>

#include "ClassFactory.h"
#include "ComModule.h"
#include "ComRegistrar.h"
#include "ComServerExports.h"
#include "Q7OUpdater.h"

namespace {
CClassFactory g_factory(CLSID_Q7OUpdater, &CQ7OUpdater::Create);
CClassFactory* const g_apFactories[] = {&g_factory};
}  // namespace

Q7_COM_SERVER_EXPORTS(g_apFactories, 101)
