// CUpgraderSink: the upgrader's sink of the update object's events. It holds the object
// (owned reference, called by DISPID), the window its events go to and a 4096-byte text
// buffer under a lock; Message, Progress and End become posted messages 2025, 2024 and
// WM_QUIT. Reference-counted; made by the window on the window thread, Invoke runs on the
// object's worker thread too. Create, SetUpdater, Connect, SetWindow; Disconnect, Release.
#ifndef Q7_UPGRADER_UPGRADERSINK_H
#define Q7_UPGRADER_UPGRADERSINK_H

#include <windows.h>
#include <oaidl.h>

class CUpgraderSink : public IDispatch {
 public:
  enum { kTextBytes = 4096 };
  // Made with one reference (the caller's); 0 when the text buffer cannot be had.
  static CUpgraderSink* Create();

  // Takes a reference of the update object.
  void SetUpdater(IDispatch* pUpdater);
  IDispatch* GetUpdater() const { return m_pUpdater; }
  // Advises the object's connection point for its events; the HRESULT.
  HRESULT Connect();
  void Disconnect();
  void SetWindow(HWND hWnd) { m_hWnd = hWnd; }

  // The update object's members by DISPID; the HRESULT of Invoke.
  HRESULT PutString(DISPID nId, BSTR bstr);
  HRESULT PutLong(DISPID nId, LONG n);
  HRESULT CallMethod(DISPID nId);

  // The latest text of a Message event, copied under the lock (cut to nOut - 1 bytes).
  void CopyText(char* pOut, size_t nOut);
  const char* TextBuffer() const { return m_pText; }

  // IUnknown, IDispatch
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetTypeInfoCount(UINT* pn) override;
  STDMETHODIMP GetTypeInfo(UINT n, LCID lcid, ITypeInfo** pp) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* pNames, UINT nNames, LCID lcid, DISPID* pIds) override;
  STDMETHODIMP Invoke(DISPID nId, REFIID riid, LCID lcid, WORD nFlags, DISPPARAMS* pParams, VARIANT* pResult,
                      EXCEPINFO* pExcep, UINT* pArgErr) override;

 private:
  CUpgraderSink();
  virtual ~CUpgraderSink();
  void OnMessage(BSTR bstr);
  HRESULT Put(DISPID nId, VARIANT* pValue);

  LONG m_nRef;
  IDispatch* m_pUpdater;
  HWND m_hWnd;
  DWORD m_nCookie;
  char* m_pText;
  CRITICAL_SECTION m_Lock;  // guards m_pText between the event's thread and the window
  CUpgraderSink(const CUpgraderSink&);
  CUpgraderSink& operator=(const CUpgraderSink&);
};

// A process-wide count of live sinks (the module's lock count), for tests of the lifetime.
LONG UpgraderSinkCount();

#endif
