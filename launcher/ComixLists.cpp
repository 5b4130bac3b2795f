/*
 * Reads the rows of two named procedures through a late-bound COM object and keeps them as
 * fixed-size text rows. Create registers the object in the global interface table and keeps the
 * cookie; another thread trades that cookie for its own pointer with GetInterface and hands the
 * pointer to a fetch method. Both fetches share one sequence in Fetch: open, count, read cells,
 * close. It rests on small wrappers over IDispatch::Invoke that turn a failed call into an empty
 * value.
 */
#include "ComixLists.h"

#include <string.h>

#include <string>
#include <vector>

#include "ComRelease.h"
#include "ExtClient.h"
#include "Q7Exception.h"
#include "RegisterServerDll.h"

namespace {

// The object's members used here (by DISPID, IDispatch::Invoke).
enum { eOpen = 700, eRowCount = 703, eColumnData = 704, eClose = 705 };

const wchar_t kTop10[] = L"q7rsp_weeklytop10";
const wchar_t kNewComix[] = L"q7rsp_launcher_newcomix";

// Returns a counted pointer that the caller releases, or 0. COM must already be initialised on the
// calling thread.
IGlobalInterfaceTable* InterfaceTable() {
  IGlobalInterfaceTable* p = 0;
  if (FAILED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, 0, CLSCTX_INPROC_SERVER, IID_IGlobalInterfaceTable,
                              reinterpret_cast<void**>(&p))))
    return 0;
  return p;
}

VARIANT Number(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// One call with the arguments in the caller's order; the result starts cleared, and
// whatever goes wrong in the call (a failing HRESULT, an exception) leaves it so.
void Call(IDispatch* p, DISPID nId, std::vector<VARIANT> vArgs, VARIANT* pResult) {
  // IDispatch takes its arguments last first, so {name, 0, 10} is passed as {10, 0, name}. The
  // copies are shallow: a BSTR among them still belongs to the caller.
  VariantInit(pResult);
  std::vector<VARIANT> vReversed(vArgs.rbegin(), vArgs.rend());
  DISPPARAMS params = {vReversed.data(), 0, static_cast<UINT>(vReversed.size()), 0};
  try {
    if (FAILED(p->Invoke(nId, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, pResult, 0, 0)))
      VariantClear(pResult);
  } catch (...) {
    // Reset without freeing: after an exception the contents may be half written, and clearing
    // them could free a bad pointer.
    VariantInit(pResult);
  }
}

LONG CallNumber(IDispatch* p, DISPID nId, std::vector<VARIANT> vArgs) {
  VARIANT r;
  Call(p, nId, vArgs, &r);
  // A failed call or a result of another type reads as 0, so a failed row count means no rows.
  LONG n = r.vt == VT_I4 ? r.lVal : 0;
  VariantClear(&r);
  return n;
}

// A cell's text in the ANSI code page; empty unless the result is a non-null text.
std::string CallCell(IDispatch* p, LONG nHandle, LONG nRow, LONG nColumn) {
  VARIANT r;
  Call(p, eColumnData, {Number(nHandle), Number(nRow), Number(nColumn)}, &r);
  std::string str;
  if (r.vt == VT_BSTR && r.bstrVal) {
    // The length is passed explicitly, so nBytes counts no terminator. An empty text converts to 0
    // bytes and str stays empty.
    int nWide = static_cast<int>(SysStringLen(r.bstrVal));
    int nBytes = WideCharToMultiByte(CP_ACP, 0, r.bstrVal, nWide, 0, 0, 0, 0);
    if (nBytes > 0) {
      str.resize(static_cast<size_t>(nBytes));
      WideCharToMultiByte(CP_ACP, 0, r.bstrVal, nWide, &str[0], nBytes, 0, 0);
    }
  }
  VariantClear(&r);
  return str;
}

// Holds a critical section for its scope (also when a fault unwinds through it).
class CHold {
 public:
  explicit CHold(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
  ~CHold() { LeaveCriticalSection(&m_cs); }

 private:
  CRITICAL_SECTION& m_cs;
  CHold(const CHold&);
  CHold& operator=(const CHold&);
};

}  // namespace

CComixLists::CComixLists() : m_nReserved(0), m_nCreated(0), m_nTableCookie(0) {
  // Zeroed rows are valid empty strings, so the panel can paint before the first fetch.
  memset(m_aTop10, 0, sizeof(m_aTop10));
  memset(m_aNewComix, 0, sizeof(m_aNewComix));
  InitializeCriticalSection(&m_Lock);
}

CComixLists::~CComixLists() {
  // Needs COM on this thread to revoke the entry. No fetch may still be running, because the lock
  // goes next.
  Release();
  DeleteCriticalSection(&m_Lock);
}

HRESULT CComixLists::Create() {
  CQ7Translator translator;
  try {
    if (m_nCreated) return S_OK;
    CExtClient* pClient = ExtClient();
    if (!pClient) return E_POINTER;
    HRESULT hr = pClient->CreateObject();
    if (hr == REGDB_E_CLASSNOTREG) {
      // The class went missing (an uninstaller, a damaged registry): put it back without a
      // word and try again, so the lists work in this run already.
      RegisterServerDll("Q7Ext.dll");
      hr = pClient->CreateObject();
    }
    if (FAILED(hr)) return hr;
    IGlobalInterfaceTable* pTable = InterfaceTable();
    if (!pTable) return E_FAIL;
    hr = pTable->RegisterInterfaceInGlobal(pClient->m_pComix, IID_IDispatch, &m_nTableCookie);
    // Only this pointer to the table is let go; the registration stays until it is revoked by its
    // cookie.
    pTable->Release();
    if (FAILED(hr)) {
      m_nTableCookie = 0;
      return hr;
    }
    // Set last: GetInterface and Fetch refuse to work until the flag is up, so they never meet a
    // missing cookie.
    m_nCreated = 1;
    return S_OK;
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
    return -2;
  } catch (...) {
    return -2;
  }
}

void CComixLists::Release() {
  m_nCreated = 0;
  if (!m_nTableCookie) return;
  IGlobalInterfaceTable* pTable = InterfaceTable();
  if (pTable) {
    pTable->RevokeInterfaceFromGlobal(m_nTableCookie);
    pTable->Release();
  }
  m_nTableCookie = 0;
}

IDispatch* CComixLists::GetInterface() {
  if (!m_nCreated || !m_nTableCookie) return 0;
  IGlobalInterfaceTable* pTable = InterfaceTable();
  if (!pTable) return 0;
  IDispatch* p = 0;
  if (FAILED(pTable->GetInterfaceFromGlobal(m_nTableCookie, IID_IDispatch, reinterpret_cast<void**>(&p)))) p = 0;
  pTable->Release();
  return p;
}

// The last argument chooses the row format: false reads column 0 only, true reads column 1 as
// well.
HRESULT CComixLists::FetchWeeklyTop10(IDispatch* pComix) { return Fetch(pComix, kTop10, m_aTop10, false); }

HRESULT CComixLists::FetchNewComix(IDispatch* pComix) { return Fetch(pComix, kNewComix, m_aNewComix, true); }

HRESULT CComixLists::Fetch(IDispatch* pComix, const wchar_t* pProcedure, char (*pRows)[ComixText::eRowBytes],
                           bool bNew) {
  if (!m_nCreated || !pComix) return -1;
  // The size is spelled out because pRows is only a pointer here: 10 rows of 100 bytes, 1000 in
  // all.
  memset(pRows, 0, sizeof(char[ComixText::eRows][ComixText::eRowBytes]));
  strcpy(pRows[0], ComixText::kPlaceholder);
  CHold hold(m_Lock);
  VARIANT name;
  VariantInit(&name);
  name.vt = VT_BSTR;
  name.bstrVal = SysAllocString(pProcedure);
  LONG nHandle = CallNumber(pComix, eOpen, {name, Number(0), Number(ComixText::eRows)});
  // Frees the procedure name, which had to live until the open call returned.
  VariantClear(&name);
  if (nHandle < 0) return E_FAIL;
  LONG nRows = CallNumber(pComix, eRowCount, {Number(nHandle)});
  // Stops at the array's end whatever count is reported: 12 rows fill ten, 3 leave the other seven
  // empty.
  for (LONG i = 0; i < nRows && i < ComixText::eRows; ++i) {
    std::string strTitle = CallCell(pComix, nHandle, i, 0);
    if (bNew)
      ComixText::NewRow(strTitle.c_str(), CallCell(pComix, nHandle, i, 1).c_str(), pRows[i]);
    else
      ComixText::TopRow(strTitle.c_str(), pRows[i]);
  }
  CallNumber(pComix, eClose, {Number(nHandle)});
  return 0;
}
