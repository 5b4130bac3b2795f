// Test helper: a C++ host of Q7OAutoUpdate.Q7OUpdater as the upgrader is one: creates the
// object by ProgID, advises a sink of _IQ7OUpdaterEvents that records every event (they
// come from the update's worker thread) and signals End.
#ifndef Q7_TESTS_UPDATERHOST_H
#define Q7_TESTS_UPDATERHOST_H

#include <windows.h>
#include <ocidl.h>

#include <mutex>
#include <string>
#include <vector>

#include "Q7OAutoUpdate.h"

// Hosts the updater COM object inside a test and logs the events it fires. CUpdaterHost creates
// the object and connects its own m_Sink; the object then calls Invoke, which appends each event
// to a list under a lock and signals a Windows event when id 3 arrives. A test calls Open, drives
// the object through operator->, blocks in WaitEnd and then reads copies of the list. COM must
// already be initialised on the thread that calls Open.
class CUpdaterSink : public IDispatch {
 public:
  struct SEvent {
    DISPID s_nId;
    std::string s_strText;  // Message: the text in the system code page
    LONG s_nDone;
    LONG s_nTotal;
    DWORD s_nThread;
  };
  // Manual reset, so once id 3 has arrived every later WaitEnd succeeds at once instead of only
  // the first.
  CUpdaterSink() : m_nRef(1), m_hEnd(CreateEventA(0, TRUE, FALSE, 0)) {}
  ~CUpdaterSink() { CloseHandle(m_hEnd); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    // The events interface is a dispinterface, called through IDispatch::Invoke, so the plain
    // IDispatch pointer answers for it too.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID__IQ7OUpdaterEvents)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = 0;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_nRef)); }
  // Reaching zero deletes nothing: the sink is a member of CUpdaterHost and lives exactly as long
  // as the host does.
  ULONG STDMETHODCALLTYPE Release() override { return ULONG(InterlockedDecrement(&m_nRef)); }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID nId, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    SEvent e = {nId, std::string(), 0, 0, GetCurrentThreadId()};
    if (nId == 1 && pParams && pParams->cArgs == 1 && pParams->rgvarg[0].vt == VT_BSTR) {
      char sz[4096];
      // With length -1 the returned count includes the terminator, hence n - 1 below. A text that
      // does not fit in 4096 bytes returns 0 and is logged as an empty string.
      int n = WideCharToMultiByte(CP_ACP, 0, pParams->rgvarg[0].bstrVal, -1, sz, sizeof(sz), 0, 0);
      e.s_strText.assign(sz, n > 0 ? size_t(n - 1) : 0);
    }
    if (nId == 2 && pParams && pParams->cArgs == 2) {
      e.s_nDone = pParams->rgvarg[1].lVal;  // last argument first
      e.s_nTotal = pParams->rgvarg[0].lVal;
    }
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_vEvents.push_back(e);
    }
    // Signalled after the push, so a test that returns from WaitEnd finds the id 3 event already
    // in the list.
    if (nId == 3) SetEvent(m_hEnd);
    return S_OK;
  }

  std::vector<SEvent> Events() {
    // Returns a copy, so callers can iterate without holding the lock while the worker thread goes
    // on appending.
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_vEvents;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> v;
    for (const SEvent& e : Events())
      if (e.s_nId == 1) v.push_back(e.s_strText);
    return v;
  }
  int Count(DISPID nId) {
    int n = 0;
    for (const SEvent& e : Events()) n += e.s_nId == nId;
    return n;
  }
  bool WaitEnd(DWORD nMs) { return WaitForSingleObject(m_hEnd, nMs) == WAIT_OBJECT_0; }

  volatile LONG m_nRef;
  HANDLE m_hEnd;

 private:
  std::mutex m_Lock;
  std::vector<SEvent> m_vEvents;
};

// Creates the object by its ProgID and advises the sink; Close unadvises and releases.
class CUpdaterHost {
 public:
  CUpdaterHost() : m_p(0), m_pPoint(0), m_nCookie(0) {}
  ~CUpdaterHost() { Close(); }
  HRESULT Open() {
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(L"Q7OAutoUpdate.Q7OUpdater", &clsid);
    if (FAILED(hr)) return hr;
    hr = CoCreateInstance(clsid, 0, CLSCTX_INPROC_SERVER, IID_IQ7OUpdater, reinterpret_cast<void**>(&m_p));
    if (FAILED(hr)) return hr;
    IConnectionPointContainer* pContainer = 0;
    hr = m_p->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer));
    if (FAILED(hr)) return hr;
    hr = pContainer->FindConnectionPoint(DIID__IQ7OUpdaterEvents, &m_pPoint);
    // The connection point holds its own reference, so the container is not needed past this line.
    pContainer->Release();
    if (FAILED(hr)) return hr;
    return m_pPoint->Advise(&m_Sink, &m_nCookie);
  }
  void Close() {
    if (m_pPoint) {
      // Unadvise comes before the releases, and the destructor body runs before m_Sink is
      // destroyed, so the object is disconnected while the sink still exists. The pointers are
      // then zeroed, which makes a second Close do nothing.
      m_pPoint->Unadvise(m_nCookie);
      m_pPoint->Release();
    }
    m_pPoint = 0;
    if (m_p) m_p->Release();
    m_p = 0;
  }
  IQ7OUpdater* operator->() const { return m_p; }
  IQ7OUpdater* Get() const { return m_p; }

  CUpdaterSink m_Sink;

 private:
  IQ7OUpdater* m_p;
  IConnectionPoint* m_pPoint;
  DWORD m_nCookie;
};

#endif
