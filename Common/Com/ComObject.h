// CComObjectRoot: the base of a COM class of this layer: the reference count and the
// controlling unknown of an object that may be aggregated. An aggregated object delegates
// its interfaces' IUnknown to the outer object and answers the outer's queries through its
// inner, non-delegating unknown (GetInner). Counted in CComModule while it lives; deleted
// by its last inner Release. The derived class answers its own interfaces in QueryOwn.
#ifndef Q7_COM_COMOBJECT_H
#define Q7_COM_COMOBJECT_H

#include <windows.h>
#include <unknwn.h>

#include <new>

class CComObjectRoot {
 public:
  explicit CComObjectRoot(IUnknown* pOuter);
  virtual ~CComObjectRoot();

  // The interface of riid other than IUnknown (not yet counted), or 0.
  virtual void* QueryOwn(REFIID riid) = 0;

  // The non-delegating unknown: the one the outer object keeps; the object's identity
  // when not aggregated.
  IUnknown* GetInner() { return &m_inner; }
  // Where the IUnknown of every interface goes.
  IUnknown* GetControlling() { return m_pOuter ? m_pOuter : &m_inner; }
  LONG GetRefCount() const { return m_nRef; }

  // Makes an object for a class factory: a new T(pOuter) asked for riid (IUnknown only
  // when aggregated, CLASS_E_NOAGGREGATION otherwise); the object goes with a failure.
  template <class T>
  static HRESULT Create(IUnknown* pOuter, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = 0;
    if (pOuter && !IsEqualIID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    T* p = new (std::nothrow) T(pOuter);
    if (!p) return E_OUTOFMEMORY;
    p->m_inner.AddRef();
    HRESULT hr = p->m_inner.QueryInterface(riid, ppv);
    p->m_inner.Release();
    return hr;
  }

 private:
  struct SInner : public IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    CComObjectRoot* m_pOwner;
  };
  SInner m_inner;
  IUnknown* m_pOuter;
  volatile LONG m_nRef;

  CComObjectRoot(const CComObjectRoot&);
  CComObjectRoot& operator=(const CComObjectRoot&);
};

// Declares the three IUnknown members of a class on CComObjectRoot: one set serves every
// interface the class derives from, all sent to the controlling unknown.
#define Q7_COM_DELEGATING_UNKNOWN()                                                                      \
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {                          \
    return GetControlling()->QueryInterface(riid, ppv);                                                 \
  }                                                                                                      \
  ULONG STDMETHODCALLTYPE AddRef() override { return GetControlling()->AddRef(); }                      \
  ULONG STDMETHODCALLTYPE Release() override { return GetControlling()->Release(); }

#endif
