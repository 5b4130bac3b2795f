// The script controls on the real toolkit with scripted input: loading steps that fail,
// clicks of the one-sprite kinds and the scroll's arrows, drag and reset.
#include <gtest/gtest.h>

#include <string>

#include "MissionFixture.h"
#include "ScriptScroll.h"
#include "ScriptTextControls.h"

namespace {

struct SFailRow {
  const char* s_pWhat;
  std::string s_strLayout;
};

class ControlsOnTheToolkit : public CMissionScreen, public ::testing::WithParamInterface<SFailRow> {};

TEST_P(ControlsOnTheToolkit, FailingLoadLeavesNoControl) {
  Load(GetParam().s_strLayout + " #CAPTION IN 0 0 x 0 0 0 #END #END #WINDOW AFTER 0 0 #END");
  ASSERT_EQ(1u, m_Core.GetRoot()->GetChildCount()) << GetParam().s_pWhat;
  EXPECT_STREQ("AFTER", m_Core.GetRoot()->GetChild(0)->GetName());
  EXPECT_EQ(0, m_Counting.m_nLive) << GetParam().s_pWhat;
}

INSTANTIATE_TEST_SUITE_P(
    Mission, ControlsOnTheToolkit,
    ::testing::Values(SFailRow{"missing sprite", "#BUTTON B mr\\ nosuch.dms 0 0 1"},
                      SFailRow{"no third image", "#ANIBUTTON B mr\\ a0.dms a1.dms nosuch.dms a3.dms 0 0 1"},
                      SFailRow{"no thumb", "#SCROLL S X 0 0 12 96 12 16 mr\\ arrow.dms 0 0 arrow.dms 0 108 bar.dms 0 "
                                           "12 nosuch.dms"},
                      SFailRow{"32-byte name", "#BUTTON B mr\\ " + std::string(28, 'b') + ".dms 0 0 1"},
                      SFailRow{"kind 5", "#BUTTON B mr\\ btn.dms 0 0 5"}));

// A root procedure counting the clicks K and all messages N of the buttons bound to it.
const char* const kCounter =
    "#VAR N 0 #VAR K 0 #VAR M - #PROC P GET_MESSAGE M INC N IF [M] == SM_LBUTTON_CLICK INC K ENDIF RET "
    "#SETWINDOW SHOW #SETWINDOW ACTIVE ";

TEST_F(CMissionScreen, ClickOfTheOneSpriteKindsRunsTheProcedureThatFrame) {
  for (int nKind : {1, 4}) {
    Load(std::string(kCounter) + "#BUTTON B mr\\ btn.dms 100 100 " + std::to_string(nKind) + " #SETPROC P #END");
    ASSERT_EQ(1u, m_Core.GetRoot()->GetChildCount()) << nKind;
    Tick(0, 0, false);  // SM_CREATE
    Tick(110, 105, false);
    Tick(110, 105, true);
    EXPECT_EQ("0", Var("K")) << nKind;
    Tick(110, 105, false);
    EXPECT_EQ("1", Var("K")) << nKind;  // released inside after a press inside
    Tick(110, 105, false);
    EXPECT_EQ("1", Var("K")) << nKind;
    m_Core.Release();
    EXPECT_EQ(0, m_Counting.m_nLive);
  }
}

TEST_F(CMissionScreen, InactiveButtonTakesNoClick) {
  Load("#VAR K 0 #PROC P INC K RET #SETWINDOW SHOW #BUTTON B mr\\ btn.dms 100 100 1 #SETPROC P #END");
  for (bool bDown : {false, true, false, true, false}) Tick(110, 105, bDown);
  EXPECT_EQ("1", Var("K"));  // SM_CREATE only
}

// A 12-line box showing 5 at (100, 100) and its scroll at (300, 100): track (300, 112)
// 12 x 96 with a 16-high thumb, up arrow at (300, 100), down arrow at (300, 208).
const char* const kScrollLayout =
    "#TEXTDATA T \"1\" \"2\" \"3\" \"4\" \"5\" \"6\" \"7\" \"8\" \"9\" \"10\" \"11\" \"12\" #VAR M - "
    "#PROC MAIN GET_MESSAGE M IF [M] == SM_USER SET_SCROLL S ENDIF RET #SETPROC MAIN "
    "#PROC BOX GET_MESSAGE M IF [M] == SM_CREATE SET_TEXT_RESOURCE . T ENDIF RET "
    "#SETWINDOW SHOW #SETWINDOW ACTIVE #TEXTBOX X 100 100 5 0 16 w 255 255 255 #SETPROC BOX #END "
    "#SCROLL S X 300 100 12 96 12 16 mr\\ arrow.dms 0 0 arrow.dms 0 108 bar.dms 0 12 thumb.dms #END";

TEST_F(CMissionScreen, ScrollArrowDragAndReset) {
  Load(kScrollLayout);
  ASSERT_EQ(2u, m_Core.GetRoot()->GetChildCount());
  CScriptTextBox* pBox = static_cast<CScriptTextBox*>(m_Core.GetRoot()->Find("X"));
  Tick(0, 0, false);  // SM_CREATE: the box takes its text
  Tick(0, 0, false);
  ASSERT_EQ(12, pBox->GetLineCount());
  EXPECT_EQ(1, pBox->GetFirstLine());
  // A click on the down arrow: one line.
  Tick(305, 212, false);
  Tick(305, 212, true);
  Tick(305, 212, false);
  EXPECT_EQ(2, pBox->GetFirstLine());
  // Arm in the track, press on the thumb (value 1: at 112 + 80 / 7), drag to the bottom.
  Tick(305, 180, false);
  Tick(305, 128, true);
  Tick(305, 400, true);
  EXPECT_EQ(8, pBox->GetFirstLine());
  Tick(305, 400, false);
  EXPECT_EQ(8, pBox->GetFirstLine());
  // SET_SCROLL from a statement: back to the first line.
  m_Core.GetRoot()->PostMessage(m_Core.GetRoot(), SM_USER, 0, 0);
  Tick(0, 0, false);
  EXPECT_EQ(1, pBox->GetFirstLine());
}

}  // namespace
