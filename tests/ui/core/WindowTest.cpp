// Window drag, clamping, the mouse walk of the manager and its z-list, on scripted ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedInput.h"
#include "WindowMgr.h"

namespace {

// A window that records its per-tick logic, its draws and its deletion.
class CProbeWindow : public CWindowBase {
 public:
  CProbeWindow(std::string* pLog, const char* pName) : m_pLog(pLog), m_pName(pName) {}
  ~CProbeWindow() override {
    if (m_pLog) *m_pLog += std::string("~") + m_pName;
  }
  void Process() override {
    ++m_nProcess;
    m_nSeenX = GetMouseX();
  }
  void DrawBody() override {
    if (m_pLog) *m_pLog += m_pName;
  }
  // Folds to 40 x 20 and back, as a window with fold buttons does on their clicks.
  void DoFold() { Fold(40, 20); }
  void DoUnfold(int32_t w, int32_t h) { Unfold(w, h); }
  int m_nProcess = 0;
  int32_t m_nSeenX = -7;

 private:
  std::string* m_pLog;
  const char* m_pName;
};

CProbeWindow* MakeWindow(CInputMgr* pInput, int32_t x, int32_t y, int32_t w, int32_t h, std::string* pLog = nullptr,
                         const char* pName = "w") {
  CProbeWindow* p = new CProbeWindow(pLog, pName);
  p->Create(nullptr, pInput, x, y, w, h, w, 20, 1);
  return p;
}

class WindowDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr.SetInput(&in.mgr);
    pWin = MakeWindow(&in.mgr, 100, 100, 200, 150);
    pWin->SetId(2);
    mgr.Attach(pWin);
    mgr.Show(2, true);
  }
  void Tick(int32_t x, int32_t y, bool bDown) {
    in.Tick(x, y, bDown);
    mgr.HandleMouse();
  }
  SScriptedInput in;
  CWindowMgr mgr;
  CProbeWindow* pWin = nullptr;  // owned by mgr
};

TEST_F(WindowDrag, EveryWindowStartsHidden) {
  CProbeWindow* p = MakeWindow(&in.mgr, 0, 0, 10, 10);
  EXPECT_EQ(0, p->IsVisible());
  delete p;
}

TEST_F(WindowDrag, PressAndReleaseOnTheTitleDoNotMove) {
  Tick(150, 110, false);
  Tick(150, 110, true);
  Tick(150, 110, false);
  EXPECT_EQ(100, pWin->GetX());
  EXPECT_EQ(100, pWin->GetY());
}

TEST_F(WindowDrag, NeedsTheArmedRestFirst) {
  Tick(150, 200, true);  // a press in the body
  Tick(150, 110, true);  // slides onto the title
  Tick(400, 300, true);
  EXPECT_EQ(0, pWin->IsDragging());
  Tick(400, 300, false);
  EXPECT_EQ(100, pWin->GetX());
}

struct SClampRow {
  int32_t nToX, nToY, nWantX, nWantY;
};

class WindowClamp : public WindowDrag, public ::testing::WithParamInterface<SClampRow> {};

TEST_P(WindowClamp, OutlineClampsAndTheWindowMovesOnceOnRelease) {
  const SClampRow& r = GetParam();
  Tick(110, 105, false);  // rests on the title: grab offset (-10, -5)
  Tick(110, 105, true);
  ASSERT_EQ(1, pWin->IsDragging());
  Tick(r.nToX, r.nToY, true);
  EXPECT_EQ(r.nWantX, pWin->GetOutlineX());
  EXPECT_EQ(r.nWantY, pWin->GetOutlineY());
  EXPECT_EQ(100, pWin->GetX());  // only the outline moves while dragging
  EXPECT_EQ(-1, pWin->m_nSeenX);  // and the window sees no mouse
  Tick(r.nToX, r.nToY, false);
  EXPECT_EQ(r.nWantX, pWin->GetX());
  EXPECT_EQ(r.nWantY, pWin->GetY());
  EXPECT_EQ(0, pWin->IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowClamp,
                         ::testing::Values(SClampRow{310, 205, 300, 200}, SClampRow{-500, -500, 0, 0},
                                           SClampRow{5000, 5000, 600, 450}, SClampRow{810, 10, 600, 5},
                                           SClampRow{5, 605, 0, 450}));

TEST_F(WindowDrag, ShowReturnsTheWindowHome) {
  Tick(110, 105, false);
  Tick(110, 105, true);
  Tick(300, 300, true);
  Tick(300, 300, false);
  ASSERT_NE(100, pWin->GetX());
  mgr.Show(2, true);
  EXPECT_EQ(100, pWin->GetX());
  EXPECT_EQ(100, pWin->GetY());
}

TEST_F(WindowDrag, ADragKeepsTheMouseOutsideTheWindow) {
  Tick(110, 105, false);
  Tick(110, 105, true);
  in.Tick(790, 590, true);
  mgr.HandleMouse();
  EXPECT_EQ(0, mgr.GetMouse().s_bOn);
  EXPECT_EQ(0, in.mgr.IsClickReady());
}

TEST_F(WindowDrag, FoldAndUnfoldSwapSizesAndHandlers) {
  pWin->SetFoldedPos(700, 0);
  Tick(150, 200, false);
  int nBefore = pWin->m_nProcess;
  pWin->DoFold();
  EXPECT_EQ(40, pWin->GetWidth());
  EXPECT_EQ(20, pWin->GetHeight());
  EXPECT_EQ(700, pWin->GetX());
  Tick(710, 10, false);  // folded: the drag only, no per-tick logic
  EXPECT_EQ(nBefore, pWin->m_nProcess);
  EXPECT_EQ(0, mgr.GetMouse().s_bOn);
  pWin->DoUnfold(200, 150);
  EXPECT_EQ(100, pWin->GetX());
  Tick(150, 200, false);
  EXPECT_EQ(nBefore + 1, pWin->m_nProcess);
}

TEST_F(WindowDrag, HiddenWindowTakesNothingAndRunsNothing) {
  mgr.Show(2, false);
  Tick(150, 200, true);
  EXPECT_EQ(1, mgr.GetMouse().s_bOn);
  EXPECT_EQ(1, in.mgr.IsClickReady());
  EXPECT_EQ(0, pWin->m_nProcess);
}

class WindowWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr.SetInput(&in.mgr);
    pA = MakeWindow(&in.mgr, 100, 100, 200, 200, &log, "A");
    pB = MakeWindow(&in.mgr, 200, 200, 200, 200, &log, "B");
    pA->SetId(0);
    pB->SetId(1);
    mgr.Attach(pA);  // front
    mgr.Attach(pB);  // behind
    mgr.Show(0, true);
    mgr.Show(1, true);
  }
  std::string log;
  SScriptedInput in;
  CWindowMgr mgr;
  CProbeWindow* pA = nullptr;
  CProbeWindow* pB = nullptr;
};

TEST_F(WindowWalk, FrontWindowUnderThePointerGetsTheMouseAndToken) {
  in.Tick(250, 250, false);
  mgr.HandleMouse();
  EXPECT_EQ(250, pA->GetMouseX());
  EXPECT_EQ(-1, pB->GetMouseX());
  EXPECT_EQ(1, pA->IsConsumed());
  EXPECT_EQ(0, pB->IsConsumed());
  EXPECT_EQ(0, in.mgr.IsClickReady());
}

TEST_F(WindowWalk, PressInTheBackWindowBringsItFrontAfterThisWalk) {
  in.Tick(350, 350, true);  // only B lies there
  mgr.HandleMouse();
  EXPECT_EQ(pB, mgr.GetFront());
  EXPECT_TRUE(pB->IsTop(pB));
  EXPECT_EQ(350, pA->GetMouseX());  // A was still walked first, before B took the record
  EXPECT_EQ(1, pA->m_nProcess);
  EXPECT_EQ(1, pB->m_nProcess);
  mgr.Draw();
  EXPECT_EQ("AB", log);  // back to front: B now drawn last
  in.Tick(250, 250, false);  // both lie there: B is in front now
  mgr.HandleMouse();
  EXPECT_EQ(-1, pA->GetMouseX());
  EXPECT_EQ(250, pB->GetMouseX());
}

TEST_F(WindowWalk, MoveWithoutPressDoesNotReorder) {
  in.Tick(350, 350, false);
  mgr.HandleMouse();
  EXPECT_EQ(pA, mgr.GetFront());
}

TEST_F(WindowWalk, UnknownIdsDoNothing) {
  mgr.Show(9, true);
  mgr.Remove(9);
  EXPECT_EQ(0, mgr.IsVisible(9));
  EXPECT_EQ(1, mgr.IsVisible(1));
  EXPECT_EQ("", log);
}

TEST_F(WindowWalk, RemoveThenAttachPutsTheNewWindowBehind) {
  mgr.Remove(1);
  EXPECT_EQ("~B", log);
  EXPECT_EQ(pA, mgr.GetBack());
  CProbeWindow* pC = MakeWindow(&in.mgr, 0, 0, 10, 10, &log, "C");
  pC->SetId(5);
  mgr.Attach(pC);
  mgr.Show(5, true);
  EXPECT_EQ(pA, mgr.GetFront());
  EXPECT_EQ(pC, mgr.GetBack());
  log.clear();
  mgr.Draw();
  EXPECT_EQ("CA", log);
}

TEST_F(WindowWalk, RemoveAllDeletesEveryWindowOnce) {
  mgr.RemoveAll();
  EXPECT_EQ("~A~B", log);
  mgr.RemoveAll();
  mgr.HandleMouse();
  mgr.Draw();
  EXPECT_EQ("~A~B", log);
}

// A window whose logic removes another window by id, as a screen's close button would.
class CRemovingWindow : public CProbeWindow {
 public:
  CRemovingWindow(CWindowMgr* pMgr, int32_t nVictim) : CProbeWindow(nullptr, "R"), m_pMgr(pMgr), m_nVictim(nVictim) {}
  void Process() override { m_pMgr->Remove(m_nVictim); }

 private:
  CWindowMgr* m_pMgr;
  int32_t m_nVictim;
};

TEST_F(WindowWalk, WindowRemovedDuringTheWalkIsSkipped) {
  CRemovingWindow* pR = new CRemovingWindow(&mgr, 1);
  pR->Create(nullptr, &in.mgr, 0, 0, 50, 50, 50, 20, 1);
  pR->SetId(7);
  mgr.Remove(0);
  mgr.Attach(pR);
  mgr.Show(7, true);
  pR->BringToFront();  // this tick's order: R, then B
  log.clear();
  in.Tick(10, 10, false);
  mgr.HandleMouse();  // R's logic deletes B before B's turn: B is not visited
  EXPECT_EQ("~B", log);
  EXPECT_EQ(pR, mgr.GetFront());
  EXPECT_EQ(pR, mgr.GetBack());
}

TEST(WindowMgr, EmptyManagerLeavesTheTokenAndDrawsNothing) {
  SScriptedInput in;
  CWindowMgr mgr;
  mgr.SetInput(&in.mgr);
  in.Tick(10, 10, true);
  mgr.HandleMouse();
  mgr.Draw();
  EXPECT_EQ(1, in.mgr.IsClickReady());
  EXPECT_EQ(nullptr, mgr.GetFront());
  EXPECT_EQ(nullptr, mgr.GetBack());
}

}  // namespace
