// CConnectionPoint: one outgoing interface of an object: the sinks advised on it (kept
// counted, with their cookies, under a lock) and their enumerator; its IUnknown is the
// owning object's. CConnectionPointContainer answers FindConnectionPoint and
// EnumConnectionPoints over the object's points. Fire copies the sink list under the lock
// and calls each sink outside it, so a sink may unadvise itself. Any thread.
#ifndef Q7_COM_CONNECTIONPOINT_H
#define Q7_COM_CONNECTIONPOINT_H

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <vector>

class CConnectionPoint : public IConnectionPoint {
 public:
  // pOwner: the object's controlling unknown (not counted: the point lives in the object).
  CConnectionPoint(IUnknown* pOwner, IConnectionPointContainer* pContainer, const IID& iid);
  ~CConnectionPoint();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* pIid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** ppContainer) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* pSink, DWORD* pCookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD nCookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** ppEnum) override;

  // The connected sinks in advise order, each counted for the caller (release them).
  void Snapshot(std::vector<IUnknown*>* pSinks);
  // Calls IDispatch::Invoke (DISPATCH_METHOD, IID_NULL, LOCALE_USER_DEFAULT) with the
  // arguments (last argument first) on every sink, held while it runs; results ignored.
  void FireDispatch(DISPID nId, VARIANTARG* pArgs, UINT nArgs);
  // Releases every sink (the object is going).
  void UnadviseAll();
  const IID& GetIid() const { return m_iid; }

 private:
  IUnknown* m_pOwner;
  IConnectionPointContainer* m_pContainer;
  const IID& m_iid;
  CRITICAL_SECTION m_lock;
  std::vector<CONNECTDATA> m_vSinks;
  DWORD m_nNextCookie;
};

class CConnectionPointContainer {
 public:
  // The points stay owned by the caller and outlive the container.
  CConnectionPointContainer(CConnectionPoint* const* ppPoints, size_t nCount) : m_ppPoints(ppPoints), m_nCount(nCount) {}
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum);
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint);

 private:
  CConnectionPoint* const* m_ppPoints;
  size_t m_nCount;
};

#endif
