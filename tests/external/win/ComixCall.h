// Test helper: calls a member of the external data object through IDispatch::Invoke by
// DISPID with arguments written in the caller's order (reversed into the array as COM
// wants), and the sink of _IQ7ComixEvents that records every event it receives.
#ifndef Q7_TESTS_COMIXCALL_H
#define Q7_TESTS_COMIXCALL_H

#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Q7Ext.h"

// One argument; texts are freed after the call.
struct SArg {
  VARIANT s_v;
  static SArg I4(LONG n) {
    SArg a;
    VariantInit(&a.s_v);
    a.s_v.vt = VT_I4;
    a.s_v.lVal = n;
    return a;
  }
  static SArg R8(double d) {
    SArg a;
    VariantInit(&a.s_v);
    a.s_v.vt = VT_R8;
    a.s_v.dblVal = d;
    return a;
  }
  static SArg Str(const wchar_t* p) {
    SArg a;
    VariantInit(&a.s_v);
    a.s_v.vt = VT_BSTR;
    a.s_v.bstrVal = p ? SysAllocString(p) : 0;
    return a;
  }
  static SArg Raw(VARTYPE vt, LONG n) {
    SArg a;
    VariantInit(&a.s_v);
    a.s_v.vt = vt;
    a.s_v.lVal = n;
    return a;
  }
};

// The call's HRESULT; *pResult (cleared first by the caller's VARIANT) gets the result.
inline HRESULT CallMember(IDispatch* p, DISPID nId, std::initializer_list<SArg> args, VARIANT* pResult,
                          LCID nLocale = 0x800) {
  std::vector<VARIANT> v;
  for (const SArg& a : args) v.insert(v.begin(), a.s_v);  // last argument first
  DISPPARAMS params = {v.empty() ? 0 : v.data(), 0, static_cast<UINT>(v.size()), 0};
  HRESULT hr = p->Invoke(nId, IID_NULL, nLocale, DISPATCH_METHOD, &params, pResult, 0, 0);
  for (VARIANT& a : v)
    if (a.vt == VT_BSTR) SysFreeString(a.bstrVal);
  return hr;
}

// A number member's VT_I4 result, or -12345 when there is none.
inline LONG CallNumber(IDispatch* p, DISPID nId, std::initializer_list<SArg> args) {
  VARIANT r;
  VariantInit(&r);
  CallMember(p, nId, args, &r);
  LONG n = r.vt == VT_I4 ? r.lVal : -12345;
  VariantClear(&r);
  return n;
}

// A text member's result, "(none)" without a VT_BSTR.
inline std::wstring CallText(IDispatch* p, DISPID nId, std::initializer_list<SArg> args) {
  VARIANT r;
  VariantInit(&r);
  CallMember(p, nId, args, &r);
  std::wstring s = r.vt == VT_BSTR ? std::wstring(r.bstrVal ? r.bstrVal : L"", SysStringLen(r.bstrVal)) : L"(none)";
  VariantClear(&r);
  return s;
}

class CEventSink : public IDispatch {
 public:
  struct SEvent {
    DISPID s_nId;
    LCID s_nLocale;
    WORD s_nFlags;
    std::vector<LONG> s_vArgs;  // in the caller's order
    bool s_bAllI4;
  };
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID__IQ7ComixEvents)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = 0;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRef; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_nRef; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID nId, REFIID, LCID nLocale, WORD nFlags, DISPPARAMS* pParams, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    SEvent e = {nId, nLocale, nFlags, {}, true};
    for (UINT i = pParams ? pParams->cArgs : 0; i > 0; --i) {
      e.s_vArgs.push_back(pParams->rgvarg[i - 1].lVal);
      if (pParams->rgvarg[i - 1].vt != VT_I4) e.s_bAllI4 = false;
    }
    m_vEvents.push_back(e);
    return S_OK;
  }
  ULONG m_nRef = 1;
  std::vector<SEvent> m_vEvents;
};

#endif
