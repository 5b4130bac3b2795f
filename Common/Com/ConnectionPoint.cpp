/*
 * Connects an object's events to the sinks that listen to them. Advise stores a counted sink under
 * a cookie, Unadvise takes it out by that cookie, and FireDispatch calls the sinks from a counted
 * snapshot. The critical section guards the sink list and the cookie counter; firing and the
 * releases of removed sinks happen after it is left, because foreign code may call back in. CEnum
 * serves both enumerators from a private copy, so later changes to the list do not disturb an
 * enumeration.
 */
#include "ConnectionPoint.h"

#include <new>

namespace {

// An enumerator over a copied list of counted items (connections or points); it owns its
// copies and releases them when it goes. TItem is CONNECTDATA or IConnectionPoint*.
IUnknown* Unknown(const CONNECTDATA& c) { return c.pUnk; }
// The two overloads let CEnum count its items in one way, whether the pointer sits inside a
// CONNECTDATA or is the item itself.
IUnknown* Unknown(IConnectionPoint* p) { return p; }

template <class TEnum, class TItem, const IID* piid>
class CEnum : public TEnum {
 public:
  // The count starts at 1 for the creator, so EnumConnections, EnumConnectionPoints and Clone hand
  // the new object out without an AddRef.
  explicit CEnum(const std::vector<TItem>& v) : m_v(v), m_nAt(0), m_nRef(1) {
    for (TItem& t : m_v) Unknown(t)->AddRef();
  }
  virtual ~CEnum() {
    for (TItem& t : m_v) Unknown(t)->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, *piid)) {
      *ppv = static_cast<TEnum*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = 0;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_nRef)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG n = InterlockedDecrement(&m_nRef);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG nWanted, TItem* pItems, ULONG* pFetched) override {
    // Without pFetched the caller could not learn of a partial result, so it may be null only when
    // at most one item is wanted.
    if (!pItems || (nWanted > 1 && !pFetched)) return E_POINTER;
    ULONG n = 0;
    // With 3 items and m_nAt at 2, a request for 5 stores 1 item, sets *pFetched to 1 and returns
    // S_FALSE. Each stored item carries a reference that the caller releases.
    for (; n < nWanted && m_nAt < m_v.size(); ++n, ++m_nAt) {
      pItems[n] = m_v[m_nAt];
      Unknown(pItems[n])->AddRef();
    }
    if (pFetched) *pFetched = n;
    return n == nWanted ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG n) override {
    // m_nAt never passes the size, so this cannot wrap. With 5 items and m_nAt at 3, Skip(2) ends
    // at 5 with S_OK, and Skip(4) also ends at 5 but with S_FALSE.
    size_t nLeft = m_v.size() - m_nAt;
    m_nAt += n < nLeft ? n : nLeft;
    return n <= nLeft ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_nAt = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(TEnum** ppEnum) override {
    if (!ppEnum) return E_POINTER;
    CEnum* p = new (std::nothrow) CEnum(m_v);
    *ppEnum = p;
    if (!p) return E_OUTOFMEMORY;
    // The constructor starts at 0, so the position is copied to let the clone continue from the
    // same item.
    p->m_nAt = m_nAt;
    return S_OK;
  }

 private:
  std::vector<TItem> m_v;
  size_t m_nAt;
  volatile LONG m_nRef;
};

typedef CEnum<IEnumConnections, CONNECTDATA, &IID_IEnumConnections> CEnumConnections;
typedef CEnum<IEnumConnectionPoints, IConnectionPoint*, &IID_IEnumConnectionPoints> CEnumPoints;

}  // namespace

CConnectionPoint::CConnectionPoint(IUnknown* pOwner, IConnectionPointContainer* pContainer, const IID& iid)
    : m_pOwner(pOwner), m_pContainer(pContainer), m_iid(iid), m_nNextCookie(1) {
  InitializeCriticalSection(&m_lock);
}

CConnectionPoint::~CConnectionPoint() {
  // Must come before the lock is deleted, since UnadviseAll enters it.
  UnadviseAll();
  DeleteCriticalSection(&m_lock);
}

HRESULT STDMETHODCALLTYPE CConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = 0;
  return E_NOINTERFACE;
}

// The point has no count of its own: a client that holds it keeps the whole owning object alive,
// so the point cannot vanish under that client.
ULONG STDMETHODCALLTYPE CConnectionPoint::AddRef() { return m_pOwner->AddRef(); }
ULONG STDMETHODCALLTYPE CConnectionPoint::Release() { return m_pOwner->Release(); }

HRESULT STDMETHODCALLTYPE CConnectionPoint::GetConnectionInterface(IID* pIid) {
  if (!pIid) return E_POINTER;
  *pIid = m_iid;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppContainer) {
  if (!ppContainer) return E_POINTER;
  *ppContainer = m_pContainer;
  m_pContainer->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CConnectionPoint::Advise(IUnknown* pSink, DWORD* pCookie) {
  if (!pCookie) return E_POINTER;
  *pCookie = 0;
  if (!pSink) return E_POINTER;
  IUnknown* pEvents = 0;
  // The sink's own code runs here, so the query is made before the lock is taken. The reference it
  // returns is the one the list keeps until Unadvise or UnadviseAll.
  if (FAILED(pSink->QueryInterface(m_iid, reinterpret_cast<void**>(&pEvents))) || !pEvents) return CONNECT_E_CANNOTCONNECT;
  EnterCriticalSection(&m_lock);
  CONNECTDATA c;
  c.pUnk = pEvents;
  c.dwCookie = m_nNextCookie++;
  // Cookie 0 is what a failed Advise reports, so the counter skips it when it wraps: after
  // 0xFFFFFFFF comes 1.
  if (m_nNextCookie == 0) m_nNextCookie = 1;
  m_vSinks.push_back(c);
  LeaveCriticalSection(&m_lock);
  *pCookie = c.dwCookie;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CConnectionPoint::Unadvise(DWORD nCookie) {
  IUnknown* pGone = 0;
  EnterCriticalSection(&m_lock);
  for (size_t i = 0; i < m_vSinks.size(); ++i) {
    if (m_vSinks[i].dwCookie == nCookie) {
      // The list's reference passes to pGone, so erasing the entry does not touch the sink's
      // count.
      pGone = m_vSinks[i].pUnk;
      m_vSinks.erase(m_vSinks.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  LeaveCriticalSection(&m_lock);
  if (!pGone) return CONNECT_E_NOCONNECTION;
  pGone->Release();  // outside the lock: the sink's release may call back
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (!ppEnum) return E_POINTER;
  EnterCriticalSection(&m_lock);
  // The enumerator copies and counts the sinks in its constructor, so it is built under the lock;
  // otherwise another thread could release a sink between the copy and its AddRef.
  CEnumConnections* p = new (std::nothrow) CEnumConnections(m_vSinks);
  LeaveCriticalSection(&m_lock);
  *ppEnum = p;
  return p ? S_OK : E_OUTOFMEMORY;
}

void CConnectionPoint::Snapshot(std::vector<IUnknown*>* pSinks) {
  pSinks->clear();
  EnterCriticalSection(&m_lock);
  for (const CONNECTDATA& c : m_vSinks) {
    // Each sink is counted while the lock still keeps it in the list, so it survives an Unadvise
    // that follows at once.
    c.pUnk->AddRef();
    pSinks->push_back(c.pUnk);
  }
  LeaveCriticalSection(&m_lock);
}

void CConnectionPoint::FireDispatch(DISPID nId, VARIANTARG* pArgs, UINT nArgs) {
  std::vector<IUnknown*> vSinks;
  Snapshot(&vSinks);
  for (IUnknown* pSink : vSinks) {
    // The cast through void* adjusts nothing, so it holds only when m_iid names an interface laid
    // out as IDispatch.
    IDispatch* pDisp = static_cast<IDispatch*>(static_cast<void*>(pSink));  // advised as the event dispinterface
    DISPPARAMS params = {pArgs, 0, nArgs, 0};
    VARIANT result;
    // Each sink gets a fresh result, cleared after the call, so a string or object returned by one
    // is freed and not passed on to the next.
    VariantInit(&result);
    pDisp->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, 0, 0);
    VariantClear(&result);
    // Gives back the reference taken by Snapshot; for a sink that unadvised itself during the call
    // this may be the last one.
    pSink->Release();
  }
}

void CConnectionPoint::UnadviseAll() {
  std::vector<CONNECTDATA> v;
  EnterCriticalSection(&m_lock);
  // The swap empties the list in one step under the lock. The releases then walk a local vector,
  // which a sink calling back into Advise or Unadvise cannot change.
  v.swap(m_vSinks);
  LeaveCriticalSection(&m_lock);
  for (CONNECTDATA& c : v) c.pUnk->Release();
}

HRESULT CConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (!ppEnum) return E_POINTER;
  std::vector<IConnectionPoint*> v(m_ppPoints, m_ppPoints + m_nCount);
  CEnumPoints* p = new (std::nothrow) CEnumPoints(v);
  *ppEnum = p;
  return p ? S_OK : E_OUTOFMEMORY;
}

HRESULT CConnectionPointContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint) {
  if (!ppPoint) return E_POINTER;
  *ppPoint = 0;
  for (size_t i = 0; i < m_nCount; ++i) {
    if (IsEqualIID(m_ppPoints[i]->GetIid(), riid)) {
      *ppPoint = m_ppPoints[i];
      // The reference lands on the owning object, as the point delegates its count.
      m_ppPoints[i]->AddRef();
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}
