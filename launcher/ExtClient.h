// CExtClient: the launcher's side of the external data object Q7External.Q7Comix: the sink
// of its events (which it takes and ignores) and the holder of its IQ7Comix interface and
// event connection. One per process, made by WinMain at its start (ExtClient); the object
// is created on the window thread while the frame creates its windows (CreateObject) and
// let go by Close after the window phase. Window thread only.
#ifndef Q7_LAUNCHER_EXTCLIENT_H
#define Q7_LAUNCHER_EXTCLIENT_H

#include <windows.h>
#include <oaidl.h>

#include "Q7Ext.h"

class CExtClient : public IDispatch {
 public:
  CExtClient();
  virtual ~CExtClient();

  // Creates the object in process and connects to its events; S_OK when it is held (also
  // when it already was), else the creation's HRESULT (REGDB_E_CLASSNOTREG: class missing),
  // or -2 after a processor fault on the way.
  HRESULT CreateObject();
  // Connects this sink to the object's connection point; the cookie is kept.
  HRESULT Advise();
  // Disconnects and lets the object go; idempotent.
  void Close();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pnCount) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT nIndex, LCID nLocale, ITypeInfo** ppInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* ppNames, UINT nNames, LCID nLocale,
                                          DISPID* pIds) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID nId, REFIID riid, LCID nLocale, WORD nFlags, DISPPARAMS* pParams,
                                   VARIANT* pResult, EXCEPINFO* pInfo, UINT* pnArgError) override;

  LONG m_nRef;           // counted without interlocking: window thread only
  IQ7Comix* m_pComix;    // 0 until created
  DWORD m_nCookie;       // the event connection; 0 when none

 private:
  CExtClient(const CExtClient&);
  CExtClient& operator=(const CExtClient&);
};

// The process's client (0 before WinMain makes it); tests set their own.
CExtClient* ExtClient();
void SetExtClient(CExtClient* p);

#endif
