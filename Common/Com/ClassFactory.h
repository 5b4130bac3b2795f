// CClassFactory: the class object of one creatable class: makes objects through the
// class's create function (aggregation included) and holds server locks in CComModule.
// A static object per class, never deleted; handed out by DllGetClassObject.
#ifndef Q7_COM_CLASSFACTORY_H
#define Q7_COM_CLASSFACTORY_H

#include <windows.h>
#include <unknwn.h>

class CClassFactory : public IClassFactory {
 public:
  typedef HRESULT (*PFNCREATE)(IUnknown* pOuter, REFIID riid, void** ppv);
  CClassFactory(const CLSID& clsid, PFNCREATE pfnCreate);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL bLock) override;

  // DllGetClassObject over a table of factories: the one of rclsid, asked for riid, or
  // CLASS_E_CLASSNOTAVAILABLE.
  static HRESULT GetClassObject(CClassFactory* const* ppFactories, size_t nCount, REFCLSID rclsid, REFIID riid,
                                void** ppv);

  const CLSID& m_clsid;

 private:
  PFNCREATE m_pfnCreate;
};

#endif
