#include "ErrorList.h"

namespace Kestal {

namespace {
struct SErrEntry {
  uint32_t s_nValue;
  const char* s_pName;
  const char* s_pText;
};

const SErrEntry g_aErrors[] = {
#define KESTAL_ERR_ROW(name, value, text) {value, #name, text},
    KESTAL_ERRORS(KESTAL_ERR_ROW)
#undef KESTAL_ERR_ROW
};

const SErrEntry* FindErr(uint32_t nErr) {
  for (const SErrEntry& e : g_aErrors)
    if (e.s_nValue == nErr) return &e;
  return 0;
}
}  // namespace

const char* ErrName(uint32_t nErr) {
  const SErrEntry* p = FindErr(nErr);
  return p ? p->s_pName : 0;
}

const char* ErrText(uint32_t nErr) {
  const SErrEntry* p = FindErr(nErr);
  return p ? p->s_pText : 0;
}

}  // namespace Kestal
