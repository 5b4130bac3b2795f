// Q7Ext.dll end to end: registered by regsvr32 (its keys read back), created by ProgID,
// its members reached by name through the type library (from C++ and a JScript run by
// cscript) and by DISPID, its argument checks, result-set handles, codes, text
// capacities, events at a sink, aggregation, the portal browser's path and the cache,
// against the fake procedure servers. Unregistration last.
#include <gtest/gtest.h>

#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>

#include <string>
#include <thread>

#include "ComTestProcess.h"
#include "ComixCall.h"
#include "FakeProcServer.h"
#include "ProcReplyWriter.h"
#include "Q7Ext.h"

namespace {

const char kClsidKey[] = "CLSID\\{F6A592EE-AAC3-4FFF-827D-2FF9C352D636}";

std::string DllPath() { return ProgramFolder() + "Q7Ext.dll"; }

// A value of a key under HKEY_CLASSES_ROOT (nullptr: the key's default), "(missing)".
std::string ReadClassValue(const std::string& strKey, const char* pName) {
  // The two failures read differently: an absent key gives "(missing)", while a key without a
  // default value gives "". The Programmable case relies on this, because it only asks that the
  // key exists.
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return "(missing)";
  char sz[1024] = {0};
  // One byte less than the zeroed buffer is offered, so the text stays terminated even if the
  // registry holds it without its final null. A value longer than 1023 bytes makes the query fail
  // and is reported like an absent one.
  DWORD nSize = sizeof(sz) - 1, nType = 0;
  LONG n = RegQueryValueExA(hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(sz), &nSize);
  RegCloseKey(hKey);
  if (n != ERROR_SUCCESS) return pName ? "(missing)" : "";
  return sz;
}

bool ClassKeyExists(const std::string& strKey) {
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
  RegCloseKey(hKey);
  return true;
}

// Builds a reply of two columns, title and volume, with nRows identical rows. The row count and
// the title cell are what tell one answer from another in the tests.
std::string Table(const std::u16string& strCell, int nRows) {
  std::vector<ProcReply::TRow> v;
  for (int i = 0; i < nRows; ++i) v.push_back(ProcReply::TRow{ProcReply::SCell(0, strCell), ProcReply::SCell(u"x")});
  return ProcReply::Table({u"title", u"volume"}, v);
}

class Q7ComixTest : public ::testing::Test {
 protected:
  // The exit code of regsvr32 is kept instead of asserted here, so that SetUp can fail each test
  // on it. CoInitialize comes first because the objects of the tests are created on this thread,
  // and TearDownTestSuite balances it.
  static void SetUpTestSuite() {
    CoInitialize(0);
    s_nRegister = RunProgram("regsvr32.exe /s \"" + DllPath() + "\"");
    s_pFake = new CFakeProcServer();
    ASSERT_TRUE(s_pFake->Open());
  }
  static void TearDownTestSuite() {
    s_pFake->Close();
    delete s_pFake;
    s_pFake = 0;
    CoUninitialize();
  }
  // The fake server lives for the whole suite, so its answers and recorded requests are emptied
  // before each test. That lets a test compare Requests() with absolute numbers. Names not set
  // here, such as q7test_none, get the server's empty reply.
  void SetUp() override {
    ASSERT_EQ(s_nRegister, 0u);
    s_pFake->ClearAnswers();
    s_pFake->ClearRequests();
    s_pFake->SetAnswer("q7test_ten", Table(u"열 줄", 10));
    s_pFake->SetAnswer("q7test_three", Table(u"three", 3));
    s_pFake->SetAnswer("q7test_error", ProcReply::Error());
    s_pFake->SetAnswer("q7test_badcolumns", ProcReply::BadColumns());
    ASSERT_EQ(CreateComix(&m_p), S_OK);
  }
  void TearDown() override {
    // The pointer is null when creation failed in SetUp or when the test released the object
    // itself, as the unregistration test does.
    if (m_p) m_p->Release();
    m_p = 0;
  }
  // Resolves the ProgID through the registry each time, so a broken registration shows up as a
  // failed SetUp. It is static and touches no fixture state, which lets the worker threads create
  // their own objects with it.
  static HRESULT CreateComix(IQ7Comix** pp) {
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(L"Q7External.Q7Comix", &clsid);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, 0, CLSCTX_INPROC_SERVER, IID_IQ7Comix, reinterpret_cast<void**>(pp));
  }
  static size_t Requests() { return s_pFake->GetRequests().size(); }
  // Returns the value of DISPID 700: a handle counted from 0, or a negative code. An empty reply
  // also gives 0, so 0 alone does not prove that a set was stored.
  LONG Open(const wchar_t* pName, LONG nSkip = 0, LONG nCount = 10) {
    return CallNumber(m_p, 700, {SArg::Str(pName), SArg::I4(nSkip), SArg::I4(nCount)});
  }

  static DWORD s_nRegister;
  static CFakeProcServer* s_pFake;
  IQ7Comix* m_p = 0;
};
// Starts as a failure code, so SetUp cannot pass unless regsvr32 has run and returned 0.
DWORD Q7ComixTest::s_nRegister = 0xFFFFFFFF;
CFakeProcServer* Q7ComixTest::s_pFake = 0;

TEST_F(Q7ComixTest, RegistersItsClassProgIdsAndTypeLibrary) {
  const std::string strClsid(kClsidKey + 6);
  struct SCase {
    std::string s_strKey;
    const char* s_pName;
    std::string s_strValue;
  };
  const SCase kCases[] = {
      {"Q7External.Q7Comix.1", nullptr, "Q7Comix Class"},
      {"Q7External.Q7Comix.1\\CLSID", nullptr, strClsid},
      {"Q7External.Q7Comix", nullptr, "Q7Comix Class"},
      {"Q7External.Q7Comix\\CLSID", nullptr, strClsid},
      {"Q7External.Q7Comix\\CurVer", nullptr, "Q7External.Q7Comix.1"},
      {kClsidKey, nullptr, "Q7Comix Class"},
      {std::string(kClsidKey) + "\\ProgID", nullptr, "Q7External.Q7Comix.1"},
      {std::string(kClsidKey) + "\\VersionIndependentProgID", nullptr, "Q7External.Q7Comix"},
      {std::string(kClsidKey) + "\\Programmable", nullptr, ""},
      {std::string(kClsidKey) + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {std::string(kClsidKey) + "\\TypeLib", nullptr, "{76911197-1369-490D-B095-AB160CF2DEFF}"},
      {"TypeLib\\{76911197-1369-490D-B095-AB160CF2DEFF}\\1.0", nullptr, "Q7External 1.0 Type Library"},
      {"Interface\\{D6489207-26F1-44C1-9925-F46C9D2FA76F}", nullptr, "IQ7Comix"},
  };
  for (const SCase& c : kCases) EXPECT_EQ(ReadClassValue(c.s_strKey, c.s_pName), c.s_strValue) << c.s_strKey;
  std::string strServer = ReadClassValue(std::string(kClsidKey) + "\\InprocServer32", nullptr);
  // The server path is compared without regard to case, since Windows paths that differ only in
  // case name the same file.
  EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, strServer.c_str(), -1, DllPath().c_str(), -1),
            CSTR_EQUAL)
      << strServer;
}

TEST_F(Q7ComixTest, NamesReachTheirDispidsThroughTheTypeLibrary) {
  struct SCase {
    const wchar_t* s_pName;
    DISPID s_nId;
  };
  const SCase kCases[] = {
      {L"open", 700},         {L"getColumnCount", 701}, {L"getColumnName", 702},  {L"getRowCount", 703},
      {L"getColumnData", 704}, {L"close", 705},         {L"getBasePath", 706},    {L"putBasePath", 707},
      {L"MainWindow", 1},     {L"UserName", 2},         {L"Address", 4},          {L"Port", 5},
      {L"DestroyObject", 6},  {L"OpenNewWindow", 708},  {L"getUserID", 709},      {L"setComixID", 710},
      {L"getComixID", 711},   {L"getKeyWord", 712},     {L"putKeyword", 713},     {L"getVolID", 714},
      {L"setVolID", 715},     {L"getIndex", 716},       {L"setIndex", 717},       {L"getMagIndex", 718},
      {L"setMagIndex", 719},  {L"getQuality", 720},     {L"setQuality", 721},     {L"billingResult", 722},
      {L"goHome", 723},       {L"getRealName", 724},    {L"putRealName", 725},    {L"getAuthorID", 726},
      {L"setAuthorID", 727},  {L"LogOut", 728},         {L"OpenBook", 729},       {L"getUserEmail", 730},
      {L"putUserEmail", 731}, {L"getQ7PlorerPath", 732}, {L"putURL", 733},        {L"getURL", 734},
      {L"NotifyChmEventLong", 737}, {L"copen", 738},    {L"resetCache", 739},     {L"putUserClass", 740},
      {L"getUserClass", 741}, {L"confirmAdult", 742},   {L"putPayCode", 743},     {L"getPayCode", 744},
      {L"viewAdultMenu", 745},
  };
  // One name is looked up per call, so a failure points to a single member. Finding a DISPID here
  // does not mean Invoke serves it: putKeyword resolves to 713, which Invoke answers with
  // DISP_E_MEMBERNOTFOUND.
  for (const SCase& c : kCases) {
    LPOLESTR pName = const_cast<LPOLESTR>(c.s_pName);
    DISPID n = 0;
    EXPECT_EQ(m_p->GetIDsOfNames(IID_NULL, &pName, 1, 0, &n), S_OK) << c.s_pName;
    EXPECT_EQ(n, c.s_nId) << c.s_pName;
  }
  UINT nCount = 0;
  EXPECT_EQ(m_p->GetTypeInfoCount(&nCount), S_OK);
  EXPECT_EQ(nCount, 1u);
  ITypeInfo* pInfo = 0;
  ASSERT_EQ(m_p->GetTypeInfo(0, 0, &pInfo), S_OK);
  TYPEATTR* pAttr = 0;
  ASSERT_EQ(pInfo->GetTypeAttr(&pAttr), S_OK);
  // A type description of a dual interface counts the inherited slots too: 3 of IUnknown and 4 of
  // IDispatch, plus 51 of its own, make 58. Adding a method to the interface changes this number.
  EXPECT_EQ(pAttr->cFuncs, 51 + 7) << "IDispatch's seven and the interface's 51 slots";
  pInfo->ReleaseTypeAttr(pAttr);
  pInfo->Release();
}

TEST_F(Q7ComixTest, AScriptCreatesItByProgIdAndReadsASet) {
  std::string strScript = ProgramFolder() + "q7ext_test.js";
  // The script joins all its answers into one line, so a single search checks them together. Row 2
  // is the last of three rows, and column 9 does not exist, which yields the text Q7ERROR:-3
  // instead of a script error.
  const char kScript[] =
      "var o = new ActiveXObject('Q7External.Q7Comix');\r\n"
      "o.setComixID(42);\r\n"
      "var h = o.open('q7test_three', 0, 3);\r\n"
      "WScript.Echo('id=' + o.getComixID() + ' h=' + h + ' rows=' + o.getRowCount(h) + ' cols=' +\r\n"
      "  o.getColumnCount(h) + ' name=' + o.getColumnName(h, 1) + ' cell=' + o.getColumnData(h, 2, 0) +\r\n"
      "  ' bad=' + o.getColumnName(h, 9));\r\n";
  HANDLE h = CreateFileA(strScript.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD nWritten = 0;
  // The size leaves out the terminating null, which would otherwise end up in the script as a
  // stray character.
  WriteFile(h, kScript, sizeof(kScript) - 1, &nWritten, 0);
  // The file was opened without sharing, so it must be closed before cscript can read it.
  CloseHandle(h);
  std::string strOut;
  DWORD nCode = RunProgram("cscript.exe //nologo \"" + strScript + "\"", &strOut);
  DeleteFileA(strScript.c_str());
  EXPECT_EQ(nCode, 0u) << strOut;
  EXPECT_NE(strOut.find("id=42 h=0 rows=3 cols=2 name=volume cell=three bad=Q7ERROR:-3"), std::string::npos) << strOut;
  // Only open talks to the server. The row, column and cell reads are answered from the stored
  // set.
  EXPECT_EQ(Requests(), 1u);
}

TEST_F(Q7ComixTest, AnyArgumentOfTheWrongTypeOrCountIsSFalseWithNothingSent) {
  struct SCase {
    const char* s_pWhat;
    DISPID s_nId;
    std::vector<SArg> s_vArgs;
  };
  // A by-reference argument carries a pointer to nRefValue, so that variable has to outlive the
  // calls below. The value itself would be acceptable; it is the VT_BYREF flag that gets it
  // refused.
  VARIANT vRef;
  LONG nRefValue = 3;
  VariantInit(&vRef);
  vRef.vt = VT_I4 | VT_BYREF;
  vRef.plVal = &nRefValue;
  SArg byRef;
  byRef.s_v = vRef;
  const SCase kCases[] = {
      {"skip as a double", 700, {SArg::Str(L"q7test_ten"), SArg::R8(0), SArg::I4(10)}},
      {"count by reference", 700, {SArg::Str(L"q7test_ten"), SArg::I4(0), byRef}},
      {"count as VT_I2", 700, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::Raw(VT_I2, 10)}},
      {"two arguments", 700, {SArg::Str(L"q7test_ten"), SArg::I4(0)}},
      {"four arguments", 700, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(1), SArg::I4(1)}},
      {"copen with three", 738, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(10)}},
      {"copen's period as a double", 738, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(10), SArg::R8(2)}},
      {"a getter with an argument", 711, {SArg::I4(1)}},
      {"a setter without one", 710, {}},
      {"a text put with a number", 733, {SArg::I4(1)}},
      {"confirmAdult with none", 742, {}},
  };
  for (const SCase& c : kCases) {
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_I4;  // set to VT_EMPTY by the call
    std::vector<VARIANT> v;
    // DISPPARAMS holds arguments last to first, so each one is inserted at the front. For open the
    // array becomes count, skip, name.
    for (const SArg& a : c.s_vArgs) v.insert(v.begin(), a.s_v);
    DISPPARAMS params = {v.empty() ? 0 : v.data(), 0, static_cast<UINT>(v.size()), 0};
    EXPECT_EQ(m_p->Invoke(c.s_nId, IID_NULL, 0, DISPATCH_METHOD, &params, &r, 0, 0), S_FALSE) << c.s_pWhat;
    EXPECT_EQ(r.vt, VT_EMPTY) << c.s_pWhat;
    // The vector holds plain copies of the VARIANTs, so the strings are the same ones the case
    // table points to. Each case can therefore be sent only once.
    for (VARIANT& a : v)
      if (a.vt == VT_BSTR) SysFreeString(a.bstrVal);
  }
  EXPECT_EQ(Requests(), 0u);
  EXPECT_EQ(CallNumber(m_p, 711, {}), 0) << "the setter did nothing";
  // 699 and 746 lie just outside the numbered members, and 735 and 736 have no name in the table
  // above. The others do have names but are reached through the early-bound interface only, so a
  // late-bound caller cannot use them.
  const DISPID kMissing[] = {699, 746, 713, 725, 728, 731, 735, 736, 740, 743, 1, 2, 6};
  for (DISPID n : kMissing) {
    VARIANT r;
    VariantInit(&r);
    EXPECT_EQ(CallMember(m_p, n, {}, &r), DISP_E_MEMBERNOTFOUND) << n;
  }
  // A null command text is -200, with nothing sent.
  EXPECT_EQ(CallNumber(m_p, 700, {SArg::Str(nullptr), SArg::I4(0), SArg::I4(10)}), -200);
  // copen refuses a null name before it looks at the cache or the server, with the same code as
  // open.
  EXPECT_EQ(CallNumber(m_p, 738, {SArg::Str(nullptr), SArg::I4(0), SArg::I4(10), SArg::I4(1)}), -200);
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(Q7ComixTest, HandlesArePositionsThatMoveDownOnClose) {
  EXPECT_EQ(Open(L"q7test_ten"), 0);
  EXPECT_EQ(Open(L"q7test_three"), 1);
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(0)}), 10);
  // Closing handle 0 removes the ten-row set and moves the three-row set from 1 to 0. A caller
  // that holds several handles must lower each one above the closed handle by one.
  EXPECT_EQ(CallNumber(m_p, 705, {SArg::I4(0)}), 0);
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(0)}), 3) << "the second set answers to handle 0";
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(1)}), -1);
  EXPECT_EQ(CallNumber(m_p, 701, {SArg::I4(-1)}), -1);
  // Members that return text report a bad handle inside the text, while the numeric ones return -1
  // directly.
  EXPECT_EQ(CallText(m_p, 702, {SArg::I4(1), SArg::I4(0)}), L"Q7ERROR:-1");
  EXPECT_EQ(CallText(m_p, 704, {SArg::I4(7), SArg::I4(0), SArg::I4(0)}), L"Q7ERROR:-1");
  EXPECT_EQ(CallNumber(m_p, 705, {SArg::I4(1)}), -1);
  // One set is left at position 0, so the new one is appended as 1. A number can thus be given out
  // again after a close.
  EXPECT_EQ(Open(L"q7test_ten"), 1);
  // The arguments are handle, row and column, so this reads the last of the ten rows. The Korean
  // cell also shows that text outside ASCII survives the whole way from the reply to the BSTR.
  EXPECT_EQ(CallText(m_p, 704, {SArg::I4(1), SArg::I4(9), SArg::I4(0)}), L"열 줄");
  EXPECT_EQ(CallText(m_p, 704, {SArg::I4(1), SArg::I4(99), SArg::I4(0)}), L"") << "outside the set: empty, S_OK";
  VARIANT r;
  VariantInit(&r);
  // The call is repeated through CallMember to see the HRESULT itself, which the text comparison
  // above does not check.
  EXPECT_EQ(CallMember(m_p, 704, {SArg::I4(1), SArg::I4(99), SArg::I4(0)}, &r), S_OK);
  VariantClear(&r);
  EXPECT_EQ(CallMember(m_p, 704, {SArg::I4(1), SArg::I4(0), SArg::I4(0)}, nullptr), S_FALSE) << "a result is needed";
  EXPECT_EQ(CallMember(m_p, 705, {SArg::I4(1)}, nullptr), S_OK) << "close's result is optional";
  // Proves that the close without a result variable really removed the set and did not merely
  // return S_OK.
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(1)}), -1);
}

TEST_F(Q7ComixTest, OpenAnswersItsCodes) {
  struct SCase {
    const wchar_t* s_pName;
    LONG s_nResult;
  };
  // The order matters: the three failing or empty answers come first, so the last case can return
  // 0 only if none of them left a set behind.
  const SCase kCases[] = {
      {L"q7test_none", 0},          // the empty reply: nothing appended
      {L"q7test_error", -2},        // the error marker
      {L"q7test_badcolumns", -4},   // refused by the parser
      {L"q7test_three", 0},         // the first stored set
  };
  for (const SCase& c : kCases) EXPECT_EQ(Open(c.s_pName), c.s_nResult) << c.s_pName;
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(0)}), 3);
  // With handle 0 answering 3 rows, a missing handle 1 shows that exactly one of the four opens
  // stored something.
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(1)}), -1);
  // Server down: -2.
  s_pFake->Stop(0);
  EXPECT_EQ(Open(L"q7test_three"), -2);
  // The server is shared by the suite, so it has to be running again before the next test.
  ASSERT_TRUE(s_pFake->Start(0));
  // The command travels as name, skip and count joined by tildes; 0 and 10 are the defaults of
  // Open.
  EXPECT_EQ(s_pFake->GetRequests().back().s_strText, "q7test_three~0~10");
}

TEST_F(Q7ComixTest, EventsReachASinkAsVtI4WithTheirDispids) {
  IConnectionPointContainer* pContainer = 0;
  ASSERT_EQ(m_p->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer)), S_OK);
  IConnectionPoint* pPoint = 0;
  ASSERT_EQ(pContainer->FindConnectionPoint(DIID__IQ7ComixEvents, &pPoint), S_OK);
  CEventSink sink;
  DWORD nCookie = 0;
  // The connection point now refers to a sink on the stack, so Unadvise has to run before this
  // test returns.
  ASSERT_EQ(pPoint->Advise(&sink, &nCookie), S_OK);
  struct SCase {
    DISPID s_nMember;
    std::vector<SArg> s_vArgs;
    DISPID s_nEvent;
    std::vector<LONG> s_vEventArgs;
  };
  // The event arguments are not always the ones passed in: billingResult turns 5 into 105, goHome
  // sends 1000 without having an argument, and member 745 drops its 77. Three members share event
  // 800, so a sink can tell them apart only by the value.
  const SCase kCases[] = {
      {708, {SArg::I4(7)}, 800, {7}},
      {722, {SArg::I4(5)}, 800, {105}},
      {723, {}, 800, {1000}},
      {729, {SArg::I4(1), SArg::I4(2), SArg::I4(3), SArg::I4(4)}, 801, {1, 2, 3, 4}},
      {737, {SArg::I4(9)}, 802, {9}},
      {742, {SArg::Raw(VT_I2, 1)}, 805, {1}},
      {745, {SArg::I4(77)}, 806, {}},
  };
  for (const SCase& c : kCases) {
    sink.m_vEvents.clear();
    std::vector<VARIANT> v;
    // Arguments go in last to first, as DISPPARAMS requires. OpenBook's 1, 2, 3, 4 would otherwise
    // arrive at the sink reversed.
    for (const SArg& a : c.s_vArgs) v.insert(v.begin(), a.s_v);
    DISPPARAMS params = {v.empty() ? 0 : v.data(), 0, static_cast<UINT>(v.size()), 0};
    VARIANT r;
    VariantInit(&r);
    EXPECT_EQ(m_p->Invoke(c.s_nMember, IID_NULL, 0, DISPATCH_METHOD, &params, &r, 0, 0), S_OK) << c.s_nMember;
    EXPECT_EQ(r.vt, VT_EMPTY);
    ASSERT_EQ(sink.m_vEvents.size(), 1u) << c.s_nMember;
    const CEventSink::SEvent& e = sink.m_vEvents[0];
    EXPECT_EQ(e.s_nId, c.s_nEvent);
    EXPECT_EQ(e.s_vArgs, c.s_vEventArgs) << c.s_nMember;
    // confirmAdult is the telling case: it takes a VT_I2, yet its event carries the value as
    // VT_I4.
    EXPECT_TRUE(e.s_bAllI4);
    EXPECT_EQ(e.s_nLocale, static_cast<LCID>(LOCALE_USER_DEFAULT));
    EXPECT_EQ(e.s_nFlags, DISPATCH_METHOD);
  }
  EXPECT_EQ(pPoint->Unadvise(nCookie), S_OK);
  sink.m_vEvents.clear();
  // With no sink connected the member still runs, but nothing may arrive at the old sink.
  CallNumber(m_p, 723, {});
  EXPECT_TRUE(sink.m_vEvents.empty());
  // Back to the one reference the sink began with, so the connection point has released what it
  // took in Advise.
  EXPECT_EQ(sink.m_nRef, 1u);
  pPoint->Release();
  pContainer->Release();
  EXPECT_EQ(m_p->goHome(), E_NOTIMPL) << "the early-bound slot is a stub";
}

TEST_F(Q7ComixTest, TextsAreCutToTheirCapacitiesAndNullPutsAreIgnored) {
  std::wstring strLong(2000, L'u');
  CallNumber(m_p, 733, {SArg::Str(strLong.c_str())});
  // The address keeps 1023 of the 2000 characters. The other texts have limits of their own,
  // listed in the table below.
  EXPECT_EQ(CallText(m_p, 734, {}), std::wstring(1023, L'u'));
  CallNumber(m_p, 733, {SArg::Str(nullptr)});
  // A null put is not a way to clear a text: the earlier 1023 characters are still there.
  EXPECT_EQ(CallText(m_p, 734, {}).size(), 1023u);
  CallNumber(m_p, 707, {SArg::Str(strLong.c_str())});
  EXPECT_EQ(CallText(m_p, 706, {}).size(), 260u);
  BSTR b = SysAllocString(strLong.c_str());
  struct SCase {
    // The puts go through method pointers because Invoke does not serve most of them. The values
    // are read back by DISPID, which shows that both routes work on the same fields.
    HRESULT (STDMETHODCALLTYPE IQ7Comix::*s_pfnPut)(BSTR);
    DISPID s_nGet;
    size_t s_nKept;
  };
  // The user name is put through put_UserName but read through getUserID, 709: both names stand
  // for one field.
  const SCase kCases[] = {
      {&IQ7Comix::putKeyword, 712, 512},  {&IQ7Comix::putRealName, 724, 260},
      {&IQ7Comix::putUserEmail, 730, 260}, {&IQ7Comix::put_UserName, 709, 260},
      {&IQ7Comix::putUserClass, 741, 10},  {&IQ7Comix::putBasePath, 706, 260},
  };
  for (const SCase& c : kCases) {
    EXPECT_EQ((m_p->*c.s_pfnPut)(b), S_OK);
    EXPECT_EQ(CallText(m_p, c.s_nGet, {}), std::wstring(c.s_nKept, L'u')) << c.s_nGet;
    EXPECT_EQ((m_p->*c.s_pfnPut)(0), S_OK);
    EXPECT_EQ(CallText(m_p, c.s_nGet, {}).size(), c.s_nKept) << c.s_nGet;
  }
  SysFreeString(b);
  BSTR bName = 0;
  ASSERT_EQ(m_p->get_UserName(&bName), S_OK);
  // The property getter returns the same 260 characters as 709, in a BSTR that the caller has to
  // free.
  EXPECT_EQ(SysStringLen(bName), 260u);
  SysFreeString(bName);
}

TEST_F(Q7ComixTest, BasePathAndUserClassAreSFalseWhileEmptyAndTheFirstOpenResetsTexts) {
  VARIANT r;
  VariantInit(&r);
  // An empty base path gives S_FALSE and no value, unlike the user id below, which comes back as
  // an empty string with its result set.
  EXPECT_EQ(CallMember(m_p, 706, {}, &r), S_FALSE);
  EXPECT_EQ(r.vt, VT_EMPTY);
  EXPECT_EQ(CallMember(m_p, 741, {}, &r), S_FALSE);
  EXPECT_EQ(CallText(m_p, 709, {}), L"") << "an empty user id is still a text";
  CallNumber(m_p, 733, {SArg::Str(L"http://before")});
  // Put before the first open on purpose, so that the check of 709 below can see it wiped.
  BSTR b = SysAllocString(L"kept?");
  m_p->put_UserName(b);
  SysFreeString(b);
  Open(L"q7test_none");  // sets the module's transport up: the texts start again
  // After the set-up the base path, address and keyword hold a single space, not nothing, so
  // getBasePath now answers with a text instead of S_FALSE. The user id is the exception and
  // becomes empty.
  EXPECT_EQ(CallText(m_p, 706, {}), L" ");
  EXPECT_EQ(CallText(m_p, 734, {}), L" ");
  EXPECT_EQ(CallText(m_p, 712, {}), L" ");
  EXPECT_EQ(CallText(m_p, 709, {}), L"");
  CallNumber(m_p, 733, {SArg::Str(L"http://after")});
  Open(L"q7test_none");  // already set up: nothing reset
  EXPECT_EQ(CallText(m_p, 734, {}), L"http://after");
}

TEST_F(Q7ComixTest, NumbersThroughTheirRoutesAndLogOutKeepsThemAndTheUrl) {
  struct SCase {
    DISPID s_nSet;  // 0: early-bound only
    HRESULT (STDMETHODCALLTYPE IQ7Comix::*s_pfnSet)(LONG);
    DISPID s_nGet;
  };
  // Each row names the routes to one number: by DISPID, early-bound, or both. The pay code has no
  // late-bound setter, and the first two have no working early-bound one, as the E_NOTIMPL checks
  // below show.
  const SCase kCases[] = {
      {710, nullptr, 711},          {715, nullptr, 714},         {717, &IQ7Comix::setIndex, 716},
      {719, &IQ7Comix::setMagIndex, 718}, {721, &IQ7Comix::setQuality, 720}, {727, &IQ7Comix::setAuthorID, 726},
      {0, &IQ7Comix::putPayCode, 744},
  };
  LONG n = 100;
  for (const SCase& c : kCases) {
    if (c.s_nSet) {
      // The number grows before each put, so a getter cannot pass on a value left by an earlier
      // step. It runs from 101 for the comix id to 111 for the pay code.
      CallNumber(m_p, c.s_nSet, {SArg::I4(++n)});
      EXPECT_EQ(CallNumber(m_p, c.s_nGet, {}), n) << c.s_nSet;
    }
    if (c.s_pfnSet) {
      EXPECT_EQ((m_p->*c.s_pfnSet)(++n), S_OK);
      EXPECT_EQ(CallNumber(m_p, c.s_nGet, {}), n) << c.s_nGet;
    }
  }
  EXPECT_EQ(m_p->setComixID(1), E_NOTIMPL);
  EXPECT_EQ(m_p->setVolID(1), E_NOTIMPL);
  // This open must come before the texts are put, because the first one sets the transport up and
  // resets them.
  Open(L"q7test_ten");
  CallNumber(m_p, 733, {SArg::Str(L"http://page")});
  BSTR b = SysAllocString(L"name");
  m_p->putRealName(b);
  m_p->putUserClass(b);
  SysFreeString(b);
  EXPECT_EQ(m_p->LogOut(), S_OK);
  // LogOut leaves the real name and keyword truly empty, whereas the set-up on the first open
  // leaves the keyword as a space.
  EXPECT_EQ(CallText(m_p, 724, {}), L"");
  EXPECT_EQ(CallText(m_p, 712, {}), L"");
  EXPECT_EQ(CallText(m_p, 734, {}), L"http://page");
  EXPECT_EQ(CallText(m_p, 741, {}), L"name");
  // Still the 111 put last in the loop, so neither the open nor LogOut touches the pay code.
  EXPECT_EQ(CallNumber(m_p, 744, {}), n);
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(0)}), -1) << "the sets went";
  LONG nWindow = 0;
  EXPECT_EQ(m_p->put_MainWindow(0x1234), S_OK);
  EXPECT_EQ(m_p->get_MainWindow(&nWindow), S_OK);
  EXPECT_EQ(nWindow, 0x1234);
}

TEST_F(Q7ComixTest, CopenAnswersFromTheCacheUntilItIsReset) {
  EXPECT_EQ(Open(L"q7test_ten", 0, 10), 0);
  EXPECT_EQ(Requests(), 1u);
  // The plain open above has already filled the cache, so copen needs no request. It still appends
  // a set of its own, hence handle 1 and not 0.
  EXPECT_EQ(CallNumber(m_p, 738, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(10), SArg::I4(2)}), 1);
  EXPECT_EQ(Requests(), 1u) << "answered from memory";
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(1)}), 10);
  BSTR bName = SysAllocString(L"q7test_ten");
  EXPECT_EQ(m_p->copen(bName, 0, 10, 1), 2) << "the early-bound slot returns the handle";
  SysFreeString(bName);
  EXPECT_EQ(Requests(), 1u);
  // Skip and count 0, a period of 0 or another request: to the server.
  CallNumber(m_p, 738, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(0), SArg::I4(2)});
  // A period of 0 goes to the server even though the same request has just been answered from
  // memory.
  CallNumber(m_p, 738, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(10), SArg::I4(0)});
  CallNumber(m_p, 738, {SArg::Str(L"q7test_ten"), SArg::I4(10), SArg::I4(10), SArg::I4(2)});
  // One request from the first open plus the three above; the two cached answers added none.
  EXPECT_EQ(Requests(), 4u);
  EXPECT_EQ(CallNumber(m_p, 739, {}), 0);
  CallNumber(m_p, 738, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(10), SArg::I4(2)});
  EXPECT_EQ(Requests(), 5u) << "after a reset once to the server";
  // The copen after the reset filled the cache again, so this one is answered from memory and the
  // count stays at 5.
  CallNumber(m_p, 738, {SArg::Str(L"q7test_ten"), SArg::I4(0), SArg::I4(10), SArg::I4(2)});
  EXPECT_EQ(Requests(), 5u);
}

TEST_F(Q7ComixTest, ReadsThePortalBrowsersPath) {
  // The test expects the key to be absent at the start, and creating it below needs write access
  // to HKEY_LOCAL_MACHINE.
  EXPECT_EQ(CallText(m_p, 732, {}), L"") << "no key";
  HKEY hKey = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7PLORER", 0, 0, 0, KEY_WRITE, 0, &hKey, 0),
            ERROR_SUCCESS);
  const char kPath[] = "C:\\Q7DAVEDA\\Q7Plorer\\Q7Plorer.exe";
  // The size includes the terminating null, as a REG_SZ value requires.
  RegSetValueExA(hKey, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(kPath), sizeof(kPath));
  RegCloseKey(hKey);
  EXPECT_EQ(CallText(m_p, 732, {}), L"C:\\Q7DAVEDA\\Q7Plorer\\Q7Plorer.exe");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7PLORER");
  // Empty again after the key is deleted: the path is read from the registry on each call and not
  // remembered.
  EXPECT_EQ(CallText(m_p, 732, {}), L"");
}

TEST_F(Q7ComixTest, DestroyObjectDropsTheSetsAndTheNextOpenSetsUpAgain) {
  EXPECT_EQ(Open(L"q7test_three"), 0);
  EXPECT_EQ(m_p->DestroyObject(), S_OK);
  EXPECT_EQ(CallNumber(m_p, 703, {SArg::I4(0)}), -1);
  // Put between DestroyObject and the next open, so that its loss shows the set-up ran a second
  // time. An open on a transport already set up would have kept it.
  CallNumber(m_p, 733, {SArg::Str(L"http://x")});
  EXPECT_EQ(Open(L"q7test_three"), 0);
  EXPECT_EQ(CallText(m_p, 734, {}), L" ") << "set up again, texts reset";
}

TEST_F(Q7ComixTest, ObjectsOnTwoThreadsShareTheTransportWithoutMixingReplies) {
  // Each thread its own apartment and object; the module's buffers are shared under its lock.
  struct SWorker {
    const wchar_t* s_pName;
    LONG s_nRows;
    // Stays -1 if the thread could not create its object, which the checks after the join tell
    // apart from 0, meaning no wrong reply.
    int s_nWrong = -1;
  };
  SWorker aWorkers[2] = {{L"q7test_ten", 10}, {L"q7test_three", 3}};
  // The worker gets no interface pointer from outside. Each thread enters COM, creates, uses and
  // releases its object and leaves COM again, so nothing has to be marshalled and the main thread
  // can block in join.
  auto run = [](SWorker* pWorker) {
    CoInitialize(0);
    IQ7Comix* p = 0;
    if (SUCCEEDED(CreateComix(&p))) {
      pWorker->s_nWrong = 0;
      for (int i = 0; i < 20; ++i) {
        LONG h = CallNumber(p, 700, {SArg::Str(pWorker->s_pName), SArg::I4(0), SArg::I4(10)});
        // The two answers differ in row count, 10 against 3, so a reply delivered to the wrong
        // thread is counted as an error.
        if (h < 0 || CallNumber(p, 703, {SArg::I4(h)}) != pWorker->s_nRows) ++pWorker->s_nWrong;
        CallNumber(p, 705, {SArg::I4(h)});
      }
      p->Release();
    }
    CoUninitialize();
  };
  std::thread a(run, &aWorkers[0]), b(run, &aWorkers[1]);
  a.join();
  b.join();
  EXPECT_EQ(aWorkers[0].s_nWrong, 0);
  EXPECT_EQ(aWorkers[1].s_nWrong, 0);
  // Two workers with 20 opens each; a lost or repeated request would change the sum.
  EXPECT_EQ(Requests(), 40u);
}

// An outer object that keeps the inner unknown and answers the rest through it.
class COuter : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown)) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    // The outer answers only for IUnknown itself, which keeps the identity with it. Other requests
    // go to the inner object's own unknown, and the interface that comes back counts its
    // references on the outer.
    return m_pInner ? m_pInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRef; }
  // Does not delete at zero, because the object lives on the stack of the test.
  ULONG STDMETHODCALLTYPE Release() override { return --m_nRef; }
  ULONG m_nRef = 1;
  IUnknown* m_pInner = 0;
};

TEST_F(Q7ComixTest, AggregatesAndAnswersOnlyItsFourInterfaces) {
  COuter outer;
  ASSERT_EQ(CoCreateInstance(CLSID_Q7Comix, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.m_pInner)),
            S_OK);
  // The inner object must not hold a counted reference to its outer, or the two would keep each
  // other alive. The count therefore stays at its initial 1.
  EXPECT_EQ(outer.m_nRef, 1u);
  IQ7Comix* p = 0;
  ASSERT_EQ(outer.QueryInterface(IID_IQ7Comix, reinterpret_cast<void**>(&p)), S_OK);
  // The reference for p was added to the outer, from 1 to 2, though the inner object handed the
  // interface out.
  EXPECT_EQ(outer.m_nRef, 2u);
  IUnknown* pIdentity = 0;
  ASSERT_EQ(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pIdentity)), S_OK);
  // Asking any interface of the aggregate for IUnknown has to lead to the outer, since COM
  // compares that pointer to decide whether two interfaces belong to one object.
  EXPECT_EQ(pIdentity, static_cast<IUnknown*>(&outer));
  pIdentity->Release();
  IConnectionPointContainer* pContainer = 0;
  EXPECT_EQ(p->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer)), S_OK);
  if (pContainer) pContainer->Release();
  EXPECT_EQ(CallNumber(p, 711, {}), 0);
  p->Release();
  EXPECT_EQ(outer.m_nRef, 1u);
  // This is the inner object's own count, which the releases through p never touched. Reaching 0
  // here shows that no reference is left over.
  EXPECT_EQ(outer.m_pInner->Release(), 0u);

  IUnknown* pNone = 0;
  const IID* const kRefused[] = {&IID_IPersist, &IID_IObjectSafety, &IID_IProvideClassInfo, &IID_IConnectionPoint};
  for (const IID* piid : kRefused) EXPECT_EQ(m_p->QueryInterface(*piid, reinterpret_cast<void**>(&pNone)), E_NOINTERFACE);
  IQ7Comix* pRefused = reinterpret_cast<IQ7Comix*>(1);
  // An outer may ask only for IUnknown at creation, because it needs the inner object's own
  // unknown to control its lifetime. Any other interface is refused.
  EXPECT_EQ(CoCreateInstance(CLSID_Q7Comix, &outer, CLSCTX_INPROC_SERVER, IID_IQ7Comix,
                             reinterpret_cast<void**>(&pRefused)),
            CLASS_E_NOAGGREGATION);
}

TEST_F(Q7ComixTest, UnregistrationRemovesItsKeysButNotTheClsidRoot) {
  // The object is released before its class is unregistered, and the pointer is cleared so that
  // TearDown does not release it again.
  m_p->Release();
  m_p = 0;
  ASSERT_EQ(RunProgram("regsvr32.exe /s /u \"" + DllPath() + "\""), 0u);
  EXPECT_FALSE(ClassKeyExists(kClsidKey));
  EXPECT_FALSE(ClassKeyExists("Q7External.Q7Comix"));
  EXPECT_FALSE(ClassKeyExists("Q7External.Q7Comix.1"));
  // Removing the shared CLSID root would take the registration of every other class with it.
  EXPECT_TRUE(ClassKeyExists("CLSID"));
  IQ7Comix* p = 0;
  EXPECT_EQ(CoCreateInstance(CLSID_Q7Comix, 0, CLSCTX_INPROC_SERVER, IID_IQ7Comix, reinterpret_cast<void**>(&p)),
            REGDB_E_CLASSNOTREG);
  // The new exit code replaces the one that SetUp checks, so a failed registration stops the tests
  // that follow.
  s_nRegister = RunProgram("regsvr32.exe /s \"" + DllPath() + "\"");  // for whatever runs after
}

}  // namespace
