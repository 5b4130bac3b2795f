// The COM server layer end to end on the test server q7sample.dll: registered by regsvr32
// from its REGISTRY resource, created by ProgID from C++ and from a JScript through its
// type library, aggregated, firing an event to a C++ sink, unregistered (class key gone,
// CLSID kept, creation refused) and unloadable after its last release.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>

#include "ComHolders.h"
#include "ComTestProcess.h"
#include "Q7Sample.h"

namespace {

// Each test drives the sample server through real COM calls and child processes and compares
// return codes, reference counts and registry output. The fixture registers the DLL once before
// the first test, so the tests share that registration and this process's loaded copy of the DLL.
// Order matters: the last test needs the module that earlier tests loaded, then unregisters it, so
// a test that creates objects has to stand before it. COuter and CSink are stack objects whose
// public counters show what the server did with its references.
const char kClsidKey[] = "HKCR\\CLSID\\{5A1C0B13-7E2B-4C1F-9E51-0D6A3C9B7E01}";

std::string SamplePath() { return ProgramFolder() + "q7sample.dll"; }

class CComServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(0);
    // The exit code is kept rather than checked here, so that the first test can report a failed
    // registration. regsvr32 runs in its own process and does not load the DLL into this one.
    s_nRegister = RunProgram("regsvr32.exe /s \"" + SamplePath() + "\"");
  }
  static void TearDownTestSuite() {
    RunProgram("regsvr32.exe /s /u \"" + SamplePath() + "\"");
    CoUninitialize();
  }
  static DWORD s_nRegister;

  // Looks the ProgID up in the registry and then creates the object in process. When the lookup
  // fails, its code is returned and *pp is left untouched.
  static HRESULT CreateByProgId(IQ7Sample** pp) {
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(L"Q7Sample.Thing", &clsid);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, 0, CLSCTX_INPROC_SERVER, IID_IQ7Sample, reinterpret_cast<void**>(pp));
  }
};
// The same value RunProgram returns when a program cannot be started or does not end in time, so a
// registration that never ran cannot pass for exit code 0.
DWORD CComServer::s_nRegister = 0xFFFFFFFF;

TEST_F(CComServer, RegistersItsKeysFromTheResource) {
  ASSERT_EQ(s_nRegister, 0u);
  std::string strOut;
  // RunProgram replaces strOut on each call, so the searches below see the output of the latest
  // query alone.
  ASSERT_EQ(RunProgram(std::string("reg.exe query \"") + kClsidKey + "\\InprocServer32\"", &strOut), 0u) << strOut;
  EXPECT_NE(strOut.find("ThreadingModel"), std::string::npos) << strOut;
  EXPECT_NE(strOut.find("Apartment"), std::string::npos) << strOut;
  EXPECT_NE(strOut.find("q7sample.dll"), std::string::npos) << strOut;
  ASSERT_EQ(RunProgram("reg.exe query \"HKCR\\Q7Sample.Thing\\CurVer\"", &strOut), 0u);
  EXPECT_NE(strOut.find("Q7Sample.Thing.1"), std::string::npos) << strOut;
  EXPECT_EQ(RunProgram(std::string("reg.exe query \"") + kClsidKey + "\\Programmable\"", &strOut), 0u);
  EXPECT_EQ(RunProgram("reg.exe query \"HKCR\\TypeLib\\{5A1C0B10-7E2B-4C1F-9E51-0D6A3C9B7E01}\"", &strOut), 0u);
}

TEST_F(CComServer, CreatedByProgIdAndCalledThroughItsVtableAndByName) {
  IQ7Sample* p = 0;
  ASSERT_EQ(CreateByProgId(&p), S_OK);
  LONG n = 0;
  EXPECT_EQ(p->Add(40, 2, &n), S_OK);
  EXPECT_EQ(n, 42);
  // By name through the type library: the DISPIDs of the IDL.
  LPOLESTR aNames[] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"Name"), const_cast<LPOLESTR>(L"Ping")};
  DISPID aIds[3] = {0, 0, 0};
  // One name per call: in a longer array GetIDsOfNames takes the first name as the member and the
  // rest as names of its parameters.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(p->GetIDsOfNames(IID_NULL, &aNames[i], 1, 0, &aIds[i]), S_OK);
  EXPECT_EQ(aIds[0], 1);
  EXPECT_EQ(aIds[1], 2);
  EXPECT_EQ(aIds[2], 3);
  CVariant aArgs[2];
  aArgs[0].vt = VT_I4;  // last argument first
  aArgs[0].lVal = 5;
  aArgs[1].vt = VT_I4;
  aArgs[1].lVal = 7;
  // Two positional arguments and no named ones. Since rgvarg runs backwards, this is Add(7, 5),
  // and 12 is expected in result.
  DISPPARAMS params = {aArgs, 0, 2, 0};
  CVariant result;
  ASSERT_EQ(p->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, &result, 0, 0), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 12);
  // A property put and get by DISPID.
  CVariant name(L"kestrel");
  // A property put passes the new value as a named argument with the reserved DISPID_PROPERTYPUT,
  // hence one argument and one name in put. The value is then read back through the vtable, which
  // shows that both routes reach the same property.
  DISPID nPut = DISPID_PROPERTYPUT;
  DISPPARAMS put = {&name, &nPut, 1, 1};
  ASSERT_EQ(p->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, 0, 0, 0), S_OK);
  CBstr got;
  ASSERT_EQ(p->get_Name(&got), S_OK);
  EXPECT_STREQ(static_cast<BSTR>(got), L"kestrel");
  EXPECT_EQ(p->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &params, &result, 0, 0), DISP_E_MEMBERNOTFOUND);
  UINT nCount = 0;
  EXPECT_EQ(p->GetTypeInfoCount(&nCount), S_OK);
  EXPECT_EQ(nCount, 1u);
  IUnknown* pNone = 0;
  EXPECT_EQ(p->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&pNone)), E_NOINTERFACE);
  // Zero shows that no call above left a reference behind, the refused QueryInterface included.
  EXPECT_EQ(p->Release(), 0u);
}

TEST_F(CComServer, AScriptCreatesItByProgIdAndCallsItByName) {
  std::string strScript = ProgramFolder() + "q7sample_test.js";
  const char kScript[] =
      "var o = new ActiveXObject('Q7Sample.Thing');\r\n"
      "o.Name = 'from script';\r\n"
      "WScript.Echo('sum=' + o.Add(20, 22) + ' name=' + o.Name);\r\n";
  HANDLE h = CreateFileA(strScript.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD nWritten = 0;
  // The size without the closing zero, which would otherwise end up in the script text.
  WriteFile(h, kScript, sizeof(kScript) - 1, &nWritten, 0);
  // The file was opened with share mode 0, so cscript could not read it while this handle is open.
  CloseHandle(h);
  std::string strOut;
  DWORD nCode = RunProgram("cscript.exe //nologo \"" + strScript + "\"", &strOut);
  DeleteFileA(strScript.c_str());
  EXPECT_EQ(nCode, 0u) << strOut;
  EXPECT_NE(strOut.find("sum=42 name=from script"), std::string::npos) << strOut;
}

// An outer object that aggregates the sample: it keeps the inner unknown and answers
// IQ7Sample through it; every reference taken on the inner interfaces counts on the outer.
class COuter : public IUnknown {
 public:
  // The count starts at 1 for the test that owns the object. It lives on the stack, so Release
  // only counts and deletes nothing.
  COuter() : m_nRef(1), m_pInner(0) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown)) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    // Until creation has filled in m_pInner there is nothing to delegate to. Afterwards this asks
    // the inner object's own unknown, which does not delegate back here; otherwise the two would
    // call each other without end.
    return m_pInner ? m_pInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRef; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_nRef; }
  ULONG m_nRef;
  IUnknown* m_pInner;
};

TEST_F(CComServer, AggregatesAndRefusesAggregationForOtherInterfaces) {
  COuter outer;
  // With an outer object, COM requires the request to be for IID_IUnknown. The pointer that comes
  // back is the inner object's own unknown, through which the outer controls its lifetime.
  ASSERT_EQ(CoCreateInstance(CLSID_Q7Sample, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.m_pInner)),
            S_OK);
  EXPECT_EQ(outer.m_nRef, 1u);  // the inner object holds no reference on its outer
  IQ7Sample* p = 0;
  ASSERT_EQ(outer.QueryInterface(IID_IQ7Sample, reinterpret_cast<void**>(&p)), S_OK);
  EXPECT_EQ(outer.m_nRef, 2u);  // counted on the outer object
  IUnknown* pIdentity = 0;
  // Asking an inner interface for IUnknown has to lead back to the outer. The count goes from 2 to
  // 3 here and back to 2 with pIdentity->Release().
  ASSERT_EQ(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pIdentity)), S_OK);
  EXPECT_EQ(pIdentity, static_cast<IUnknown*>(&outer));  // the identity is the outer's
  pIdentity->Release();
  LONG n = 0;
  EXPECT_EQ(p->Add(1, 2, &n), S_OK);
  EXPECT_EQ(n, 3);
  p->Release();
  EXPECT_EQ(outer.m_nRef, 1u);
  // This reference counts on the inner object itself, not on the outer, so 0 means that the inner
  // object is gone.
  EXPECT_EQ(outer.m_pInner->Release(), 0u);

  // A non-null start value, so that the null check at the end proves that the failed call cleared
  // the pointer.
  IQ7Sample* pRefused = reinterpret_cast<IQ7Sample*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_Q7Sample, &outer, CLSCTX_INPROC_SERVER, IID_IQ7Sample,
                             reinterpret_cast<void**>(&pRefused)),
            CLASS_E_NOAGGREGATION);
  EXPECT_TRUE(pRefused == 0);
}

// A C++ sink of the event interface: records the DISPID and argument of every call.
class CSink : public IDispatch {
 public:
  CSink() : m_nRef(1), m_nCalls(0), m_nId(0), m_nArg(0) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID__IQ7SampleEvents)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = 0;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRef; }
  // Does not delete: the sink is a local of the test and has to be unadvised before it goes out of
  // scope.
  ULONG STDMETHODCALLTYPE Release() override { return --m_nRef; }
  // The event source calls by DISPID through Invoke, so the sink offers no type information and no
  // name lookup.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID nId, REFIID, LCID nLocale, WORD nFlags, DISPPARAMS* pParams, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    ++m_nCalls;
    m_nId = nId;
    m_nLocale = nLocale;
    m_nFlags = nFlags;
    // m_nArg changes only for exactly one VT_I4 argument. An event of another shape still raises
    // m_nCalls but leaves the old value.
    if (pParams && pParams->cArgs == 1 && pParams->rgvarg[0].vt == VT_I4) m_nArg = pParams->rgvarg[0].lVal;
    return S_OK;
  }
  ULONG m_nRef;
  int m_nCalls;
  DISPID m_nId;
  LONG m_nArg;
  LCID m_nLocale = 0;
  WORD m_nFlags = 0;
};

TEST_F(CComServer, FiresItsEventToAnAdvisedSink) {
  IQ7Sample* p = 0;
  ASSERT_EQ(CreateByProgId(&p), S_OK);
  IConnectionPointContainer* pContainer = 0;
  ASSERT_EQ(p->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer)), S_OK);
  IConnectionPoint* pPoint = 0;
  EXPECT_EQ(pContainer->FindConnectionPoint(IID_IPropertyNotifySink, &pPoint), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(pContainer->FindConnectionPoint(DIID__IQ7SampleEvents, &pPoint), S_OK);
  CSink sink;
  DWORD nCookie = 0;
  ASSERT_EQ(pPoint->Advise(&sink, &nCookie), S_OK);
  // One reference is the test's own from the constructor, the other was taken by Advise.
  EXPECT_EQ(sink.m_nRef, 2u);
  IEnumConnections* pEnum = 0;
  ASSERT_EQ(pPoint->EnumConnections(&pEnum), S_OK);
  CONNECTDATA aData[2];
  ULONG nGot = 0;
  // Two entries are asked for and one exists, so Next answers S_FALSE and still delivers that one.
  EXPECT_EQ(pEnum->Next(2, aData, &nGot), S_FALSE);
  ASSERT_EQ(nGot, 1u);
  EXPECT_EQ(aData[0].dwCookie, nCookie);
  // Next hands out a counted reference; without this release the sink's count would stay at 3 and
  // the later checks for 2 and 1 would fail.
  aData[0].pUnk->Release();
  pEnum->Release();
  IEnumConnectionPoints* pPoints = 0;
  ASSERT_EQ(pContainer->EnumConnectionPoints(&pPoints), S_OK);
  IConnectionPoint* pFound = 0;
  // The fetched count may be null only because a single element is asked for.
  EXPECT_EQ(pPoints->Next(1, &pFound, 0), S_OK);
  EXPECT_EQ(pFound, pPoint);
  pFound->Release();
  pPoints->Release();

  ASSERT_EQ(p->Ping(77), S_OK);
  EXPECT_EQ(sink.m_nCalls, 1);
  EXPECT_EQ(sink.m_nId, 1);
  EXPECT_EQ(sink.m_nArg, 77);
  EXPECT_EQ(sink.m_nLocale, static_cast<LCID>(LOCALE_USER_DEFAULT));
  EXPECT_EQ(sink.m_nFlags, DISPATCH_METHOD);
  EXPECT_EQ(sink.m_nRef, 2u);  // held only while the call ran

  ASSERT_EQ(pPoint->Unadvise(nCookie), S_OK);
  // A cookie is good for one Unadvise; using it again is refused and must not release the sink
  // twice.
  EXPECT_EQ(pPoint->Unadvise(nCookie), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(sink.m_nRef, 1u);
  // Fired with no sink connected: the call count has to stay at 1.
  p->Ping(5);
  EXPECT_EQ(sink.m_nCalls, 1);
  pPoint->Release();
  pContainer->Release();
  EXPECT_EQ(p->Release(), 0u);
}

TEST_F(CComServer, UnregistersCleanlyAndUnloadsAfterItsLastRelease) {
  // Finds the copy that earlier tests loaded, without loading it or adding a reference. A counted
  // handle would keep the module in memory and defeat the last check.
  HMODULE hSample = GetModuleHandleA("q7sample.dll");
  ASSERT_TRUE(hSample != 0);
  typedef HRESULT(STDAPICALLTYPE * PFNCANUNLOAD)();
  PFNCANUNLOAD pfnCanUnload = reinterpret_cast<PFNCANUNLOAD>(reinterpret_cast<void*>(GetProcAddress(hSample, "DllCanUnloadNow")));
  ASSERT_TRUE(pfnCanUnload != 0);
  IQ7Sample* p = 0;
  ASSERT_EQ(CreateByProgId(&p), S_OK);
  // The live object alone holds the server here; the steps below swap it for a factory reference
  // and then for a lock, one at a time.
  EXPECT_EQ(pfnCanUnload(), S_FALSE);
  IClassFactory* pFactory = 0;
  ASSERT_EQ(CoGetClassObject(CLSID_Q7Sample, CLSCTX_INPROC_SERVER, 0, IID_IClassFactory, reinterpret_cast<void**>(&pFactory)), S_OK);
  p->Release();
  EXPECT_EQ(pfnCanUnload(), S_FALSE);  // the factory reference holds it
  pFactory->LockServer(TRUE);
  pFactory->Release();
  EXPECT_EQ(pfnCanUnload(), S_FALSE);  // the lock holds it
  // The lock belongs to the server and not to the factory that set it, so a newly fetched factory
  // can take it back.
  ASSERT_EQ(CoGetClassObject(CLSID_Q7Sample, CLSCTX_INPROC_SERVER, 0, IID_IClassFactory, reinterpret_cast<void**>(&pFactory)), S_OK);
  pFactory->LockServer(FALSE);
  pFactory->Release();
  EXPECT_EQ(pfnCanUnload(), S_OK);

  ASSERT_EQ(RunProgram("regsvr32.exe /s /u \"" + SamplePath() + "\""), 0u);
  std::string strOut;
  EXPECT_NE(RunProgram(std::string("reg.exe query \"") + kClsidKey + "\"", &strOut), 0u) << strOut;
  EXPECT_NE(RunProgram("reg.exe query \"HKCR\\Q7Sample.Thing\"", &strOut), 0u) << strOut;
  EXPECT_NE(RunProgram("reg.exe query \"HKCR\\TypeLib\\{5A1C0B10-7E2B-4C1F-9E51-0D6A3C9B7E01}\"", &strOut), 0u);
  // The parent key holds the classes of the whole system, so unregistering must remove the
  // sample's own key and leave this one.
  EXPECT_EQ(RunProgram("reg.exe query \"HKCR\\CLSID\"", &strOut), 0u);
  EXPECT_EQ(CoCreateInstance(CLSID_Q7Sample, 0, CLSCTX_INPROC_SERVER, IID_IQ7Sample, reinterpret_cast<void**>(&p)),
            REGDB_E_CLASSNOTREG);
  // A delay of 0 asks COM to free idle servers without its usual waiting time. Afterwards hSample
  // and pfnCanUnload point into an unloaded module and must not be used.
  CoFreeUnusedLibrariesEx(0, 0);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(GetModuleHandleA("q7sample.dll") == 0);
}

}  // namespace
