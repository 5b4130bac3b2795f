/*
 * Finds the class object for a CLSID in a table of factories and lets COM create objects through
 * it. GetClassObject hands the match to QueryInterface, whose reference counts as a module lock,
 * and CreateInstance then forwards to the stored create function. The factories keep no count of
 * their own, so a reference that is not released leaves the module's lock count above 0.
 */
#include "ClassFactory.h"

#include "ComModule.h"

CClassFactory::CClassFactory(const CLSID& clsid, PFNCREATE pfnCreate) : m_clsid(clsid), m_pfnCreate(pfnCreate) {}

HRESULT STDMETHODCALLTYPE CClassFactory::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = 0;
  return E_NOINTERFACE;
}

// A factory reference keeps the module loaded, as a lock does.
ULONG STDMETHODCALLTYPE CClassFactory::AddRef() {
  CComModule::Lock();
  // The count does not govern the factory's life, so fixed numbers do: 2 here and 1 from Release,
  // never 0, which would tell a caller that the factory is gone.
  return 2;
}

ULONG STDMETHODCALLTYPE CClassFactory::Release() {
  CComModule::Unlock();
  return 1;
}

HRESULT STDMETHODCALLTYPE CClassFactory::CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) {
  return m_pfnCreate(pOuter, riid, ppv);
}

HRESULT STDMETHODCALLTYPE CClassFactory::LockServer(BOOL bLock) {
  // Shares the counter with references: one reference plus one server lock makes 2, and both must
  // go before it reads 0.
  if (bLock) CComModule::Lock();
  else CComModule::Unlock();
  return S_OK;
}

HRESULT CClassFactory::GetClassObject(CClassFactory* const* ppFactories, size_t nCount, REFCLSID rclsid, REFIID riid,
                                      void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = 0;
  for (size_t i = 0; i < nCount; ++i)
    if (IsEqualCLSID(ppFactories[i]->m_clsid, rclsid)) return ppFactories[i]->QueryInterface(riid, ppv);
  return CLASS_E_CLASSNOTAVAILABLE;
}
