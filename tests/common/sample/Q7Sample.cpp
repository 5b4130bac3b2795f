// The test server q7sample.dll: one apartment class on the COM server layer, creatable by
// ProgID, aggregatable, dispatched through its type library, with one connection point.
// Registered from its REGISTRY resource by regsvr32; the tests drive it.
#include <windows.h>
#include <olectl.h>

#include "ClassFactory.h"
#include "ComHolders.h"
#include "ComModule.h"
#include "ComObject.h"
#include "ComRegistrar.h"
#include "ComServerExports.h"
#include "ConnectionPoint.h"
#include "Q7Sample.h"
#include "TypeInfo.h"

namespace {

// A COM object that adds two numbers, keeps a name and fires an event on request, so that clients
// can exercise calls, properties and callbacks. QueryOwn() supplies its own interfaces, and Ping()
// sends its argument to the sinks connected through m_events. The class factory below creates
// instances and hands in the outer object when there is one.
class CQ7Sample : public CComObjectRoot,
                  public CDispatchImpl<IQ7Sample, &IID_IQ7Sample>,
                  public IConnectionPointContainer {
 public:
  explicit CQ7Sample(IUnknown* pOuter)
      : CComObjectRoot(pOuter),
        m_events(GetControlling(), this, DIID__IQ7SampleEvents),
        m_container(m_apPoints, 1) {
    // The container was given the array in the initialiser list; the entry is filled in here,
    // before a client can ask for a connection point.
    m_apPoints[0] = &m_events;
  }

  Q7_COM_DELEGATING_UNKNOWN()

  void* QueryOwn(REFIID riid) override {
    // The casts matter: each base has its own address within the object, and a void pointer keeps
    // no type to adjust it later.
    if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IQ7Sample)) return static_cast<IQ7Sample*>(this);
    if (IsEqualIID(riid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
    return 0;
  }

  HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* pVal) override {
    if (!pVal) return E_POINTER;
    *pVal = a + b;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override {
    if (!pVal) return E_POINTER;
    *pVal = SysAllocStringLen(m_name, m_name.Length());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR newVal) override {
    // The caller keeps newVal, so a copy is attached, taken by length to preserve embedded NULs. A
    // null BSTR counts as an empty string.
    m_name.Attach(newVal ? SysAllocStringLen(newVal, SysStringLen(newVal)) : 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Ping(LONG n) override {
    CVariant arg(n);
    m_events.FireDispatch(1, &arg, 1);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override {
    return m_container.EnumConnectionPoints(ppEnum);
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint) override {
    return m_container.FindConnectionPoint(riid, ppPoint);
  }

 private:
  CConnectionPoint m_events;
  CConnectionPoint* m_apPoints[1];
  CConnectionPointContainer m_container;
  CBstr m_name;
};

CClassFactory g_factory(CLSID_Q7Sample, &CComObjectRoot::Create<CQ7Sample>);
CClassFactory* const g_apFactories[] = {&g_factory};

}  // namespace

Q7_COM_SERVER_EXPORTS(g_apFactories, 101)
