// Test helper: the client on the demo data driven to the main menu as a login would leave
// it (sound stage done, a logged-in session with a canary password), with the screens'
// factory installed, the requests recorded instead of sent, the input on a device the test
// scripts tick by tick, and received messages put into the ring as the network thread does.
#ifndef Q7_TESTS_SCREENS_INFORMATIONFIXTURE_H
#define Q7_TESTS_SCREENS_INFORMATIONFIXTURE_H

#include <cstring>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "InputDevice.h"
#include "InputMgr.h"
#include "NetRecorder.h"
#include "NetworkMgr.h"
#include "NoticeText.h"
#include "SceneInformation.h"
#include "ScreensFactory.h"
#include "Screenshot.h"
#include "SessionData.h"

// Keys held and the pointer for the next poll.
class CScriptedKeys : public CInputDevice {
 public:
  void ReadKeyboard() override {
    uint8_t* p = GetKeys();
    std::memset(p, 0, 256);
    for (uint8_t n : m_vDown) p[n] = 0x80;
  }
  void ReadPointer() override { SetPointer(m_nX, m_nY, m_bLeft ? 1 : 0, 0); }
  std::vector<uint8_t> m_vDown;
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  bool m_bLeft = false;
};

class CInformationFixture : public CAppFixture {
 protected:
  static constexpr const char* kCanary = "Canary-pw-42";  // 12 bytes, in no buffer after use
  static constexpr const char* kNickname = "tester";

  void SetUp() override {
    CAppFixture::SetUp();
    CApp::SetSceneFactory(&ScreensSceneFactory);
    CSceneInformation::Notice().SetWaiting();
  }
  void TearDown() override {
    CAppFixture::TearDown();
    CApp::SetSceneFactory(nullptr);
  }

  // Started, the logo shown, the sound and music stages run, the session filled, then the
  // slide to the menu; false when any step fails.
  bool StartToMenu(bool bFriendList, uint32_t nChanges = 2) {
    if (StartApp() != 1) return false;
    Ticks(9);
    CApp& app = *g_pApp;
    if (!app.InitSound() || !app.InitMusic()) return false;
    app.m_bCursorVisible = 0;  // the pointer's place is the desktop's, not the picture's
    m_pKeys = new CScriptedKeys;
    app.m_pInputMgr->Attach(m_pKeys);
    app.m_pNetworkMgr->SetSender(&m_Sent, app.m_hWnd);
    CSessionData& s = *app.m_pSessionData;
    CSessionData::SLogin& login = s.Login();
    std::strcpy(login.s_szNickname, kNickname);
    std::strcpy(login.s_szPassword, kCanary);
    login.s_bLoggedIn = 1;
    login.s_nNicknameChanges = nChanges;
    s.Record().s_bFriendListReceived = bFriendList ? 1 : 0;
    s.Record().s_bTicketValid = 0;
    app.ChangeSceneSlide(eSceneInformation);
    return RunUntil([] { return g_pApp->GetSceneKind() == eSceneInformation && g_pApp->GetState() == eStateRun; });
  }

  // Ticks until the condition holds (at most nMax ticks); false when it never does.
  template <class F>
  bool RunUntil(F f, int nMax = 200) {
    for (int i = 0; i < nMax && g_pApp; ++i) {
      if (f()) return true;
      Tick();
    }
    return g_pApp && f();
  }

  CSceneInformation* Menu() const { return g_pApp ? dynamic_cast<CSceneInformation*>(g_pApp->m_pScene) : nullptr; }

  // A message of nLen bytes (head included) into the ring; the body from offset 8.
  static void Inject(uint8_t nId, const std::vector<uint8_t>& vBody, uint32_t nLen = 0) {
    if (nLen == 0) nLen = static_cast<uint32_t>(8 + vBody.size());
    uint8_t* p = new uint8_t[nLen];
    std::memset(p, 0, nLen);
    p[0] = nId;
    std::memcpy(p + 8, vBody.data(), vBody.size() < nLen - 8 ? vBody.size() : nLen - 8);
    CNetworkMgr::OnRecv(nId, p, nLen);
  }
  // The connection lost with a reason, as the network thread reports it.
  static void LinkLost(uint32_t nReason) { CNetworkMgr::OnRecv(110, nullptr, nReason); }

  // The requests of one id, in sending order.
  std::vector<std::vector<uint8_t>> Sent(uint8_t nId) const {
    std::vector<std::vector<uint8_t>> v;
    for (const std::vector<uint8_t>& m : m_Sent.m_vSent)
      if (!m.empty() && m[0] == nId) v.push_back(m);
    return v;
  }
  // Holds the key (a scan code) for one tick.
  void Press(uint8_t nScan) {
    m_pKeys->m_vDown = {nScan};
    Tick();
    m_pKeys->m_vDown.clear();
    Tick();
  }
  static bool HoldsText(const void* p, size_t n, const char* pText) {
    const size_t nText = std::strlen(pText);
    const char* c = static_cast<const char*>(p);
    for (size_t i = 0; i + nText <= n; ++i)
      if (std::memcmp(c + i, pText, nText) == 0) return true;
    return false;
  }
  std::string Golden(const char* pName) const { return std::string(Q7_TESTS_DIR) + "\\screens\\golden\\" + pName; }
  // A screenshot of the next frame, compared with the golden picture.
  bool MatchesGolden(const char* pName) {
    Tick();
    g_pApp->Screenshot();
    char szShot[32];
    std::snprintf(szShot, sizeof szShot, "screen_shot\\%05u.bmp", static_cast<unsigned>(m_nShots++));
    return Screenshot::FileMatchesGolden(m_Dir.Path(szShot), Golden(pName), 8, 50);
  }

  CRecordingSender m_Sent;
  CScriptedKeys* m_pKeys = nullptr;  // owned by the input manager
  uint32_t m_nShots = 0;
};

#endif
