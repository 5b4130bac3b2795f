// The module-wide state of Q7Ext beside the transport: the result cache on the local
// clock, made when the module loads and used under the transport's lock.
#ifndef Q7_EXT_EXTMODULE_H
#define Q7_EXT_EXTMODULE_H

#include "ResultCache.h"

namespace ExtModule {

// The one cache of the process's copy of the module.
CResultCache& Cache();
// Empties the cache and makes it active again (deactivate, then activate); takes the
// transport's lock and catches processor faults (logged to "error.log").
void ResetCache();

}  // namespace ExtModule

#endif
