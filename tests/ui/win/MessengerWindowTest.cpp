// The messenger window under Wine: its scene button, the window taking the frame's input,
// memos carried from the filter to the window's tick, a golden picture of the open window
// with a friend list, and memos by datagram with a fake peer at 127.0.0.2 in the namespace.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditBox.h"
#include "FakePeers.h"
#include "MessengerWindow.h"
#include "NetworkMgr.h"
#include "Screenshot.h"
#include "SessionData.h"
#include "SpeedEngineManager.h"
#include "SvrInfoWriter.h"
#include "ThdNetwork.h"
#include "UiFixture.h"
#include "WindowMgr.h"

namespace {

class CHost : public IMessengerHost {
 public:
  int32_t GetSceneKind() override { return m_nKind; }
  void SetEditFocus(int32_t n) override { m_nFocus = n; }
  const MessengerTexts::SGameServer* GetServerTable(uint32_t& n) override {
    n = 1;
    return &m_Server;
  }
  int32_t m_nKind = 6;
  int32_t m_nFocus = -1;
  MessengerTexts::SGameServer m_Server = {3, 0, "game one"};
};

class CRecorder : public INetSender {
 public:
  uint32_t SendPayload(const uint8_t* p, uint32_t n) override {
    m_vSent.push_back(std::vector<uint8_t>(p, p + n));
    return 0;
  }
  SPeerInfo GetIdentity() override {
    SPeerInfo i = {};
    return i;
  }
  std::vector<std::vector<uint8_t>> m_vSent;
};

std::vector<uint8_t> Memo(const std::string& strText, const char* pSender) {
  std::vector<uint8_t> v = FakePeers::MakePayload(34, 280);
  v[9] = 3;
  std::memcpy(&v[10], strText.data(), std::min<size_t>(strText.size(), 193));
  v[220] = kPeerValid | kPeerAdrKnown;
  std::memcpy(&v[232], pSender, std::min<size_t>(std::strlen(pSender), 16));
  return v;
}

class MessengerWindow : public CUiFiles {
 protected:
  void SetUp() override {
    CUiFiles::SetUp();
    for (const char* p : {"kor\\windows", "kor\\windows\\messenger", "kor\\waiting_room"})
      CreateDirectoryA(m_Dir.Path(p).c_str(), nullptr);
    m_hWnd = m_Display.CreateWindow(800, 600, "Q7MessengerTest", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
    ASSERT_TRUE(m_hWnd);
    ASSERT_EQ(1, m_Engine.CreateSpeedEngine(800, 600, &m_Display));
    CDmsFile::SetTarget(m_Display);
    WriteSets();
    ASSERT_EQ(1, m_ChatEdit.Create(m_hWnd, GetModuleHandleA(nullptr), 0));
    ASSERT_EQ(1, m_MemoEdit.Create(m_hWnd, GetModuleHandleA(nullptr), 1));
    m_Session.Reset(nullptr);
    m_Session.SetUserId("tester");
    std::strcpy(m_Session.Record().s_szServerName, "game one");
    m_WinMgr.SetInput(&m_In.mgr);
  }
  void TearDown() override {
    m_WinMgr.RemoveAll();
    m_pMsgr = nullptr;
    m_pNet.reset();
    m_MemoEdit.Close();
    m_ChatEdit.Close();
    m_Engine.Release();
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_Display.Release();
    CUiFiles::TearDown();
  }
  // Sprite sets of the messenger: one colour each, four looks for the buttons.
  void WriteSets() {
    const char* kButtons[] = {"button_close", "button_friend_up", "button_friend_down", "button_tab_friend",
                              "button_tab_guild", "button_untab_friend", "button_untab_guild", "button_refresh",
                              "button_ok", "button_next", "button_send", "button_reply", "button_registration",
                              "button_delete", "button_find", "button_message", "button_friend_a", "button_friend_b",
                              "button_friend_c", "button_friend_a_ani", "button_friend_b_ani", "button_friend_c_ani"};
    int k = 0;
    for (const char* p : kButtons) {
      const int32_t c = 0x2000 + 0x0841 * (k++ % 24);
      Set("windows\\messenger", std::string(p) + ".dms",
          {Frame(34, 14, c), Frame(34, 14, kUiGreen), Frame(34, 14, kUiBlue), Frame(34, 14, kUiGray)});
    }
    Set("windows\\messenger", "messenger.dms", {Frame(240, 410, 0x18C6)});
    Set("windows\\messenger", "id_select.dms", {Frame(70, 16, kUiYellow)});
    Set("windows\\messenger", "read.dms", {Frame(184, 110, 0x3186)});
    Set("windows\\messenger", "icon_friend_open.dms", {Frame(16, 16, kUiGreen)});
    Set("windows\\messenger", "icon_friend_close.dms", {Frame(16, 16, kUiRed)});
    Set("windows\\messenger", "scroll_back.dms", {Frame(400, 15, 0)});
    Set("public", "rank_icon.dms", {Frame(14, 14, kUiRed), Frame(14, 14, kUiYellow), Frame(14, 14, kUiBlue)});
    Set("waiting_room", "icon_guild.dms", {Frame(14, 14, kUiGreen)});
  }
  void Set(const std::string& strFolder, const std::string& strName, const std::vector<SDmsFrameDesc>& frames) {
    SDmsDesc d;
    d.s_nFormat = eDmsRgb565;
    d.s_strName = strName;
    d.s_vFrames = frames;
    ASSERT_TRUE(WriteFileBytes(m_Dir.Path("kor\\" + strFolder + "\\" + strName), WriteDms(d)));
  }
  // The window on a network manager (a recorder stands for the thread unless bThread).
  void Load(CNetworkMgr* pNet) {
    m_pMsgr = new CMessengerWindow();
    SMessengerServices s = {&m_Engine, &m_Display, m_hWnd,  "GulimChe", nullptr, nullptr,
                            &m_In.mgr, &m_ChatEdit, &m_MemoEdit, pNet,   &m_Session, &m_Host, nullptr, nullptr};
    ASSERT_EQ(1, m_pMsgr->Load(s));
    m_pMsgr->SetId(CMessengerWindow::kWindowId);
    m_WinMgr.Attach(m_pMsgr);
  }
  void LoadOnRecorder() {
    m_pNet.reset(new CNetworkMgr());
    m_pNet->SetSender(&m_Sent, m_hWnd);
    Load(m_pNet.get());
  }
  // One tick of the application: drain, the window manager, the scene's button.
  void Tick(int32_t x, int32_t y, bool bDown) {
    m_In.Tick(x, y, bDown);
    m_pMsgr->DrainNetwork();
    m_WinMgr.HandleMouse();
    m_pMsgr->ProcessButton();
  }
  // Clicks the scene button drawn at (100, 100).
  void ClickSceneButton() {
    m_pMsgr->DrawButton(100, 100, 0, 32);
    Tick(105, 105, false);
    Tick(105, 105, true);
    Tick(105, 105, false);
    Tick(105, 105, false);
  }
  int Offer(const std::vector<uint8_t>& v) { return CMessengerWindow::Filter(v[0], v.data(), uint32_t(v.size())); }
  void AddFriend(const char* pName, uint32_t bOnline, uint32_t nRank) {
    CSessionData::SRecord& r = m_Session.Record();
    CSessionData::SFriend& f = r.s_aFriend[r.s_nFriendCount++];
    std::strcpy(f.s_szId, pName);
    f.s_bOnline = bOnline;
    f.s_anValue[2] = nRank;
  }
  // The list server's answer to the window's friend-list request (kind 1).
  void AnswerList() {
    m_Session.Record().s_bFriendListReceived = 1;
    m_pMsgr->DrainNetwork();
    const uint32_t n = m_Session.GetFriendCount();
    std::vector<uint8_t> v(12 + 44 * n, 0);
    v[0] = 47;
    v[9] = 1;
    v[10] = uint8_t(n);
    for (uint32_t i = 0; i < n; ++i) {
      v[12 + 44 * i] = uint8_t(m_Session.GetFriend(i)->s_bOnline);
      std::strcpy(reinterpret_cast<char*>(&v[13 + 44 * i]), m_Session.GetFriend(i)->s_szId);
    }
    ASSERT_EQ(1, Offer(v));
    m_pMsgr->DrainNetwork();
  }

  CDisplay m_Display;
  CSpeedEngineManager m_Engine;
  HWND m_hWnd = nullptr;
  CEditBox m_ChatEdit;
  CEditBox m_MemoEdit;
  CSessionData m_Session;
  CHost m_Host;
  CRecorder m_Sent;
  std::unique_ptr<CNetworkMgr> m_pNet;
  CWindowMgr m_WinMgr;
  CMessengerWindow* m_pMsgr = nullptr;  // owned by m_WinMgr
};

TEST_F(MessengerWindow, SceneButtonOpensComposeOrReadAndTheWindowTakesTheInput) {
  LoadOnRecorder();
  EXPECT_EQ(0, m_pMsgr->IsVisible());
  ClickSceneButton();
  ASSERT_EQ(1, m_pMsgr->IsVisible());
  EXPECT_EQ(CMessengerCore::eCompose, m_pMsgr->GetMode());
  EXPECT_EQ(1, m_Host.m_nFocus);
  ASSERT_FALSE(m_Sent.m_vSent.empty());
  EXPECT_EQ(46u, m_Sent.m_vSent.back()[0]);
  // A click on the window leaves nothing for the scene behind it.
  m_In.Tick(100, 300, true);
  m_In.mgr.SetClickReady(1);
  m_WinMgr.HandleMouse();
  EXPECT_EQ(0, m_In.mgr.IsClickReady());
  // Closing drops the memos; three arriving while closed open the read mode.
  m_Host.m_nKind = 2;
  Tick(0, 0, false);
  EXPECT_EQ(0, m_pMsgr->IsVisible());
  EXPECT_EQ(0, m_Host.m_nFocus);
  m_Host.m_nKind = 6;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(1, Offer(Memo("memo " + std::to_string(i), "ann")));
  EXPECT_EQ(0, m_pMsgr->GetCore().GetUnread()) << "taken work waits for the window's tick";
  m_pMsgr->DrainNetwork();
  EXPECT_EQ(3, m_pMsgr->GetCore().GetUnread());
  ClickSceneButton();
  EXPECT_EQ(CMessengerCore::eRead, m_pMsgr->GetMode());
  EXPECT_STREQ("memo 0", m_pMsgr->GetCore().GetEditor().GetLine(0));
  // Chat (route 0) and where-is replies of the chat command pass on to the screen.
  std::vector<uint8_t> chat = Memo("hello room", "bob");
  chat[9] = 0;
  EXPECT_EQ(0, Offer(chat));
  std::vector<uint8_t> where(56, 0);
  where[0] = 8;
  EXPECT_EQ(0, Offer(where));
}

TEST_F(MessengerWindow, OpenWindowWithFriendsMatchesItsGolden) {
  AddFriend("ann", 1, 1);
  AddFriend("bob", 0, 2);
  AddFriend("cid", 1, 3);
  LoadOnRecorder();
  ClickSceneButton();
  AnswerList();
  ASSERT_EQ(1, m_pMsgr->IsReady());
  m_MemoEdit.SetText("ann");
  const int32_t x = m_pMsgr->GetX(), y = m_pMsgr->GetY();
  // The pointer rests on row 2 (cid is drawn black); the marquee scrolls 40 frames.
  for (int i = 0; i < 40; ++i) Tick(x + 120, y + 105 + 44 + 5, false);
  EXPECT_EQ(2, m_pMsgr->GetCore().GetHovered());
  EXPECT_STREQ("ann", m_pMsgr->GetCore().GetEditor().GetRecipient());
  m_Engine.FillRect(0, 0, 799, 599, m_Engine.MakeColor(0, 64, 96));
  m_WinMgr.Draw();
  m_pMsgr->DrawButton(100, 520, 0, 32);

  const std::string strGolden = std::string(Q7_TESTS_DIR) + "/ui/golden/messenger.bmp";
  char sz[MAX_PATH];
  GetTempPathA(sizeof sz, sz);
  const std::string strSaved = std::string(sz) + "q7_ui_messenger.bmp";
  ASSERT_EQ(1, m_Engine.SaveBmp(strSaved.c_str()));
  SPicture saved;
  std::string strWhy;
  ASSERT_TRUE(Screenshot::ReadBmp(strSaved, saved, strWhy)) << strWhy;
  DeleteFileA(strSaved.c_str());
  EXPECT_TRUE(Screenshot::MatchesGolden(Screenshot::Crop(saved, 0, 0, 320, 600), strGolden, 0));
}

// The network thread against the fake servers; a second fake at 127.0.0.2 stands for ann's
// client, to which the list server points.
class MessengerPeers : public MessengerWindow {
 protected:
  void SetUp() override {
    MessengerWindow::SetUp();
    // A range of its own: the network's tests bind theirs (23000-24999) at the same time.
    static uint16_t s_nPort = 26100;
    s_nPort = static_cast<uint16_t>(s_nPort + 4);
    m_nPort = s_nPort;
    CSvrInfoWriter w;
    w.AddServer(1, 0, 0, "127.0.0.1", "list");
    w.AddServer(2, 1, 0, "127.0.0.1", "login");
    w.AddServer(3, 3, 0, "127.0.0.1", "game one");
    for (const char* p : {"net", "net\\Tmpup", "net\\Binup"}) CreateDirectoryA(m_Dir.Path(p).c_str(), nullptr);
    ASSERT_TRUE(w.Write(m_Dir.Path("net\\svr.info").c_str()));
    std::snprintf(m_Settings.m_szPath, sizeof(m_Settings.m_szPath), "%s", m_Dir.Path("net").c_str());
    std::snprintf(m_Settings.m_szUpdater, sizeof(m_Settings.m_szUpdater), "%s", m_Dir.Path("net\\Binup").c_str());
    std::snprintf(m_Settings.m_szDownloadUp, sizeof(m_Settings.m_szDownloadUp), "%s", m_Dir.Path("net\\Tmpup").c_str());
    m_Settings.m_nPort = m_nPort;
    m_Game.SetFriends({"ann"});
    m_List.SetFriendAdrs({{"ann", "127.0.0.2", static_cast<uint16_t>(m_nPort + 2)}});
    m_Peer.SetSilent(true);
    ASSERT_TRUE(m_Game.Open(m_nPort));
    ASSERT_TRUE(m_List.Open(m_nPort));
    ASSERT_TRUE(m_Peer.OpenAt("127.0.0.2", static_cast<uint16_t>(m_nPort + 2)));
  }
  void TearDown() override {
    m_WinMgr.RemoveAll();
    m_pMsgr = nullptr;
    m_pNet.reset();
    m_Peer.Close();
    m_Game.Close();
    m_List.Close();
    MessengerWindow::TearDown();
  }
  // Pops the ring until a message nId (its bytes kept); false after nMs.
  bool WaitRing(uint32_t nId, std::vector<uint8_t>* pOut = nullptr, DWORD nMs = 3000) {
    for (DWORD n = 0; n < nMs; n += 5) {
      while (m_pNet->IsMsg()) {
        const uint32_t nGot = m_pNet->GetMsgId();
        if (nGot == nId && pOut && m_pNet->GetMsgData())
          pOut->assign(m_pNet->GetMsgData(), m_pNet->GetMsgData() + m_pNet->GetMsgLen());
        m_pNet->PopMsg();
        if (nGot == nId) return true;
      }
      Sleep(5);
    }
    return false;
  }
  template <class Pred>
  bool TickUntil(Pred pred, DWORD nMs = 3000) {
    for (DWORD n = 0; !pred(); n += 5) {
      if (n >= nMs) return false;
      Sleep(5);
      m_pMsgr->DrainNetwork();
    }
    return true;
  }

  uint16_t m_nPort = 0;
  CNetSettings m_Settings;
  CFakeGameServer m_Game;
  CFakeListServer m_List;
  CFakeListServer m_Peer;
};

TEST_F(MessengerPeers, MemosTravelByDatagramAndAFloodStaysBounded) {
  m_pNet.reset(new CNetworkMgr());
  Load(m_pNet.get());
  ASSERT_EQ(1, m_pNet->InitWith(0, m_Settings));
  ASSERT_EQ(0u, m_pNet->Connect(3));
  ASSERT_TRUE(WaitRing(MSG_CONNECT_EVT));
  ASSERT_EQ(0, m_pNet->ReqLogin("tester", "secret", 1, 5, 0));
  ASSERT_TRUE(TickUntil([&] {
    while (m_pNet->IsMsg() && m_pNet->GetMsgId() != MSG_LOGIN_ACK) m_pNet->PopMsg();
    return m_pNet->IsMsg();
  }));
  // The first friend list is the server choice screen's: the filter passes it on.
  ASSERT_EQ(0, m_pNet->ReqFriendListFromLogin());
  std::vector<uint8_t> first;
  ASSERT_TRUE(WaitRing(MSG_FRIEND_LIST_ACK, &first));
  ASSERT_GE(first.size(), 56u);
  AddFriend("ann", first[12] & 1, 1);
  m_Session.Record().s_bFriendListReceived = 1;

  // Opening asks for the list (kind 1); its answer reaches the window and gives ann's address.
  m_pMsgr->DrainNetwork();
  ClickSceneButton();
  ASSERT_TRUE(TickUntil([&] { return m_pMsgr->IsReady() != 0; }));
  EXPECT_EQ(1u, m_Session.GetFriend(0)->s_bOnline);
  CMessengerCore& core = m_pMsgr->GetCore();
  m_MemoEdit.SetText("ann");
  core.UpdateEditor(CMessengerCore::eKeyTab, {0, 0, 0}, m_pMsgr->GetX(), m_pMsgr->GetY());
  m_MemoEdit.SetText("hello ann");
  core.SendMemo();
  ASSERT_TRUE(m_Peer.WaitReceived(1, 3000));
  const std::vector<uint8_t> got = m_Peer.Received()[0];
  ASSERT_EQ(280u, got.size());
  EXPECT_EQ(3u, got[9]);
  EXPECT_STREQ("hello ann", reinterpret_cast<const char*>(&got[10]));
  EXPECT_STREQ("ann", reinterpret_cast<const char*>(&got[203]));
  EXPECT_STREQ("tester", reinterpret_cast<const char*>(&got[232]));

  // Ann answers from her address: the memo lands in the store, not in the screen's ring.
  ASSERT_TRUE(m_Peer.SendToLast(FakePeers::Frame(Memo("hi tester", "ann"))));
  ASSERT_TRUE(TickUntil([&] { return core.GetUnread() == 1; }))
      << "ring " << (m_pNet->IsMsg() ? m_pNet->GetMsgId() : 0) << " foreign " << m_pNet->GetThread()->GetForeignDatagrams()
      << " held " << m_pNet->GetThread()->GetDispatch().GetHeldBack() << " forged " << m_pNet->GetThread()->GetDispatch().GetForged();
  EXPECT_STREQ("hi tester", core.GetStore().GetText(0));
  EXPECT_STREQ("ann", core.GetStore().GetSender(0));

  // A flood of 60 hostile memos: texts that fill their field without an end, names with
  // bytes after their end; and a few whose name has no end at all.
  std::string strLong = "x";
  while (strLong.size() < 193) strLong += "\xB0\xA1";
  strLong.resize(193);
  for (int i = 0; i < 60; ++i) {
    std::vector<uint8_t> v = Memo(strLong, "ann");
    std::memset(&v[236], 'Z', 12);
    if (i % 20 == 19) std::memset(&v[232], 'n', 16);
    ASSERT_TRUE(m_Peer.SendToLast(FakePeers::Frame(v)));
    Sleep(2);
  }
  ASSERT_TRUE(TickUntil([&] { return core.GetUnread() == 50; })) << core.GetUnread();
  Sleep(200);
  m_pMsgr->DrainNetwork();
  EXPECT_EQ(50, core.GetUnread());
  EXPECT_EQ(50, core.GetStore().GetCount());
  EXPECT_GE(core.GetMemosRefused(), 1u);
  for (int32_t i = 1; i < core.GetStore().GetCount(); ++i) {
    ASSERT_EQ(179u, std::strlen(core.GetStore().GetText(i))) << i;
    ASSERT_STREQ("ann", core.GetStore().GetSender(i)) << i;
  }
  EXPECT_FALSE(m_pNet->IsMsg() && m_pNet->GetMsgId() == MSG_CHAT);
}

}  // namespace
