/*
 * Loads short script texts into a mission room built on the test doubles and checks the window
 * tree, variables, queued messages and drawing that result. SMissionRig::Load turns the text into
 * stored bytes and has the core parse them, which builds the windows at once. Messages posted
 * while loading wait in each window's queue until Frames runs a step, so several checks look at
 * the state before and after a frame. The last test leaves the rig out and gives the core null
 * services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "MissionDoubles.h"
#include "ScriptData.h"

namespace {

// The tree as "name(child,child)" text.
std::string Shape(CScriptWindow* p) {
  // A window without children is its bare name. The comma goes before each child but the first, so
  // a root holding A and B gives "SYSTEM(A,B)".
  std::string s = p->GetName();
  if (p->GetChildCount() == 0) return s;
  s += "(";
  for (size_t n = 0; n < p->GetChildCount(); ++n) s += (n ? "," : "") + Shape(p->GetChild(n));
  return s + ")";
}

struct SLayoutRow {
  const char* s_pLayout;
  const char* s_pShape;
};

class Layouts : public ::testing::TestWithParam<SLayoutRow> {};

TEST_P(Layouts, Tree) {
  SMissionRig rig;
  // The factory refuses this one name, which lets a row show that a failed control's whole block
  // is skipped.
  rig.m_Factory.m_vFail = {"BAD"};
  rig.Load(GetParam().s_pLayout);
  EXPECT_EQ(GetParam().s_pShape, Shape(rig.Root())) << GetParam().s_pLayout;
}

// In the BAD row the quoted "#END" is text data and must not close the skipped block; if it did,
// ALSO would land under SYSTEM. In the deep row A10 to A12 are ignored, but their #ENDs still
// count: three close them, the fourth closes A9, and Z becomes a child of A8.
INSTANTIATE_TEST_SUITE_P(
    MissionRoom, Layouts,
    ::testing::Values(
        SLayoutRow{"#WINDOW A 0 0 #END #WINDOW B 0 0 #END", "SYSTEM(A,B)"},
        SLayoutRow{"#BUTTON A f f 0 0 1 #CAPTION B 0 0 t 0 0 0", "SYSTEM(A(B))"},  // no #END
        SLayoutRow{"#END #END #WINDOW A 0 0 #END #END #WINDOW B 0 0", "SYSTEM(A,B)"},  // stray #END
        SLayoutRow{"#WINDOW A 0 0 #DEBUG #END", "SYSTEM(A)"},
        SLayoutRow{"#BUTTON BAD f f 0 0 1 #WINDOW IN 0 0 #END #TEXTDATA T \"#END\" #WINDOW ALSO 0 0 #END #END "
                   "#WINDOW AFTER 0 0 #END",
                   "SYSTEM(AFTER)"},
        SLayoutRow{"#WINDOW A1 0 0 #WINDOW A2 0 0 #WINDOW A3 0 0 #WINDOW A4 0 0 #WINDOW A5 0 0 #WINDOW A6 0 0 "
                   "#WINDOW A7 0 0 #WINDOW A8 0 0 #WINDOW A9 0 0 #WINDOW A10 0 0 #WINDOW A11 0 0 #WINDOW A12 0 0 "
                   "#END #END #END #END #WINDOW Z 0 0",  // three ignored blocks, then A9's
                   "SYSTEM(A1(A2(A3(A4(A5(A6(A7(A8(A9,Z)))))))))"},
        SLayoutRow{"#IMAGEBOX P I 0 0 #END #IMAGEBOXALPHA Q I 0 0 50 #END #ANIBUTTON R f a b c d 0 0 1 #END "
                   "#TEXTBOX S 0 0 5 0 16 w 0 0 0 #END #SCROLL T S 1 2 3 4 5 6 f u 7 8 d 9 10 b 11 12 t #END",
                   "SYSTEM(P,Q,R,S,T)"}));

TEST(MissionRoom, ControlValues) {
  SMissionRig rig;
  rig.Load("#IMAGEBOX P IMG 3 4 #END #IMAGEBOXALPHA Q IMG 5 6 50 #END "
           "#SCROLL T BOX 1 2 3 4 5 6 fold up 7 8 down 9 10 bar 11 12 thumb #END");
  ASSERT_EQ(3u, rig.m_Factory.m_vMade.size());
  const SScriptControlArgs& p = rig.m_Factory.m_vMade[0]->m_Args;
  EXPECT_STREQ("IMG", p.s_aszWord[0]);
  // #IMAGEBOX has no level in its text, so 100 is filled in; #IMAGEBOXALPHA passes its own 50.
  EXPECT_EQ(100, p.s_anNumber[3]);  // x y flag level
  EXPECT_EQ(50, rig.m_Factory.m_vMade[1]->m_Args.s_anNumber[3]);
  const SScriptControlArgs& t = rig.m_Factory.m_vMade[2]->m_Args;
  // Words and numbers are gathered in separate arrays. The numbers are written as 1 to 12 in
  // reading order, so index i must hold i + 1 however the words fall between them.
  ASSERT_EQ(6, t.s_nWords);
  ASSERT_EQ(12, t.s_nNumbers);
  EXPECT_STREQ("BOX", t.s_aszWord[0]);
  EXPECT_STREQ("thumb", t.s_aszWord[5]);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(i + 1, t.s_anNumber[i]);
}

TEST(MissionRoom, SetWindowShowAtTheRoot) {
  SMissionRig rig;
  rig.Load("#WINDOW A 0 0 #END #SETWINDOW SHOW #WINDOW B 0 0 #END #SETWINDOW NOSUCH");
  EXPECT_TRUE(rig.Root()->GetFlags() & CScriptWindow::eFlagVisible);
  // A got SM_SET_SHOW; B, made later, starts visible like its parent.
  CScriptWindow* pA = rig.Find("A");
  // No frame has run, so SM_SET_SHOW is still in A's queue and has not changed its flag.
  EXPECT_FALSE(pA->GetFlags() & CScriptWindow::eFlagVisible);
  EXPECT_TRUE(rig.Find("B")->GetFlags() & CScriptWindow::eFlagVisible);
  SScriptMsg msg;
  ASSERT_TRUE(pA->GetMessage(&msg));
  EXPECT_EQ(SM_CREATE, msg.s_nId);
  ASSERT_TRUE(pA->GetMessage(&msg));
  EXPECT_EQ(SM_SET_SHOW, msg.s_nId);
}

TEST(MissionRoom, DirectivesActOnTheOpenBlock) {
  SMissionRig rig;
  // P is defined twice in A's block. Had the second one been bound, the frame below would set A.L
  // to 9 instead of leaving it at 2.
  rig.Load("#VAR G 1 #WINDOW A 0 0 #VAR L 2 #SETDATA 3 \"three\" #PROC P RET #PROC P SETVAR .L 9 #SETPROC .P #END");
  CScriptWindow* pA = rig.Find("A");
  EXPECT_EQ("1", rig.Var("G"));
  EXPECT_EQ("2", rig.Var("A.L"));
  EXPECT_EQ("<none>", rig.Var("L"));
  EXPECT_STREQ("three", pA->GetDataText(3));
  ASSERT_TRUE(pA->GetProcedure());
  rig.Frames(1);
  EXPECT_EQ("2", rig.Var("A.L"));  // the first P (RET) is bound
}

TEST(MissionRoom, PauseStopsStepsButNotDrawing) {
  SMissionRig rig;
  rig.Load("#VAR N 0 #PROC MAIN INC N #SETPROC MAIN #IMAGE A d a.dms #IMAGE_NP B d b.dms "
           "#IMAGEBOX K A 0 0 #IMAGE C d c.dms #END #SETWINDOW SHOW");
  rig.m_Core.SetPause(true);
  rig.Frames(2);
  EXPECT_EQ("0", rig.Var("N"));
  EXPECT_TRUE(rig.m_Media.m_Log.s_vCalls.empty());
  EXPECT_EQ(0, rig.m_Factory.m_vMade[0]->m_nDraws);  // K has not taken its SM_SET_SHOW yet
  rig.m_Core.SetPause(false);
  rig.Frames(1);
  EXPECT_EQ("1", rig.Var("N"));
  // Only the root's playing image steps; C in the box's own block does not.
  EXPECT_EQ((std::vector<std::string>{"a.dms: advance"}), rig.m_Media.m_Log.s_vCalls);
  rig.m_Core.SetPause(true);
  rig.Frames(1);
  // The unpaused frame delivered SM_SET_SHOW and then drew K once; this paused frame adds the
  // second draw.
  EXPECT_EQ(2, rig.m_Factory.m_vMade[0]->m_nDraws);
}

TEST(MissionRoom, MissingFileLeavesAnEmptyRoot) {
  CBoxRecorder boxes;
  SMissionRig rig;
  rig.m_Core.Open("no_such_dir/missionroom");
  EXPECT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ(0u, rig.Root()->GetChildCount());
  // The root outlives the failed load, so frames can still run on the empty tree.
  rig.Frames(2);
}

TEST(MissionRoom, WithoutServicesTheGameStatementsDoNothing) {
  CMissionRoomCore core;
  ASSERT_EQ(1, core.Init(SMissionServices{0, 0, 0, 0, 0, 0}));
  const std::vector<uint8_t> v = StoreScript(
      "#VAR M x #IMAGE A d a #BUTTON B f f 0 0 1 #END #PROC MAIN GET_MONEY M SUB_MONEY 1 SETCHARACTER 2 "
      "GET_LEVEL 1 M RET #SETPROC MAIN");
  core.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  EXPECT_EQ(0u, core.GetRoot()->GetChildCount());
  core.Frame();
  core.Release();
  // Repeated on purpose: a second Release must be harmless after the root is gone.
  core.Release();
  EXPECT_EQ(nullptr, core.GetRoot());
}

}  // namespace
