// Test helper: the client started on the demo data set with the screens' scene factory,
// against a demo server on threads of this process (its port in "Port Normal"), driven
// tick by tick on the fake clock with a scripted pointer. Network steps wait (bounded, in
// real time, without ticking) for the next message in the receive ring, so every run
// sees the same ticks.
#ifndef Q7_TESTS_SCREENS_SERVERSELECTFIXTURE_H
#define Q7_TESTS_SCREENS_SERVERSELECTFIXTURE_H

#include <functional>
#include <string>

#include "../../app/win/AppFixture.h"
#include "DemoServer.h"
#include "DemoWorld.h"
#include "EditBox.h"
#include "InputDevice.h"
#include "InputMgr.h"
#include "NetworkMgr.h"
#include "SceneServerSelect.h"
#include "ScreensFactory.h"
#include "Screenshot.h"
#include "SessionData.h"

class CPointerDevice : public CInputDevice {
 public:
  void ReadKeyboard() override {}
  void ReadPointer() override { SetPointer(m_nX2, m_nY2, m_bLeft, 0); }
  int32_t m_nX2 = 0;
  int32_t m_nY2 = 0;
  uint32_t m_bLeft = 0;
};

class CServerSelectFixture : public CAppFixture {
 protected:
  static const uint32_t kReplyWaitMs = 8000;  // the network thread's wait for a sequenced reply

  void SetUp() override {
    CAppFixture::SetUp();
    ASSERT_TRUE(DemoWorld::LoadBuiltIn(&m_World));
    DeleteValue("SAVE");
    DeleteValue("ID");
  }
  void TearDown() override {
    CAppFixture::TearDown();
    m_Server.Stop();
    CApp::SetSceneFactory(nullptr);
    DeleteValue("Port Normal");
    DeleteValue("SAVE");
    DeleteValue("ID");
  }
  static void SetDword(const char* pName, DWORD n) {
    HKEY hKey = 0;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, kClientRegKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    RegSetValueExA(hKey, pName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
    RegCloseKey(hKey);
  }
  static std::string ReadText(const char* pName) {
    char sz[1024] = {};
    DWORD nLen = sizeof sz;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, kClientRegKey, pName, RRF_RT_REG_SZ, nullptr, sz, &nLen) != ERROR_SUCCESS)
      return "(none)";
    return sz;
  }
  SDemoServer* Server(uint32_t nId) {
    for (SDemoServer& s : m_World.s_vServers)
      if (s.s_nId == nId) return &s;
    return nullptr;
  }

  // The demo server up, the client through logo and title to the server list.
  void StartToScene() {
    ASSERT_EQ(1, m_Server.Init(m_World, 0)) << m_Server.GetError();
    ASSERT_EQ(1, m_Server.Start());
    SetDword("Port Normal", m_Server.GetPort());
    CApp::SetSceneFactory(&ScreensSceneFactory);
    ASSERT_EQ(1, StartApp()) << Boxes();
    int nGuard = 0;
    while (g_pApp && !(g_pApp->GetSceneKind() == eSceneServerSelect && Scene() && g_pApp->GetState() == 0) &&
           ++nGuard < 1500)
      Tick();
    ASSERT_TRUE(g_pApp && Scene()) << Boxes();
    g_pApp->m_bCursorVisible = 0;
    m_pDevice = new CPointerDevice;
    g_pApp->m_pInputMgr->Attach(m_pDevice);
  }
  void StartToList() {
    StartToScene();
    ASSERT_TRUE(Step([this] { return Scene()->GetListStatus() == 1; })) << "the list reply";
  }

  // Replies and events come on the network thread while the test ticks on, so the tick
  // that takes one (and with it the mascot's words) would move with the machine's speed.
  // While the scene waits for the list reply or the connect's event and the ring is empty,
  // a tick first waits (bounded) for it: every run takes it in the same tick.
  void Tick() {
    for (int i = 0; i < 400 && g_pApp && !g_pApp->m_pNetworkMgr->IsMsg() && ReplyOwed(); ++i) Sleep(5);
    CAppFixture::Tick();
  }
  void Ticks(int n) {
    for (int i = 0; i < n && g_pApp; ++i) Tick();
  }
  bool ReplyOwed() const {
    const CSceneServerSelect* pScene = Scene();
    if (!pScene) return false;
    if (pScene->IsListPending()) {
      for (const SDemoServer& s : m_World.s_vServers)
        if (s.s_nType == eDemoList && s.s_bSilent) return false;
      return true;
    }
    return pScene->GetState() == eSelConnecting && pScene->IsConnectUnderWay();
  }

  CSceneServerSelect* Scene() const {
    return g_pApp ? dynamic_cast<CSceneServerSelect*>(g_pApp->m_pScene) : nullptr;
  }
  // Waits for a message in the ring (at most nMs of real time), then one tick.
  bool WaitAndTick(uint32_t nMs = 10000) {
    for (uint32_t n = 0; n < nMs / 5 && g_pApp && !g_pApp->m_pNetworkMgr->IsMsg(); ++n) Sleep(5);
    const bool bMsg = g_pApp && g_pApp->m_pNetworkMgr->IsMsg();
    Tick();
    return bMsg;
  }
  // Network steps until the condition holds (each step a message and its tick).
  bool Step(const std::function<bool()>& fDone, int nSteps = 20) {
    for (int i = 0; i < nSteps && g_pApp; ++i) {
      if (fDone()) return true;
      WaitAndTick();
    }
    return g_pApp && fDone();
  }
  // Plain ticks until the condition holds.
  bool TickUntil(const std::function<bool()>& fDone, int nTicks = 400) {
    for (int i = 0; i < nTicks && g_pApp; ++i) {
      if (fDone()) return true;
      Tick();
    }
    return g_pApp && fDone();
  }
  void Pointer(int32_t x, int32_t y, bool bLeft) {
    m_pDevice->m_nX2 = x;
    m_pDevice->m_nY2 = y;
    m_pDevice->m_bLeft = bLeft ? 1 : 0;
  }
  void Click(int32_t x, int32_t y) {
    Pointer(x, y, false);
    Tick();
    Pointer(x, y, true);
    Tick();
    Pointer(x, y, false);
    Tick();
    Pointer(0, 0, false);
  }
  void ClickRow(uint32_t i) { Click(491 + 8 + 100, 109 + 55 + 29 * static_cast<int32_t>(i) + 12); }
  void ClickOk() { Click(320, 325); }
  // A press inside the warning window closes it (while it shows, the screen gets no input).
  void CloseWarning() { Click(400, 300); }
  // Runs out the network thread's reply wait for a request sent in the last tick that the
  // demo server already holds (the clock stands still while a test waits, so its deadline
  // is one wait from now): whole ticks while the next one ends before the deadline, the
  // clock onto it between two ticks, then network steps for the time-out's event.
  bool RunOutReplyWait(const std::function<bool()>& fDone) {
    const uint32_t nDue = m_Clock.Now() + kReplyWaitMs;
    while (g_pApp && !fDone() && static_cast<int32_t>(nDue - m_Clock.Now()) > 33) Tick();
    if (static_cast<int32_t>(nDue - m_Clock.Now()) > 0) m_Clock.Advance(nDue - m_Clock.Now());
    return Step(fDone, 4);
  }
  void Type(const char* pText) {
    g_pApp->m_pEditBox0->SetText(pText);
    Tick();
  }
  void ToPasswordField() { Click(200, 318); }
  // A row chosen, connected and the box open.
  void OpenBox(uint32_t nRow) {
    ClickRow(nRow);
    // The connect goes out when its delay has run out, a tick later: tick to it first, or
    // the first network step would wait its whole bound for a reply to nothing.
    ASSERT_TRUE(TickUntil([this] { return Scene()->GetState() != eSelConnecting || Scene()->IsConnectTried(); }, 100));
    ASSERT_TRUE(Step([this] { return Scene()->GetState() >= eSelConnected; })) << "the connect";
    ASSERT_TRUE(TickUntil([this] { return Scene()->GetState() == eSelLoginBox; }));
  }
  void TypeLogin(const char* pId, const char* pPassword) {
    Type(pId);
    ToPasswordField();
    Type(pPassword);
  }
  std::string Golden(const char* pName) const { return std::string(Q7_TESTS_DIR) + "\\screens\\golden\\" + pName; }
  // The client's own picture of the next frame; its file.
  std::string TakeShot() {
    g_pApp->Screenshot();
    char sz[32];
    std::snprintf(sz, sizeof sz, "screen_shot\\%05u.bmp", m_nShots++);
    return m_Dir.Path(sz);
  }
  bool Shot(const char* pGolden) { return Screenshot::FileMatchesGolden(TakeShot(), Golden(pGolden), 8, 80); }
  int LoggedLogins() const {
    int n = 0;
    for (const SDemoLogEntry& e : m_Server.GetLog()) n += e.s_nId == 3;
    return n;
  }

  SDemoWorld m_World;
  CDemoServer m_Server;
  CPointerDevice* m_pDevice = nullptr;  // owned by the input manager
  unsigned m_nShots = 0;
};

#endif
