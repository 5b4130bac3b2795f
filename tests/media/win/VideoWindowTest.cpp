/*
 * Drives the player window through its public calls and checks play state, file name, window title
 * and message boxes after each step. The fixture starts COM, waits for the running object table,
 * creates the window and registers AnswerClip with m_answer as its context. A test therefore picks
 * a clip by setting s_strPath before it calls OpenClip, and reads any message boxes back from
 * m_boxes.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoxRecorder.h"
#include "VideoWindow.h"
#include "MediaTestSupport.h"

namespace {

// Stands in for the open-file dialog: answers with a path, or cancels when empty.
struct SClipAnswer {
  std::string s_strPath;
  int s_nAsked = 0;
};

// The count goes up before the empty check, so a cancelled request is counted too. lstrcpynA
// copies at most nChars - 1 characters plus the terminator, so a long path is cut to fit pName.
BOOL AnswerClip(void* pContext, HWND, char* pName, int nChars) {
  SClipAnswer* pAnswer = static_cast<SClipAnswer*>(pContext);
  ++pAnswer->s_nAsked;
  if (pAnswer->s_strPath.empty()) return FALSE;
  lstrcpynA(pName, pAnswer->s_strPath.c_str(), nChars);
  return TRUE;
}

std::string Title(HWND hWnd) {
  char sz[512] = "";
  GetWindowTextA(hWnd, sz, sizeof(sz));
  return sz;
}

// The player registers its graph in the running object table, which Wine's RPC service
// answers; in a prefix made moments ago that service may not listen yet. Wait until a
// registration goes through (up to 20 s), so the tests see the player, not the start-up.
bool WaitForRunningObjectTable() {
  for (int i = 0; i < 40; ++i) {
    IRunningObjectTable* pRot = nullptr;
    IMoniker* pMoniker = nullptr;
    bool bDone = false;
    if (SUCCEEDED(GetRunningObjectTable(0, &pRot)) &&
        SUCCEEDED(CreateItemMoniker(L"!", L"q7 test warm-up", &pMoniker))) {
      DWORD nCookie = 0;
      if (SUCCEEDED(pRot->Register(0, pMoniker, pMoniker, &nCookie))) {
        // The entry was only a probe, so it is taken out of the table again before the pointers
        // are released.
        pRot->Revoke(nCookie);
        bDone = true;
      }
    }
    if (pMoniker) pMoniker->Release();
    if (pRot) pRot->Release();
    if (bDone) return true;
    Sleep(500);
  }
  return false;
}

class VideoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // COM must be up on this thread before the table is asked for or the player is created.
    // SUCCEEDED also accepts S_FALSE (COM already initialised here), which needs its
    // CoUninitialize just the same.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_TRUE(WaitForRunningObjectTable());
    ASSERT_TRUE(m_player.Create(GetModuleHandleA(nullptr)));
    m_player.SetClipNameSource(&AnswerClip, &m_answer);
  }
  void TearDown() override {
    // The player goes first, while COM is still up for anything its graph holds.
    m_player.Destroy();
    CoUninitialize();
  }
  CBoxRecorder m_boxes;
  SClipAnswer m_answer;
  CVideoWindow m_player;
};

}  // namespace

TEST_F(VideoWindow, CancelledDialogChangesNothing) {
  m_player.OpenClip();
  EXPECT_EQ(1, m_answer.s_nAsked);
  EXPECT_STREQ("", m_player.GetFileName());
  EXPECT_EQ("PlayWnd Media Player", Title(m_player.GetWindow()));
  EXPECT_TRUE(m_boxes.m_vBoxes.empty());
}

TEST_F(VideoWindow, PlaylistIsRefusedInAnyCase) {
  m_answer.s_strPath = FixtureDir() + "LIST.AsX";
  m_player.OpenClip();
  ASSERT_EQ(1u, m_boxes.m_vBoxes.size());
  EXPECT_EQ("ASX Playlists are not supported by this application.\n\nPlease select a valid media file.",
            m_boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("PlayWnd Sample", m_boxes.m_vBoxes[0].s_strCaption);
  EXPECT_STREQ("", m_player.GetFileName());
  EXPECT_EQ(int(ePlayInit), m_player.GetPlayState());
}

TEST_F(VideoWindow, PlaysAClipWithItsStateInTheTitle) {
  m_answer.s_strPath = FixtureDir() + "clip.avi";
  m_player.OpenClip();
  ASSERT_EQ(int(ePlayRunning), m_player.GetPlayState());
  EXPECT_FALSE(m_player.IsAudioOnly());
  // The suffix for the running state is empty, which leaves the trailing space after "[Video]".
  EXPECT_EQ(m_answer.s_strPath + " [Video] ", Title(m_player.GetWindow()));
  m_player.PauseClip();
  EXPECT_EQ(int(ePlayPaused), m_player.GetPlayState());
  EXPECT_EQ(m_answer.s_strPath + " [Video] (Paused)", Title(m_player.GetWindow()));
  m_player.StopClip();
  EXPECT_EQ(int(ePlayStopped), m_player.GetPlayState());
  m_player.CloseClip();
  EXPECT_EQ(int(ePlayInit), m_player.GetPlayState());
  EXPECT_STREQ("", m_player.GetFileName());
  EXPECT_EQ("PlayWnd Media Player", Title(m_player.GetWindow()));
  // The streamed text is evaluated only when the check fails, and then a first box exists to read.
  EXPECT_TRUE(m_boxes.m_vBoxes.empty()) << m_boxes.m_vBoxes[0].s_strText;
}

TEST_F(VideoWindow, MissingFileShowsTheFailedStepAndCloses) {
  m_answer.s_strPath = FixtureDir() + "absent.avi";
  m_player.OpenClip();
  ASSERT_EQ(1u, m_boxes.m_vBoxes.size());
  // A find result of 0 means the text starts with this prefix; the error digits after it are left
  // unchecked.
  EXPECT_EQ(0u, m_boxes.m_vBoxes[0].s_strText.find("FAILED(hr=0x"));
  EXPECT_NE(std::string::npos, m_boxes.m_vBoxes[0].s_strText.find(") in pGB->RenderFile(wFile, NULL)\n"));
  EXPECT_EQ(int(ePlayInit), m_player.GetPlayState());
  EXPECT_STREQ("", m_player.GetFileName());
}
