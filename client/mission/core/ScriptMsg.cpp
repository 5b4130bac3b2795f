/*
 * Maps message ids to names and back through one array built from the same list as the enum, so an
 * index and its id cannot drift apart.
 */
#include "ScriptMsg.h"

#include <cstring>

namespace {

const char* const kNames[SM_COUNT] = {
#define Q7_SCRIPT_MSG_NAME(name) #name,
    Q7_SCRIPT_MESSAGES(Q7_SCRIPT_MSG_NAME)
#undef Q7_SCRIPT_MSG_NAME
};

}  // namespace

const char* GetScriptMessageName(int32_t nId) {
  return nId >= 0 && nId < SM_COUNT ? kNames[nId] : kNames[SM_NULL];
}

int32_t GetScriptMessageId(const char* pName) {
  if (!pName) return SM_NULL;
  for (int32_t n = 0; n < SM_COUNT; ++n)
    if (std::strcmp(kNames[n], pName) == 0) return n;
  return SM_NULL;
}
