/*
 * Creates the external object, connects this sink to its events and undoes both in Close. The sink
 * exists to satisfy the connection: it answers the event interface in QueryInterface and accepts
 * each event without acting on it. CreateObject calls Advise itself and keeps the object only if
 * the connection succeeds. Reference counting decides the sink's lifetime.
 */
#include "ExtClient.h"

#include <ocidl.h>

#include "ComRelease.h"
#include "LauncherMain.h"
#include "Q7Exception.h"

namespace {

CExtClient* g_pExtClient = 0;

}  // namespace

CExtClient* ExtClient() { return g_pExtClient; }
// Stores the bare pointer; no reference is taken here.
void SetExtClient(CExtClient* p) { g_pExtClient = p; }

// The count starts at 0, so the maker must AddRef before anything else pairs AddRef with Release,
// or that Release deletes the client.
CExtClient::CExtClient() : m_nRef(0), m_pComix(0), m_nCookie(0) { LauncherModule().Lock(); }

CExtClient::~CExtClient() {
  Close();
  LauncherModule().Unlock();
}

HRESULT CExtClient::CreateObject() {
  if (m_pComix) return S_OK;
  CQ7Translator translator;
  try {
    HRESULT hr = CoCreateInstance(CLSID_Q7Comix, 0, CLSCTX_INPROC_SERVER, IID_IQ7Comix,
                                  reinterpret_cast<void**>(&m_pComix));
    if (FAILED(hr)) {
      m_pComix = 0;
      return hr;
    }
    hr = Advise();
    if (FAILED(hr)) ReleaseCom(m_pComix);  // no half-made client: the next run tries again
    return hr;
  } catch (...) {
    return -2;
  }
}

HRESULT CExtClient::Advise() {
  if (!m_pComix) return E_POINTER;
  IConnectionPointContainer* pContainer = 0;
  IConnectionPoint* pPoint = 0;
  HRESULT hr = m_pComix->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer));
  if (SUCCEEDED(hr)) hr = pContainer->FindConnectionPoint(DIID__IQ7ComixEvents, &pPoint);
  // By COM's rules the connection point keeps a reference to this sink, so the count cannot reach
  // 0 until Close disconnects.
  if (SUCCEEDED(hr)) hr = pPoint->Advise(static_cast<IDispatch*>(this), &m_nCookie);
  if (FAILED(hr)) m_nCookie = 0;
  // Reached on success and failure alike; both pointers start at 0 for the steps that were
  // skipped.
  ReleaseCom(pPoint);
  ReleaseCom(pContainer);
  return hr;
}

void CExtClient::Close() {
  if (m_pComix && m_nCookie) {
    IConnectionPointContainer* pContainer = 0;
    IConnectionPoint* pPoint = 0;
    if (SUCCEEDED(m_pComix->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer))) &&
        SUCCEEDED(pContainer->FindConnectionPoint(DIID__IQ7ComixEvents, &pPoint)))
      pPoint->Unadvise(m_nCookie);
    ReleaseCom(pPoint);
    ReleaseCom(pContainer);
  }
  m_nCookie = 0;
  // Let go last, since the object was needed above to find the connection point.
  ReleaseCom(m_pComix);
}

HRESULT CExtClient::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  // The event interface is a dispinterface, so the same IDispatch pointer serves all three ids.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID__IQ7ComixEvents)) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = 0;
  return E_NOINTERFACE;
}

ULONG CExtClient::AddRef() { return static_cast<ULONG>(++m_nRef); }

ULONG CExtClient::Release() {
  // Kept in a local because the member is gone after the delete.
  LONG n = --m_nRef;
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

HRESULT CExtClient::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
HRESULT CExtClient::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT CExtClient::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

// The launcher has no use for the object's events (windows, books, adult checks).
HRESULT CExtClient::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) { return S_OK; }
