/*
 * Answers questions about a result number from two constant tables, expanded from the same row
 * lists that generate the header's enums, so a new row reaches both. A shared number is found by
 * value alone; an operation's small result also needs the operation's name, since 1 or 2 stands in
 * several rows. The queries differ in which field of the found row they return. The names and
 * texts are string literals that callers must not free.
 */
#include "ErrorList.h"

#include <cstring>

namespace Kestal {

namespace {
struct SErrEntry {
  uint32_t s_nValue;
  EFailKind s_eKind;
  const char* s_pName;
  const char* s_pText;
};

struct SResultEntry {
  uint32_t s_nValue;
  const char* s_pOps;
  EFailKind s_eKind;
  const char* s_pName;
  const char* s_pText;
};

const SErrEntry g_aErrors[] = {
#define KESTAL_ERR_ROW(name, value, kind, text) {value, eFail##kind, #name, text},
    KESTAL_ERRORS(KESTAL_ERR_ROW)
#undef KESTAL_ERR_ROW
};

const SResultEntry g_aResults[] = {
#define KESTAL_RESULT_ROW(name, value, ops, kind, text) {value, ops, eFail##kind, #name, text},
    KESTAL_RESULTS(KESTAL_RESULT_ROW)
#undef KESTAL_RESULT_ROW
};

const SErrEntry* FindErr(uint32_t nErr) {
  for (const SErrEntry& e : g_aErrors)
    if (e.s_nValue == nErr) return &e;
  return 0;
}

// Whether pOp is one of the space-separated names in pOps, whole.
bool HasOp(const char* pOps, const char* pOp) {
  const size_t nOp = std::strlen(pOp);
  if (nOp == 0) return false;
  for (const char* p = pOps; *p;) {
    const char* pEnd = std::strchr(p, ' ');
    const size_t n = pEnd ? static_cast<size_t>(pEnd - p) : std::strlen(p);
    // The lengths must agree as well: strncmp stops after n bytes, so "CDirectory::MakeAll" would
    // otherwise match the 16 bytes of "CDirectory::Make".
    if (n == nOp && std::strncmp(p, pOp, n) == 0) return true;
    if (!pEnd) break;
    p = pEnd + 1;
  }
  return false;
}

const SResultEntry* FindResult(const char* pOp, uint32_t nErr) {
  if (!pOp) return 0;
  for (const SResultEntry& e : g_aResults)
    if (e.s_nValue == nErr && HasOp(e.s_pOps, pOp)) return &e;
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

EFailKind ErrKind(uint32_t nErr) {
  const SErrEntry* p = FindErr(nErr);
  return p ? p->s_eKind : eFailEnv;
}

const char* ResultName(const char* pOp, uint32_t nErr) {
  const SResultEntry* p = FindResult(pOp, nErr);
  return p ? p->s_pName : 0;
}

const char* ResultText(const char* pOp, uint32_t nErr) {
  const SResultEntry* p = FindResult(pOp, nErr);
  return p ? p->s_pText : 0;
}

EFailKind ResultKind(const char* pOp, uint32_t nErr) {
  const SResultEntry* p = FindResult(pOp, nErr);
  // The operation's own row wins: "CDirectory::Make" with 2 is eFailEnv by its row, while 87 has
  // no row there and gets eFailInput from ErrKind.
  return p ? p->s_eKind : ErrKind(nErr);
}

}  // namespace Kestal
