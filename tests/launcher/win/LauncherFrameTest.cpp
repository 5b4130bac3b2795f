// The launcher's frame in this process over the generated skin: geometry of strip, bar and
// container; the first token's panel; the hover timer that selects without starting; a tab
// click that starts through the upgrader; the panels' command tables as the opener sees
// them; the text popup stopping at "@@"; the deferred start; the usage log on close;
// golden pictures of the strip and one open panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallProbes.h"
#include "LauncherFixture.h"
#include "LauncherFrame.h"
#include "LauncherMain.h"
#include "PortalRecorder.h"
#include "ProgramStart.h"
#include "Screenshot.h"
#include "SkinImage.h"
#include "SkinWriter.h"
#include "TestDir.h"
#include "UsageLogSend.h"

namespace {

const char kSettings[] = "SOFTWARE\\Q7DAVEDA\\Q7LAUNCHER";

class LauncherFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(LoadTestSkin("frame_skin"));
  }
  static void TearDownTestSuite() { SkinAtlas().Release(); }
  void SetUp() override {
    m_reg.Set(kSettings, "Q7GameSite", "http://game.test");
    m_reg.Set(kSettings, "QuorvelSite", "http://quorvel.test");
    m_reg.Set(kSettings, "PartnerSite", "http://partner.test");
    m_reg.Set(kSettings, "ComixSite", "http://comix.test");
    memset(&InstallRecords(), 0, sizeof(InstallRecords()));
  }
  void TearDown() override {
    if (m_pFrame) {
      if (m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
      delete m_pFrame;
    }
    SetLauncherFrame(0);
    SetFirstTokenForTests(0);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {}  // the frame's WM_QUIT
  }
  CLauncherFrame& Frame(const char* pToken = "") {
    SetFirstTokenForTests(pToken);
    m_pFrame = new CLauncherFrame;
    RECT rc = {215, 238, 215 + 593, 238 + 113};
    EXPECT_TRUE(m_pFrame->CreateFrame(rc, "Q7Launcher", 0) != 0);
    ShowWindow(m_pFrame->m_hWnd, SW_SHOWNOACTIVATE);
    return *m_pFrame;
  }
  static RECT WindowRect(HWND h) {
    RECT rc = {0, 0, 0, 0};
    GetWindowRect(h, &rc);
    return rc;
  }
  static bool Visible(CWindowBase& w) { return w.m_hWnd && IsWindowVisible(w.m_hWnd); }
  CImageButton* Start(int nId) {
    for (int i = 0; i < StripTables::eTabs; ++i)
      if (m_pFrame->m_apStarts[i]->m_nId == nId) return m_pFrame->m_apStarts[i];
    return 0;
  }
  CAnimButton* Tab(int nId) {
    for (int i = 0; i < StripTables::eTabs; ++i)
      if (m_pFrame->m_apTabs[i]->m_nId == nId) return m_pFrame->m_apTabs[i];
    return 0;
  }
  CRegistryFixture m_reg;
  CLauncherFrame* m_pFrame = nullptr;
  CPortalRecorder m_rec;
};

TEST_F(LauncherFrame, StripBarAndContainerSitTogether) {
  CLauncherFrame& f = Frame();
  RECT rc = WindowRect(f.m_hWnd);
  EXPECT_EQ(rc.left, 215);
  EXPECT_EQ(rc.top, 238);
  EXPECT_EQ(rc.right - rc.left, 593);
  EXPECT_EQ(rc.bottom - rc.top, 113);
  EXPECT_FALSE(GetWindowLongA(f.m_hWnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
  RECT rcBar = WindowRect(f.m_bar.m_hWnd), rcBox = WindowRect(f.m_container.m_hWnd);
  EXPECT_EQ(rcBar.left, 215);
  EXPECT_EQ(rcBar.top, rc.bottom);
  EXPECT_EQ(rcBar.bottom - rcBar.top, 33);
  EXPECT_EQ(rcBox.top, rc.bottom + 41);
  EXPECT_EQ(rcBox.bottom - rcBox.top, 171);
  EXPECT_EQ(f.m_container.m_nShown, 1);  // no token: the browse menu
  // The log server's file is missing: one plain box owned by the frame.
  ASSERT_EQ(m_rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(m_rec.m_vBoxes[0].s_strCaption, "\xBF\xC0\xB7\xF9");
  // The frame moves, the bar and the container follow.
  SetWindowPos(f.m_hWnd, 0, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(WindowRect(f.m_bar.m_hWnd).top, 50 + 113);
  EXPECT_EQ(WindowRect(f.m_container.m_hWnd).left, 100);
  EXPECT_EQ(WindowRect(f.m_container.m_hWnd).top, 50 + 113 + 41);
  // The tracking size is fixed.
  MINMAXINFO mmi = MINMAXINFO();
  SendMessageA(f.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMaxTrackSize.x, 593);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 113);
}

TEST_F(LauncherFrame, TheFirstTokenPicksTheOpeningPanel) {
  const struct {
    const char* s_pToken;
    int s_nPanel;
    int s_nStart;  // the start button in its tab's place; 0 none
  } aCases[] = {{"APPID[011]", 4, 11}, {"APPID[013]", 9, 16}, {"APPID[011]x", 1, 0}, {"APPID[020]", 3, 10}};
  for (const auto& c : aCases) {
    CLauncherFrame& f = Frame(c.s_pToken);
    EXPECT_EQ(f.m_container.m_nShown, c.s_nPanel) << c.s_pToken;
    for (int i = 0; i < StripTables::eTabs; ++i) {
      bool bSwapped = f.m_apStarts[i]->m_nId == c.s_nStart;
      EXPECT_EQ(Visible(*f.m_apStarts[i]), bSwapped) << c.s_pToken << " " << f.m_apStarts[i]->m_nId;
      EXPECT_EQ(Visible(*f.m_apTabs[i]), !bSwapped) << c.s_pToken << " " << f.m_apTabs[i]->m_nId;
    }
    RECT rcBox = WindowRect(f.m_container.m_hWnd);
    EXPECT_EQ(rcBox.bottom - rcBox.top, c.s_nPanel == 9 ? 193 : 171) << c.s_pToken;
    f.DestroyWindow();
    delete m_pFrame;
    m_pFrame = nullptr;
  }
  // The home button brings every tab and the browse menu back.
  CLauncherFrame& f = Frame("APPID[012]");
  f.OnCommand(0);
  EXPECT_EQ(f.m_container.m_nShown, 1);
  EXPECT_TRUE(Visible(*Tab(6)));
  EXPECT_FALSE(Visible(*Start(12)));
}

TEST_F(LauncherFrame, RestingOnATabSelectsItAndAClickStartsIt) {
  CTestDir dir("frame_upgrader");
  ASSERT_TRUE(WriteStub(dir.Path("Q7Upgrader.exe")));
  SInstallInfo& up = InstallRecords().s_upgrader;
  up.s_nFound = 1;
  lstrcpynA(up.s_szExePath, dir.Path("Q7Upgrader.exe").c_str(), sizeof(up.s_szExePath));
  CLauncherFrame& f = Frame();
  CAnimButton* pWexhop = Tab(6);
  RECT rc = WindowRect(pWexhop->m_hWnd);
  SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  SendMessageA(pWexhop->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));  // hover: timer 400
  SendMessageA(f.m_hWnd, WM_TIMER, CLauncherFrame::eTimerHover, 0);
  EXPECT_EQ(f.m_container.m_nShown, 5);  // the Wexhop panel, nothing started
  EXPECT_TRUE(m_rec.m_vOpened.empty());
  EXPECT_TRUE(Visible(*Start(12)));
  // The start button in the tab's place starts Wexhop through the upgrader.
  CImageButton* pStart = Start(12);
  InterlockedExchange(&g_nStartFlag, 99);
  SendMessageA(pStart->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(pStart->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(m_rec.m_vOpened.size(), 1u);
  EXPECT_EQ(m_rec.m_vOpened[0].s_strFile, dir.Path("Q7Upgrader.exe"));
  EXPECT_EQ(m_rec.m_vOpened[0].s_strParams, "=Wexhop=12=");
  EXPECT_EQ(g_nStartFlag, 0);
  // A click on another tab selects it and starts at once.
  f.OnCommand(5);
  EXPECT_EQ(f.m_container.m_nShown, 4);
  ASSERT_EQ(m_rec.m_vOpened.size(), 2u);
  EXPECT_EQ(m_rec.m_vOpened[1].s_strParams, "=iko=11=");
  // The pointer away from the tab row: the hover timer selects nothing.
  SetCursorPos(rc.left - 100 > 0 ? rc.left - 100 : 1, 1);
  f.OnState(7, CSkinWindow::eStateHover);
  SendMessageA(f.m_hWnd, WM_TIMER, CLauncherFrame::eTimerHover, 0);
  EXPECT_EQ(f.m_container.m_nShown, 4);
}

TEST_F(LauncherFrame, EachPanelCommandOpensItsPageOrStartsItsProgram) {
  CLauncherFrame& f = Frame();
  CPanelContainer& c = f.m_container;
  const struct {
    CCataloguePanel* s_pPanel;
    int s_nId;
    const char* s_pParams;  // what explorer.exe is given; 0: nothing opened
  } aCases[] = {
      {&c.m_iko, 1, "http://game.test/NuricamDaveda/rank/rank0.htm"},
      {&c.m_iko, 4, "http://game.test/NuricamDaveda/"},
      {&c.m_iko, 5, "http://game.test/NCDaveda/"},  // no upgrader: the fallback page
      {&c.m_iko, 1005, nullptr},                     // a hover id
      {&c.m_wexhop, 1, "http://game.test/wexhoponline/rank0.htm "},
      {&c.m_quorvel, 3, "\"http://quorvel.test/bbs/notice/list.asp?name=QUORVELBOARD_NOTICE\""},
      {&c.m_quorvel, 4, "http://quorvel.test"},
      {&c.m_rokkadan, 5, "http://partner.test/vtq.asp"},
      {&c.m_comix, 3, "http://comix.test/help/faq.asp"},
      {&c.m_mobile, 2, nullptr},  // no upgrader: nothing
      {&c.m_palisor, 5, nullptr},  // Palisor2Site unset: no page
  };
  for (const auto& k : aCases) {
    m_rec.m_vOpened.clear();
    k.s_pPanel->OnCommand(k.s_nId);
    if (!k.s_pParams) {
      EXPECT_TRUE(m_rec.m_vOpened.empty()) << k.s_nId;
      continue;
    }
    ASSERT_EQ(m_rec.m_vOpened.size(), 1u) << k.s_pParams;
    EXPECT_EQ(m_rec.m_vOpened[0].s_strFile, "explorer.exe");
    EXPECT_EQ(m_rec.m_vOpened[0].s_strParams, k.s_pParams);
    EXPECT_EQ(m_rec.m_vOpened[0].s_nShow, SW_HIDE);
  }
  // The comics lists switch the panel and select the comics tab; the notice never returns.
  c.m_comix.OnCommand(6);
  EXPECT_EQ(c.m_comix.m_nListMode, 1);
  EXPECT_EQ(c.m_nShown, 2);
  c.m_comix.OnCommand(1);
  EXPECT_EQ(c.m_comix.m_nListMode, 2);
}

TEST_F(LauncherFrame, TheNoticeClickShowsTheBlockUpToItsEnd) {
  CLauncherFrame& f = Frame("APPID[011]");
  CCataloguePanel& iko = f.m_container.m_iko;
  strcpy(iko.m_block.s_Title, "IKO");
  strcpy(iko.m_block.s_Lines[0], "first");
  strcpy(iko.m_block.s_Lines[1], "second");
  strcpy(iko.m_block.s_Lines[2], "@@");
  strcpy(iko.m_block.s_Lines[3], "after");
  const struct {
    int x, y;
    bool s_bShows;
  } aClicks[] = {{15, 100, false}, {342, 100, false}, {100, 48, false}, {100, 163, false}, {16, 49, true}, {341, 162, true}};
  for (const auto& k : aClicks) {
    ShowWindow(f.m_textPopup.m_hWnd, SW_HIDE);
    SendMessageA(iko.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(k.x, k.y));
    EXPECT_EQ(IsWindowVisible(f.m_textPopup.m_hWnd) != 0, k.s_bShows) << k.x << "," << k.y;
  }
  char sz[256] = "";
  GetWindowTextA(f.m_textPopup.m_hEdit, sz, sizeof(sz));
  EXPECT_STREQ(sz, "first\r\nsecond\r\n");
  SendMessageA(f.m_textPopup.m_hWnd, WM_CHAR, ' ', 0);
  EXPECT_FALSE(IsWindowVisible(f.m_textPopup.m_hWnd));
  // Palisor 3 never opens it.
  SendMessageA(f.m_container.m_palisor3.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  EXPECT_FALSE(IsWindowVisible(f.m_textPopup.m_hWnd));
}

TEST_F(LauncherFrame, ClosingSendsTheUsageLog) {
  CLoopbackSink sink;
  CLauncherFrame& f = Frame();
  lstrcpynA(f.m_szLogServer, sink.Address().c_str(), sizeof(f.m_szLogServer));
  AddUsageLog(eUsageRokkadan);
  f.OnCommand(2);  // close: WM_QUIT
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  f.DestroyWindow();
  std::string s = sink.Take();
  ASSERT_EQ(s.size(), 5u);  // the start was not recorded: logsvr.cfg is missing here
  EXPECT_EQ(s.substr(0, 4), std::string("\xFD\x01\xA0\x01", 4));
}

TEST_F(LauncherFrame, TheDeferredStartRunsTheChosenGameAfterTheWindow) {
  SInstallInfo& q = InstallRecords().s_quorvel;
  lstrcpynA(q.s_szExePath, "C:\\Games\\Q\\Binup\\Quorvel.exe", sizeof(q.s_szExePath));
  lstrcpynA(q.s_szFolder, "C:\\Games\\Q\\Binup", sizeof(q.s_szFolder));
  RequestDeferredStart("quorvel");
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  RunDeferredStart();
  ASSERT_EQ(m_rec.m_vOpened.size(), 1u);
  EXPECT_EQ(m_rec.m_vOpened[0].s_strFile, "C:\\Games\\Q\\Binup\\Quorvel.exe");
  EXPECT_EQ(m_rec.m_vOpened[0].s_strFolder, "C:\\Games\\Q\\Binup");
  EXPECT_EQ(m_rec.m_vOpened[0].s_nShow, SW_SHOWNORMAL);
  EXPECT_TRUE(m_rec.m_vBoxes.empty());
  // A failed start shows the shell's text; no request starts nothing.
  m_rec.m_nOpenResult = 2;
  RequestDeferredStart("DIABLO2");
  PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE);
  RunDeferredStart();
  ASSERT_EQ(m_rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(m_rec.m_vBoxes[0].s_strText, "The specified file was not found.");
  EXPECT_EQ(m_rec.m_vBoxes[0].s_strCaption, "\xBD\xC7\xC7\xE0\xBF\xC0\xB7\xF9");
  ClearStartFlag();
  RunDeferredStart();
  EXPECT_EQ(m_rec.m_vOpened.size(), 2u);
}

TEST_F(LauncherFrame, TheStripAndAnOpenPanelMatchTheirGoldenPictures) {
  std::string strNotice = CTestDir::ExeFolder() + "\\Q7LauncherNotice.dat";
  ASSERT_TRUE(CTestDir::WriteAll(strNotice, "[Marquee String]\r\nWelcome\r\n[WXO]\r\nWexhop season " +
                                                std::string(50, 'x') + "\r\nNEW\r\nline one\r\nline two\r\n@@\r\n"));
  CLauncherFrame& f = Frame("APPID[012]");
  DeleteFileA(strNotice.c_str());
  EXPECT_STREQ(f.m_bar.m_szMarquee, "Welcome");
  EXPECT_STREQ(f.m_container.m_wexhop.m_block.s_Tag, "NEW");
  UpdateWindow(f.m_hWnd);
  SPicture strip, panel;
  ASSERT_TRUE(Screenshot::CaptureWindow(f.m_hWnd, strip));
  RedrawWindow(f.m_container.m_hWnd, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_TRUE(Screenshot::CaptureWindow(f.m_container.m_hWnd, panel));
  std::string strDir = std::string(Q7_TESTS_DIR) + "/launcher/golden/";
  EXPECT_TRUE(Screenshot::MatchesGolden(strip, strDir + "strip.bmp", 12, 40));
  EXPECT_TRUE(Screenshot::MatchesGolden(panel, strDir + "wexhop_panel.bmp", 12, 40));
}

}  // namespace
