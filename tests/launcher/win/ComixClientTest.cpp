// The launcher's comics client against Q7Ext.dll (registered by regsvr32) and the fake
// procedure servers: both lists fetched at once by their workers and painted by the panel
// (golden picture); a server that is down leaves the placeholder after three tries; a
// missing class registered again without a word; closing the launcher ends its workers.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComTestProcess.h"
#include "ExtClient.h"
#include "FakeProcServer.h"
#include "LauncherFixture.h"
#include "LauncherFrame.h"
#include "PortalRecorder.h"
#include "ProcReplyWriter.h"
#include "Screenshot.h"

namespace {

const char kClassKey[] = "CLSID\\{F6A592EE-AAC3-4FFF-827D-2FF9C352D636}\\InprocServer32";
const std::string kPlaceholder = "\xB5\xA5\xC0\xCC\xC5\xCD\xB8\xA6 \xC0\xD0\xB4\xC2 \xC1\xDF...  ";
// The ranking servers 127.0.0.2 and .3, where both lists' procedures go.
const int kRankServers[2] = {1, 2};

std::string DllPath() { return ProgramFolder() + "Q7Ext.dll"; }

bool ClassRegistered() {
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kClassKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
  RegCloseKey(hKey);
  return true;
}

// Serves this thread's windows and apartment (the workers' calls into the object arrive
// here) until the condition holds; false after nMs.
template <class F>
bool PumpUntil(F bDone, DWORD nMs = 30000) {
  DWORD nStart = GetTickCount();
  while (!bDone()) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (GetTickCount() - nStart > nMs) return false;
    MsgWaitForMultipleObjects(0, 0, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

std::string Row(const char (&aRow)[ComixText::eRowBytes]) { return std::string(aRow, strnlen(aRow, sizeof(aRow))); }

class ComixClient : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(0);
    ASSERT_TRUE(LoadTestSkin("comix_skin"));
    s_nRegister = RunProgram("regsvr32.exe /s \"" + DllPath() + "\"");
    s_pFake = new CFakeProcServer();
    ASSERT_TRUE(s_pFake->Open());
  }
  static void TearDownTestSuite() {
    if (s_pFake) s_pFake->Close();
    delete s_pFake;
    s_pFake = 0;
    RunProgram("regsvr32.exe /s /u \"" + DllPath() + "\"");
    SkinAtlas().Release();
    CoUninitialize();
  }
  void SetUp() override {
    ASSERT_EQ(s_nRegister, 0u);
    ASSERT_TRUE(s_pFake);
    CComixWorker::s_nPauseMs = 50;
    s_pFake->ClearAnswers();
    s_pFake->ClearRequests();
    std::vector<ProcReply::TRow> vTop = {{ProcReply::SCell(u"1. 원피스")},
                                         {ProcReply::SCell(u"2. 나루토 질풍전 특별판")},
                                         {ProcReply::SCell(u"3. a가나다라마바사아")}};
    for (int i = 4; i <= 12; ++i) {
      std::string s = std::to_string(i) + ". Title " + std::to_string(i);
      vTop.push_back({ProcReply::SCell(std::u16string(s.begin(), s.end()))});
    }
    s_pFake->SetAnswer("q7rsp_weeklytop10", ProcReply::Table({u"title"}, vTop));
    s_pFake->SetAnswer("q7rsp_launcher_newcomix",
                       ProcReply::Table({u"title", u"volume"}, {{ProcReply::SCell(u"드래곤볼"), ProcReply::SCell(u"12")},
                                                                 {ProcReply::SCell(u"The Long Title Of Twenty"),
                                                                  ProcReply::SCell(u"3")},
                                                                 {ProcReply::SCell(u"짧은"), ProcReply::SCell(u"1000")}}));
    m_pClient = new CExtClient;
    m_pClient->AddRef();
    SetExtClient(m_pClient);
  }
  void TearDown() override {
    CloseFrame();
    m_pClient->Close();
    SetExtClient(0);
    m_pClient->Release();
    for (int n : kRankServers) s_pFake->Start(n);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {}  // the frame's WM_QUIT
  }
  CLauncherFrame& Frame() {
    SetFirstTokenForTests("");
    m_pFrame = new CLauncherFrame;
    RECT rc = {215, 238, 215 + 593, 238 + 113};
    EXPECT_TRUE(m_pFrame->CreateFrame(rc, "Q7Launcher", 0) != 0);
    ShowWindow(m_pFrame->m_hWnd, SW_SHOWNOACTIVATE);
    return *m_pFrame;
  }
  void CloseFrame() {
    if (!m_pFrame) return;
    if (m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
    delete m_pFrame;
    m_pFrame = nullptr;
    SetLauncherFrame(0);
    SetFirstTokenForTests(0);
  }
  static bool Ended(const CComixWorker& w) { return w.m_nFinished > 0; }
  // The requests that reached a server, as "name~skip~count".
  static std::vector<std::string> Requests() {
    std::vector<std::string> v;
    for (const CFakeProcServer::SRequest& r : s_pFake->GetRequests()) {
      EXPECT_TRUE(r.s_nServer == 1 || r.s_nServer == 2) << r.s_strText;  // the ranking group
      v.push_back(r.s_strText);
    }
    return v;
  }

  static DWORD s_nRegister;
  static CFakeProcServer* s_pFake;
  CExtClient* m_pClient = nullptr;
  CLauncherFrame* m_pFrame = nullptr;
  CPortalRecorder m_rec;
};
DWORD ComixClient::s_nRegister = 0xFFFFFFFF;
CFakeProcServer* ComixClient::s_pFake = 0;

TEST_F(ComixClient, BothListsFillFromTheServersAndThePanelShowsThem) {
  CLauncherFrame& f = Frame();
  ASSERT_EQ(f.m_comixLists.m_nCreated, 1);
  CCataloguePanel& panel = f.m_container.m_comix;
  // "주간 Top 10", then "신작 리스트" while the first worker may still run: both fetch.
  panel.OnCommand(6);
  panel.OnCommand(1);
  EXPECT_EQ(f.m_container.m_nShown, 2);
  ASSERT_TRUE(PumpUntil([&] { return Ended(f.m_comixTop) && Ended(f.m_comixNew); }));
  EXPECT_EQ(f.m_comixTop.m_nSuccess, 1);
  EXPECT_EQ(f.m_comixNew.m_nSuccess, 1);
  const std::string aTop[ComixText::eRows] = {
      "\xBF\xF8\xC7\xC7\xBD\xBA",                                          // the rank goes
      "\xB3\xAA\xB7\xE7\xC5\xE4 \xC1\xFA\xC7\xB3\xC0\xFC \xC6\xAF...",     // cut at 16 bytes
      "a\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7...",      // at 15: no split syllable
      "Title 4", "Title 5", "Title 6", "Title 7", "Title 8", "Title 9", "Title 10"};  // 11 and 12 left out
  for (int i = 0; i < ComixText::eRows; ++i) EXPECT_EQ(Row(f.m_comixLists.m_aTop10[i]), aTop[i]) << i;
  const std::string aNew[ComixText::eRows] = {"\xB5\xE5\xB7\xA1\xB0\xEF\xBA\xBC 12\xB1\xC7",
                                              "The Long Titl... 3\xB1\xC7", "\xC2\xAA\xC0\xBA 100\xB1\xC7"};
  for (int i = 0; i < ComixText::eRows; ++i) EXPECT_EQ(Row(f.m_comixLists.m_aNewComix[i]), aNew[i]) << i;
  std::vector<std::string> v = Requests();
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<std::string>{"q7rsp_launcher_newcomix~0~10", "q7rsp_weeklytop10~0~10"}));
  // A complete list is never fetched again.
  panel.OnCommand(6);
  EXPECT_TRUE(Ended(f.m_comixTop));
  EXPECT_EQ(s_pFake->GetRequests().size(), 2u);
  // The weekly top 10 as the panel paints it.
  RedrawWindow(f.m_container.m_hWnd, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SPicture picture;
  ASSERT_TRUE(Screenshot::CaptureWindow(f.m_container.m_hWnd, picture));
  EXPECT_TRUE(Screenshot::MatchesGolden(picture, std::string(Q7_TESTS_DIR) + "/launcher/golden/comix_top10.bmp", 12, 40));
}

TEST_F(ComixClient, AServerDownLeavesThePlaceholderAfterThreeTries) {
  for (int n : kRankServers) s_pFake->Stop(n);
  CLauncherFrame& f = Frame();
  f.m_container.m_comix.OnCommand(6);
  ASSERT_TRUE(PumpUntil([&] { return Ended(f.m_comixTop); }));
  EXPECT_EQ(f.m_comixTop.m_nTries, 4);  // three tries, and the fourth step ends it
  EXPECT_EQ(f.m_comixTop.m_nSuccess, 0);
  EXPECT_EQ(Row(f.m_comixLists.m_aTop10[0]), kPlaceholder);
  for (int i = 1; i < ComixText::eRows; ++i) EXPECT_EQ(Row(f.m_comixLists.m_aTop10[i]), "") << i;
  EXPECT_TRUE(Ended(f.m_comixNew));  // the other list was never asked for
  // Selecting the tab again starts the worker, which ends at its first step: no more tries.
  for (int n : kRankServers) s_pFake->Start(n);
  f.SelectTab(3);
  ASSERT_TRUE(PumpUntil([&] { return Ended(f.m_comixTop); }));
  EXPECT_EQ(f.m_comixTop.m_nTries, 5);
  EXPECT_TRUE(s_pFake->GetRequests().empty());
  EXPECT_EQ(Row(f.m_comixLists.m_aTop10[0]), kPlaceholder);
}

TEST_F(ComixClient, AMissingClassIsRegisteredAgainWithoutAWord) {
  ASSERT_EQ(RunProgram("regsvr32.exe /s /u \"" + DllPath() + "\""), 0u);
  ASSERT_FALSE(ClassRegistered());
  CLauncherFrame& f = Frame();
  EXPECT_TRUE(ClassRegistered());
  EXPECT_EQ(f.m_comixLists.m_nCreated, 1);
  ASSERT_EQ(m_rec.m_vBoxes.size(), 1u);  // only the missing log server's box
  EXPECT_NE(m_rec.m_vBoxes[0].s_strText.find("logsvr.cfg"), std::string::npos);
  f.m_container.m_comix.OnCommand(1);
  ASSERT_TRUE(PumpUntil([&] { return Ended(f.m_comixNew); }));
  EXPECT_EQ(f.m_comixNew.m_nSuccess, 1);
  EXPECT_EQ(Row(f.m_comixLists.m_aNewComix[0]), "\xB5\xE5\xB7\xA1\xB0\xEF\xBA\xBC 12\xB1\xC7");
}

TEST_F(ComixClient, ClosingTheLauncherEndsItsWorkers) {
  // Both workers pause after a failed try, with no end to the pause but the launcher's own.
  CComixWorker::s_nPauseMs = INFINITE;
  for (int n : kRankServers) s_pFake->Stop(n);
  CLauncherFrame& f = Frame();
  f.m_container.m_comix.OnCommand(6);
  f.m_container.m_comix.OnCommand(1);
  ASSERT_TRUE(PumpUntil([&] { return f.m_comixTop.m_nTries >= 1 && f.m_comixNew.m_nTries >= 1; }));
  HANDLE ahThreads[2] = {OpenThread(SYNCHRONIZE, FALSE, f.m_comixTop.m_nThreadId),
                         OpenThread(SYNCHRONIZE, FALSE, f.m_comixNew.m_nThreadId)};
  ASSERT_TRUE(ahThreads[0] && ahThreads[1]);
  EXPECT_EQ(WaitForMultipleObjects(2, ahThreads, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseFrame();
  EXPECT_EQ(WaitForMultipleObjects(2, ahThreads, TRUE, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(ahThreads[0]);
  CloseHandle(ahThreads[1]);
}

TEST_F(ComixClient, ClosingTheLauncherWhileTheServersDripEndsItsWorkers) {
  // Every byte of the replies well within a receive's wait, each reply of the whole buffer
  // half a day long; the object's calls get an eighth of their time (1 s).
  for (const char* pName : {"q7rsp_weeklytop10", "q7rsp_launcher_newcomix"}) {
    CFakeProcServer::SAnswer a;
    a.s_strBytes = ProcReply::Table({u"title"}, std::vector<ProcReply::TRow>(839, {std::u16string(118, u'a')}));
    a.s_nDripMs = 200;
    s_pFake->SetAnswer(pName, a);
  }
  _putenv("Q7_TIMEOUT_DIVISOR=8");
  CComixWorker::s_nPauseMs = INFINITE;  // a failed try waits for the close
  CLauncherFrame& f = Frame();
  f.m_container.m_comix.OnCommand(6);
  f.m_container.m_comix.OnCommand(1);
  ASSERT_TRUE(PumpUntil([&] { return s_pFake->GetRequests().size() >= 2; }));
  HANDLE ahThreads[2] = {OpenThread(SYNCHRONIZE, FALSE, f.m_comixTop.m_nThreadId),
                         OpenThread(SYNCHRONIZE, FALSE, f.m_comixNew.m_nThreadId)};
  ASSERT_TRUE(ahThreads[0] && ahThreads[1]);
  CloseFrame();
  EXPECT_EQ(WaitForMultipleObjects(2, ahThreads, TRUE, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  _putenv("Q7_TIMEOUT_DIVISOR=");
  CloseHandle(ahThreads[0]);
  CloseHandle(ahThreads[1]);
}

}  // namespace
