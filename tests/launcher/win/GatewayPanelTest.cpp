// The gateway panels in the launcher's frame over the generated skin: rows measured one
// after another by ICMP echo (the kernel answers 127.0.0.1; the documentation address
// 192.0.2.1 has no route in the test namespace, so nothing leaves it), the gateway lists
// written byte for byte for both games, the deferred start, the refusals with their boxes,
// the pages, no receive thread left once the frame is gone, and the StarCraft panel's
// golden picture.
#include "LauncherFixture.h"  // winsock2.h before windows.h

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "../core/GatewayFixture.h"
#include "GatewayPanel.h"
#include "GatewayWriters.h"
#include "InstallProbes.h"
#include "LauncherFrame.h"
#include "LauncherMain.h"
#include "PortalRecorder.h"
#include "ProgramStart.h"
#include "Screenshot.h"
#include "SkinImage.h"
#include "SkinWriter.h"
#include "TestDir.h"

namespace {

const char kSettings[] = "SOFTWARE\\Q7DAVEDA\\Q7LAUNCHER";
// Spelled as byte escapes so the comparison with the cell's bytes does not depend on the encoding
// this source is saved or compiled in.
const char kNoReply[] = "\xC1\xA2\xBC\xD3\xBD\xC7\xC6\xD0";      // 접속실패
const char kSocketError[] = "\xBC\xD2\xC4\xCF\xBF\xA1\xB7\xAF";  // 소켓에러
const char kStarValue[] = "Battle.net gateways";
const char kDiabloValue[] = "Diablo II Battle.net gateways";

// 120 bytes: the header and four entries, each string NUL-ended, without the extra NUL that closes
// a REG_MULTI_SZ. A test therefore appends either a fifth entry with that NUL or the NUL alone.
const std::string kDefaultBlock = StandardBlock();

// The Battle.net key under HKEY_CURRENT_USER, removed at the end.
class CBattleNetKey {
 public:
  CBattleNetKey() : m_hKey(0) {
    RegCreateKeyExA(HKEY_CURRENT_USER, kBattleNetKey, 0, 0, 0, KEY_ALL_ACCESS, 0, &m_hKey, 0);
  }
  ~CBattleNetKey() {
    // The handle is closed first, and software\battle.net goes last because RegDeleteKeyA does not
    // delete a key that still has subkeys.
    RegCloseKey(m_hKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kBattleNetKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, "software\\battle.net");
  }
  void Set(const char* pName, const std::string& strBytes, DWORD nType = REG_MULTI_SZ) {
    // Writes exactly the bytes given and adds no terminator, unlike CRegistryFixture::Set, so a
    // test can store a list that is cut short. Embedded NULs survive because the length comes from
    // the string object.
    RegSetValueExA(m_hKey, pName, 0, nType, reinterpret_cast<const BYTE*>(strBytes.data()),
                   static_cast<DWORD>(strBytes.size()));
  }
  // The value's bytes; "<none>" when it is missing.
  std::string Get(const char* pName) {
    BYTE a[1024];
    DWORD nType = 0, nSize = sizeof(a);
    if (RegQueryValueExA(m_hKey, pName, 0, &nType, a, &nSize) != ERROR_SUCCESS) return "<none>";
    return std::string(reinterpret_cast<char*>(a), nSize);
  }
  void Delete(const char* pName) { RegDeleteValueA(m_hKey, pName); }

 private:
  HKEY m_hKey;
};

// Each test gets fresh settings and empty install records, then calls Frame() once it has arranged
// what the frame reads at creation. Commands go straight to the panels on this thread; the
// recorder collects the boxes and program starts they cause. The atlas is shared by the whole
// suite and released after the last test.
class GatewayPanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CTestDir dir("gateway_skin");
    ASSERT_EQ(SkinWriter::WriteLauncherSkin(dir.Path()), 1);
    ASSERT_EQ(LoadSkinArchive(dir.Path("skin\\default.zip").c_str(), SkinAtlas()), eSkinLoadOk);
    // With no slide time a panel is in its final place as soon as it is shown, so nothing has to
    // wait for an animation.
    CPanelContainer::s_anSlideMs[0] = CPanelContainer::s_anSlideMs[1] = CPanelContainer::s_anSlideMs[2] = 0;
  }
  static void TearDownTestSuite() { SkinAtlas().Release(); }
  void SetUp() override {
    // The addresses decide the measured results: StarCraft's rows 0 and 2 point at loopback and
    // answer, row 1 has no route, and the rows from 3 on have no address. Diablo II's list lacks
    // the portal row, so its row 0 is StarCraft's row 1.
    m_reg.Set(kSettings, "PortalGatewayName", "gw.portal.test");
    m_reg.Set(kSettings, "PortalGatewayAddress", "127.0.0.1");
    m_reg.Set(kSettings, "GatewayAsia1", "192.0.2.1");
    m_reg.Set(kSettings, "GatewayAsia2", "127.0.0.1");
    m_reg.Set(kSettings, "GatewayHostWest", "uswest.battle.net");
    m_reg.Set(kSettings, "GatewayHostEast", "useast.battle.net");
    m_reg.Set(kSettings, "GatewayHostAsia", "asia.battle.net");
    m_reg.Set(kSettings, "GatewayHostEurope", "europe.battle.net");
    // Zeroed records mean that no game counts as installed until a test calls Install.
    memset(&InstallRecords(), 0, sizeof(InstallRecords()));
    ClearStartFlag();
  }
  void TearDown() override {
    // A test may already have destroyed the window or deleted the frame, so both are checked.
    if (m_pFrame) {
      if (m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
      delete m_pFrame;
    }
    SetLauncherFrame(0);
    ClearStartFlag();
    MSG msg;
    // Also removes a WM_QUIT left by a chosen gateway; the next test runs on the same thread and
    // its QuitPosted would find it.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {}
  }
  CLauncherFrame& Frame() {
    // Call it once per test: a second call overwrites the pointer, and TearDown then frees only
    // the newer frame.
    m_pFrame = new CLauncherFrame;
    RECT rc = {215, 238, 215 + 593, 238 + 113};
    EXPECT_TRUE(m_pFrame->CreateFrame(rc, "Q7Launcher", 0) != 0);
    ShowWindow(m_pFrame->m_hWnd, SW_SHOWNOACTIVATE);
    m_rec.m_vBoxes.clear();  // the missing log server's box
    return *m_pFrame;
  }
  // Runs the window thread's messages until the condition holds (false after the time).
  static bool PumpUntil(const std::function<bool()>& fnDone, DWORD nMs) {
    DWORD nStart = GetTickCount();
    while (!fnDone()) {
      MSG msg;
      // WM_QUIT is taken off the queue and dropped here, so a QuitPosted() after this wait cannot
      // see one posted before or during it.
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessageA(&msg);
      // The unsigned difference stays right when the tick count wraps: start 0xFFFFFFF0 and now
      // 0x10 give 32 ms.
      if (GetTickCount() - nStart > nMs) return false;
      Sleep(5);
    }
    return true;
  }
  static void Select(CGatewayPanel& p, int nRow) {
    ListView_SetItemState(p.m_hList, nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  static void DoubleClick(CGatewayPanel& p, int nRow) {
    // Imitates the notification the list sends its parent. SendMessage returns after the panel has
    // handled it, so the results can be checked at once.
    NMITEMACTIVATE n = NMITEMACTIVATE();
    n.hdr.hwndFrom = p.m_hList;
    n.hdr.idFrom = 0;
    n.hdr.code = NM_DBLCLK;
    n.iItem = nRow;
    SendMessageA(p.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  }
  static bool QuitPosted() {
    MSG msg;
    // Takes the message off the queue, so each true answer stands for a new request to quit.
    return PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
  }
  // Fills the record only; the files need not exist, since the recorder takes the start. sizeof
  // works here because the fields are arrays, and longer text is cut to fit with its NUL.
  void Install(SInstallInfo& info, const char* pExe, const char* pFolder) {
    info.s_nFound = 1;
    lstrcpynA(info.s_szExePath, pExe, sizeof(info.s_szExePath));
    lstrcpynA(info.s_szFolder, pFolder, sizeof(info.s_szFolder));
  }
  CRegistryFixture m_reg;
  CLauncherFrame* m_pFrame = nullptr;
  CPortalRecorder m_rec;
};

TEST_F(GatewayPanel, RowsAreMeasuredOneAfterAnother) {
  CLauncherFrame& f = Frame();
  CGatewayPanel& p = f.m_container.m_starCraft;
  ASSERT_TRUE(p.m_hList);
  ASSERT_EQ(ListView_GetItemCount(p.m_hList), 17);
  EXPECT_EQ(p.CellText(0, 0), "gw.portal.test");
  EXPECT_EQ(p.CellText(0, 1), "127.0.0.1");
  EXPECT_EQ(p.CellText(1, 0), "Asia #1");
  EXPECT_EQ(p.CellText(16, 0), "USE-BNCS04");
  for (int r = 0; r < 17; ++r) EXPECT_EQ(p.CellText(r, 2), "-") << r;
  CGatewayPanel& d = f.m_container.m_diablo2;
  ASSERT_EQ(ListView_GetItemCount(d.m_hList), 16);
  EXPECT_EQ(d.CellText(0, 0), "Asia #1");
  EXPECT_EQ(d.CellText(0, 1), "192.0.2.1");

  // Command 1 starts a pass at row 0 and disables its own button until the pass ends, when
  // MeasuredRow() turns negative.
  p.OnCommand(1);
  EXPECT_FALSE(IsWindowEnabled(p.m_apButtons[0]->m_hWnd));
  EXPECT_EQ(p.MeasuredRow(), 0);
  EXPECT_EQ(p.CellText(0, 2), "\xC1\xA2\xBC\xD3\xC1\xDF...");  // 접속중...
  EXPECT_EQ(p.CellText(1, 2), "-");                            // not before row 0 has ended
  ASSERT_TRUE(PumpUntil([&] { return p.MeasuredRow() < 0; }, 20000));
  EXPECT_TRUE(IsWindowEnabled(p.m_apButtons[0]->m_hWnd));
  const std::regex time("[0-9]+ ms");
  EXPECT_TRUE(std::regex_match(p.CellText(0, 2), time)) << p.CellText(0, 2);
  EXPECT_EQ(p.CellText(1, 2), kNoReply);  // no way to 192.0.2.1
  EXPECT_TRUE(std::regex_match(p.CellText(2, 2), time)) << p.CellText(2, 2);
  for (int r = 3; r < 17; ++r) EXPECT_EQ(p.CellText(r, 2), kSocketError) << r;  // no address set
  // A second pass measures the same sockets again.
  p.OnCommand(1);
  // The new pass has put the old result back to "-" before its first row has ended.
  EXPECT_EQ(p.CellText(2, 2), "-");
  ASSERT_TRUE(PumpUntil([&] { return p.MeasuredRow() < 0; }, 20000));
  EXPECT_TRUE(std::regex_match(p.CellText(0, 2), time)) << p.CellText(0, 2);
  // One echo per pass: the count goes on from the first pass instead of starting again.
  EXPECT_EQ(p.m_aSockets[0].m_nSequence, 2u);
}

TEST_F(GatewayPanel, AChosenGatewayIsWrittenForTheGameWhichStartsAfterTheWindow) {
  CBattleNetKey key;
  // "1001\0" and "01\0" are separate literals because "\001" would be read as a single octal
  // escape. Length: 5 + 3 + 9 + 2 + 4 + 1 = 24 bytes.
  key.Set(kStarValue, Bytes("1001\0" "01\0" "old.host\0" "8\0" "Old\0\0", 24));
  // A fifth entry after the standard four; the choice must replace it, not add a sixth.
  key.Set(kDiabloValue, kDefaultBlock + Bytes("10.9.9.9\0-9\0USW-BNC01\0\0", 23));
  Install(InstallRecords().s_starCraft, "C:\\Games\\SC\\StarCraft.exe", "C:\\Games\\SC");
  Install(InstallRecords().s_diablo2, "C:\\Games\\D2\\Diablo II.exe", "C:\\Games\\D2");
  CLauncherFrame& f = Frame();
  // 10 + 3 + 8 bytes for address, zone and name, and 1 for the closing NUL: 22.
  const std::string strAsia1 = Bytes("192.0.2.1\0-9\0Asia #1\0\0", 22);

  CGatewayPanel& s = f.m_container.m_starCraft;
  Select(s, 1);
  s.OnCommand(5);
  // StarCraft's old header and "old.host" are gone: the list is built anew from the standard block
  // and the chosen row.
  EXPECT_EQ(key.Get(kStarValue), kDefaultBlock + strAsia1);
  EXPECT_EQ(key.Get(kStarValue).size(), 120u + 22u);
  EXPECT_EQ(g_nStartFlag, 99);
  EXPECT_STREQ(g_szStartKey, "STARCRAFT");
  EXPECT_TRUE(QuitPosted());
  // Drops StarCraft's request, so the checks below see Diablo II's alone and just one program is
  // opened later.
  ClearStartFlag();

  // Diablo II keeps its stored header and four entries; its row 0 is "Asia #1".
  CGatewayPanel& d = f.m_container.m_diablo2;
  DoubleClick(d, 0);
  EXPECT_EQ(key.Get(kDiabloValue), kDefaultBlock + strAsia1);
  EXPECT_EQ(g_nStartFlag, 99);
  EXPECT_STREQ(g_szStartKey, "DIABLO2");
  EXPECT_TRUE(QuitPosted());
  // The window's loop has ended: the game starts from its install record.
  RunDeferredStart();
  ASSERT_EQ(m_rec.m_vOpened.size(), 1u);
  EXPECT_EQ(m_rec.m_vOpened[0].s_strFile, "C:\\Games\\D2\\Diablo II.exe");
  EXPECT_EQ(m_rec.m_vOpened[0].s_strFolder, "C:\\Games\\D2");
  EXPECT_TRUE(m_rec.m_vBoxes.empty());
  // A double-click beside the rows does nothing.
  ClearStartFlag();
  // -1 is the item index a list view reports when the click hits no row.
  DoubleClick(d, -1);
  EXPECT_EQ(g_nStartFlag, 0);
  EXPECT_TRUE(m_rec.m_vBoxes.empty());
}

TEST_F(GatewayPanel, RefusalsShowTheirBoxAndLeaveTheValues) {
  CBattleNetKey key;
  const std::string strDiablo = kDefaultBlock + std::string(1, '\0');
  const std::string strStar = kDefaultBlock + std::string(1, '\0');
  CLauncherFrame& f = Frame();
  CGatewayPanel& s = f.m_container.m_starCraft;
  CGatewayPanel& d = f.m_container.m_diablo2;
  const std::string kRegistryText =
      "\xB7\xB9\xC1\xF6\xBD\xBA\xC6\xAE\xB8\xAE \xC0\xDB\xBC\xBA \xBD\xC7\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.\n"
      "\xB9\xE8\xC6\xB2\xB3\xDD\xBF\xA1 \xC1\xA2\xBC\xD3\xC7\xCF\xBF\xA9 \xC6\xD0\xC4\xA1\xB8\xA6 \xBC\xB3\xC4\xA1\xC7\xD1 "
      "\xC8\xC4 \xC0\xE7\xBD\xC3\xB5\xB5 \xC7\xD8\xBA\xB8\xBD\xCA\xBD\xC3\xBF\xC0.";
  // The cases run in order and build on each other: StarCraft installed in the fourth is still
  // installed in the fifth, and Diablo II from the sixth serves the seventh. The first two also
  // show the order of the checks: a missing selection is reported before a missing game, and a
  // missing game before an absent registry value.
  const struct {
    const char* s_pCase;
    std::function<void()> s_fnArrange;
    CGatewayPanel* s_pPanel;
    int s_nRow;  // -1: button 5 without a selection
    std::string s_strText, s_strCaption;
    unsigned s_nIcon;
  } aCases[] = {
      {"no row selected", [] {}, &s, -1, "\xBC\xAD\xB9\xF6\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xC0.",
       "Q7Launcher", MB_ICONWARNING},
      {"StarCraft missing", [] {}, &s, 2,
       "StarCraft\xB0\xA1 \xBC\xB3\xC4\xA1\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 \xBE\xCA\xB0\xC5\xB3\xAA \xBD\xC7\xC7\xE0"
       "\xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",
       "\xBD\xC7\xC6\xD0", MB_ICONWARNING},
      {"Diablo II missing", [] {}, &d, 2,
       "Diablo2\xB0\xA1 \xBC\xB3\xC4\xA1\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 \xBE\xCA\xB0\xC5\xB3\xAA \xBD\xC7\xC7\xE0"
       "\xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",
       "\xBD\xC7\xC6\xD0", MB_ICONWARNING},
      {"StarCraft's value absent",
       [&] {
         Install(InstallRecords().s_starCraft, "C:\\sc.exe", "C:\\");
         key.Delete(kStarValue);
       },
       &s, 2, kRegistryText, "\xBF\xC0\xB7\xF9", MB_ICONERROR},
      {"a host setting empty",
       [&] {
         // The value is made valid again, so the empty host is the one reason left to refuse. The
         // setting is changed after the frame exists, so it has to be read when the gateway is
         // written.
         key.Set(kStarValue, strStar);
         m_reg.Set(kSettings, "GatewayHostEast", "");
       },
       &s, 2, kRegistryText, "\xBF\xC0\xB7\xF9", MB_ICONERROR},
      {"Diablo II's value of another type",
       [&] {
         Install(InstallRecords().s_diablo2, "C:\\d2.exe", "C:\\");
         key.Set(kDiabloValue, "1001", REG_SZ);
       },
       &d, 2, kRegistryText, "\xBF\xC0\xB7\xF9", MB_ICONERROR},
      {"Diablo II's value cut mid-entry", [&] { key.Set(kDiabloValue, strDiablo.substr(0, 100)); }, &d, 2,
       kRegistryText, "\xBF\xC0\xB7\xF9", MB_ICONERROR},
  };
  for (const auto& c : aCases) {
    c.s_fnArrange();
    // Taken after the arranging step, so the comparison shows what the refusal itself changed.
    std::string strStarBefore = key.Get(kStarValue), strDiabloBefore = key.Get(kDiabloValue);
    m_rec.m_vBoxes.clear();
    if (c.s_nRow < 0) {
      // Index -1 applies the state to every row, which clears any selection.
      ListView_SetItemState(c.s_pPanel->m_hList, -1, 0, LVIS_SELECTED);
      c.s_pPanel->OnCommand(5);
    } else {
      DoubleClick(*c.s_pPanel, c.s_nRow);
    }
    ASSERT_EQ(m_rec.m_vBoxes.size(), 1u) << c.s_pCase;
    EXPECT_EQ(m_rec.m_vBoxes[0].s_strText, c.s_strText) << c.s_pCase;
    EXPECT_EQ(m_rec.m_vBoxes[0].s_strCaption, c.s_strCaption) << c.s_pCase;
    // Only icon and modality are compared: a warning gives 0x30 | 0x2000 = 0x2030, an error
    // 0x2010. The button bits are masked out.
    EXPECT_EQ(m_rec.m_vBoxes[0].s_nType & (MB_ICONMASK | MB_TASKMODAL), c.s_nIcon | MB_TASKMODAL) << c.s_pCase;
    EXPECT_EQ(g_nStartFlag, 0) << c.s_pCase;
    EXPECT_EQ(key.Get(kStarValue), strStarBefore) << c.s_pCase;
    EXPECT_EQ(key.Get(kDiabloValue), strDiabloBefore) << c.s_pCase;
  }
  EXPECT_FALSE(QuitPosted());
}

TEST_F(GatewayPanel, ThePageButtonsOpenTheirSettings) {
  m_reg.Set(kSettings, "StarCraftPage", "http://sc.test/");
  m_reg.Set(kSettings, "StarCraftNewsPage", "http://sc.test/news");
  m_reg.Set(kSettings, "BlizzardSite", "http://blizzard.test/");
  m_reg.Set(kSettings, "FanSite", "http://fans.test/");
  m_reg.Set(kSettings, "FanSiteNewsPage", "http://fans.test/bnet");
  CLauncherFrame& f = Frame();
  // The opener records in call order, so StarCraft's three pages come first. Command 4 leads to
  // the same site from both panels.
  for (int i = 2; i <= 4; ++i) f.m_container.m_starCraft.OnCommand(i);
  for (int i = 2; i <= 4; ++i) f.m_container.m_diablo2.OnCommand(i);
  const char* const apWant[6] = {"http://sc.test/",   "http://sc.test/news",   "http://blizzard.test/",
                                 "http://fans.test/", "http://fans.test/bnet", "http://blizzard.test/"};
  ASSERT_EQ(m_rec.m_vOpened.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m_rec.m_vOpened[i].s_strFile, "explorer.exe");
    EXPECT_EQ(m_rec.m_vOpened[i].s_strParams, apWant[i]);
    EXPECT_EQ(m_rec.m_vOpened[i].s_nShow, SW_HIDE);
  }
}

TEST_F(GatewayPanel, NoReceiveThreadOutlivesTheFrame) {
  CLauncherFrame& f = Frame();
  CGatewayPanel& p = f.m_container.m_starCraft;
  p.OnCommand(1);
  // Each row's thread pauses after its end while the next rows are measured.
  ASSERT_TRUE(PumpUntil([&] { return p.m_aSockets[2].ThreadId() != 0; }, 5000));
  std::vector<HANDLE> vThreads;
  int nRunning = 0;
  for (int r = 0; r < 3; ++r) {
    // The handles are opened before the window goes, because a thread's end can be seen afterwards
    // only through a handle already held. A thread that is already gone may give none and is
    // skipped.
    HANDLE h = OpenThread(SYNCHRONIZE, FALSE, p.m_aSockets[r].ThreadId());
    if (!h) continue;
    vThreads.push_back(h);
    if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) ++nRunning;
  }
  // Without a thread still running at this point the checks below would pass without proving
  // anything.
  ASSERT_GT(nRunning, 0);
  f.DestroyWindow();
  for (HANDLE h : vThreads) {
    // A wait of 0 ms: the threads must have ended by the time DestroyWindow returns, not shortly
    // after.
    EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(h);
  }
  for (const CIcmpSocket& s : p.m_aSockets) EXPECT_EQ(s.m_hSocket, INVALID_SOCKET);
  delete m_pFrame;  // the panels' destructors find nothing left to stop
  // Cleared so that TearDown does not delete the frame a second time.
  m_pFrame = nullptr;
}

TEST_F(GatewayPanel, TheStarCraftPanelMatchesItsGoldenPicture) {
  CLauncherFrame& f = Frame();
  f.m_container.ShowPanel(7);
  ASSERT_EQ(f.m_container.m_nShown, 7);
  Select(f.m_container.m_starCraft, 1);
  // RDW_UPDATENOW paints the panel and its children before the call returns, so the capture
  // includes the row just selected.
  RedrawWindow(f.m_container.m_hWnd, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SPicture panel;
  ASSERT_TRUE(Screenshot::CaptureWindow(f.m_container.m_hWnd, panel));
  EXPECT_TRUE(Screenshot::MatchesGolden(panel, std::string(Q7_TESTS_DIR) + "/launcher/golden/starcraft_panel.bmp", 12, 40));
}

}  // namespace
