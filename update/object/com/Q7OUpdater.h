// CQ7OUpdater: the COM class Q7OAutoUpdate.Q7OUpdater: IQ7OUpdater's properties over the
// module's settings, StartUpdate and AbortUpdating over its update job, and the connection
// point of _IQ7OUpdaterEvents that the module raises events on. Made by the class factory
// on the host's thread (Create refuses a second object while a job runs); deleted by its
// last Release, which waits for a running job.
#ifndef Q7_UPDATE_COM_Q7OUPDATER_H
#define Q7_UPDATE_COM_Q7OUPDATER_H

#include <windows.h>
#include <ocidl.h>

#include "ComObject.h"
#include "ConnectionPoint.h"
#include "Q7OAutoUpdate.h"
#include "TypeInfo.h"

class CUpdateJob;

class CQ7OUpdater : public CComObjectRoot,
                    public CDispatchImpl<IQ7OUpdater, &IID_IQ7OUpdater>,
                    public IConnectionPointContainer {
 public:
  explicit CQ7OUpdater(IUnknown* pOuter);
  ~CQ7OUpdater() override;
  // The class factory's create function: Winsock 2.2 and the module's set-up first.
  static HRESULT Create(IUnknown* pOuter, REFIID riid, void** ppv);

  Q7_COM_DELEGATING_UNKNOWN()
  void* QueryOwn(REFIID riid) override;

  HRESULT STDMETHODCALLTYPE get_AppName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_AppName(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE StartUpdate() override;
  HRESULT STDMETHODCALLTYPE get_CommandParam(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_CommandParam(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_CloseAfterLaunch(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE put_CloseAfterLaunch(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE AbortUpdating() override;
  HRESULT STDMETHODCALLTYPE get_UpgradeServerAddr(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_UpgradeServerAddr(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_UpgradeServerPort(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE put_UpgradeServerPort(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE get_AppPath(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_AppPath(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_AppExecutable(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_AppExecutable(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_AppID(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE put_AppID(LONG newVal) override;

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint) override;

  // Raises an event of _IQ7OUpdaterEvents on every connected sink, on this thread.
  void Fire(DISPID nId, VARIANTARG* pArgs, UINT nArgs) { m_events.FireDispatch(nId, pArgs, nArgs); }

 private:
  CConnectionPoint m_events;
  CConnectionPoint* m_apPoints[1];
  CConnectionPointContainer m_container;
  CUpdateJob* m_pJob;
  int m_bModule;  // InitModule succeeded for this object
};

#endif
