// The launcher's frame over the generated skin starting a game through the real upgrader:
// the Wexhop start button's shell start runs a scratch Q7Upgrader.exe (beside the registered
// update object), which updates the fixture application from the fake update server on
// 5432 and starts its stub program.
#include <gtest/gtest.h>

#include <string>

#include "InstallProbes.h"
#include "LauncherFrame.h"
#include "LauncherMain.h"
#include "PortalRecorder.h"
#include "ProgramStart.h"
#include "SkinImage.h"
#include "SkinWriter.h"
#include "UpgraderFixture.h"

namespace {

using namespace UpgraderFixture;

// Records the boxes (through CPortalRecorder) and performs each shell start as a process of
// its own, its output in a file, keeping the last one's handle.
class CStartingRecorder : public CPortalRecorder {
 public:
  explicit CStartingRecorder(const std::string& strLog) : m_strLog(strLog), m_hProcess(0) {
    PortalSys::SetOpenHook(&CStartingRecorder::Start, this);
  }
  std::string m_strLog;
  HANDLE m_hProcess;

 private:
  static intptr_t Start(void* pCtx, const char* pVerb, const char* pFile, const char* pParams, const char* pFolder,
                        int nShow) {
    CStartingRecorder* p = static_cast<CStartingRecorder*>(pCtx);
    p->m_vOpened.push_back(SOpened{pVerb ? pVerb : "<none>", pFile ? pFile : "<none>", pParams ? pParams : "", pFolder ? pFolder : "",
                                   nShow});
    if (!pFile || p->m_hProcess) return 2;  // one start only
    p->m_hProcess = StartLogged(pFile, std::string("\"") + pFile + "\" " + (pParams ? pParams : ""),
                                pFolder ? pFolder : "", p->m_strLog);
    return p->m_hProcess ? 33 : 2;  // the shell's success, or its "file not found"
  }
};

// The class registration, the application's key, the skin and the frame are undone even
// when a step fails.
class LauncherUpgrade : public ::testing::Test {
 protected:
  LauncherUpgrade() : m_Dir("launcher_upgrade"), m_rec(m_Dir.Path("upgrader_out.txt")) {}
  void TearDown() override {
    if (m_frame.m_hWnd) m_frame.DestroyWindow();
    SetLauncherFrame(0);
    SetFirstTokenForTests(0);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {}  // the frame's WM_QUIT
    SkinAtlas().Release();
    RemoveUpgrader(m_Dir);
  }
  CTestDir m_Dir;
  CStartingRecorder m_rec;
  CLauncherFrame m_frame;
};

TEST_F(LauncherUpgrade, TheStartButtonUpdatesTheGameThroughTheUpgraderAndStartsIt) {
  if (!CTestDir::Exists(Bin("Q7OAutoUpdate.dll"))) GTEST_SKIP() << "Q7OAutoUpdate.dll is not built";
  const CTestDir& dir = m_Dir;
  ASSERT_EQ(SkinWriter::WriteLauncherSkin(dir.Path()), 1);
  ASSERT_EQ(LoadSkinArchive(dir.Path("skin\\default.zip").c_str(), SkinAtlas()), eSkinLoadOk);
  CPanelContainer::s_anSlideMs[0] = CPanelContainer::s_anSlideMs[1] = CPanelContainer::s_anSlideMs[2] = 0;
  ASSERT_TRUE(InstallUpgrader(dir));
  const std::string strApp = MakeWexhopApp(dir);
  ASSERT_NE(strApp, "");
  CFakeUpdateServer server;
  ASSERT_TRUE(ServeWexhopUpdate(server));

  memset(&InstallRecords(), 0, sizeof(InstallRecords()));
  SInstallInfo& up = InstallRecords().s_upgrader;
  up.s_nFound = 1;
  lstrcpynA(up.s_szExePath, dir.Path("Q7Upgrader.exe").c_str(), sizeof(up.s_szExePath));
  SetFirstTokenForTests("APPID[012]");
  CLauncherFrame& frame = m_frame;
  RECT rc = {215, 238, 215 + 593, 238 + 113};
  ASSERT_TRUE(frame.CreateFrame(rc, "Q7Launcher", 0) != 0);
  ShowWindow(frame.m_hWnd, SW_SHOWNOACTIVATE);
  // The catalogue shows the Wexhop panel with its start button in the tab's place.
  EXPECT_EQ(frame.m_container.m_nShown, 5);
  EXPECT_TRUE(IsWindowVisible(frame.m_container.m_hWnd));
  CImageButton* pStart = 0;
  for (int i = 0; i < StripTables::eTabs; ++i)
    if (frame.m_apStarts[i]->m_nId == 12) pStart = frame.m_apStarts[i];
  ASSERT_TRUE(pStart && IsWindowVisible(pStart->m_hWnd));

  InterlockedExchange(&g_nStartFlag, 99);
  SendMessageA(pStart->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(pStart->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(m_rec.m_vOpened.size(), 1u);
  EXPECT_EQ(m_rec.m_vOpened[0].s_strParams, "=Wexhop=12=");
  EXPECT_EQ(g_nStartFlag, 0);
  ASSERT_NE(m_rec.m_hProcess, HANDLE(0));
  EXPECT_EQ(WaitPumping(m_rec.m_hProcess), 0) << CTestDir::ReadAll(m_rec.m_strLog);
  const std::string strOut = CTestDir::ReadAll(m_rec.m_strLog);
  EXPECT_TRUE(server.RequestValid());
  EXPECT_EQ(CTestDir::ReadAll(strApp + "\\data.txt"), "new data\r\n") << strOut;
  // The launcher's command line carries no parameter for the game: the stub is started with
  // an empty line, which Wine hands over as the program's quoted path.
  const std::string strRan = WaitForStub(strApp);
  EXPECT_TRUE(strRan == "" || strRan == "\"" + strApp + "\\stub.exe\"") << strRan << "\n" << strOut;
  EXPECT_EQ(strOut.find("[message box]"), std::string::npos) << strOut;
}

}  // namespace
