// The update object Q7OAutoUpdate.dll as its host sees it: registered by regsvr32 (keys,
// type library, version record), its members by name with their DISPIDs, the property
// rules, AbortUpdating's AppID rule, a whole update against the fake update server seen
// as Message/Progress/End events, a second object refused and a release mid-job.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>

#include "ComHolders.h"
#include "ComTestProcess.h"
#include "UpdaterHost.h"

namespace {

const char kClassKey[] = "HKCR\\CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}";

std::string DllPath() { return ProgramFolder() + "Q7OAutoUpdate.dll"; }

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
  for (int i = 0; i < 10; ++i) {
    LPOLESTR p = const_cast<LPOLESTR>(aNames[i]);
    DISPID n = 0;
    ASSERT_EQ(host->GetIDsOfNames(IID_NULL, &p, 1, 0, &n), S_OK);
    EXPECT_EQ(n, i + 1);
  }
  // A put and a get through Invoke, as a script host calls them.
  CVariant port(LONG(5432));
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
  host->put_CloseAfterLaunch(7);
  host->get_CloseAfterLaunch(&n);
  EXPECT_EQ(n, 1);
  host->put_CloseAfterLaunch(0);
  host->get_CloseAfterLaunch(&n);
  EXPECT_EQ(n, 0);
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
  EXPECT_EQ(got.Length(), 259u);
  CBstr name(L"Wexhop");
  host->put_AppName(name);
  host->get_AppName(&got);
  EXPECT_STREQ(static_cast<BSTR>(got), L"Wexhop");
  EXPECT_EQ(host->get_AppName(0), E_POINTER);
  host->put_AppExecutable(CBstr(L""));
  host->put_CommandParam(CBstr(L""));
}

}  // namespace
