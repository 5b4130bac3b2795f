// CQ7Comix::Invoke: the members by DISPID. Each handled member's arguments must have
// exactly the count and VARIANT types of kMembers (no conversion, no by-reference
// variants, named arguments not looked at); a mismatch is S_FALSE with nothing done.
#include "ComHolders.h"
#include "ExtModule.h"
#include "Q7Comix.h"

namespace {

// How ArgumentsMatch treats a row: exact count and types, at least one argument of any type, or no
// check at all.
enum EArgs { eArgsExact = 0, eArgsAnyOne, eArgsIgnored };

// s_aTypes holds four entries, so an exact row can describe at most four arguments. Entries past
// s_nCount are zero and are not compared.
struct SMember {
  DISPID s_nId;
  EArgs s_eArgs;
  UINT s_nCount;
  VARTYPE s_aTypes[4];  // in the order the caller writes them
};

// The gate for late-bound calls: an id without a row ends in DISP_E_MEMBERNOTFOUND, even if it has
// a case in Invoke. The reverse also matters, because a row without a case would return S_OK and
// do nothing. Add both together. Setters such as putKeyword, putRealName and putPayCode have no
// row and are reached through their early-bound slots only.
const SMember kMembers[] = {
    {700, eArgsExact, 3, {VT_BSTR, VT_I4, VT_I4}},         // open
    {701, eArgsExact, 1, {VT_I4}},                         // getColumnCount
    {702, eArgsExact, 2, {VT_I4, VT_I4}},                  // getColumnName
    {703, eArgsExact, 1, {VT_I4}},                         // getRowCount
    {704, eArgsExact, 3, {VT_I4, VT_I4, VT_I4}},           // getColumnData
    {705, eArgsExact, 1, {VT_I4}},                         // close
    {706, eArgsExact, 0, {}},                              // getBasePath
    {707, eArgsExact, 1, {VT_BSTR}},                       // putBasePath
    {708, eArgsExact, 1, {VT_I4}},                         // OpenNewWindow
    {709, eArgsExact, 0, {}},                              // getUserID
    {710, eArgsExact, 1, {VT_I4}},                         // setComixID
    {711, eArgsExact, 0, {}},                              // getComixID
    {712, eArgsExact, 0, {}},                              // getKeyWord
    {714, eArgsExact, 0, {}},                              // getVolID
    {715, eArgsExact, 1, {VT_I4}},                         // setVolID
    {716, eArgsExact, 0, {}},                              // getIndex
    {717, eArgsExact, 1, {VT_I4}},                         // setIndex
    {718, eArgsExact, 0, {}},                              // getMagIndex
    {719, eArgsExact, 1, {VT_I4}},                         // setMagIndex
    {720, eArgsExact, 0, {}},                              // getQuality
    {721, eArgsExact, 1, {VT_I4}},                         // setQuality
    {722, eArgsExact, 1, {VT_I4}},                         // billingResult
    {723, eArgsExact, 0, {}},                              // goHome
    {724, eArgsExact, 0, {}},                              // getRealName
    {726, eArgsExact, 0, {}},                              // getAuthorID
    {727, eArgsExact, 1, {VT_I4}},                         // setAuthorID
    {729, eArgsExact, 4, {VT_I4, VT_I4, VT_I4, VT_I4}},    // OpenBook
    {730, eArgsExact, 0, {}},                              // getUserEmail
    {732, eArgsExact, 0, {}},                              // getQ7PlorerPath
    {733, eArgsExact, 1, {VT_BSTR}},                       // putURL
    {734, eArgsExact, 0, {}},                              // getURL
    {737, eArgsExact, 1, {VT_I4}},                         // NotifyChmEventLong
    {738, eArgsExact, 4, {VT_BSTR, VT_I4, VT_I4, VT_I4}},  // copen
    {739, eArgsExact, 0, {}},                              // resetCache
    {741, eArgsExact, 0, {}},                              // getUserClass
    {742, eArgsAnyOne, 1, {}},                             // confirmAdult
    {744, eArgsExact, 0, {}},                              // getPayCode
    {745, eArgsIgnored, 0, {}},                            // viewAdultMenu
};

// The pointer is into the static table, so it stays valid; null means the id is not handled.
const SMember* FindMember(DISPID nId) {
  for (const SMember& m : kMembers)
    if (m.s_nId == nId) return &m;
  return 0;
}

// Null pParams counts as no arguments, which suits the zero-count rows. IDispatch passes arguments
// last first, so for open("x", 0, 20) rgvarg[2] is the BSTR checked against s_aTypes[0], and
// rgvarg[0] is the 20 checked against s_aTypes[2].
bool ArgumentsMatch(const SMember& m, const DISPPARAMS* pParams) {
  UINT nArgs = pParams ? pParams->cArgs : 0;
  if (m.s_eArgs == eArgsIgnored) return true;
  if (m.s_eArgs == eArgsAnyOne) return nArgs >= 1;
  if (nArgs != m.s_nCount) return false;
  for (UINT i = 0; i < nArgs; ++i)
    if (pParams->rgvarg[nArgs - 1 - i].vt != m.s_aTypes[i]) return false;
  return true;
}

// Argument i in the caller's order.
const VARIANT& Arg(const DISPPARAMS* pParams, UINT i) { return pParams->rgvarg[pParams->cArgs - 1 - i]; }
// Reads lVal without looking at vt; for exact rows ArgumentsMatch has already established VT_I4.
// With three arguments, i = 0 reads rgvarg[2].
LONG Num(const DISPPARAMS* pParams, UINT i) { return Arg(pParams, i).lVal; }

// A caller that passes no result variant simply loses the number; the member's work is done by
// then.
void SetNumber(VARIANT* pResult, LONG n) {
  if (!pResult) return;
  pResult->vt = VT_I4;
  pResult->lVal = n;
}

// Takes ownership of b: it passes to the caller's variant, or is freed here when there is none, so
// callers must not free it afterwards.
void SetText(VARIANT* pResult, BSTR b) {
  if (!pResult) {
    SysFreeString(b);
    return;
  }
  pResult->vt = VT_BSTR;
  pResult->bstrVal = b;
}

}  // namespace

// Looks up the row, checks the arguments, then switches on the id. The flags are ignored, so a
// method call, property get or property put with the same id acts alike. Member failures such as a
// negative handle travel in *pResult while the call itself returns S_OK.
HRESULT STDMETHODCALLTYPE CQ7Comix::Invoke(DISPID nId, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT* pResult,
                                           EXCEPINFO*, UINT*) {
  // Done before any check, so each early return leaves VT_EMPTY. VariantInit does not free earlier
  // contents; the caller must pass a variant that owns nothing.
  if (pResult) VariantInit(pResult);
  const SMember* pMember = FindMember(nId);
  if (!pMember) return DISP_E_MEMBERNOTFOUND;
  if (!ArgumentsMatch(*pMember, pParams)) return S_FALSE;
  switch (nId) {
    case 700:
      // The request runs and the set is added even when pResult is null, although the caller then
      // never learns the handle.
      SetNumber(pResult, Open(Arg(pParams, 0).bstrVal, Num(pParams, 1), Num(pParams, 2)));
      break;
    case 738:
      SetNumber(pResult, CachedOpen(Arg(pParams, 0).bstrVal, Num(pParams, 1), Num(pParams, 2), Num(pParams, 3)));
      break;
    case 701:
      SetNumber(pResult, ColumnCount(Num(pParams, 0)));
      break;
    case 702:
      // A bad handle or column comes back as "Q7ERROR:" text in a VT_BSTR, not as a failed call,
      // so scripts must examine the string.
      SetText(pResult, ColumnName(Num(pParams, 0), Num(pParams, 1)));
      break;
    case 703:
      SetNumber(pResult, RowCount(Num(pParams, 0)));
      break;
    case 704:
      if (!pResult) return S_FALSE;  // the text has nowhere to go
      SetText(pResult, ColumnData(Num(pParams, 0), Num(pParams, 1), Num(pParams, 2)));
      break;
    case 705:
      SetNumber(pResult, CloseSet(Num(pParams, 0)));
      break;
    case 706:
      // An empty base path or user class is S_FALSE with an empty variant, whereas the ids for
      // user id, keyword, real name, e-mail and URL return an empty string with S_OK.
      if (!m_szBasePath[0]) return S_FALSE;
      SetText(pResult, SysAllocString(m_szBasePath));
      break;
    case 741:
      if (!m_szUserClass[0]) return S_FALSE;
      SetText(pResult, SysAllocString(m_szUserClass));
      break;
    case 707:
      // A VT_BSTR argument may hold a null pointer; it passes the type check and StoreText then
      // keeps the old path.
      StoreText(m_szBasePath, eBasePathSize, Arg(pParams, 0).bstrVal);
      break;
    case 733:
      StoreText(m_szURL, eUrlSize, Arg(pParams, 0).bstrVal);
      break;
    case 709:
      SetText(pResult, SysAllocString(m_szUserID));
      break;
    case 712:
      SetText(pResult, SysAllocString(m_szKeyword));
      break;
    case 724:
      SetText(pResult, SysAllocString(m_szRealName));
      break;
    case 730:
      SetText(pResult, SysAllocString(m_szUserEmail));
      break;
    case 734:
      SetText(pResult, SysAllocString(m_szURL));
      break;
    case 732:
      // Read from the registry on each call, so a changed value is seen at once.
      SetText(pResult, ReadPlorerPath());
      break;
    case 739:
      // Clears the module's cache, so other objects' next copen is affected as well.
      ExtModule::ResetCache();
      SetNumber(pResult, 0);
      break;
    case 711: SetNumber(pResult, m_nComixID); break;
    case 714: SetNumber(pResult, m_nVolID); break;
    case 716: SetNumber(pResult, m_nIndex); break;
    case 718: SetNumber(pResult, m_nMagIndex); break;
    case 720: SetNumber(pResult, m_nQuality); break;
    case 726: SetNumber(pResult, m_nAuthorID); break;
    case 744: SetNumber(pResult, m_nPayCode); break;
    // The setters from here to 727 leave *pResult as VT_EMPTY.
    case 710: m_nComixID = Num(pParams, 0); break;
    case 715: m_nVolID = Num(pParams, 0); break;
    case 717: m_nIndex = Num(pParams, 0); break;
    case 719: m_nMagIndex = Num(pParams, 0); break;
    case 721: m_nQuality = Num(pParams, 0); break;
    case 727: m_nAuthorID = Num(pParams, 0); break;
    case 708:
    case 722:
    case 723: {
      // Three members share event 800 and are told apart by its number: 708 passes its argument
      // unchanged, 722 adds 100 (5 becomes 105) and 723 sends 1000. The unsigned addition wraps
      // where a signed one would be undefined: 2147483647 becomes -2147483549.
      LONG nType = nId == 708 ? Num(pParams, 0) : nId == 722 ? static_cast<LONG>(static_cast<ULONG>(Num(pParams, 0)) + 100u) : 1000;
      Fire(800, &nType, 1);
      break;
    }
    case 729: {
      // Kept in the caller's order, since Fire does the reversing; four is also the most Fire can
      // hold.
      LONG a[4] = {Num(pParams, 0), Num(pParams, 1), Num(pParams, 2), Num(pParams, 3)};
      Fire(801, a, 4);
      break;
    }
    case 737: {
      LONG n = Num(pParams, 0);
      Fire(802, &n, 1);
      break;
    }
    case 742: {
      LONG n = Num(pParams, 0);
      Fire(805, &n, 1);
      break;
    }
    case 745:
      // Without arguments Fire hands the connection point a null array and a count of 0.
      Fire(806, 0, 0);
      break;
  }
  return S_OK;
}
