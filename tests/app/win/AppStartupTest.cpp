// The client's start-up stages over the demo data: each start-up file removed or each
// device step failing in turn gives its box and leaves nothing behind; the display's RGB555
// format reaches the sprite loader before any set loads.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "AppTexts.h"
#include "Display.h"
#include "DmsFile.h"
#include "LoadQueue.h"
#include "SessionData.h"
#include "ValueStore.h"
#include "SpeedEngineManager.h"

namespace {

struct SStartCase {
  const char* s_pRemove;   // a demo file removed, or null
  EAppFault s_eFault;      // or a step made to fail
  const char* s_pText;     // the box the stage shows, or null for a loader's own box
  const char* s_pCaption;
  bool s_bSilent = false;  // the Parts give this failure no box
  bool s_bDamaged = false; // the file is there but damaged (its payload's first word is not 1)
};

TEST_F(CAppFixture, EachStartupFileOrStepFailingEndsTheStartCleanly) {
  const SStartCase cases[] = {
      {"kor\\public\\cryp.dat", eAppFaultNone,
       "\xB5\xA5\xC0\xCC\xC5\xCD\xB0\xA1 \xC6\xC4\xBC\xD5\xB5\xC6\xBD\xC0\xB4\xCF\xB4\xD9. ( cryp.dat )", "Error", false},
      {"kor\\ticker\\ticker_1.dms", eAppFaultNone, nullptr, nullptr},
      {"quorfix.dat", eAppFaultNone, nullptr, nullptr},
      {nullptr, eAppFaultNetwork, AppTexts::kNetwork, AppTexts::kCaptionNetwork},
      {"kor\\public\\lvdata.tlv", eAppFaultNone, nullptr, nullptr, true},
      {"kor\\public\\mousescroll_right.dms", eAppFaultNone, nullptr, nullptr},
      {"kor\\data\\etc_dms\\plimsy_b.dms", eAppFaultNone, nullptr, nullptr},
      {"kor\\data\\cdata.dat", eAppFaultNone, "read error ( cdata.dat )", "room"},
      // 파일에 문제가 발생했습니다.\n프로그램을 다시 설치 하시기 바랍니다. / 프로그램이 종료됩니다.
      {"kor\\data\\cdata.dat", eAppFaultNone,
       "\xC6\xC4\xC0\xCF\xBF\xA1 \xB9\xAE\xC1\xA6\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.\n"
       "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB \xB4\xD9\xBD\xC3 \xBC\xB3\xC4\xA1 \xC7\xCF\xBD\xC3\xB1\xE2 "
       "\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9.",
       AppTexts::kExit, false, true},
      {nullptr, eAppFaultSound, AppTexts::kSoundCard, AppTexts::kCaptionDirectSound},
      {nullptr, eAppFaultInput, AppTexts::kKeyInput, AppTexts::kCaptionKeyInput},
      {"kor\\logo\\logo_bg.dms", eAppFaultNone, nullptr, nullptr},
  };
  for (const SStartCase& c : cases) {
    SCOPED_TRACE(c.s_pRemove ? c.s_pRemove : "fault");
    std::string strSaved;
    if (c.s_pRemove) {
      const std::string strFrom = m_Dir.Path(c.s_pRemove);
      strSaved = strFrom + ".away";
      ASSERT_TRUE(MoveFileA(strFrom.c_str(), strSaved.c_str()));
      if (c.s_bDamaged) {
        ASSERT_TRUE(CTestDir::WriteAll(strFrom, std::string(16, '\0')));
      }
    }
    CApp::InjectFault(c.s_eFault);
    m_Boxes.m_vBoxes.clear();
    EXPECT_EQ(0, StartApp());
    Drain();
    EXPECT_EQ(nullptr, g_pApp);
    EXPECT_EQ(nullptr, FindWindowA("QuorvelDaveda", "QuorvelDaveda")) << "no window stays";
    if (!c.s_bSilent) {
      EXPECT_FALSE(m_Boxes.m_vBoxes.empty()) << "every failure says why";
    }
    if (c.s_pText) {
      EXPECT_TRUE(HasBox(c.s_pText, c.s_pCaption)) << Boxes();
    }
    if (c.s_eFault == eAppFaultInput) {
      EXPECT_TRUE(HasBox(AppTexts::kExit, AppTexts::kCaptionError)) << Boxes();
    }
    CApp::InjectFault(eAppFaultNone);
    if (c.s_pRemove) {
      DeleteFileA(m_Dir.Path(c.s_pRemove).c_str());
      ASSERT_TRUE(MoveFileA(strSaved.c_str(), m_Dir.Path(c.s_pRemove).c_str()));
    }
  }
  // With everything in place the same start runs.
  m_Boxes.m_vBoxes.clear();
  ASSERT_EQ(1, StartApp()) << Boxes();
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty()) << Boxes();
}

TEST_F(CAppFixture, InitSetsTheSessionSeedsAndQueuesTheEvolutionSprites) {
  ASSERT_EQ(1, StartApp()) << Boxes();
  CApp& app = *g_pApp;
  EXPECT_EQ(0u, app.GetLaunchMode()) << "the developer's start leaves the mode word empty";
  EXPECT_EQ(eSceneLogo, app.GetSceneKind());
  EXPECT_EQ(uint32_t(eStateFadeInRun), app.GetState());
  EXPECT_EQ(uint32_t(eCursorArrow), app.GetCursorMode());
  EXPECT_STREQ("tester", app.m_pSessionData->GetLaunchUserId());
  EXPECT_EQ(0x01, app.m_pSessionData->GetLoginTicket()[0]);
  EXPECT_EQ(0x67, app.m_pSessionData->GetLoginTicket()[11]);
  EXPECT_EQ(0u, app.m_pSessionData->Record().s_bTicketValid);  // the developer's start has no ticket flag
  EXPECT_EQ(51u, app.m_pSessionData->Record().s_nMusicVolume);
  EXPECT_EQ(50000, app.m_pValueStore->Get(123));
  EXPECT_EQ(60, app.m_pValueStore->Get(23));
  EXPECT_EQ(14000, app.m_pValueStore->Get(73));
  EXPECT_EQ(66 + 74 + 69, app.m_pLoadQueue->GetCount());
  EXPECT_EQ(0xD6C3FFu, CApp::GetTeamColor(0));
  EXPECT_EQ(1u, app.m_bCursorVisible);
  EXPECT_EQ(1, CDmsFile::TargetIs565());
}

TEST_F(CAppFixture, AnRgb555DisplayReachesTheLoaderBeforeAnySet) {
  CDisplay::InjectGreenMask(0x03E0);
  const int bStarted = StartApp();
  CDisplay::InjectGreenMask(0);
  ASSERT_EQ(1, bStarted) << Boxes();
  EXPECT_EQ(0, g_pApp->m_pDisplay->Is565());
  EXPECT_EQ(0, g_pApp->m_pSpeedEngine->Is565());
  EXPECT_EQ(0, CDmsFile::TargetIs565());
}

TEST_F(CAppFixture, ValidityAndSecondInstance) {
  const char* const bad[] = {"quorvel.exe", "1 2", "x", "u", "y", "t"};
  EXPECT_EQ(0, StartClient(6, bad, GetModuleHandleA(nullptr)));
  EXPECT_TRUE(HasBox(AppTexts::kValidity, "Error")) << Boxes();
  EXPECT_EQ(nullptr, FindWindowA("QuorvelDaveda", "QuorvelDaveda"));
  ASSERT_EQ(1, StartApp());
  m_Boxes.m_vBoxes.clear();
  EXPECT_EQ(1, CheckSingleInstance());
  EXPECT_TRUE(HasBox(AppTexts::kRunning, "Error")) << Boxes();
}

}  // namespace
