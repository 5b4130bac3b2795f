/*
 * Expands the header's list into one constant table and answers name and text lookups from it.
 * Both go through Find, which matches group and number together, since 1 means one thing among the
 * start-up steps and another among the receive results.
 */
#include "NetErrorList.h"

namespace {

struct SNetErrRow {
  ENetErrGroup s_eGroup;
  uint32_t s_nValue;
  const char* s_pName;
  const char* s_pText;
};

const SNetErrRow g_aRows[] = {
#define Q7_NET_ERR_ROW(group, name, value, text) {eNetGrp##group, value, #name, text},
    Q7_NET_ERRORS(Q7_NET_ERR_ROW)
#undef Q7_NET_ERR_ROW
};

const SNetErrRow* Find(ENetErrGroup eGroup, uint32_t nErr) {
  for (const SNetErrRow& r : g_aRows)
    if (r.s_eGroup == eGroup && r.s_nValue == nErr) return &r;
  // The list has no row with the value 0, so eNetOk has neither name nor text in any group.
  return 0;
}

}  // namespace

const char* NetErrors::Name(ENetErrGroup eGroup, uint32_t nErr) {
  const SNetErrRow* p = Find(eGroup, nErr);
  return p != 0 ? p->s_pName : 0;
}

const char* NetErrors::Text(ENetErrGroup eGroup, uint32_t nErr) {
  const SNetErrRow* p = Find(eGroup, nErr);
  return p != 0 ? p->s_pText : 0;
}

int NetErrors::FormatFail(char* pBuf, int nSize, Kestal::EFailKind eKind, const char* pWhere, const char* pCall,
                          ENetErrGroup eGroup, uint32_t nErr) {
  return Kestal::FormatFailNamed(pBuf, nSize, eKind, pWhere, pCall, Name(eGroup, nErr), nErr);
}
