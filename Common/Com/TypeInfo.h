// CTypeInfo and CDispatchImpl: IDispatch of a dual interface answered from the module's
// type library (resource TYPELIB 1 of the module, LoadTypeLib of its path):
// GetIDsOfNames through DispGetIDsOfNames, Invoke through DispInvoke on the vtable, so
// scripts reach the members by name with the DISPIDs of the IDL. The type information is
// loaded on first use and kept for the module's life. Any thread.
#ifndef Q7_COM_TYPEINFO_H
#define Q7_COM_TYPEINFO_H

#include <windows.h>
#include <oaidl.h>

class CTypeInfo {
 public:
  explicit CTypeInfo(const IID& iid);
  ~CTypeInfo();
  // The type information of the interface (not counted for the caller), or 0 when the
  // library cannot be loaded (pResult gets the reason).
  ITypeInfo* Get(HRESULT* pResult);

  HRESULT GetTypeInfo(UINT nIndex, ITypeInfo** ppInfo);
  HRESULT GetIDsOfNames(LPOLESTR* pNames, UINT nNames, DISPID* pIds);
  HRESULT Invoke(void* pThis, DISPID nId, WORD nFlags, DISPPARAMS* pParams, VARIANT* pResult, EXCEPINFO* pExcep,
                 UINT* pArgErr);

 private:
  const IID& m_iid;
  ITypeInfo* volatile m_pInfo;
};

// IDispatch of the dual interface I (whose IID is *piid) over CTypeInfo.
template <class I, const IID* piid>
class CDispatchImpl : public I {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pCount) override {
    if (!pCount) return E_POINTER;
    *pCount = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT nIndex, LCID, ITypeInfo** ppInfo) override {
    return Info().GetTypeInfo(nIndex, ppInfo);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* pNames, UINT nNames, LCID, DISPID* pIds) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return Info().GetIDsOfNames(pNames, nNames, pIds);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID nId, REFIID riid, LCID, WORD nFlags, DISPPARAMS* pParams, VARIANT* pResult,
                                   EXCEPINFO* pExcep, UINT* pArgErr) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return Info().Invoke(static_cast<I*>(this), nId, nFlags, pParams, pResult, pExcep, pArgErr);
  }

 private:
  static CTypeInfo& Info() {
    static CTypeInfo info(*piid);
    return info;
  }
};

#endif
