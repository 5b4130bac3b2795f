// The disconnect scene reached from the main menu by a lost link: the reason line, the
// session without its password, messages thrown away, and the exit that acts once and
// ends the client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Button.h"
#include "InformationFixture.h"
#include "SceneDisconnect.h"

namespace {

class DisconnectScene : public CInformationFixture {
 protected:
  CSceneDisconnect* Scene() const { return g_pApp ? dynamic_cast<CSceneDisconnect*>(g_pApp->m_pScene) : nullptr; }
  bool LoseTheLink(uint32_t nReason) {
    LinkLost(nReason);
    return RunUntil([] { return g_pApp->GetSceneKind() == eSceneDisconnect && g_pApp->GetState() == eStateRun; });
  }
};

TEST_F(DisconnectScene, LinkLostInTheMenuShowsReasonThreeAndTheSessionKeepsNoPassword) {
  ASSERT_TRUE(StartToMenu(true)) << Boxes();
  ASSERT_TRUE(LoseTheLink(3)) << Boxes();
  ASSERT_NE(nullptr, Scene());
  EXPECT_STREQ("(\xBF\xA1\xB7\xAF \xB9\xF8\xC8\xA3 - 3)", Scene()->GetReasonLine());
  EXPECT_FALSE(HoldsText(&g_pApp->m_pSessionData->Record(), sizeof(CSessionData::SRecord), kCanary));
  EXPECT_TRUE(MatchesGolden("DisconnectReason.bmp"));
}

TEST_F(DisconnectScene, ExitDisablesAtOnceActsOnceAndEnds) {
  ASSERT_TRUE(StartToMenu(true)) << Boxes();
  ASSERT_TRUE(LoseTheLink(3)) << Boxes();
  Inject(21, std::vector<uint8_t>(404, 0));
  Inject(35, std::vector<uint8_t>(200, 0));
  Tick();
  Tick();
  EXPECT_FALSE(g_pApp->m_pNetworkMgr->IsMsg()) << "one message a tick thrown away";
  CButton* pExit = Scene()->GetExitButton();
  pExit->SetState(1);
  Tick();
  EXPECT_EQ(0, pExit->IsEnabled());
  EXPECT_EQ(3, pExit->GetFrame());
  ASSERT_EQ(uint32_t(eStateFadeOut), g_pApp->GetState());
  const int32_t nFade = g_pApp->m_nFade;
  pExit->SetState(1);  // a second click
  Tick();
  ASSERT_TRUE(g_pApp);
  EXPECT_LT(g_pApp->m_nFade, nFade) << "the fade goes on, not started again";
  EXPECT_EQ(eSceneQuit, g_pApp->GetSceneKind());
  RunUntil([] { return false; }, 40);
  EXPECT_EQ(nullptr, g_pApp) << "the client ended";
}

}  // namespace
