// An in-game window with body and folded sprites and fold buttons, under the manager.
#include <gtest/gtest.h>

#include "Button.h"
#include "UiFixture.h"
#include "Window.h"
#include "WindowMgr.h"

namespace {

// 200 x 150 at (100, 100), title 20 high; fold button at (+180, +2), unfold at (+20, +5)
// of the folded place (700, 0).
class CFoldWindow : public CWindow {
 public:
  int Load(CSpeedEngineManager* pEngine, CInputMgr* pInput) override {
    CSpriteAni* pBody = new CSpriteAni();
    CSpriteAni* pFolded = new CSpriteAni();
    SetSprites(pBody, pFolded);
    if (!pBody->Load("body.dms", "ui\\", pEngine, nullptr) || !pFolded->Load("folded.dms", "ui\\", pEngine, nullptr))
      return 0;
    CHoverButton* pFold = new CHoverButton();
    CHoverButton* pUnfold = new CHoverButton();
    SetFoldButtons(pFold, 180, 2, pUnfold, 20, 5);
    if (!pFold->CreateNoSound(280, 102, pEngine, pInput, "button.dms", "ui\\")) return 0;
    if (!pUnfold->CreateNoSound(720, 5, pEngine, pInput, "button.dms", "ui\\")) return 0;
    return 1;
  }
  void Process() override { ++m_nProcess; }
  int m_nProcess = 0;
};

class WindowWin : public CUiFiles {
 protected:
  void SetUp() override {
    CUiFiles::SetUp();
    m_Mgr.SetInput(&m_In.mgr);
    m_pWin = new CFoldWindow();
    ASSERT_EQ(1, m_pWin->Load(nullptr, &m_In.mgr));
    m_pWin->Create(nullptr, &m_In.mgr, 100, 100, 200, 150, 200, 20, 1);
    m_pWin->SetFoldedPos(700, 0);
    m_pWin->SetId(4);
    m_Mgr.Attach(m_pWin);
    m_Mgr.Show(4, true);
  }
  void Click(int32_t x, int32_t y) {
    for (bool bDown : {false, true, false}) {
      m_In.Tick(x, y, bDown);
      m_Mgr.HandleMouse();
    }
  }
  CWindowMgr m_Mgr;
  CFoldWindow* m_pWin = nullptr;  // owned by m_Mgr
};

TEST_F(WindowWin, FoldButtonFoldsWithoutDraggingAndUnfoldReturnsHome) {
  m_In.Tick(285, 105, false);
  m_Mgr.HandleMouse();
  m_In.Tick(285, 105, true);  // on the title too, after a rest there
  m_Mgr.HandleMouse();
  EXPECT_EQ(0, m_pWin->IsDragging());
  m_In.Tick(285, 105, false);
  m_Mgr.HandleMouse();
  ASSERT_EQ(1, m_pWin->IsFolded());
  EXPECT_EQ(40, m_pWin->GetWidth());
  EXPECT_EQ(20, m_pWin->GetHeight());
  EXPECT_EQ(700, m_pWin->GetX());
  EXPECT_EQ(0, m_pWin->GetY());
  int nProcess = m_pWin->m_nProcess;
  Click(725, 8);
  EXPECT_EQ(nProcess, m_pWin->m_nProcess - 1);  // folded ticks ran no logic; the unfold tick did
  EXPECT_EQ(0, m_pWin->IsFolded());
  EXPECT_EQ(200, m_pWin->GetWidth());
  EXPECT_EQ(150, m_pWin->GetHeight());
  EXPECT_EQ(100, m_pWin->GetX());
}

TEST_F(WindowWin, ScreenButtonUnderTheWindowGetsNoClick) {
  CHoverButton screen;
  ASSERT_EQ(1, screen.CreateNoSound(150, 150, nullptr, &m_In.mgr, "button.dms", "ui\\"));
  for (bool bDown : {false, true, false}) {
    m_In.Tick(155, 155, bDown);
    m_Mgr.HandleMouse();
    screen.Update();
    EXPECT_EQ(0, screen.GetState());
    EXPECT_EQ(0, screen.GetFrame());
  }
  m_Mgr.Show(4, false);
  for (bool bDown : {false, true, false}) {
    m_In.Tick(155, 155, bDown);
    m_Mgr.HandleMouse();
    screen.Update();
  }
  EXPECT_EQ(1, screen.GetState());
}

TEST_F(WindowWin, LoadFailureIsReported) {
  CWindowMgr mgr;
  CFoldWindow* p = new CFoldWindow();
  DeleteFileA(m_Dir.Path("kor\\ui\\folded.dms").c_str());
  EXPECT_EQ(0, p->Load(nullptr, &m_In.mgr));
  delete p;  // frees what the failed load made
}

}  // namespace
