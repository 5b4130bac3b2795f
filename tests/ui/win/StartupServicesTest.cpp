// The start-up services on their files, found from the data root while the working folder
// is elsewhere: the profanity filter on the real ABuse.dll, the ticker's file, the banner
// with its link file and shell seam, the guide mascot's poses and the emoticon sprites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbuseDic.h"
#include "AbuseDicTool.h"
#include "AbuseLib.h"
#include "AppShell.h"
#include "Banner.h"
#include "BoxRecorder.h"
#include "EmoticonMgr.h"
#include "GuideMascot.h"
#include "ScriptedInput.h"
#include "SessionData.h"
#include "ValueStore.h"
#include "StartupFixture.h"
#include "Ticker.h"

namespace {

// 데이터가 파손됐습니다. ( cryp.dat )
const char kDamagedText[] =
    "\xB5\xA5\xC0\xCC\xC5\xCD\xB0\xA1 \xC6\xC4\xBC\xD5\xB5\xC6\xBD\xC0\xB4\xCF\xB4\xD9. ( cryp.dat )";

// Keeps the filter's dictionary at kor\public\cryp.dat below the root. Each test writes its own
// bytes there or leaves the file out, as no SetUp here provides a good one.
class AbuseDll : public CStartupFiles {
 protected:
  // A failed ASSERT in a helper returns from the helper only, so the calling test would run on and
  // fail later at its own checks.
  void WriteDic(const std::vector<uint8_t>& v) {
    MakeDirs("kor\\public");
    ASSERT_TRUE(CTestDir::WriteAll(m_Dir.Path("kor\\public\\cryp.dat"), std::string(v.begin(), v.end())));
  }
};

TEST_F(AbuseDll, WrittenDictionaryFlagsAWordButNotAcrossAPair) {
  // The second entry is the first character of the first one. Its two bytes, B9 D9, are what the
  // pair check below looks for at a false position.
  WriteDic(AbuseDic::Write({"\xB9\xD9\xBA\xB8", "\xB9\xD9"}, 7));  // 바보, 바
  CBoxRecorder boxes;
  CAbuseFilter filter;
  ASSERT_EQ(1, StartAbuseFilter(filter));
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  EXPECT_NE(0, filter.Check("\xB3\xCA\xB4\xC2 \xB9\xD9\xBA\xB8\xBE\xDF"));  // 너는 바보야
  // These bytes are the characters B0 B9 and D9 A1. The listed B9 D9 sits at offset 1, the second
  // half of one and the first half of the other, so a plain byte search would flag it. The filter
  // has to step by whole characters.
  EXPECT_EQ(0, filter.Check("\xB0\xB9\xD9\xA1"));  // B9 D9 across a pair
  EXPECT_EQ(0, filter.Check("hello"));
  // Filter rewrites the line in place, so the buffer takes its size from kLineMin and not from the
  // five bytes of text.
  char sz[CAbuseFilter::kLineMin] = "\xB9\xD9\xBA\xB8!";
  EXPECT_EQ(1, filter.Filter(sz));
  EXPECT_STRNE("\xB9\xD9\xBA\xB8!", sz);
  EXPECT_EQ(0, filter.Check(sz));  // the phrase itself is clean
}

TEST_F(AbuseDll, MissingOrDamagedDictionaryStopsTheStart) {
  // Case 0 has no file at all, case 1 has 40 equal bytes, and case 2 has a good dictionary with
  // one bit changed. Case 0 must come first, because the later cases leave their file in the
  // folder.
  for (int nCase = 0; nCase < 3; ++nCase) {
    if (nCase == 1) WriteDic(std::vector<uint8_t>(40, 0x51));
    if (nCase == 2) {
      std::vector<uint8_t> v = AbuseDicTool::DemoDictionary();
      // Flipping one bit in the middle keeps the length and both ends as they were, so only a
      // check of the content can notice it.
      v[v.size() / 2] ^= 1;
      WriteDic(v);
    }
    // The recorder and the filter are new on each pass, so the count of one box belongs to this
    // case alone.
    CBoxRecorder boxes;
    CAbuseFilter filter;
    EXPECT_EQ(0, StartAbuseFilter(filter)) << nCase;
    ASSERT_EQ(1u, boxes.m_vBoxes.size()) << nCase;
    EXPECT_EQ(kDamagedText, boxes.m_vBoxes[0].s_strText);
    EXPECT_EQ("Error", boxes.m_vBoxes[0].s_strCaption);
    EXPECT_EQ(0, filter.Check("\xB9\xD9\xBA\xB8"));  // nothing was prepared
  }
  // A good dictionary after a bad one loads.
  WriteDic(AbuseDicTool::DemoDictionary());
  // A new filter is used, so this shows that the replaced file is read, not that a filter which
  // failed can be started again.
  CAbuseFilter filter;
  EXPECT_EQ(1, StartAbuseFilter(filter));
  EXPECT_NE(0, filter.Check("you stupid"));
}

// The two sets have different widths, 788 and 800, so the size check can tell which of them the
// ticker reports.
class TickerFiles : public CStartupFiles {
 protected:
  void SetUp() override {
    CStartupFiles::SetUp();
    WriteSet("kor\\ticker\\ticker_1.dms", 788, 24, 1);
    WriteSet("kor\\ticker\\ticker_2.dms", 800, 90, 1);
  }
};

TEST_F(TickerFiles, DefaultsThenSavedLinesComeBackFromTheRoot) {
  {
    // The inner block destroys the first ticker before the second one loads, so the saved lines
    // can reach it only through the file.
    CTicker ticker;
    // No ticker.txt exists yet. The load must still succeed and fall back on the default lines.
    ASSERT_EQ(1, ticker.Load(nullptr, "GulimChe"));
    EXPECT_STREQ(CTickerLines::DefaultLine(3), ticker.GetLine(3));
    SAniPoint size;
    ticker.GetSize(size);
    EXPECT_EQ(788, size.x);
    ticker.SetLine(0, "from the server");
    ticker.SetLine(2, nullptr);
    ticker.Save("ticker.txt");
  }
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("ticker.txt"));  // not in the working folder
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_Dir.Path("ticker.txt").c_str()));
  CTicker again;
  ASSERT_EQ(1, again.Load(nullptr, "GulimChe"));
  EXPECT_STREQ("from the server", again.GetLine(0));
  EXPECT_STREQ(CTickerLines::DefaultLine(1), again.GetLine(1));
  EXPECT_STREQ("", again.GetLine(2));
  again.Select(0);
  // "from the server" has 15 characters at 6 pixels each, which makes 90. The width follows the
  // selected line, so Select(0) has to come first.
  EXPECT_EQ(15 * 6, again.GetLines().GetTextWidth());
}

TEST_F(TickerFiles, MissingMaskFailsTheLoad) {
  DeleteFileA(m_Dir.Path("kor\\ticker\\ticker_2.dms").c_str());
  CBoxRecorder boxes;
  CTicker ticker;
  EXPECT_EQ(0, ticker.Load(nullptr, "GulimChe"));
  ticker.Draw();  // nothing loaded: draws nothing
  SAniPoint size;
  // ticker_1.dms is still on disk with its width of 788, so a zero here shows that a failed load
  // does not keep the half it could read.
  ticker.GetSize(size);
  EXPECT_EQ(0, size.x);
}

// The shell seam's calls.
struct SShellCall {
  std::string s_strVerb, s_strFile, s_strParams;
  int s_nShow;
};
// Global because the hook is a plain function. It outlives a single test, so SetUp empties it, and
// tests empty it again between clicks.
std::vector<SShellCall> g_vShell;
// Null parameters are logged as "(none)", which keeps them apart from an empty string. The result
// 42 reads as success, since ShellExecute reports errors with values up to 32.
int RecordShell(void*, HWND, const char* pVerb, const char* pFile, const char* pParams, int nShow) {
  g_vShell.push_back(SShellCall{pVerb ? pVerb : "", pFile ? pFile : "", pParams ? pParams : "(none)", nShow});
  return 42;
}

// Keeps the modes in the order they were asked for, so a test can compare the whole sequence and
// not just the last cursor.
struct SHostLog : IBannerHost {
  void SetCursorMode(int32_t n) override { modes.push_back(n); }
  void Minimize() override { ++nMinimized; }
  std::vector<int32_t> modes;
  int nMinimized = 0;
};

class BannerFiles : public CStartupFiles {
 protected:
  void SetUp() override {
    CStartupFiles::SetUp();
    g_vShell.clear();
    // Set before any banner exists, so that a click in a test is logged and does not start a
    // browser.
    SetAppShellHook(&RecordShell, nullptr);
    WriteSet("kor\\banner\\banner_up.dms", 780, 14, 1);
    WriteSet("kor\\banner\\banner_down.dms", 640, 80, 1);
    // The four frames here are what GetButtonFrameCount must return.
    WriteSet("kor\\banner\\button_exit.dms", 120, 60, 4);
    WriteSet("kor\\banner\\server.dms", 520, 60, 2, 3);
    // Two lines hold web addresses and one holds a program path, so the tests can check that only
    // the addresses are opened. The keys differ in case.
    WriteText("kor\\banner\\banner.dat",
              "# link banner_server http://www.quorvel.example/server\r\n"
              "# link BANNER_NOTICE C:\\windows\\system32\\calc.exe\r\n"
              "# link banner_rank https://rank.example/top?x=1\r\n");
  }
  void TearDown() override {
    // The hook stays set until it is replaced, so it is taken out here to keep later tests from
    // logging into this list.
    SetAppShellHook(nullptr, nullptr);
    CStartupFiles::TearDown();
  }
  // Presses and releases over the hot area in the open phase.
  void ClickPicture(CBanner& banner) {
    // One Update follows each change of the button, so the banner sees pointer over, press and
    // release as separate steps. The pointer is left over the picture with the button up.
    m_In.Tick(300, 550, false);
    banner.Update();
    m_In.Tick(300, 550, true);
    banner.Update();
    m_In.Tick(300, 550, false);
    banner.Update();
  }
  SScriptedInput m_In;
  SHostLog m_Host;
};

TEST_F(BannerFiles, PhasesOfSlideThirtyClosedNinety) {
  CBanner banner;
  ASSERT_EQ(1, banner.Init(nullptr, nullptr, &m_In.mgr, nullptr, nullptr, &m_Host));
  banner.SetTimes(30, 90);
  ASSERT_EQ(1, banner.LoadImage("server.dms", 0));
  banner.DisableButton();
  EXPECT_EQ(0, banner.IsButtonEnabled());
  EXPECT_EQ(4, banner.GetButtonFrameCount());
  // The ticks of the loop are counted from this Reset: 30 of slide and 90 closed, so the button
  // may come back at update 120 and not before.
  banner.Reset();
  for (int t = 1; t <= 120; ++t) {
    // The button is down on even ticks, so there is a fresh press every second update. The last
    // one falls on tick 120, just as the phase opens, and must not open the link either.
    m_In.Tick(300, 550, t % 2 == 0);  // clicking away all the while
    banner.Update();
    banner.Draw();
    if (t == 30) {
      // The slide is complete at tick 30: all 60 rows of a picture 60 high are showing.
      EXPECT_EQ(60, banner.GetPhase().PartRow(60));
    }
    if (t < 120) {
      ASSERT_EQ(0, banner.IsButtonEnabled()) << t;
    }
  }
  EXPECT_EQ(1, banner.IsButtonEnabled());
  EXPECT_EQ(CBannerPhase::eOpen, banner.GetPhase().GetPhase());
  EXPECT_TRUE(g_vShell.empty());  // no click outside the open phase
  EXPECT_EQ(0, m_Host.nMinimized);
}

TEST_F(BannerFiles, ClickOpensExactlyTheWebLink) {
  CBanner banner;
  ASSERT_EQ(1, banner.Init(nullptr, nullptr, &m_In.mgr, nullptr, nullptr, &m_Host));
  // No Reset follows, so the banner accepts the click at once, without a slide and a closed phase
  // first.
  banner.LoadImage("server.dms", 0);
  ClickPicture(banner);
  ASSERT_EQ(1u, g_vShell.size());
  EXPECT_EQ("open", g_vShell[0].s_strVerb);
  EXPECT_EQ("http://www.quorvel.example/server", g_vShell[0].s_strFile);
  EXPECT_EQ("(none)", g_vShell[0].s_strParams);
  EXPECT_EQ(SW_SHOWNORMAL, g_vShell[0].s_nShow);
  EXPECT_EQ(1, m_Host.nMinimized);
  EXPECT_EQ((std::vector<int32_t>{2, 1, 2}), m_Host.modes);  // hand, arrow after the click, hand again
  // A path in the link file, and a kind without a line, open nothing.
  for (int32_t nKind : {2, 5, 9}) {
    g_vShell.clear();
    banner.LoadImage("server.dms", nKind);
    // Moves the pointer away with the button up, so that each kind starts by entering the picture
    // and not with the hover left by the last click.
    m_In.Tick(50, 50, false);
    banner.Update();
    ClickPicture(banner);
    EXPECT_TRUE(g_vShell.empty()) << nKind;
  }
  // The count is not cleared between clicks. It is still the 1 of the first click, so a refused
  // link does not minimize the window either.
  EXPECT_EQ(1, m_Host.nMinimized);
  g_vShell.clear();
  banner.LoadImage("server.dms", 4);
  m_In.Tick(50, 50, false);
  banner.Update();
  ClickPicture(banner);
  ASSERT_EQ(1u, g_vShell.size());
  // An https address is accepted as well as http, and its query part arrives unchanged.
  EXPECT_EQ("https://rank.example/top?x=1", g_vShell[0].s_strFile);
}

TEST_F(BannerFiles, MissingLinkFileFailsTheInitWithItsBox) {
  DeleteFileA(m_Dir.Path("kor\\banner\\banner.dat").c_str());
  CBoxRecorder boxes;
  CBanner banner;
  EXPECT_EQ(0, banner.Init(nullptr, nullptr, &m_In.mgr, nullptr, nullptr, &m_Host));
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("banner.dat Read Error!", boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("kor\\banner\\", boxes.m_vBoxes[0].s_strCaption);
  // After a failed Init both calls must do nothing, as the caller may go on running its frame.
  banner.Update();
  banner.Draw();
  EXPECT_EQ(0, banner.IsButtonEnabled());
}

class MascotFiles : public CStartupFiles {
 protected:
  void SetUp() override {
    CStartupFiles::SetUp();
    // A and B loop two frames; C1 and C2 have three frames of one tick each.
    WriteSet("kor\\data\\etc_dms\\plimsy_a.dms", 60, 80, 2, 1);
    WriteSet("kor\\data\\etc_dms\\plimsy_b.dms", 60, 80, 2, 1);
    WriteSet("kor\\data\\etc_dms\\plimsy_c1.dms", 60, 80, 3, 1);
    WriteSet("kor\\data\\etc_dms\\plimsy_c2.dms", 60, 80, 3, 1);
    WriteSet("kor\\data\\etc_dms\\pongsil_speak.dms", 180, 110, 2, 4);
    WriteSet("kor\\data\\ceffect\\item\\item_explan.dms", 180, 120, 1);
  }
};

TEST_F(MascotFiles, TalkingPoseShowsOnceThenStays) {
  CGuideMascot mascot;
  ASSERT_EQ(1, mascot.Init(nullptr, "GulimChe"));
  EXPECT_EQ(eGuidePoseA, mascot.GetPose());
  mascot.SetPose(eGuidePoseC1);
  // Kept for comparison only: pose B must come with a file of its own.
  CDmsFile* pC1 = mascot.GetPoseFile();
  std::vector<int32_t> vPoses;
  // C1 lasts three frames of one tick. Twelve steps leave enough time after the switch to see that
  // B does not give way again.
  for (int i = 0; i < 12; ++i) {
    mascot.Animate();
    vPoses.push_back(mascot.GetPose());
  }
  EXPECT_EQ(eGuidePoseC1, vPoses[0]);
  EXPECT_EQ(eGuidePoseB, vPoses.back());
  int nSwitches = 0;
  for (size_t i = 1; i < vPoses.size(); ++i) nSwitches += vPoses[i] != vPoses[i - 1];
  EXPECT_EQ(1, nSwitches);  // C1 once, then B for good
  EXPECT_NE(pC1, mascot.GetPoseFile());
  mascot.SetPose(eGuidePoseC2);
  // The second talking pose ends in A where the first ended in B.
  for (int i = 0; i < 12; ++i) mascot.Animate();
  EXPECT_EQ(eGuidePoseA, mascot.GetPose());
  mascot.SetPose(7);  // not a pose
  EXPECT_EQ(eGuidePoseA, mascot.GetPose());
  // The slow typing of message 5 goes on to 6 while it is drawn.
  mascot.SetMessage(5);
  // The limit of 400 draws ends the loop if the message never moves on, so a fault shows as a
  // failed check and not as a hang.
  for (int i = 0; i < 400 && mascot.GetMessage() == 5; ++i) mascot.DrawMessage(100, 300, 0, 0, 0);
  EXPECT_EQ(6, mascot.GetMessage());
}

TEST_F(MascotFiles, MissingPanelFailsTheInit) {
  DeleteFileA(m_Dir.Path("kor\\data\\ceffect\\item\\item_explan.dms").c_str());
  CBoxRecorder boxes;
  CGuideMascot mascot;
  EXPECT_EQ(0, mascot.Init(nullptr, "GulimChe"));
  EXPECT_EQ(1u, boxes.m_vBoxes.size());
  mascot.Animate();  // inert
  mascot.DrawAt(100, 300);
  EXPECT_EQ(nullptr, mascot.GetPoseFile());
}

class EmoticonFiles : public CStartupFiles {
 protected:
  void SetUp() override {
    CStartupFiles::SetUp();
    for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k) {
      // The names come from the table itself, so the fixture follows it when kinds are added or
      // renamed.
      WriteSet(std::string("kor\\data\\emoticon\\") + CEmoticonTable::SpriteFile(k), 32, 32, 2, 2);
      WriteSet("kor\\data\\emoticon\\icon\\" + CEmoticonTable::IconFile(k), 16, 16, 1);
    }
    WriteSet("kor\\data\\emoticon\\lvup.dms", 48, 24, 2, 2);
  }
};

TEST_F(EmoticonFiles, LoadsEveryKindAndKeepsTheOwnShownFlag) {
  CValueStore store;
  CSessionData session;
  session.Reset(&store);
  // Only a Show for this slot may set the flag, so the slot must be known before the calls below.
  session.Record().s_nOwnSlot = 3;
  CEmoticonMgr mgr;
  ASSERT_EQ(1, mgr.Init(nullptr, nullptr, &session, nullptr));
  EXPECT_NE(nullptr, mgr.GetSprite(41));
  EXPECT_NE(nullptr, mgr.GetIcon(0));
  EXPECT_NE(nullptr, mgr.GetLevelUpSprite());
  // The bytes are ";하이" in CP949. The keyword is found although more text follows it.
  EXPECT_EQ(14, mgr.FindKeyword(";\xC7\xCF\xC0\xCC hi"));
  EXPECT_EQ(0, mgr.SetAvailable());  // no level panel: level 0
  mgr.Show(2, 5);
  EXPECT_EQ(0, mgr.GetShownFlag());  // another slot
  mgr.Show(3, 99);
  EXPECT_EQ(0, mgr.GetShownFlag());  // no such kind
  mgr.Show(3, 5);
  // The flag holds for 59 updates and falls on the 60th. The sprite runs only 2 frames of 2 ticks,
  // so the flag does not end with one pass of the animation.
  for (int i = 1; i < 60; ++i) {
    mgr.Update();
    ASSERT_EQ(1, mgr.GetShownFlag()) << i;
  }
  mgr.Update();
  EXPECT_EQ(0, mgr.GetShownFlag());
}

TEST_F(EmoticonFiles, AMissingIconFailsTheInit) {
  DeleteFileA(m_Dir.Path("kor\\data\\emoticon\\icon\\2000_i.dms").c_str());
  CBoxRecorder boxes;
  CEmoticonMgr mgr;
  EXPECT_EQ(0, mgr.Init(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(1u, boxes.m_vBoxes.size());
  // The sprite of kind 0 was on disk, so null shows that one missing icon leaves the whole manager
  // empty.
  EXPECT_EQ(nullptr, mgr.GetSprite(0));
}

}  // namespace
