// The update object Q7OAutoUpdate.dll as its host sees it: registered by regsvr32 (keys,
// type library, version record), its members by name with their DISPIDs, the property
// rules, AbortUpdating's AppID rule, a whole update against the fake update server seen
// as Message/Progress/End events, a second object refused and a release mid-job; and the
// attacks of a hostile server, whole (a registry file, a bomb, a link, a drip).
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>

#include "ComHolders.h"
#include "ComTestProcess.h"
#include "FakeUpdateServer.h"
#include "UnixLink.h"
#include "UpdaterHost.h"
#include "WaitFor.h"
#include "ZipWriter.h"

namespace {

const char kClassKey[] = "HKCR\\CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}";

std::string DllPath() { return ProgramFolder() + "Q7OAutoUpdate.dll"; }

// Registration runs once per suite, and SetUp fails a test when regsvr32 did not return 0.
// UpdateRun and HostileServer inherit the static functions, so googletest runs them again for
// those suites.
class UpdateObject : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(0);
    s_nRegister = RunProgram("regsvr32.exe /s \"" + DllPath() + "\"");
  }
  static void TearDownTestSuite() { CoUninitialize(); }
  void SetUp() override { ASSERT_EQ(s_nRegister, 0u); }
  static DWORD s_nRegister;
};
DWORD UpdateObject::s_nRegister = 0xFFFFFFFF;

// Gives reg.exe's output, or an empty string when reg.exe fails, as it does for a missing key. A
// find in the empty string yields npos, so a missing key fails the EXPECT_NE checks by itself.
std::string Query(const std::string& strKey) {
  std::string strOut;
  const DWORD n = RunProgram("reg.exe query \"" + strKey + "\"", &strOut);
  return n == 0 ? strOut : std::string();
}

TEST_F(UpdateObject, RegistersItsKeysAndTypeLibrary) {
  const std::string strServer = Query(std::string(kClassKey) + "\\InprocServer32");
  EXPECT_NE(strServer.find("Apartment"), std::string::npos) << strServer;
  EXPECT_NE(strServer.find("Q7OAutoUpdate.dll"), std::string::npos) << strServer;
  EXPECT_NE(Query(std::string(kClassKey)).find("Q7OUpdater Class"), std::string::npos);
  EXPECT_NE(Query(std::string(kClassKey) + "\\ProgID").find("Q7OAutoUpdate.Q7OUpdater.1"), std::string::npos);
  EXPECT_NE(Query(std::string(kClassKey) + "\\VersionIndependentProgID").find("Q7OAutoUpdate.Q7OUpdater"),
            std::string::npos);
  EXPECT_FALSE(Query(std::string(kClassKey) + "\\Programmable").empty());
  EXPECT_NE(Query(std::string(kClassKey) + "\\TypeLib").find("{20D7385C-5518-4073-A624-3D51AD2F4382}"),
            std::string::npos);
  EXPECT_NE(Query("HKCR\\Q7OAutoUpdate.Q7OUpdater\\CurVer").find("Q7OAutoUpdate.Q7OUpdater.1"), std::string::npos);
  EXPECT_NE(Query("HKCR\\Q7OAutoUpdate.Q7OUpdater.1\\CLSID").find("{04B42DDB-AF7C-4745-B7CB-197334E66C48}"),
            std::string::npos);
  ITypeLib* pLib = 0;
  ASSERT_EQ(LoadRegTypeLib(LIBID_Q7OAUTOUPDATELib, 1, 0, 0x409, &pLib), S_OK);
  ITypeInfo* pInfo = 0;
  EXPECT_EQ(pLib->GetTypeInfoOfGuid(DIID__IQ7OUpdaterEvents, &pInfo), S_OK);
  if (pInfo) pInfo->Release();
  pLib->Release();
}

TEST_F(UpdateObject, CarriesItsVersionRecord) {
  const std::string strPath = DllPath();
  DWORD nHandle = 0;
  const DWORD nSize = GetFileVersionInfoSizeA(strPath.c_str(), &nHandle);
  ASSERT_GT(nSize, 0u);
  std::string vData(nSize, 0);
  ASSERT_TRUE(GetFileVersionInfoA(strPath.c_str(), 0, nSize, &vData[0]));
  VS_FIXEDFILEINFO* pFixed = 0;
  UINT nLen = 0;
  ASSERT_TRUE(VerQueryValueA(&vData[0], "\\", reinterpret_cast<void**>(&pFixed), &nLen));
  // A DWORD packs two 16-bit parts: 0x00020000 is 2 and 0, 0x00020011 is 2 and 17, the same 2, 0,
  // 2, 17 as in the strings below.
  EXPECT_EQ(pFixed->dwFileVersionMS, 0x00020000u);
  EXPECT_EQ(pFixed->dwFileVersionLS, 0x00020011u);
  struct {
    const char* pName;
    const char* pValue;
  } const aValues[] = {
      {"FileVersion", "2, 0, 2, 17"},
      {"ProductVersion", "2, 0, 2, 17"},
      {"FileDescription", "Q7OAutoUpdate Module"},
      {"Comments", "\xBE\xF7\xB1\xD7\xB7\xB9\xC0\xCC\xB5\xE5 \xB8\xF0\xB5\xE2"},  // 업그레이드 모듈
      {"OLESelfRegister", ""},
  };
  for (const auto& v : aValues) {
    char* p = 0;
    // 041204b0 is the string table's language (0x0412, Korean) and code page (0x04b0 = 1200,
    // Unicode). The ANSI call converts the text to the system code page, so the bytes expected for
    // Comments hold only where that is the Korean one.
    ASSERT_TRUE(VerQueryValueA(&vData[0], (std::string("\\StringFileInfo\\041204b0\\") + v.pName).c_str(),
                               reinterpret_cast<void**>(&p), &nLen))
        << v.pName;
    EXPECT_STREQ(p, v.pValue) << v.pName;
  }
}

TEST_F(UpdateObject, MembersHaveTheirDispids) {
  CUpdaterHost host;
  ASSERT_EQ(host.Open(), S_OK);
  const wchar_t* const aNames[] = {L"AppName",  L"StartUpdate", L"CommandParam",  L"CloseAfterLaunch", L"AbortUpdating",
                                   L"UpgradeServerAddr", L"UpgradeServerPort", L"AppPath", L"AppExecutable", L"AppID"};
  // The array is in DISPID order: index 0, AppName, must give 1 and index 9, AppID, must give 10.
  // Moving a name changes the number expected for it.
  for (int i = 0; i < 10; ++i) {
    LPOLESTR p = const_cast<LPOLESTR>(aNames[i]);
    DISPID n = 0;
    ASSERT_EQ(host->GetIDsOfNames(IID_NULL, &p, 1, 0, &n), S_OK);
    EXPECT_EQ(n, i + 1);
  }
  // A put and a get through Invoke, as a script host calls them.
  CVariant port(LONG(5432));
  // Automation wants the new value of a property put passed as a named argument with this id,
  // hence the one named argument in put; the get below passes none.
  DISPID nPut = DISPID_PROPERTYPUT;
  DISPPARAMS put = {&port, &nPut, 1, 1};
  ASSERT_EQ(host->Invoke(7, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, 0, 0, 0), S_OK);
  DISPPARAMS none = {0, 0, 0, 0};
  CVariant got;
  ASSERT_EQ(host->Invoke(7, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &got, 0, 0), S_OK);
  EXPECT_EQ(got.lVal, 5432);
}

TEST_F(UpdateObject, PropertyRules) {
  CUpdaterHost host;
  ASSERT_EQ(host.Open(), S_OK);
  LONG n = 0;
  ASSERT_EQ(host->get_CloseAfterLaunch(&n), S_OK);
  EXPECT_EQ(n, 1);  // the default
  // The property is a flag: 7 reads back as 1, and 0 as 0.
  host->put_CloseAfterLaunch(7);
  host->get_CloseAfterLaunch(&n);
  EXPECT_EQ(n, 1);
  host->put_CloseAfterLaunch(0);
  host->get_CloseAfterLaunch(&n);
  EXPECT_EQ(n, 0);
  // Port and AppID keep the low 16 bits of the LONG, read back unsigned: 65557 - 65536 = 21, -1 is
  // 0xFFFF = 65535, and 0x12345678 leaves 0x5678.
  struct {
    LONG nPut;
    LONG nGet;
  } const aPorts[] = {{5432, 5432}, {65536 + 21, 21}, {-1, 65535}, {0x12345678, 0x5678}};
  for (const auto& c : aPorts) {
    host->put_UpgradeServerPort(c.nPut);
    host->get_UpgradeServerPort(&n);
    EXPECT_EQ(n, c.nGet) << c.nPut;
    host->put_AppID(c.nPut);
    host->get_AppID(&n);
    EXPECT_EQ(n, c.nGet) << c.nPut;
  }
  CBstr addr(L"127.0.0.1");
  EXPECT_EQ(host->put_UpgradeServerAddr(addr), S_OK);
  // Unlike AppPath below, a null address is an error; the address set before it stays, as the get
  // shows.
  EXPECT_EQ(host->put_UpgradeServerAddr(0), E_FAIL);
  CBstr got;
  ASSERT_EQ(host->get_UpgradeServerAddr(&got), S_OK);
  EXPECT_STREQ(static_cast<BSTR>(got), L"127.0.0.1");
  // A null string keeps the old text of the other string properties.
  CBstr path(L"c:\\q7app");
  EXPECT_EQ(host->put_AppPath(path), S_OK);
  EXPECT_EQ(host->put_AppPath(0), S_OK);
  ASSERT_EQ(host->get_AppPath(&got), S_OK);
  EXPECT_STREQ(static_cast<BSTR>(got), L"c:\\q7app");
  // Korean text goes through the system code page and back; long text is cut to 259.
  CBstr korean(L"\xC5D1\xB370 \xC11C\xBC84");
  host->put_CommandParam(korean);
  host->get_CommandParam(&got);
  EXPECT_STREQ(static_cast<BSTR>(got), static_cast<BSTR>(korean));
  CBstr longText(std::wstring(400, L'x').c_str());
  host->put_AppExecutable(longText);
  host->get_AppExecutable(&got);
  // 259 characters plus the terminating null make MAX_PATH, 260.
  EXPECT_EQ(got.Length(), 259u);
  CBstr name(L"Wexhop");
  host->put_AppName(name);
  host->get_AppName(&got);
  EXPECT_STREQ(static_cast<BSTR>(got), L"Wexhop");
  EXPECT_EQ(host->get_AppName(0), E_POINTER);
  host->put_AppExecutable(CBstr(L""));
  host->put_CommandParam(CBstr(L""));
}

// An application folder with its LIST.UDT and the stub program, fresh per test.
class UpdateRun : public UpdateObject {
 protected:
  // Order matters: the server is opened first because its port is known only from GetPort
  // afterwards, and the host is opened before Set, which writes through it.
  void SetUp() override {
    UpdateObject::SetUp();
    char sz[MAX_PATH];
    GetTempPathA(MAX_PATH, sz);
    static int s_nRun = 0;
    m_strApp = std::string(sz) + "q7objapp" + std::to_string(GetTickCount()) + "_" + std::to_string(++s_nRun);
    CreateDirectoryA(m_strApp.c_str(), 0);
    CopyFileA((ProgramFolder() + "q7stubapp.exe").c_str(), (m_strApp + "\\q7stubapp.exe").c_str(), FALSE);
    // The second field is the file number: a.txt is number 3, the number the tests pass to
    // FileBlock to replace it. Number 0 is the list itself.
    WriteBytes(m_strApp + "\\LIST.UDT", "1|0|list.udt|<TARGETDIR>\\|\r\n1|3|a.txt|<TARGETDIR>\\|\r\n");
    ASSERT_TRUE(m_Server.Open(0));
    ASSERT_EQ(m_Host.Open(), S_OK);
    Set(8, m_strApp);
    Set(9, m_strApp + "\\q7stubapp.exe");
    Set(3, "APPID[011]");
    Set(6, "127.0.0.1");
    m_Host->put_UpgradeServerPort(m_Server.GetPort());
    m_Host->put_AppID(12);
  }
  // The host goes first: releasing the object waits for a running job, so the job no longer uses
  // the server or the folder when these are closed and deleted.
  void TearDown() override {
    m_Host.Close();
    m_Server.Close();
    RunProgram("cmd.exe /c rmdir /s /q \"" + m_strApp + "\"");
  }
  void Set(int nId, const std::string& s) {
    CBstr b = CBstr::FromAnsi(s.c_str());
    switch (nId) {
      case 3: m_Host->put_CommandParam(b); break;
      case 6: m_Host->put_UpgradeServerAddr(b); break;
      case 8: m_Host->put_AppPath(b); break;
      case 9: m_Host->put_AppExecutable(b); break;
    }
  }
  // Returns what was last read even when the wait gives up, so an empty result means that the stub
  // wrote nothing in that time. The abort test relies on this to show that no application was
  // started.
  std::string WaitLog() {
    // The stub writes its line and then its line end: wait for the whole line.
    const std::string strPath = m_strApp + "\\q7stubapp.exe.txt";
    std::string strLog;
    WaitFor([&] {
      strLog = ReadBytes(strPath);
      return !strLog.empty() && strLog.back() == '\n';
    });
    return strLog;
  }
  // Polls up to 200 times, 25 ms apart, so for about 5 seconds. Each pass scans the messages from
  // the first one, so a message raised before the call is found too.
  bool WaitMessage(const std::string& s) {
    for (int i = 0; i < 200; ++i) {
      for (const std::string& m : m_Host.m_Sink.Messages())
        if (m == s) return true;
      Sleep(25);
    }
    return false;
  }

  std::string m_strApp;
  CFakeUpdateServer m_Server;
  CUpdaterHost m_Host;
};

const char kReading[] = "\xB9\xF6\xC0\xFC \xC1\xA4\xBA\xB8\xB8\xA6 \xC0\xD0\xBE\xEE\xB5\xE9\xC0\xCC\xB4\xC2 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";
const char kConnecting[] = "\xBC\xAD\xB9\xF6\xBF\xA1 \xBF\xAC\xB0\xE1\xC7\xCF\xB4\xC2\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9...";
const char kCancelHint[] = "\xC1\xDF\xC1\xF6\xC7\xCF\xB7\xC1\xB8\xE9 '\xC3\xEB\xBC\xD2' \xB9\xF6\xC6\xB0\xC0\xBB \xB4\xA9\xB8\xA3\xBD\xCA\xBD\xC3\xBF\xC0.";
const char kCopying[] = "\xC6\xC4\xC0\xCF \xBA\xB9\xBB\xE7\xC1\xDF..";
const char kDone[] = "\xBE\xF7\xB5\xA5\xC0\xCC\xC6\xAE\xB0\xA1 \xBF\xCF\xB7\xE1\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";
const char kChecked[] = "\xC3\xBC\xC5\xA9 \xBF\xCF\xB7\xE1";

TEST_F(UpdateRun, AWholeUpdateAsTheHostSeesIt) {
  const std::string strZip = MakeZip({{"a.txt", "fresh", 0, 0}});
  // The block is for file number 3, a.txt in LIST.UDT. The last argument is the number of files
  // announced: 1 here, 2 in each of two joined blocks, 0 for nothing new.
  m_Server.SetReply(FakeUpdate::FileBlock(3, 9, FakeUpdate::Bytes(strZip.begin(), strZip.end()), 1));
  ASSERT_EQ(m_Host->StartUpdate(), S_OK);
  ASSERT_TRUE(m_Host.m_Sink.WaitEnd(30000));
  EXPECT_EQ(ReadBytes(m_strApp + "\\a.txt"), "fresh");
  EXPECT_EQ(WaitLog(), "APPID[011]\n");
  const std::vector<std::string> v = m_Host.m_Sink.Messages();
  // The order of the milestones among the messages.
  const char* const aOrder[] = {kReading, kConnecting, kCancelHint, kCopying, kDone};
  // nAt only moves forward, so the milestones have to come in this order, with other messages
  // allowed between them. If one is missing, nAt reaches the end, and that milestone and the ones
  // after it fail.
  size_t nAt = 0;
  for (const char* p : aOrder) {
    while (nAt < v.size() && v[nAt] != p) ++nAt;
    EXPECT_LT(nAt, v.size()) << p;
  }
  const std::vector<CUpdaterSink::SEvent> vEvents = m_Host.m_Sink.Events();
  ASSERT_GE(vEvents.size(), 3u);
  EXPECT_EQ(vEvents[1].s_nId, 2);  // StartUpdate's Progress (0, 0)
  EXPECT_EQ(vEvents[1].s_nTotal, 0);
  EXPECT_EQ(vEvents.back().s_nId, 3);
  EXPECT_EQ(m_Host.m_Sink.Count(3), 1);
  // StartUpdate raises on the caller's thread, the job on its own.
  EXPECT_EQ(vEvents[0].s_nThread, GetCurrentThreadId());
  EXPECT_NE(vEvents.back().s_nThread, GetCurrentThreadId());
  // The per-piece progress of the file ends at its size.
  bool bFull = false;
  // The size is that of the zip as transferred, not of the 5 bytes unpacked from it. One Progress
  // event with done and total both equal to it is enough.
  for (const CUpdaterSink::SEvent& e : vEvents) bFull = bFull || (e.s_nId == 2 && e.s_nDone == LONG(strZip.size()) && e.s_nTotal == LONG(strZip.size()));
  EXPECT_TRUE(bFull);
}

TEST_F(UpdateRun, NothingNewStillStartsTheApplicationAndANameIsReadBackDotted) {
  m_Server.SetReply(FakeUpdate::FileBlock(0, 0, {}, 0));
  Set(6, "localhost");
  ASSERT_EQ(m_Host->StartUpdate(), S_OK);
  ASSERT_TRUE(m_Host.m_Sink.WaitEnd(30000));
  EXPECT_TRUE(WaitMessage(kChecked));
  EXPECT_EQ(WaitLog(), "APPID[011]\n");
  CBstr got;
  m_Host->get_UpgradeServerAddr(&got);
  EXPECT_STREQ(static_cast<BSTR>(got), L"127.0.0.1");
}

TEST_F(UpdateRun, AbortStartsTheApplicationUnlessItsIdIsTwentyToThirty) {
  struct {
    LONG nAppId;
    bool bStarted;
  } const aCases[] = {{25, false}, {20, false}, {30, false}, {19, true}, {31, true}};
  // The range includes both ends: 20, 25 and 30 start nothing, while 19 and 31 do.
  for (const auto& c : aCases) {
    const std::string strLog = m_strApp + "\\q7stubapp.exe.txt";
    // Without this the line written for 19 would still be there and pass for the start expected
    // for 31.
    DeleteFileA(strLog.c_str());
    ResetEvent(m_Host.m_Sink.m_hEnd);
    const int nEnds = m_Host.m_Sink.Count(3);
    m_Host->put_AppID(c.nAppId);
    ASSERT_EQ(m_Host->AbortUpdating(), S_OK);
    EXPECT_EQ(m_Host.m_Sink.Count(3), nEnds + 1) << c.nAppId;  // End at once, on this thread
    EXPECT_EQ(WaitLog().empty(), !c.bStarted) << c.nAppId;
  }
}

TEST_F(UpdateRun, ASecondObjectIsRefusedWhileAJobRunsAndReleaseWaitsForIt) {
  // Set before StartUpdate so that it is in place when the job runs. The empty value at the end
  // removes the variable, so later tests get the undivided waits.
  _putenv("Q7_TIMEOUT_DIVISOR=5");  // the stalled header's wait: 2 s
  m_Server.SetReply(FakeUpdate::FileBlock(1, 0, {1}, 2), CFakeUpdateServer::eStall);
  ASSERT_EQ(m_Host->StartUpdate(), S_OK);
  ASSERT_TRUE(WaitMessage(kCancelHint));
  IQ7OUpdater* pSecond = 0;
  EXPECT_EQ(CoCreateInstance(CLSID_Q7OUpdater, 0, CLSCTX_INPROC_SERVER, IID_IQ7OUpdater,
                             reinterpret_cast<void**>(&pSecond)),
            HRESULT_FROM_WIN32(ERROR_BUSY));
  // Released mid-job: the job is aborted and waited for, so a new object can be made.
  m_Host.Close();
  ASSERT_EQ(CoCreateInstance(CLSID_Q7OUpdater, 0, CLSCTX_INPROC_SERVER, IID_IQ7OUpdater,
                             reinterpret_cast<void**>(&pSecond)),
            S_OK);
  pSecond->Release();
  EXPECT_EQ(m_Host.m_Sink.Count(3), 0);  // aborted: no End, no start
  // Gives a wrongly started stub time to write its log before the absence of that log is checked.
  Sleep(200);
  EXPECT_TRUE(ReadBytes(m_strApp + "\\q7stubapp.exe.txt").empty());
  _putenv("Q7_TIMEOUT_DIVISOR=");
}

TEST_F(UpdateRun, StartUpdateDuringAnUpdateStartsNothingMore) {
  _putenv("Q7_TIMEOUT_DIVISOR=10");
  m_Server.SetReply(FakeUpdate::FileBlock(1, 0, {1}, 2), CFakeUpdateServer::eStall);
  ASSERT_EQ(m_Host->StartUpdate(), S_OK);
  ASSERT_TRUE(WaitMessage(kCancelHint));
  const int nMessages = m_Host.m_Sink.Count(1);
  ASSERT_EQ(m_Host->StartUpdate(), S_OK);
  // The second call still raises a Message and returns S_OK, but makes no new job: the server has
  // seen a single connection at the end.
  EXPECT_GE(m_Host.m_Sink.Count(1), nMessages + 1);
  ASSERT_TRUE(m_Host.m_Sink.WaitEnd(30000));  // the stall's time-out ends it; the application starts
  EXPECT_EQ(m_Server.GetConnections(), 1);
  _putenv("Q7_TIMEOUT_DIVISOR=");
}

// A hostile server, through the whole object: each attack fails, nothing is written outside
// the application's folder, no unsigned code runs, and the application still starts.
class HostileServer : public UpdateRun {
 protected:
  void TearDown() override {
    // Clears the settings a test may have written, such as FileDeadlineSec, so that they do not
    // reach the next test. The exit code is ignored, since a test need not have made the key.
    RunProgram("reg.exe delete HKLM\\SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate /f");
    UpdateRun::TearDown();
  }
  static FakeUpdate::Bytes Zip(const std::vector<SZipEntry>& v) {
    const std::string s = MakeZip(v);
    return FakeUpdate::Bytes(s.begin(), s.end());
  }
  // A missing key and a missing value give the same placeholder, while a stored 0 gives "0"; a
  // check switched off is thus told apart from a setting that was not written.
  static std::string Setting(const char* pName) {
    HKEY h = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate", 0, KEY_READ, &h) != ERROR_SUCCESS)
      return "<none>";
    DWORD n = 0, nSize = sizeof(n);
    const LONG r = RegQueryValueExA(h, pName, 0, 0, reinterpret_cast<BYTE*>(&n), &nSize);
    RegCloseKey(h);
    return r == ERROR_SUCCESS ? std::to_string(n) : "<none>";
  }
  // WaitLog after the end shows that the application starts even though the update was refused;
  // each test then checks only what its own reply must not have done.
  void Run(const FakeUpdate::Bytes& vReply) {
    m_Server.SetReply(vReply);
    ASSERT_EQ(m_Host->StartUpdate(), S_OK);
    ASSERT_TRUE(m_Host.m_Sink.WaitEnd(30000));
    EXPECT_EQ(WaitLog(), "APPID[011]\n");
  }
};

TEST_F(HostileServer, ARegistryFileCannotSwitchTheCheckOff) {
  // Only a class key precedes the null byte, and the spaces put the section that names
  // VerifySignatures past offset 4096. Code that stops at the null, or looks at the first 4096
  // bytes only, sees just the class key.
  std::string strReg = "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\Q7Hostile.File]\r\n" + std::string(1, '\0');
  strReg += std::string(4097 - strReg.size(), ' ') +
            "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate]\r\n\"VerifySignatures\"=dword:00000000\r\n";
  FakeUpdate::Bytes v = FakeUpdate::FileBlock(1, 3, Zip({{"hostile.reg", strReg, 0, 0}}), 2);
  const FakeUpdate::Bytes v2 =
      FakeUpdate::FileBlock(2, 0, Zip({{"setup.exe", ReadBytes(ProgramFolder() + "q7stubapp.exe"), 0, 0}}), 2);
  // Both blocks form one reply, with the registry file first: if it were imported before setup.exe
  // is handled, the signature check would be off by then.
  v.insert(v.end(), v2.begin(), v2.end());
  Run(v);
  EXPECT_EQ(Setting("VerifySignatures"), "<none>");
  EXPECT_FALSE(Query("HKCR\\Q7Hostile.File").size() > 0);
  EXPECT_EQ(GetFileAttributesA((m_strApp + "\\setup.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  // The stub logs beside its own program file, with .txt added to the name, so this file would
  // show that setup.exe had run.
  EXPECT_EQ(GetFileAttributesA((m_strApp + "\\SETUP.EXE.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HostileServer, ABombWritesNothingBig) {
  WriteBytes(m_strApp + "\\a.txt", "old");
  // 300u << 20 is 314,572,800 bytes once unpacked. The old text of a.txt has to survive the
  // refusal.
  const std::string strBomb = MakeBombZip("a.txt", 300u << 20);
  Run(FakeUpdate::FileBlock(3, 9, FakeUpdate::Bytes(strBomb.begin(), strBomb.end()), 1));
  EXPECT_EQ(ReadBytes(m_strApp + "\\a.txt"), "old");
}

TEST_F(HostileServer, ALinkInTheApplicationsFolderLeadsNowhere) {
  const std::string strOutside = m_strApp + "_outside";
  CreateDirectoryA(strOutside.c_str(), 0);
  if (!MakeUnixLink(strOutside, m_strApp + "\\linked")) GTEST_SKIP() << "no unix links here";
  // The list now puts file 4 in the linked folder, so the block for number 4 aims at a path that
  // really lies outside the application's folder.
  WriteBytes(m_strApp + "\\LIST.UDT", "1|0|list.udt|<TARGETDIR>\\|\r\n1|4|a.txt|<TARGETDIR>\\linked\\|\r\n");
  Run(FakeUpdate::FileBlock(4, 9, Zip({{"a.txt", "through the link", 0, 0}}), 1));
  EXPECT_EQ(GetFileAttributesA((strOutside + "\\a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  RunProgram("cmd.exe /c rmdir /s /q \"" + strOutside + "\"");
}

TEST_F(HostileServer, ADripUnderThePieceWaitMeetsTheFileDeadline) {
  // One second for a file's data; the server sends the first 20000 bytes, then a byte
  // every 100 ms, far under the two-minute piece wait.
  HKEY h = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate", 0, 0, 0, KEY_WRITE, 0, &h, 0),
            ERROR_SUCCESS);
  const DWORD nSec = 1;
  RegSetValueExA(h, "FileDeadlineSec", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nSec), sizeof(nSec));
  RegCloseKey(h);
  WriteBytes(m_strApp + "\\a.txt", "old");
  std::string strData(100000, 'd');
  for (size_t i = 0; i < strData.size(); ++i) strData[i] = char(i * 7);
  // The drip begins after the 32 bytes ahead of the file's data and 20000 bytes of that data. At
  // one byte per 100 ms, the 30 seconds of WaitEnd would add only about 300 more, so the deadline
  // has to end the transfer.
  m_Server.SetDrip(32 + 20000, 100);
  m_Server.SetReply(FakeUpdate::FileBlock(3, 9, Zip({{"a.txt", strData, 0, 0}}), 1));
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  const std::string strZip = std::string(szTemp) + "~tmp3_9.zip";
  ASSERT_EQ(m_Host->StartUpdate(), S_OK);
  // What arrived is on disk, not in memory, while the drip goes on.
  WIN32_FILE_ATTRIBUTE_DATA d = WIN32_FILE_ATTRIBUTE_DATA();
  bool bOnDisk = false;
  // Polls every 10 ms for up to 2 seconds, because the file exists only until the one-second
  // deadline has it removed. 4096 of the first 20000 bytes are enough to show that pieces are
  // written as they come.
  for (int i = 0; i < 200 && !bOnDisk; ++i) {
    bOnDisk = GetFileAttributesExA(strZip.c_str(), GetFileExInfoStandard, &d) && d.nFileSizeLow >= 4096;
    if (!bOnDisk) Sleep(10);
  }
  EXPECT_TRUE(bOnDisk);
  ASSERT_TRUE(m_Host.m_Sink.WaitEnd(30000));
  EXPECT_EQ(ReadBytes(m_strApp + "\\a.txt"), "old");
  EXPECT_EQ(GetFileAttributesA(strZip.c_str()), INVALID_FILE_ATTRIBUTES);  // nothing half is kept
  EXPECT_EQ(WaitLog(), "APPID[011]\n");
}

}  // namespace
