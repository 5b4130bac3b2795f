/*
 * Links the update object to the upgrader's window in both directions. Outward, the Put functions
 * and CallMethod go through the object's Invoke; inward, the object calls this sink's Invoke,
 * which turns events into posted messages and so never draws or waits for the window. Message text
 * goes through one buffer under m_Lock, written by OnMessage and read by CopyText. Connect needs
 * SetUpdater first, and the owner must call Disconnect before its Release, because the connection
 * holds a reference of its own.
 */
#include "UpgraderSink.h"

#include <ocidl.h>
#include <string.h>

#include <new>

#include "ComRelease.h"
#include "UpgraderFace.h"
#include "UpgraderIds.h"

namespace {
volatile LONG g_nSinks = 0;

// A Progress argument as a 32-bit number (the object sends VT_I4; others are converted).
LONG ArgLong(const VARIANT& v) {
  if (v.vt == VT_I4) return v.lVal;
  VARIANT w;
  VariantInit(&w);
  LONG n = 0;
  // Converts into a local variant, so the sender's argument stays unchanged. A value that cannot
  // be converted counts as 0.
  if (SUCCEEDED(VariantChangeType(&w, const_cast<VARIANT*>(&v), 0, VT_I4))) n = w.lVal;
  VariantClear(&w);
  return n;
}
}  // namespace

LONG UpgraderSinkCount() { return g_nSinks; }

CUpgraderSink::CUpgraderSink() : m_nRef(1), m_pUpdater(0), m_hWnd(0), m_nCookie(0), m_pText(0) {
  InitializeCriticalSection(&m_Lock);
  InterlockedIncrement(&g_nSinks);
}

CUpgraderSink::~CUpgraderSink() {
  // Unadvising needs m_pUpdater, so this comes before its release. After an earlier Disconnect the
  // cookie is 0 and nothing happens here.
  Disconnect();
  ReleaseCom(m_pUpdater);
  if (m_pText) VirtualFree(m_pText, 0, MEM_RELEASE);
  m_pText = 0;
  DeleteCriticalSection(&m_Lock);
  InterlockedDecrement(&g_nSinks);
}

CUpgraderSink* CUpgraderSink::Create() {
  CUpgraderSink* p = new (std::nothrow) CUpgraderSink;
  if (!p) return 0;
  // Zero-filled by the system.
  p->m_pText = static_cast<char*>(VirtualAlloc(0, kTextBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!p->m_pText) {
    // Drops the only reference, which runs the destructor; that is why the destructor accepts a
    // null m_pText.
    p->Release();
    return 0;
  }
  return p;
}

void CUpgraderSink::SetUpdater(IDispatch* pUpdater) {
  // The new reference is taken before the old one is dropped, so passing the object already held
  // cannot destroy it. Disconnect before changing objects: the cookie belongs to the object that
  // issued it.
  if (pUpdater) pUpdater->AddRef();
  ReleaseCom(m_pUpdater);
  m_pUpdater = pUpdater;
}

HRESULT CUpgraderSink::Connect() {
  if (!m_pUpdater) return E_POINTER;
  IConnectionPointContainer* pContainer = 0;
  HRESULT hr = m_pUpdater->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer));
  if (FAILED(hr)) return hr;
  IConnectionPoint* pPoint = 0;
  hr = pContainer->FindConnectionPoint(kDiidQ7OUpdaterEvents, &pPoint);
  pContainer->Release();
  if (FAILED(hr)) return hr;
  // The connection point asks the sink for the event interface, which QueryInterface answers with
  // this same IDispatch. The cookie is what Disconnect later hands back.
  hr = pPoint->Advise(static_cast<IDispatch*>(this), &m_nCookie);
  pPoint->Release();
  return hr;
}

void CUpgraderSink::Disconnect() {
  if (!m_nCookie || !m_pUpdater) return;
  IConnectionPointContainer* pContainer = 0;
  if (SUCCEEDED(m_pUpdater->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer)))) {
    IConnectionPoint* pPoint = 0;
    if (SUCCEEDED(pContainer->FindConnectionPoint(kDiidQ7OUpdaterEvents, &pPoint))) {
      pPoint->Unadvise(m_nCookie);
      pPoint->Release();
    }
    pContainer->Release();
  }
  // Cleared even when the connection point could not be reached, so a second Disconnect does
  // nothing.
  m_nCookie = 0;
}

HRESULT CUpgraderSink::Put(DISPID nId, VARIANT* pValue) {
  if (!m_pUpdater) return E_POINTER;
  // Automation requires the new value of a property put to be a named argument with this DISPID.
  DISPID nNamed = DISPID_PROPERTYPUT;
  DISPPARAMS params = {pValue, &nNamed, 1, 1};
  return m_pUpdater->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, 0, 0, 0);
}

HRESULT CUpgraderSink::PutString(DISPID nId, BSTR bstr) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = bstr;  // borrowed: not cleared here
  return Put(nId, &v);
}

HRESULT CUpgraderSink::PutLong(DISPID nId, LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return Put(nId, &v);
}

HRESULT CUpgraderSink::CallMethod(DISPID nId) {
  if (!m_pUpdater) return E_POINTER;
  DISPPARAMS params = {0, 0, 0, 0};
  return m_pUpdater->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, 0, 0, 0);
}

void CUpgraderSink::CopyText(char* pOut, size_t nOut) {
  if (!nOut) return;
  EnterCriticalSection(&m_Lock);
  // One byte of pOut is kept for the zero, so a longer text is cut rather than overrunning the
  // caller's buffer.
  const size_t n = strnlen(m_pText, nOut - 1);
  memcpy(pOut, m_pText, n);
  pOut[n] = '\0';
  LeaveCriticalSection(&m_Lock);
}

void CUpgraderSink::OnMessage(BSTR bstr) {
  EnterCriticalSection(&m_Lock);
  const int nChars = bstr ? static_cast<int>(SysStringLen(bstr)) : 0;
  // With an explicit length the conversion writes no terminator, hence the byte held back for
  // m_pText[n]. It returns 0 when the result does not fit, which the next test tells from an empty
  // text by nChars.
  int n = nChars ? WideCharToMultiByte(CP_ACP, 0, bstr, nChars, m_pText, kTextBytes - 1, 0, 0) : 0;
  if (n == 0 && nChars > 0) {
    // Longer than the buffer: convert it whole, then keep the first 4095 bytes.
    const int nNeed = WideCharToMultiByte(CP_ACP, 0, bstr, nChars, 0, 0, 0, 0);
    char* pAll = nNeed > 0 ? new (std::nothrow) char[nNeed] : 0;
    if (pAll) {
      WideCharToMultiByte(CP_ACP, 0, bstr, nChars, pAll, nNeed, 0, 0);
      n = nNeed < kTextBytes - 1 ? nNeed : kTextBytes - 1;
      memcpy(m_pText, pAll, n);
      delete[] pAll;
    }
  }
  // If the larger buffer could not be had, n is still 0 and the text becomes empty.
  m_pText[n] = '\0';
  LeaveCriticalSection(&m_Lock);
  // Posted after the lock is left. The window only tests the pointer and fetches the text with
  // CopyText, so when several events arrive quickly it may show the latest text more than once.
  PostMessageA(m_hWnd, WM_UPGRADER_TEXT, 0, reinterpret_cast<LPARAM>(m_pText));
}

// Unknown events and wrong argument counts are ignored and still answered with S_OK.
STDMETHODIMP CUpgraderSink::Invoke(DISPID nId, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*,
                                   UINT*) {
  const UINT nArgs = pParams ? pParams->cArgs : 0;
  switch (nId) {
    case eEventMessage:
      if (nArgs == 1 && pParams->rgvarg[0].vt == VT_BSTR) OnMessage(pParams->rgvarg[0].bstrVal);
      break;
    case eEventProgress:
      // Arguments arrive last first: rgvarg[1] is op, rgvarg[0] prgs.
      if (nArgs == 2)
        PostMessageA(m_hWnd, WM_UPGRADER_PROGRESS,
                     static_cast<WPARAM>(ProgressPercent(ArgLong(pParams->rgvarg[1]), ArgLong(pParams->rgvarg[0]))), 0);
      break;
    case eEventEnd:
      // Taking WM_QUIT from the queue ends the message loop; its wParam of 0 becomes the exit
      // code.
      PostMessageA(m_hWnd, WM_QUIT, 0, 0);
      break;
    default:
      break;
  }
  return S_OK;
}

STDMETHODIMP CUpgraderSink::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kDiidQ7OUpdaterEvents)) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = 0;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CUpgraderSink::AddRef() { return InterlockedIncrement(&m_nRef); }

STDMETHODIMP_(ULONG) CUpgraderSink::Release() {
  const LONG n = InterlockedDecrement(&m_nRef);
  if (n == 0) delete this;
  // Returns the local copy, since m_nRef is gone once the object has deleted itself.
  return n;
}

// Type information and name look-up are not offered: the event source has to call Invoke with the
// DISPIDs it already knows.
STDMETHODIMP CUpgraderSink::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
STDMETHODIMP CUpgraderSink::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
STDMETHODIMP CUpgraderSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
