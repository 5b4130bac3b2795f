// Test double of the update object as the upgrader calls it: an IDispatch that records every
// Invoke (DISPID, flags, the value of a property put as text or number). Window thread.
#ifndef Q7_TESTS_UPGRADER_FAKEUPDATER_H
#define Q7_TESTS_UPGRADER_FAKEUPDATER_H

#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

struct SUpdaterCall {
  DISPID s_nId;
  WORD s_nFlags;
  std::string s_strValue;  // a BSTR as CP949 text, a number in decimal; empty for a method
};

class CFakeUpdater : public IDispatch {
 public:
  std::vector<SUpdaterCall> m_vCalls;
  LONG m_nRef = 1;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = 0;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_nRef); }
  STDMETHODIMP_(ULONG) Release() override { return InterlockedDecrement(&m_nRef); }  // on the stack
  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID nId, REFIID, LCID, WORD nFlags, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
    SUpdaterCall c = {nId, nFlags, std::string()};
    if (p && p->cArgs == 1) {
      const VARIANT& v = p->rgvarg[0];
      if (v.vt == VT_BSTR) {
        char sz[1024] = {};
        WideCharToMultiByte(CP_ACP, 0, v.bstrVal ? v.bstrVal : L"", -1, sz, sizeof sz - 1, 0, 0);
        c.s_strValue = sz;
      } else if (v.vt == VT_I4) {
        c.s_strValue = std::to_string(v.lVal);
      }
    }
    m_vCalls.push_back(c);
    return S_OK;
  }
};

#endif
