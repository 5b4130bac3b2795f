// One picture of the toolkit drawn by the blitter: a translucent window with its fold
// button and three buttons in their normal, hover and pressed looks, over a striped
// background, while its drag outline stands elsewhere; against a golden picture.
#include <gtest/gtest.h>

#include <string>

#include "Button.h"
#include "ToolTip.h"
#include "Screenshot.h"
#include "SpeedEngineManager.h"
#include "UiFixture.h"
#include "Window.h"
#include "WindowMgr.h"

namespace {

class CPictureWindow : public CWindow {
 public:
  CPictureWindow() {
    m_nBlendMode = 1;  // translucent body
    m_nBlendLevel = 20;
  }
  int Load(CSpeedEngineManager* pEngine, CInputMgr* pInput) override {
    CSpriteAni* pBody = new CSpriteAni();
    CSpriteAni* pFolded = new CSpriteAni();
    SetSprites(pBody, pFolded);
    if (!pBody->Load("body.dms", "ui\\", pEngine, nullptr) || !pFolded->Load("folded.dms", "ui\\", pEngine, nullptr))
      return 0;
    CHoverButton* pFold = new CHoverButton();
    CHoverButton* pUnfold = new CHoverButton();
    SetFoldButtons(pFold, 176, 4, pUnfold, 10, 5);
    if (!pFold->CreateNoSound(0, 0, pEngine, pInput, "button.dms", "ui\\") ||
        !pUnfold->CreateNoSound(0, 0, pEngine, pInput, "button.dms", "ui\\"))
      return 0;
    for (int i = 0; i < 3; ++i) {
      if (!m_Looks[i].CreateNoSound(0, 0, pEngine, pInput, "button.dms", "ui\\")) return 0;
      m_Looks[i].SetFrame(i);
    }
    return 1;
  }
  void DrawContents() override {
    for (int i = 0; i < 3; ++i) m_Looks[i].DrawAt(m_nX + 20 + 40 * i, m_nY + 60, 0, 32);
  }

 private:
  CHoverButton m_Looks[3];
};

class WindowPicture : public CUiFiles {
 protected:
  void SetUp() override {
    CUiFiles::SetUp();
    ASSERT_TRUE(m_Screen.Open("Q7UiPictureTest"));
  }
  void TearDown() override {
    m_Screen.Close();
    CUiFiles::TearDown();
  }
  SUiScreen m_Screen;
  CSpeedEngineManager& m_Engine = m_Screen.engine;
};

TEST_F(WindowPicture, WindowWithButtonsMatchesItsGolden) {
  CWindowMgr mgr;
  mgr.SetInput(&m_In.mgr);
  CPictureWindow* pWin = new CPictureWindow();
  ASSERT_EQ(1, pWin->Load(&m_Engine, &m_In.mgr));
  pWin->Create(&m_Engine, &m_In.mgr, 60, 40, 200, 150, 200, 20, 1);
  pWin->SetId(3);
  mgr.Attach(pWin);
  mgr.Show(3, true);
  // A drag from the title by (50, 40): the outline stands at (110, 80).
  m_In.Tick(70, 45, false);
  mgr.HandleMouse();
  m_In.Tick(70, 45, true);
  mgr.HandleMouse();
  m_In.Tick(120, 85, true);
  mgr.HandleMouse();
  ASSERT_EQ(1, pWin->IsDragging());

  for (int32_t y = 0; y < 240; y += 20)  // background stripes
    m_Engine.FillRect(0, y, 320, y + 10, m_Engine.MakeColor(0, 96, 160));
  mgr.Draw();

  const std::string strGolden = std::string(Q7_TESTS_DIR) + "/ui/golden/window.bmp";
  SPicture saved;
  ASSERT_TRUE(m_Screen.Capture(saved, "q7_ui_window.bmp"));
  EXPECT_TRUE(Screenshot::MatchesGolden(Screenshot::Crop(saved, 0, 0, 320, 240), strGolden, 0));
}

TEST_F(WindowPicture, ToolTipDrawsUpAndLeftOfTheCorner) {
  CToolTip tip;
  ASSERT_EQ(1, tip.Load(&m_Engine, &m_In.mgr, nullptr, "GulimChe"));
  tip.SetText(17);
  m_In.Tick(790, 590, false, true);
  tip.Update();
  m_Engine.FillRect(0, 0, 799, 599, 0);
  tip.Draw();
  const uint16_t nBlue = m_Engine.MakeColor(0, 0, 255);
  EXPECT_EQ(nBlue, m_Engine.Row(472)[592]);  // the balloon's top-left corner at (590, 470)
  EXPECT_EQ(nBlue, m_Engine.Row(588)[788]);
  EXPECT_EQ(0, m_Engine.Row(468)[592]);
  EXPECT_EQ(0, m_Engine.Row(472)[588]);
  EXPECT_EQ(0, m_Engine.Row(595)[795]);
}

}  // namespace
