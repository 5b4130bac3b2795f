/*
 * Answers IDispatch questions about one interface from the type library at the module's own path.
 * Get loads the description on first need and keeps it in m_pInfo, the state that callers on
 * different threads share. The other methods go through Get and return its error code when there
 * is no description.
 */
#include "TypeInfo.h"

#include <oleauto.h>

#include "ComModule.h"

CTypeInfo::CTypeInfo(const IID& iid) : m_iid(iid), m_pInfo(0) {}

CTypeInfo::~CTypeInfo() {
  // Left alone: at module unload OLEAUT32 may already be gone; the process frees it.
}

ITypeInfo* CTypeInfo::Get(HRESULT* pResult) {
  if (m_pInfo) {
    if (pResult) *pResult = S_OK;
    return m_pInfo;
  }
  ITypeLib* pLib = 0;
  HRESULT hr = LoadTypeLib(CComModule::GetPathW(), &pLib);
  ITypeInfo* pInfo = 0;
  if (SUCCEEDED(hr)) {
    hr = pLib->GetTypeInfoOfGuid(m_iid, &pInfo);
    pLib->Release();
  }
  if (pResult) *pResult = hr;
  // A failed load stores nothing, so the next call tries again.
  if (FAILED(hr)) return 0;
  // Two threads may load it at once: the first one stored wins.
  if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&m_pInfo), pInfo, 0) != 0) pInfo->Release();
  // Reads the field, since a thread that lost the race has just released its own pInfo.
  return m_pInfo;
}

HRESULT CTypeInfo::GetTypeInfo(UINT nIndex, ITypeInfo** ppInfo) {
  if (!ppInfo) return E_POINTER;
  *ppInfo = 0;
  if (nIndex != 0) return DISP_E_BADINDEX;
  HRESULT hr = S_OK;
  ITypeInfo* p = Get(&hr);
  if (!p) return hr;
  p->AddRef();
  *ppInfo = p;
  return S_OK;
}

HRESULT CTypeInfo::GetIDsOfNames(LPOLESTR* pNames, UINT nNames, DISPID* pIds) {
  HRESULT hr = S_OK;
  ITypeInfo* p = Get(&hr);
  return p ? DispGetIDsOfNames(p, pNames, nNames, pIds) : hr;
}

HRESULT CTypeInfo::Invoke(void* pThis, DISPID nId, WORD nFlags, DISPPARAMS* pParams, VARIANT* pResult,
                          EXCEPINFO* pExcep, UINT* pArgErr) {
  HRESULT hr = S_OK;
  ITypeInfo* p = Get(&hr);
  return p ? DispInvoke(pThis, p, nId, nFlags, pParams, pResult, pExcep, pArgErr) : hr;
}
