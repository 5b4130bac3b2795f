// The client running on the demo data with a fake clock: the scene-change timeline with the
// input locked, slides that wait for their point movers, kinds 11 and 100, the window
// procedure's close veto, link-lost rule and Print Screen, and the logo and title screens
// against golden pictures up to the not-yet-built server-select screen.
#include <gtest/gtest.h>

#include <string>

#include "AppFixture.h"
#include "AppTexts.h"
#include "InputMgr.h"
#include "PointMover.h"
#include "SceneLogo.h"
#include "SceneTitle.h"
#include "Screenshot.h"

namespace {

class CAppRun : public CAppFixture {
 protected:
  // Started and faded in: the logo waits at full fade.
  void StartToLogo() {
    ASSERT_EQ(1, StartApp()) << Boxes();
    // One tick creates the scene and eight raise the fade by 4 each, which gives the 32 checked
    // below.
    Ticks(9);
    ASSERT_TRUE(g_pApp);
    ASSERT_EQ(uint32_t(eStateRun), g_pApp->GetState());
    ASSERT_EQ(32, g_pApp->m_nFade);
  }
  std::string Golden(const char* pName) const { return std::string(Q7_TESTS_DIR) + "\\app\\golden\\" + pName; }
};

TEST_F(CAppRun, ChangeSceneFadesOutCreatesAndFadesInWithTheInputLocked) {
  StartToLogo();
  CApp& app = *g_pApp;
  CGameObject* pLogo = app.m_pScene;
  // The scene kind changes at once and the input is locked before the first tick, while the fade
  // only moves with the ticks: 28 after the first, 0 after the eighth.
  app.ChangeScene(eSceneNone);
  EXPECT_EQ(eSceneNone, app.GetSceneKind());
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(1, app.m_pInputMgr->IsLocked());
    Tick();
    EXPECT_EQ(32 - 4 * i, app.m_nFade) << i;
  }
  EXPECT_EQ(uint32_t(eStateCreateFade), app.GetState());
  // Creation takes a tick of its own, in which the fade stays at 0. The way back then needs eight
  // more ticks, and the input is free again only when the state is back to running.
  Tick();
  EXPECT_EQ(uint32_t(eStateFadeIn), app.GetState());
  EXPECT_EQ(pLogo, app.m_pScene) << "kind 100 keeps the scene";
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(1, app.m_pInputMgr->IsLocked()) << i;
    Tick();
    EXPECT_EQ(i < 8 ? 4 * i : 32, app.m_nFade) << i;
  }
  EXPECT_EQ(uint32_t(eStateRun), app.GetState());
  EXPECT_EQ(0, app.m_pInputMgr->IsLocked());
  EXPECT_EQ(eSceneNone, app.GetSceneKind());
}

TEST_F(CAppRun, ASlideWaitsForItsPointMovers) {
  StartToLogo();
  CApp& app = *g_pApp;
  app.ChangeSceneSlide(eSceneNone);
  SPoint pt = {0, 0};
  // The mover is pushed before the first tick, so the slide has something to wait for. It writes
  // through the pointer, as the check of pt shows, so pt has to outlive the movement.
  app.m_pPointMover->Push(&pt, 200, 0, 4);
  int nTicks = 0;
  // The limit of 200 turns a slide that never ends into a failed check instead of a hanging test.
  while (app.GetState() == uint32_t(eStateSlideOut) && nTicks < 200) {
    Tick();
    ++nTicks;
  }
  EXPECT_GT(nTicks, 2) << "the slide took its movers' time";
  EXPECT_EQ(200, pt.s_nX);
  EXPECT_EQ(uint32_t(eStateCreateSlide), app.GetState());
  Tick();
  EXPECT_EQ(uint32_t(eStateSlideIn), app.GetState());
  EXPECT_EQ(1, app.m_pInputMgr->IsLocked());
  // Nothing was pushed for the slide in, so it is over after a single tick and the lock goes with
  // it.
  Tick();
  EXPECT_EQ(uint32_t(eStateRun), app.GetState());
  EXPECT_EQ(0, app.m_pInputMgr->IsLocked());
}

TEST_F(CAppRun, KindElevenEndsTheProgramAfterTheFade) {
  StartToLogo();
  g_pApp->ChangeScene(eSceneQuit);
  // The eight ticks of the fade must leave the client alive. The ninth, where a scene would
  // otherwise be created, ends it and takes its window away.
  Ticks(8);
  ASSERT_TRUE(g_pApp);
  Tick();
  EXPECT_EQ(nullptr, g_pApp);
  EXPECT_EQ(nullptr, FindWindowA("QuorvelDaveda", "QuorvelDaveda"));
}

TEST_F(CAppRun, CloseIsRefusedInBattleAndResultAndTheLinkLossActsOnce) {
  StartToLogo();
  HWND hWnd = g_pApp->m_hWnd;
  for (int32_t nKind : {int32_t(eSceneBattle), int32_t(eSceneResult)}) {
    // The kind is set directly, without a scene change, because the close rule looks only at this
    // field. SendMessage returns after the window procedure has run, so the window can be tested
    // at once.
    g_pApp->m_nSceneKind = nKind;
    SendMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hWnd)) << nKind;
  }
  g_pApp->m_nSceneKind = eSceneLogo;
  // This flag lives in the loop's state and not in the client, so it is cleared here rather than
  // trusted to be 0 from an earlier run.
  AppLoop().s_bLinkLostDone = 0;
  g_pApp->SetIgnoreLinkLost(1);
  SendMessageA(hWnd, WM_USER + 1, 0, 0);
  EXPECT_EQ(uint32_t(eStateRun), g_pApp->GetState()) << "ignored while the server-select screen connects";
  EXPECT_EQ(0u, g_pApp->IsIgnoreLinkLost()) << "the notice takes the flag it was set for";
  g_pApp->SetIgnoreLinkLost(0);
  // The second notice has to act although the first was swallowed, so an ignored notice must not
  // use up the one that counts.
  SendMessageA(hWnd, WM_USER + 1, 0, 0);
  EXPECT_EQ(eSceneDisconnect, g_pApp->GetSceneKind());
  EXPECT_EQ(uint32_t(eStateFadeOut), g_pApp->GetState());
  // Kind and state are put back as if nothing had happened; a third notice that still acted would
  // show as a change to the fade-out state.
  g_pApp->m_nSceneKind = eSceneLogo;
  g_pApp->SetState(eStateRun);
  SendMessageA(hWnd, WM_USER + 1, 0, 0);
  EXPECT_EQ(uint32_t(eStateRun), g_pApp->GetState()) << "only the first notice acts";
  SendMessageA(hWnd, WM_CLOSE, 0, 0);
  Drain();
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(nullptr, g_pApp);
}

TEST_F(CAppRun, PrintScreenWritesTheNextNumberedPicture) {
  StartToLogo();
  // Windows sends only the key-up message for Print Screen, so that is the one to handle. No tick
  // runs between the two, so each picture is written inside the message itself. SetUp deleted the
  // counter, so the names start at 00000 and the stored value, 2, is the next free number.
  SendMessageA(g_pApp->m_hWnd, WM_KEYUP, VK_SNAPSHOT, 0);
  SendMessageA(g_pApp->m_hWnd, WM_KEYUP, VK_SNAPSHOT, 0);
  EXPECT_EQ(2u, ReadDword("ScreenShot"));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_Dir.Path("screen_shot\\00000.bmp").c_str()));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_Dir.Path("screen_shot\\00001.bmp").c_str()));
}

TEST_F(CAppRun, LogoThenTitleThenTheEndAtTheScreenNotYetBuilt) {
  StartToLogo();
  CApp& app = *g_pApp;
  app.m_bCursorVisible = 0;  // the pointer's place is the desktop's, not the picture's
  Tick();
  app.Screenshot();
  EXPECT_TRUE(Screenshot::FileMatchesGolden(m_Dir.Path("screen_shot\\00000.bmp"), Golden("logo.bmp"), 8, 50));
  // 150 ticks at full fade, then the title's fade-out, creation and fade-in.
  Ticks(150);
  EXPECT_EQ(eSceneTitle, app.GetSceneKind());
  // Seventeen ticks are eight of fade-out, one of creation and eight of fade-in.
  Ticks(17);
  ASSERT_EQ(eSceneTitle, app.GetSceneKind());
  EXPECT_EQ(0u, app.m_bSoundReady);
  int nGuard = 0;
  while (!app.m_bSoundReady && ++nGuard < 10) Tick();
  ASSERT_EQ(1u, app.m_bSoundReady) << Boxes();
  EXPECT_EQ(32, app.m_nFade) << "the sound set-up runs before the first picture fades";
  app.Screenshot();
  EXPECT_TRUE(Screenshot::FileMatchesGolden(m_Dir.Path("screen_shot\\00001.bmp"), Golden("title.bmp"), 8, 50));
  EXPECT_EQ(0u, app.m_bMusicReady);
  // The client ends itself within this loop, so app must not be used after it; the checks below go
  // through g_pApp and the fixture's own record of boxes.
  nGuard = 0;
  while (g_pApp && ++nGuard < 200) Tick();
  EXPECT_EQ(nullptr, g_pApp) << Boxes();
  EXPECT_TRUE(HasBox("Scene 3 is not in this build", "Error")) << Boxes();
}

// The program itself: started with the demo data, it shows the logo and the title and ends
// through the not-yet-built box with exit code 0.
TEST_F(CAppFixture, TheProgramRunsFromLogoToTheEnd) {
  // The quotes keep "1 1" together as one argument. Without them the count would rise by one and
  // every later word would move a place.
  std::string strCmd = std::string("\"") + Q7_QUORVEL_EXE + "\" \"1 1\" x tester y 0123456789abcdef01234567 /vorbinex";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // CreateProcess takes the command line as a writable buffer, so it gets a copy with its own
  // closing zero. The new process runs on the real clock, not on m_Clock, hence the long wait
  // below.
  std::vector<char> vCmd(strCmd.begin(), strCmd.end());
  vCmd.push_back(0);
  ASSERT_TRUE(CreateProcessA(nullptr, vCmd.data(), nullptr, nullptr, FALSE, 0, nullptr, m_Dir.Path().c_str(), &si, &pi));
  const DWORD nWait = WaitForSingleObject(pi.hProcess, 60000);
  // The 99 makes a failed query differ from success. A program still running reports 259, so a
  // timeout fails this check as well.
  DWORD nExit = 99;
  GetExitCodeProcess(pi.hProcess, &nExit);
  // A program that hangs is ended here, or it would stay on the desktop and its window could be
  // found by later tests.
  if (nWait != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 3);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(WAIT_OBJECT_0, nWait) << "the program ends by itself";
  EXPECT_EQ(0u, nExit);
  EXPECT_EQ(nullptr, FindWindowA("QuorvelDaveda", "QuorvelDaveda"));
}

}  // namespace
