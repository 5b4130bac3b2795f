// Whole runs of Q7Upgrader.exe from a scratch folder (its own copy beside the update object's
// library and its settings): the registration repair and its texts, a refused application,
// and an update of a fixture application against the fake update server on 5432 that ends
// with the application's program started.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "FakeUpdateServer.h"
#include "TestDir.h"
#include "UpgraderMain.h"
#include "WindowBase.h"

namespace {

const char kClsidKey[] = "CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}\\InprocServer32";
const char kAppKey[] = "SOFTWARE\\Q7DAVEDA\\Wexhop";

std::string Bin(const char* pName) { return CTestDir::ExeFolder() + "\\" + pName; }

bool IsRegistered() {
  HKEY h = 0;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kClsidKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

// Calls an export of the library without arguments; its HRESULT, or -1 when it is missing.
LONG CallExport(const std::string& strLibrary, const char* pName) {
  HMODULE h = LoadLibraryExA(strLibrary.c_str(), 0, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!h) return -1;
  typedef HRESULT(STDAPICALLTYPE * PFN)();
  PFN pfn = reinterpret_cast<PFN>(reinterpret_cast<void*>(GetProcAddress(h, pName)));
  const LONG hr = pfn ? pfn() : -1;
  FreeLibrary(h);
  return hr;
}

// Runs the copy with the command line; its exit code (-1 when it did not end within the
// wait and was ended), its standard error in *pErr.
int RunUpgrader(const CTestDir& dir, const std::string& strLine, std::string* pErr, DWORD nWaitMs = 60000) {
  const std::string strErr = dir.Path("stderr.txt");
  SECURITY_ATTRIBUTES sa = {sizeof sa, 0, TRUE};
  HANDLE hErr = CreateFileA(strErr.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, 0);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdError = hErr;
  si.hStdOutput = hErr;
  PROCESS_INFORMATION pi = {};
  std::string strCmd = strLine;
  const std::string strExe = dir.Path("Q7Upgrader.exe");
  if (!CreateProcessA(strExe.c_str(), &strCmd[0], 0, 0, TRUE, 0, 0, dir.Path().c_str(), &si, &pi)) {
    CloseHandle(hErr);
    return -2;
  }
  CloseHandle(hErr);
  DWORD nExit = DWORD(-1);
  // Messages are pumped while waiting: the upgrader may show a window of this process.
  const DWORD nStart = GetTickCount();
  DWORD nWait = WAIT_TIMEOUT;
  while (GetTickCount() - nStart < nWaitMs) {
    nWait = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT);
    if (nWait == WAIT_OBJECT_0) break;
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  if (nWait == WAIT_OBJECT_0) {
    GetExitCodeProcess(pi.hProcess, &nExit);
  } else {
    TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  *pErr = CTestDir::ReadAll(strErr);
  return int(nExit);
}

std::string Box(const char* pCaption, const std::string& strText) {
  return std::string("[message box] ") + pCaption + ": " + strText;
}

class UpgraderRun : public ::testing::Test {
 protected:
  UpgraderRun() : m_Dir("upgrader_run") {}
  void SetUp() override {
    if (!CTestDir::Exists(Bin("Q7OAutoUpdate.dll"))) GTEST_SKIP() << "Q7OAutoUpdate.dll is not built";
    ASSERT_TRUE(CopyFileA(Bin("Q7Upgrader.exe").c_str(), m_Dir.Path("Q7Upgrader.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(Bin("Q7OAutoUpdate.dll").c_str(), Library().c_str(), FALSE));
    ASSERT_TRUE(CTestDir::WriteAll(m_Dir.Path("Q7Upgrader.ini"),
                                   "[UpgradeServers]\r\niko1=127.0.0.1\r\niko2=127.0.0.1\r\niko3=127.0.0.1\r\n"));
    ASSERT_EQ(CallExport(Library(), "DllRegisterServer"), S_OK);
  }
  void TearDown() override {
    if (CTestDir::Exists(Library())) CallExport(Library(), "DllUnregisterServer");
    RegDeleteKeyA(HKEY_CURRENT_USER, kAppKey);
  }
  std::string Library() const { return m_Dir.Path("Q7OAutoUpdate.dll"); }

  CTestDir m_Dir;
};

TEST_F(UpgraderRun, AMissingClassIsRegisteredAgainAndTheUserAskedToStartAgain) {
  ASSERT_EQ(CallExport(Library(), "DllUnregisterServer"), S_OK);
  ASSERT_FALSE(IsRegistered());
  std::string strErr;
  EXPECT_EQ(RunUpgrader(m_Dir, "=Wexhop=12=", &strErr), 0);
  // 에러: 컨트롤이 다시 등록되었습니다. 다시 실행하여 주세요.
  EXPECT_NE(strErr.find(Box("\xBF\xA1\xB7\xAF", "\xC4\xC1\xC6\xAE\xB7\xD1\xC0\xCC \xB4\xD9\xBD\xC3 \xB5\xEE\xB7\xCF"
                                              "\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \xB4\xD9\xBD\xC3 \xBD\xC7\xC7\xE0"
                                              "\xC7\xCF\xBF\xA9 \xC1\xD6\xBC\xBC\xBF\xE4.")),
            std::string::npos)
      << strErr;
  EXPECT_TRUE(IsRegistered());
}

TEST_F(UpgraderRun, AFailedRepairNamesTheStepThatFailed) {
  ASSERT_EQ(CallExport(Library(), "DllUnregisterServer"), S_OK);
  ASSERT_TRUE(DeleteFileA(Library().c_str()));
  std::string strErr;
  EXPECT_EQ(RunUpgrader(m_Dir, "=Wexhop=12=", &strErr), 0);
  EXPECT_NE(strErr.find("class is not registered in the registration database : 0x80040154, 0xFFFFFFFD"),
            std::string::npos)
      << strErr;
  // A library without the export: a program under the library's name.
  ASSERT_TRUE(CopyFileA(Bin("upgrader_stub.exe").c_str(), Library().c_str(), FALSE));
  EXPECT_EQ(RunUpgrader(m_Dir, "=Wexhop=12=", &strErr), 0);
  EXPECT_NE(strErr.find("class is not registered in the registration database : 0x80040154, 0xFFFFFFFC"),
            std::string::npos)
      << strErr;
  EXPECT_FALSE(IsRegistered());
  DeleteFileA(Library().c_str());
}

TEST_F(UpgraderRun, AnApplicationNotInTheTableIsRefused) {
  std::string strErr;
  EXPECT_EQ(RunUpgrader(m_Dir, "=Nope=1=", &strErr), 0);
  // 오류: 지원되지 않는 어플리케이션 입니다.
  EXPECT_NE(strErr.find(Box("\xBF\xC0\xB7\xF9", "\xC1\xF6\xBF\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 \xBE\xEE\xC7\xC3"
                                              "\xB8\xAE\xC4\xC9\xC0\xCC\xBC\xC7 \xC0\xD4\xB4\xCF\xB4\xD9.")),
            std::string::npos)
      << strErr;
}

TEST_F(UpgraderRun, ASecondUpgraderShowsTheRunningOneAndEnds) {
  CWindowBase running;
  ASSERT_TRUE(CWindowBase::RegisterClassOnce("Q7WINDOW", CS_DBLCLKS, LoadCursor(0, IDC_ARROW),
                                             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
  const RECT rc = {10, 10, 264, 136};
  ASSERT_TRUE(running.Create("Q7WINDOW", 0, rc, 0, WS_POPUP));
  CUpgraderModule::MarkMainWindow(running.m_hWnd);
  CFakeUpdateServer server;
  ASSERT_TRUE(server.Open(5432));
  std::string strErr;
  EXPECT_EQ(RunUpgrader(m_Dir, "=Wexhop=12=", &strErr), 0);
  EXPECT_TRUE(IsWindowVisible(running.m_hWnd));  // shown normally by the second start
  EXPECT_EQ(strErr.find("[message box]"), std::string::npos) << strErr;
  EXPECT_EQ(server.GetConnections(), 0);  // no update was started
  CUpgraderModule::UnmarkMainWindow(running.m_hWnd);
  running.DestroyWindow();
}

TEST_F(UpgraderRun, UpdatesTheApplicationAndStartsItsProgram) {
  const std::string strApp = m_Dir.Path("app");
  ASSERT_TRUE(CreateDirectoryA(strApp.c_str(), 0));
  ASSERT_TRUE(CTestDir::WriteAll(strApp + "\\LIST.UDT", "1|0|list.udt|<TARGETDIR>\\|\r\n1|1|data.txt|<TARGETDIR>\\|\r\n"));
  ASSERT_TRUE(CTestDir::WriteAll(strApp + "\\data.txt", "old data\r\n"));
  ASSERT_TRUE(CopyFileA(Bin("upgrader_stub.exe").c_str(), (strApp + "\\stub.exe").c_str(), FALSE));
  HKEY hKey = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, 0, 0, KEY_WRITE, 0, &hKey, 0), ERROR_SUCCESS);
  const std::string strExe = strApp + "\\stub.exe";
  RegSetValueExA(hKey, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(strApp.c_str()), DWORD(strApp.size() + 1));
  RegSetValueExA(hKey, "APP", 0, REG_SZ, reinterpret_cast<const BYTE*>(strExe.c_str()), DWORD(strExe.size() + 1));
  RegCloseKey(hKey);

  const std::string strZip = CTestDir::ReadAll(CTestDir::ExeFolder() + "\\fixtures\\upgrader\\update1.zip");
  ASSERT_NE(strZip, "<missing>");
  CFakeUpdateServer server;
  ASSERT_TRUE(server.Open(5432));
  // One file, number 1, with an action that does nothing more than install it.
  server.SetReply(FakeUpdate::FileBlock(1, 7, FakeUpdate::Bytes(strZip.begin(), strZip.end()), 1));

  std::string strErr;
  EXPECT_EQ(RunUpgrader(m_Dir, "=Wexhop=12=hello world", &strErr), 0) << strErr;
  EXPECT_TRUE(server.RequestValid());
  EXPECT_EQ(CTestDir::ReadAll(strApp + "\\data.txt"), "new data\r\n") << strErr;
  std::string strRan;
  for (int i = 0; i < 100 && (strRan = CTestDir::ReadAll(strApp + "\\stub_ran.txt")) == "<missing>"; ++i) Sleep(100);
  EXPECT_EQ(strRan, "hello world") << strErr;
}

}  // namespace
