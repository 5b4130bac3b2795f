// Whole runs of Q7Upgrader.exe from a scratch folder (its own copy beside the update object's
// library and its settings): the registration repair and its texts, a refused application,
// and an update of a fixture application against the fake update server on 5432 that ends
// with the application's program started.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "FakeUpdateServer.h"
#include "TestDir.h"
#include "UpgraderFixture.h"
#include "UpgraderMain.h"
#include "WindowBase.h"

namespace {

using namespace UpgraderFixture;

// Runs the copy with the command line; its exit code (-1 when it did not end within the
// wait and was ended), its standard error in *pErr.
int RunUpgrader(const CTestDir& dir, const std::string& strLine, std::string* pErr, DWORD nWaitMs = 60000) {
  const std::string strErr = dir.Path("stderr.txt");
  HANDLE hProcess = StartLogged(dir.Path("Q7Upgrader.exe"), strLine, dir.Path(), strErr);
  if (!hProcess) return -2;
  const int nExit = WaitPumping(hProcess, nWaitMs);
  *pErr = CTestDir::ReadAll(strErr);
  return nExit;
}

std::string Box(const char* pCaption, const std::string& strText) {
  return std::string("[message box] ") + pCaption + ": " + strText;
}

class UpgraderRun : public ::testing::Test {
 protected:
  UpgraderRun() : m_Dir("upgrader_run") {}
  void SetUp() override {
    if (!CTestDir::Exists(Bin("Q7OAutoUpdate.dll"))) GTEST_SKIP() << "Q7OAutoUpdate.dll is not built";
    ASSERT_TRUE(InstallUpgrader(m_Dir));
  }
  void TearDown() override { RemoveUpgrader(m_Dir); }
  std::string Library() const { return UpgraderFixture::Library(m_Dir); }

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
  const std::string strApp = MakeWexhopApp(m_Dir);
  ASSERT_NE(strApp, "");
  CFakeUpdateServer server;
  ASSERT_TRUE(ServeWexhopUpdate(server));

  std::string strErr;
  EXPECT_EQ(RunUpgrader(m_Dir, "=Wexhop=12=hello world", &strErr), 0) << strErr;
  EXPECT_TRUE(server.RequestValid());
  EXPECT_EQ(CTestDir::ReadAll(strApp + "\\data.txt"), "new data\r\n") << strErr;
  EXPECT_EQ(WaitForStub(strApp), "hello world") << strErr;
}

}  // namespace
