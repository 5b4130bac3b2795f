/*
 * Looks up a script variable by name from the rig's root window.
 */
#include "MissionDoubles.h"

#include "ScriptRef.h"
#include "ScriptData.h"

std::string SMissionRig::Var(const char* pName) {
  const CScriptVar* p = FindScriptVar(Root(), pName);
  return p ? p->GetValue() : "<none>";
}
