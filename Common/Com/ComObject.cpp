/*
 * Runs the lifetime of a COM object through its inner unknown. The constructor ties the inner
 * unknown to its owner and counts the object in the module; the inner AddRef and Release move the
 * owner's count, and the last Release deletes the owner, whose destructor takes it off the
 * module's count.
 */
#include "ComObject.h"

#include "ComModule.h"

// The count starts at 0, so the creator must take a reference before it queries and releases, as
// Create does.
CComObjectRoot::CComObjectRoot(IUnknown* pOuter) : m_pOuter(pOuter), m_nRef(0) {
  m_inner.m_pOwner = this;
  CComModule::ObjectCreated();
}

CComObjectRoot::~CComObjectRoot() { CComModule::ObjectDestroyed(); }

HRESULT STDMETHODCALLTYPE CComObjectRoot::SInner::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = 0;
  if (IsEqualIID(riid, IID_IUnknown)) {
    *ppv = static_cast<IUnknown*>(this);
  } else {
    *ppv = m_pOwner->QueryOwn(riid);
  }
  if (!*ppv) return E_NOINTERFACE;
  // Counting through the returned pointer reaches the right count: the controlling unknown for a
  // delegating interface, the inner one for IUnknown.
  static_cast<IUnknown*>(*ppv)->AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE CComObjectRoot::SInner::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_pOwner->m_nRef)); }

ULONG STDMETHODCALLTYPE CComObjectRoot::SInner::Release() {
  LONG n = InterlockedDecrement(&m_pOwner->m_nRef);
  if (n == 0) {
    // Guards against a re-entrant final release while the destructor runs.
    m_pOwner->m_nRef = 1;
    delete m_pOwner;
  }
  return static_cast<ULONG>(n);
}
