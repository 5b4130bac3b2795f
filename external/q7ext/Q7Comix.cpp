/*
 * Builds and tears down the COM object, answers its interface, type-information and
 * connection-point queries, and backs the early-bound slots that store values. Text setters copy
 * through StoreText into fixed arrays and number setters write plain fields; Invoke reads many of
 * the same members back by DISPID. Result sets belong to one object, but the transport and the
 * reply cache belong to the module, so DestroyObject, the destructor and resetCache also affect
 * other live objects. Events leave through Fire, which packs LONGs for the single connection
 * point.
 */
#include "Q7Comix.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "ComHolders.h"
#include "ExtModule.h"
#include "ProcTransport.h"

namespace {
const char kPlorerKey[] = "SOFTWARE\\Q7DAVEDA\\Q7PLORER";

// The function-local static is built on first use and then shared by the objects of the module.
CTypeInfo& ComixInfo() {
  static CTypeInfo s_info(IID_IQ7Comix);
  return s_info;
}
}  // namespace

// Needs nSize of at least 1. With eUserClassSize (11), a 15-unit text keeps its first 10 units and
// the terminator goes to index 10.
void StoreText(wchar_t* pDest, size_t nSize, BSTR bstr) {
  if (!bstr) return;
  size_t n = SysStringLen(bstr);
  if (n > nSize - 1) n = nSize - 1;
  std::memcpy(pDest, bstr, n * sizeof(wchar_t));
  pDest[n] = 0;
}

// The longest result, "Q7ERROR:-2147483648", takes 19 units plus the terminator, so 32 is enough.
// The caller owns the BSTR.
BSTR ErrorText(LONG nCode) {
  wchar_t sz[32];
  std::swprintf(sz, 32, L"Q7ERROR:%ld", static_cast<long>(nCode));
  return SysAllocString(sz);
}

CQ7Comix::CQ7Comix(IUnknown* pOuter)
    : CComObjectRoot(pOuter),
      m_nComixID(0),
      m_nVolID(0),
      m_nIndex(0),
      m_nMagIndex(0),
      m_nAuthorID(0),
      m_nQuality(0),
      m_nPayCode(0),
      m_nMainWindow(0),
      m_nPort(0),
      m_vSets(),
      m_events(GetControlling(), this, DIID__IQ7ComixEvents),
      m_container(m_apPoints, 1) {
  // Only the first unit of each array is set; the rest stays uninitialised, so read these as
  // zero-terminated strings.
  m_szAddress[0] = 0;
  m_szRealName[0] = m_szKeyword[0] = m_szBasePath[0] = m_szUserID[0] = 0;
  m_szUserEmail[0] = m_szURL[0] = m_szUserClass[0] = 0;
  InitializeCriticalSection(&m_listLock);
  // m_container was given the array's address in the initialiser list; its one entry is filled
  // here, before any caller can reach the object.
  m_apPoints[0] = &m_events;
}

CQ7Comix::~CQ7Comix() {
  // The transport is the module's: the next open of any object sets it up again.
  CProcTransport::Module().ShutdownTransport();
  // ReleaseSets enters m_listLock, so it must run before the lock is deleted.
  ReleaseSets();
  m_events.UnadviseAll();
  DeleteCriticalSection(&m_listLock);
}

// The casts matter: each interface base has its own vtable pointer inside the object, and a plain
// void* of this could name the wrong one. No reference is added here.
void* CQ7Comix::QueryOwn(REFIID riid) {
  if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IQ7Comix)) return static_cast<IQ7Comix*>(this);
  if (IsEqualIID(riid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
  return 0;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::GetTypeInfoCount(UINT* pCount) {
  if (!pCount) return E_POINTER;
  *pCount = 1;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::GetTypeInfo(UINT nIndex, LCID, ITypeInfo** ppInfo) {
  return ComixInfo().GetTypeInfo(nIndex, ppInfo);
}

HRESULT STDMETHODCALLTYPE CQ7Comix::GetIDsOfNames(REFIID riid, LPOLESTR* pNames, UINT nNames, LCID, DISPID* pIds) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return ComixInfo().GetIDsOfNames(pNames, nNames, pIds);
}

HRESULT STDMETHODCALLTYPE CQ7Comix::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  return m_container.EnumConnectionPoints(ppEnum);
}

HRESULT STDMETHODCALLTYPE CQ7Comix::FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint) {
  return m_container.FindConnectionPoint(riid, ppPoint);
}

// nArgs must not exceed 4, the size of aArgs. IDispatch wants arguments reversed: for 1, 2, 3, 4
// the sink gets aArgs[0] = 4 and aArgs[3] = 1.
void CQ7Comix::Fire(DISPID nId, const LONG* pArgs, UINT nArgs) {
  VARIANTARG aArgs[4];
  for (UINT i = 0; i < nArgs; ++i) {  // last argument first
    VariantInit(&aArgs[i]);
    aArgs[i].vt = VT_I4;
    aArgs[i].lVal = pArgs[nArgs - 1 - i];
  }
  m_events.FireDispatch(nId, nArgs ? aArgs : 0, nArgs);
}

BSTR CQ7Comix::ReadPlorerPath() {
  char sz[257] = {0};
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPlorerKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
    // The query may fill 256 of the 257 bytes, leaving room for a terminator the registry data may
    // lack. A longer value, another type or a missing key gives an empty text.
    DWORD nType = 0, nSize = 256;
    if (RegQueryValueExA(hKey, "PATH", 0, &nType, reinterpret_cast<BYTE*>(sz), &nSize) != ERROR_SUCCESS ||
        (nType != REG_SZ && nType != REG_EXPAND_SZ))
      sz[0] = 0;
    sz[256] = 0;
    RegCloseKey(hKey);
  }
  return CBstr::FromAnsi(sz).Detach();
}

// Early-bound slots that store.
HRESULT STDMETHODCALLTYPE CQ7Comix::putBasePath(BSTR bstrPath) {
  StoreText(m_szBasePath, eBasePathSize, bstrPath);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::get_MainWindow(LONG* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = m_nMainWindow;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::put_MainWindow(LONG newVal) {
  m_nMainWindow = newVal;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::get_UserName(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = SysAllocString(m_szUserID);
  return S_OK;
}

// The name shares m_szUserID with DISPID 709, which returns whatever was stored here.
HRESULT STDMETHODCALLTYPE CQ7Comix::put_UserName(BSTR newVal) {
  StoreText(m_szUserID, eUserIdSize, newVal);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::put_Address(BSTR newVal) {
  if (!newVal) return S_OK;
  char sz[eAddressSize * 4] = {0};
  int n = WideCharToMultiByte(CP_ACP, 0, newVal, static_cast<int>(SysStringLen(newVal)), sz, sizeof(sz) - 1, 0, 0);
  if (n < 0) n = 0;
  if (n > eAddressSize - 1) n = eAddressSize - 1;
  std::memcpy(m_szAddress, sz, static_cast<size_t>(n));
  m_szAddress[n] = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::put_Port(LONG newVal) {
  m_nPort = newVal;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::DestroyObject() {
  CProcTransport::Module().ShutdownTransport();
  ReleaseSets();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::putKeyword(BSTR newVal) {
  StoreText(m_szKeyword, eKeywordSize, newVal);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::setIndex(LONG newVal) {
  m_nIndex = newVal;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::setMagIndex(LONG newVal) {
  m_nMagIndex = newVal;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::setQuality(LONG newVal) {
  m_nQuality = newVal;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::putRealName(BSTR newVal) {
  StoreText(m_szRealName, eRealNameSize, newVal);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::setAuthorID(LONG newVal) {
  m_nAuthorID = newVal;
  return S_OK;
}

// Unlike DestroyObject, this leaves the transport running. The numeric fields, m_szURL and
// m_szUserClass keep their values.
HRESULT STDMETHODCALLTYPE CQ7Comix::LogOut() {
  ReleaseSets();
  m_szRealName[0] = m_szKeyword[0] = m_szBasePath[0] = m_szUserID[0] = m_szUserEmail[0] = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::putUserEmail(BSTR newVal) {
  StoreText(m_szUserEmail, eUserEmailSize, newVal);
  return S_OK;
}

// A handle of 0 or more passes SUCCEEDED and a negative code fails it; handle 1 equals S_FALSE, so
// compare the value itself.
HRESULT STDMETHODCALLTYPE CQ7Comix::copen(BSTR bstrCmd, LONG nSkip, LONG nCount, LONG nPeriod) {
  return static_cast<HRESULT>(CachedOpen(bstrCmd, nSkip, nCount, nPeriod));
}

HRESULT STDMETHODCALLTYPE CQ7Comix::resetCache() {
  ExtModule::ResetCache();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::putUserClass(BSTR newVal) {
  StoreText(m_szUserClass, eUserClassSize, newVal);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CQ7Comix::putPayCode(LONG newVal) {
  m_nPayCode = newVal;
  return S_OK;
}
