/*
 * Checks the window tree that scripts act on: finding windows by dotted path, summing positions,
 * moving, queueing messages and creating controls. Some tests load a layout through the rig,
 * others build windows by hand with a parent pointer and AddChild. A new window starts with
 * SM_CREATE in its queue, which has to be taken or counted before other messages. Processing the
 * root steps its children too, and moves advance by those steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionDoubles.h"
#include "ScriptData.h"

namespace {

// Root with A (children B, x) and C; B has child D.
class WindowTree : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Load("#WINDOW A 1 2 #WINDOW B 3 4 #WINDOW D 5 6 #END #END #WINDOW x 0 0 #END #END #WINDOW C 0 0 #END");
  }
  SMissionRig rig;
};

struct SFindRow {
  const char* s_pFrom;
  const char* s_pPath;
  const char* s_pFound;  // name, or null for none
};

class FindTable : public WindowTree, public ::testing::WithParamInterface<SFindRow> {};

TEST_P(FindTable, Finds) {
  CScriptWindow* pFrom = std::string(GetParam().s_pFrom) == "SYSTEM" ? rig.Root() : rig.Find(GetParam().s_pFrom);
  ASSERT_TRUE(pFrom);
  CScriptWindow* p = pFrom->Find(GetParam().s_pPath);
  if (!GetParam().s_pFound) {
    EXPECT_EQ(nullptr, p);
  } else {
    ASSERT_TRUE(p);
    // Only names are compared, so the windows of the tree need different ones.
    EXPECT_STREQ(GetParam().s_pFound, p->GetName());
  }
}

// One leading dot is the window itself and each further dot one parent up; going above the root
// gives null. Without a leading dot the path starts at the root. An unknown part ends the walk at
// the last window found, so A.nobody.D gives A without trying D below it. In A.B..x the double dot
// goes from B up to A, whose child is x.
INSTANTIATE_TEST_SUITE_P(
    ScriptWindow, FindTable,
    ::testing::Values(SFindRow{"A.B", "", "SYSTEM"},          // empty: absolute, the root
                      SFindRow{"A.B", ".", "B"}, SFindRow{"SYSTEM", "..", nullptr},
                      SFindRow{"A.B", "..", "A"}, SFindRow{"A.B", "...", "SYSTEM"},
                      SFindRow{"A.B", "....", nullptr}, SFindRow{"SYSTEM", "nobody", "SYSTEM"},
                      SFindRow{"C", "A.x", "x"}, SFindRow{"C", "A.B.D", "D"}, SFindRow{"C", "A.B.score", "B"},
                      SFindRow{"A.B", "..x", "x"}, SFindRow{"A", ".B.D", "D"}, SFindRow{"C", "A.B..x", "x"},
                      SFindRow{"C", "A.nobody.D", "A"}));

TEST_F(WindowTree, ScreenPositionSumsTheAncestors) {
  const CScriptWindow::SPoint pt = rig.Find("A.B.D")->GetScreenPos();
  // 1 + 3 + 5 across and 2 + 4 + 6 down, from A, B and D.
  EXPECT_EQ(9, pt.s_nX);
  EXPECT_EQ(12, pt.s_nY);
  rig.Root()->SetPos(100, 100);  // the root counts as (0, 0)
  EXPECT_EQ(9, rig.Find("A.B.D")->GetScreenPos().s_nX);
}

TEST(ScriptWindow, MessageIds) {
  EXPECT_EQ(0, GetScriptMessageId("nothing"));
  EXPECT_EQ(12, GetScriptMessageId("SM_USER"));
  EXPECT_EQ(0, GetScriptMessageId("sm_user"));
  EXPECT_EQ(4, GetScriptMessageId("SM_SET_SHOW"));
  EXPECT_STREQ("SM_WAKE_UP", GetScriptMessageName(8));
}

TEST(ScriptWindow, ChildrenAppearAfterTheirDelays) {
  SMissionRig rig;
  rig.Load("#WINDOW P 0 0 #IMAGEBOX K0 I 0 0 #END #IMAGEBOX K10 I 0 0 #END #IMAGEBOX K20 I 0 0 #END "
           "#SETDELAY .K10 10 #SETDELAY .K20 20 #END #SETWINDOW SHOW");
  ASSERT_EQ(3u, rig.m_Factory.m_vMade.size());
  std::vector<int> vFirst(3, -1);
  for (int nFrame = 0; nFrame < 30; ++nFrame) {
    rig.m_Core.Frame();
    for (int i = 0; i < 3; ++i)
      if (vFirst[i] < 0 && rig.m_Factory.m_vMade[i]->m_nDraws > 0) vFirst[i] = nFrame;
  }
  // The root shows P in frame 0 (posted at load); P shows its children in the same step.
  EXPECT_EQ(0, vFirst[0]);
  // The frame that shows P already counts toward the delay, so 10 gives frame 9 and 20 gives frame
  // 19, counting from 0.
  EXPECT_EQ(9, vFirst[1]);
  EXPECT_EQ(19, vFirst[2]);
}

TEST(ScriptWindow, LayersDrawLowestFirstAndFiveNever) {
  SMissionRig rig;
  rig.Load("#IMAGEBOX A I 0 0 #END #IMAGEBOX B I 0 0 #END #IMAGEBOX C I 0 0 #END #SETWINDOW SHOW");
  rig.m_Factory.m_vMade[0]->SetLayer(2);
  // C is shown like the others, so the layer alone keeps it from being drawn.
  rig.m_Factory.m_vMade[2]->SetLayer(5);
  rig.m_Core.Frame();
  EXPECT_EQ(1, rig.m_Factory.m_vMade[0]->m_nDraws);
  EXPECT_EQ(1, rig.m_Factory.m_vMade[1]->m_nDraws);
  EXPECT_EQ(0, rig.m_Factory.m_vMade[2]->m_nDraws);
}

// A window whose frame step takes nothing, so its queue can be looked at.
class CInertWindow : public CScriptWindow {
 public:
  using CScriptWindow::CScriptWindow;
  void Process() override {}
};

TEST(ScriptWindow, MoveDecelerates) {
  CScriptWindow root(0, "SYSTEM", 0, 0);
  CScriptWindow* pW = new CScriptWindow(&root, "W", 0, 0);
  root.AddChild(pW);
  CScriptWindow* pChild = new CInertWindow(pW, "K", 0, 0);
  pW->AddChild(pChild);
  pW->MoveWindow(100, 0, 0, 10);
  std::vector<int32_t> vX;
  for (int t = 1; t <= 11; ++t) {
    root.Process();
    vX.push_back(pW->GetPos().s_nX);
  }
  // With 10 ticks, x after step t is 100 - (10 - t) * (10 - t): 100 - 81 = 19, then 100 - 64 = 36,
  // so the steps shrink from 19 to 1. Step 11 covers no distance; it ends the move and posts the
  // message.
  EXPECT_EQ((std::vector<int32_t>{19, 36, 51, 64, 75, 84, 91, 96, 99, 100, 100}), vX);
  EXPECT_FALSE(pW->IsMoving());
  // SM_CREATE, then SM_MOVE_COMPLETE, posted to the child in step 11.
  SScriptMsg msg;
  ASSERT_TRUE(pChild->GetMessage(&msg));
  EXPECT_EQ(SM_CREATE, msg.s_nId);
  ASSERT_TRUE(pChild->GetMessage(&msg));
  EXPECT_EQ(SM_MOVE_COMPLETE, msg.s_nId);
  EXPECT_FALSE(pChild->GetMessage(&msg));
  SScriptMsg own;
  EXPECT_FALSE(pW->GetMessage(&own));  // not to the window itself
}

struct STicksRow {
  int32_t s_nTicks;
};

// A tick count of 0 or less gives no steps to divide the distance into; the window lands in one
// step, which also completes the move.
class MoveTicks : public ::testing::TestWithParam<STicksRow> {};

TEST_P(MoveTicks, LandsInTheNextStep) {
  CScriptWindow w(0, "SYSTEM", 0, 0);
  w.MoveWindow(30, -40, 0, GetParam().s_nTicks);
  w.Process();
  EXPECT_EQ(30, w.GetPos().s_nX);
  EXPECT_EQ(-40, w.GetPos().s_nY);
  EXPECT_FALSE(w.IsMoving());
}

INSTANTIATE_TEST_SUITE_P(ScriptWindow, MoveTicks, ::testing::Values(STicksRow{0}, STicksRow{-3}));

TEST(ScriptWindow, MoveToTheSamePlaceStillCompletes) {
  CScriptWindow w(0, "SYSTEM", 5, 5);
  w.MoveWindow(5, 5, 0, 3);
  // Having no distance to cover does not shorten the move: 3 ticks take 3 steps, and a fourth
  // completes it.
  for (int i = 0; i < 3; ++i) {
    w.Process();
    EXPECT_TRUE(w.IsMoving());
    EXPECT_EQ(5, w.GetPos().s_nX);
  }
  w.Process();
  EXPECT_FALSE(w.IsMoving());
}

TEST(ScriptWindow, FarMovesStayInThirtyTwoBits) {
  CScriptWindow w(0, "SYSTEM", -2147483647 - 1, 0);
  // The distance is 4294967295, which a signed 32-bit difference cannot hold. Two ticks and the
  // completing step make the three calls below.
  w.MoveWindow(2147483647, 0, 0, 2);
  for (int i = 0; i < 3; ++i) w.Process();
  EXPECT_EQ(2147483647, w.GetPos().s_nX);
}

TEST(ScriptWindow, QueueIsBounded) {
  CScriptWindow w(0, "SYSTEM", 0, 0);  // SM_CREATE is queued
  for (int i = 0; i < 2000; ++i) w.PostMessage(&w, SM_USER, i, 0);
  EXPECT_EQ(CScriptWindow::kQueueMax, w.GetQueueLength());
  // With SM_CREATE there were 2001 posts, and what exceeds kQueueMax is counted as dropped. New
  // messages are refused rather than old ones pushed out, so SM_CREATE is still first.
  EXPECT_EQ(2000u + 1 - CScriptWindow::kQueueMax, w.GetDroppedCount());
  SScriptMsg msg;
  ASSERT_TRUE(w.GetMessage(&msg));
  EXPECT_EQ(SM_CREATE, msg.s_nId);
  EXPECT_STREQ("SM_CREATE", w.TakeMessageName());
  // Taking the name clears it, so a second call gives SM_NULL.
  EXPECT_STREQ("SM_NULL", w.TakeMessageName());
}

TEST(ScriptWindow, DataTexts) {
  CScriptWindow w(0, "SYSTEM", 0, 0);
  w.SetDataText(0, "zero");
  w.SetDataText(0, "again");
  // Index 10 is out of range: the write is dropped, and reading it gives null, as for an index
  // that was not set.
  w.SetDataText(10, "out");
  EXPECT_STREQ("again", w.GetDataText(0));
  EXPECT_EQ(nullptr, w.GetDataText(1));
  EXPECT_EQ(nullptr, w.GetDataText(10));
  EXPECT_EQ(nullptr, w.GetDataText(-1));
}

TEST(ScriptWindow, RemoveChild) {
  CScriptWindow root(0, "SYSTEM", 0, 0);
  CScriptWindow* p = new CScriptWindow(&root, "A", 0, 0);
  root.AddChild(p);
  CScriptWindow other(0, "X", 0, 0);
  EXPECT_FALSE(root.RemoveChild(&other));
  EXPECT_TRUE(root.RemoveChild(p));
  EXPECT_EQ(0u, root.GetChildCount());
}

TEST(ScriptWindow, CreatorsAppendWhatTheFactoryMakes) {
  CScriptWindow root(0, "SYSTEM", 0, 0);
  CFakeFactory f;
  f.m_vFail = {"NO"};
  const char* const apFile[4] = {"a", "b", "c", "d"};
  ASSERT_TRUE(root.CreateButton(f, "B", "fold", "file", 1, 2, 3));
  ASSERT_TRUE(root.CreateAniButton(f, "A", "fold", apFile, 4, 5, 2));
  ASSERT_TRUE(root.CreateCaption(f, "C", 6, 7, "text", 0x030201));
  ASSERT_TRUE(root.CreateTextBox(f, "T", 8, 9, 5, 0, 16, "w", 0));
  EXPECT_EQ(nullptr, root.CreateButton(f, "NO", "fold", "file", 0, 0, 1));
  // Five creators were called, but the one the factory refused returned null and added no child.
  EXPECT_EQ(4u, root.GetChildCount());
  const SScriptControlArgs& a = f.m_vMade[1]->m_Args;
  EXPECT_EQ(eControlAniButton, a.s_eKind);
  // The folder comes before the four files, so the last file is word 4.
  EXPECT_STREQ("d", a.s_aszWord[4]);
  EXPECT_EQ(2, a.s_anNumber[2]);
  EXPECT_STREQ("text", f.m_vMade[2]->m_Args.s_aszWord[0]);
  EXPECT_EQ(0x030201, f.m_vMade[2]->m_Args.s_anNumber[2]);
  EXPECT_EQ(&root, f.m_vMade[3]->GetParent());
  EXPECT_EQ(8, f.m_vMade[3]->GetPos().s_nX);
}

}  // namespace
