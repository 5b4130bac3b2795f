// The six script controls on the toolkit double: image box, buttons, text controls and
// the scroll, with their loading steps, frame steps, input and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptButton.h"
#include "ScriptImageBox.h"
#include "ScriptScroll.h"
#include "ScriptTextControls.h"
#include "ToolkitDouble.h"

namespace {

using Calls = std::vector<std::string>;

TEST(ScriptControls, ImageBoxGetsTwoCreates) {
  SToolkitRig rig;
  // Each run of P takes one message into M, counts it in N and ends at RET, so two frames use up
  // exactly the two queued SM_CREATEs.
  rig.Load("#VAR N 0 #VAR M - #PROC P GET_MESSAGE M INC N RET #IMAGEBOX B IMG 0 0 #SETPROC P #END");
  ASSERT_EQ(2u, rig.Find("B")->GetQueueLength());
  rig.Frames(2);  // a run that ends at RET ends the frame's pump: one message a frame
  EXPECT_EQ("2", rig.Var("N"));
  EXPECT_EQ("SM_CREATE", rig.Var("M"));
}

TEST(ScriptControls, ImageBoxFrameMinusOneKeepsTheAnimationsFrame) {
  SToolkitRig rig;
  rig.Load("#IMAGE IMG f img #SETWINDOW SHOW #IMAGEBOX B IMG 5 6 #WINDOW C 0 0 #END #END");
  CScriptImageBox* pBox = static_cast<CScriptImageBox*>(rig.Find("B"));
  ASSERT_EQ(eControlImageBox, pBox->GetKind());
  rig.Frames(1);
  // With the frame at -1 the box sends no frame call before it draws. After SetFrame(0) a "frame
  // 0" appears ahead of the flip, so 0 is a real frame and not another way to say "none". The last
  // number of the flip is the mirror flag.
  EXPECT_EQ((Calls{"img: advance", "img: flip 5 6 0"}), rig.m_Media.m_Log.s_vCalls);
  rig.m_Media.m_Log.s_vCalls.clear();
  pBox->SetFrame(0);
  pBox->SetMirror(1);
  rig.Frames(1);
  EXPECT_EQ((Calls{"img: advance", "img: frame 0", "img: flip 5 6 1"}), rig.m_Media.m_Log.s_vCalls);
}

TEST(ScriptControls, ImageBoxWithoutItsImageDrawsNoChild) {
  SToolkitRig rig;
  rig.Load("#SETWINDOW SHOW #IMAGEBOX B NOSUCH 0 0 #CAPTION C 1 2 hello 0 0 0 #END #END");
  rig.Frames(1);
  // The caption's font calls reveal whether children are drawn: an empty list means that the box
  // without an image held back its child as well as itself.
  EXPECT_TRUE(rig.m_Toolkit.m_Log.With("font").empty());
  static_cast<CScriptImageBox*>(rig.Find("B"))->SetImage("B.C.x");  // names no image either
  rig.Frames(1);
  EXPECT_TRUE(rig.m_Toolkit.m_Log.With("font").empty());
}

TEST(ScriptControls, ImageBoxMoveTellsItselfAndItsChildren) {
  SToolkitRig rig;
  // B and C share P, so N reaches 2 only if both get SM_MOVE_COMPLETE. B first spends two frames
  // on its two SM_CREATEs, which is why more frames are run than the move itself needs.
  rig.Load("#VAR N 0 #VAR M - #PROC P GET_MESSAGE M IF [M] == SM_MOVE_COMPLETE INC N ENDIF RET "
           "#IMAGEBOX B IMG 0 0 #SETPROC P #WINDOW C 0 0 #SETPROC P #END #END");
  rig.Find("B")->MoveWindow(10, 0, 0, 2);
  rig.Frames(5);
  EXPECT_EQ("2", rig.Var("N"));
  EXPECT_EQ(10, rig.Find("B")->GetPos().s_nX);
}

TEST(ScriptControls, TextBoxDrawsTheLinesThatExist) {
  SToolkitRig rig;
  rig.Load("#TEXTDATA T \"l1\" \"l2\" \"l3\" \"l4\" \"l5\" \"l6\" #SETWINDOW SHOW "
           "#WINDOW W 100 200 #TEXTBOX X 10 20 5 0 16 w 255 0 0 #END #END");
  CScriptTextBox* pBox = static_cast<CScriptTextBox*>(rig.Find("W.X"));
  ASSERT_EQ(eControlTextBox, pBox->GetKind());
  rig.Frames(1);
  EXPECT_TRUE(rig.m_Toolkit.m_Log.With("font").empty());  // no entry: nothing
  EXPECT_EQ(0, pBox->GetLineCount());
  pBox->SetTextData(rig.Root()->GetScriptData()->FindTextData("T"));
  pBox->SetFirstLine(4);
  rig.m_Core.SetPause(true);  // drawing only
  rig.Frames(1);
  EXPECT_EQ((Calls{"font: begin", "font: text 110 220 l4 255", "font: text 110 236 l5 255",
                   "font: text 110 252 l6 255", "font: end"}),
            rig.m_Toolkit.m_Log.With("font"));
  EXPECT_EQ(6, pBox->GetLineCount());
}

TEST(ScriptControls, CaptionTextAndColour) {
  SToolkitRig rig;
  rig.Load("#SETWINDOW SHOW #CAPTION C 3 4 \"hi there\" 1 2 3 #END");
  CScriptWindow* p = rig.Find("C");
  rig.Frames(1);
  p->SetText(std::string(100, 'x').c_str());
  p->SetTextColor(7);
  rig.Frames(1);
  // The colour packs red in the low byte: 1 + 2 * 256 + 3 * 65536 = 197121. SetTextColor replaces
  // the packed value as it is, and the 100 characters given to SetText are cut to 79.
  EXPECT_EQ((Calls{"font: begin", "font: text 3 4 hi there 197121", "font: end", "font: begin",
                   "font: text 3 4 " + std::string(79, 'x') + " 7", "font: end"}),
            rig.m_Toolkit.m_Log.With("font"));
}

// A root procedure per button counting the messages it gets: N all, H hover, L leave, K click.
const char* const kCounters =
    "#VAR N 0 #VAR H 0 #VAR L 0 #VAR K 0 #VAR M - #PROC P GET_MESSAGE M INC N "
    "IF [M] == SM_MOUSE_HOVER INC H ENDIF IF [M] == SM_MOUSE_LEAVE INC L ENDIF "
    "IF [M] == SM_LBUTTON_CLICK INC K ENDIF RET ";

TEST(ScriptControls, InactiveButtonNeverClicks) {
  SToolkitRig rig;
  rig.Load(std::string(kCounters) + "#SETWINDOW SHOW #BUTTON B f b 0 0 1 #SETPROC P #END");
  ASSERT_EQ(1u, rig.m_Toolkit.m_vButtons.size());
  CFakeButtonPart* pPart = rig.m_Toolkit.m_vButtons[0];
  // Presses and crossings are offered in each round, yet the part gets no update while its window
  // is inactive. It is still advanced once a frame, hence the four calls.
  for (int i = 0; i < 4; ++i) {
    pPart->Press();
    pPart->m_bOver = i % 2 == 0;
    rig.Frames(1);
  }
  EXPECT_EQ("0", rig.Var("K"));
  EXPECT_EQ("0", rig.Var("H"));
  EXPECT_EQ(0, pPart->m_nUpdates);
  EXPECT_EQ(4u, rig.m_Toolkit.m_Log.With("b: advance").size());
  // Active: the click runs the procedure in the frame of the click.
  rig.Find("B")->Activate();
  pPart->m_bOver = false;
  pPart->Press();
  rig.Frames(1);
  EXPECT_EQ("1", rig.Var("K"));
  // The total stays at four: the active frame makes no advance call of its own.
  EXPECT_EQ(4u, rig.m_Toolkit.m_Log.With("b: advance").size());
}

TEST(ScriptControls, HoverAndLeaveOncePerCrossing) {
  for (const char* pDirective : {"#BUTTON B f b 0 0 3", "#ANIBUTTON B f b c d e 0 0 3"}) {
    SToolkitRig rig;
    rig.Load(std::string(kCounters) + "#SETWINDOW ACTIVE " + pDirective + " #SETPROC P #END");
    CFakeButtonPart* pPart = rig.m_Toolkit.m_vButtons.at(0);
    // The pointer enters in frames 1 and 6 and leaves in frames 4 and 7, which gives two hovers
    // and two leaves. Frames that repeat the last position must post nothing.
    for (bool bOver : {true, true, true, false, false, true, false}) {
      pPart->m_bOver = bOver;
      rig.Frames(1);
    }
    EXPECT_EQ("2", rig.Var("H")) << pDirective;
    EXPECT_EQ("2", rig.Var("L")) << pDirective;
    EXPECT_EQ("5", rig.Var("N")) << pDirective;  // SM_CREATE and the four
  }
}

TEST(ScriptControls, AnimatedButtonRunsWhileAsleepAButtonDoesNot) {
  SToolkitRig rig;
  // Each procedure counts once before its sleep and once after it, so a value of 1 means still
  // asleep and 2 means resumed.
  rig.Load("#VAR A 0 #VAR B 0 #PROC PA INC A SLEEP 10 INC A RET #PROC PB INC B SLEEP 10 INC B RET "
           "#SETWINDOW ACTIVE #ANIBUTTON X f a b c d 0 0 1 #SETPROC PA #END #BUTTON Y f b 0 0 1 #SETPROC PB #END");
  rig.Frames(1);  // both sleep on SM_CREATE
  EXPECT_EQ("1", rig.Var("A"));
  EXPECT_EQ("1", rig.Var("B"));
  for (CFakeButtonPart* p : rig.m_Toolkit.m_vButtons) p->Press();
  rig.Frames(1);
  EXPECT_EQ("1", rig.Var("A"));  // asleep: no input, no click
  // Both buttons get the same message while asleep. The animated one runs its procedure on it in
  // the next frame; the plain one keeps it queued until its sleep is over.
  rig.Find("X")->PostMessage(rig.Find("X"), SM_USER, 0, 0);
  rig.Find("Y")->PostMessage(rig.Find("Y"), SM_USER, 0, 0);
  rig.Frames(1);
  EXPECT_EQ("2", rig.Var("A"));
  EXPECT_EQ("1", rig.Var("B"));
  EXPECT_EQ(1, rig.m_Toolkit.m_vButtons[0]->m_nUpdates);  // the first frame's only
  rig.Frames(9);  // Y's sleep runs out, then SM_USER resumes it
  EXPECT_EQ("2", rig.Var("B"));
}

TEST(ScriptControls, ButtonOperationsAndDrawing) {
  SToolkitRig rig;
  rig.Load("#SETWINDOW SHOW #WINDOW W 100 50 #BUTTON B fold file 10 20 2 #END #END");
  // The part is made at the sum of the window's and the button's positions: 100 + 10 and 50 + 20.
  EXPECT_EQ((Calls{"make one 2 110 70 fold file"}), rig.m_Toolkit.m_Log.With("make"));
  CScriptWindow* p = rig.Find("W.B");
  p->SetFrame(3);
  // The value is wider than a byte on purpose; what reaches the part is 255.
  p->SetButton(0x1FF);
  p->DisableButton();
  p->EnableButton();
  rig.Find("W")->MoveWindow(200, 50, 0, 0);  // lands in the next step
  rig.Frames(1);
  // The setters reach the part at once and in order, before the frame. The step moves W to 200
  // ahead of the drawing, so the button is drawn at 210 and not at 110.
  EXPECT_EQ((Calls{"file: frame 3", "file: state 255", "file: disable", "file: enable", "file: advance",
                   "file: draw 210 70 0 32"}),
            rig.m_Toolkit.m_Log.With("file"));
}

struct SFailRow {
  const char* s_pLayout;
};

class ControlsThatFail : public ::testing::TestWithParam<SFailRow> {};

TEST_P(ControlsThatFail, LeaveNoControlAndNoPart) {
  SToolkitRig rig;
  // The appended text puts IN inside the failing control's block and AFTER behind it. AFTER must
  // be the only child of the root, which shows that the block was skipped up to its own #END and
  // no further.
  rig.Load(std::string(GetParam().s_pLayout) + " #WINDOW IN 0 0 #END #END #WINDOW AFTER 0 0 #END");
  EXPECT_EQ(1u, rig.Root()->GetChildCount()) << GetParam().s_pLayout;
  EXPECT_STREQ("AFTER", rig.Root()->GetChild(0)->GetName());
  // Nothing made for the refused control may survive it, whichever of its names or numbers caused
  // the refusal.
  EXPECT_EQ(0, rig.m_Toolkit.m_Log.s_nLive);
}

// One byte more than the 31 that NamesOf31BytesLoad accepts. SFailRow keeps just a pointer, so the
// strings whose c_str() it takes are constants at namespace scope that last as long as the tests.
// k32 has to stay above the two built from it.
const std::string k32(32, 'n');
const std::string kScroll32 = "#SCROLL S X 0 0 10 100 10 10 f up 0 0 down 0 110 bar 0 10 " + k32;
const std::string kButton32 = "#BUTTON B " + k32 + " file 0 0 1";

INSTANTIATE_TEST_SUITE_P(
    ScriptControls, ControlsThatFail,
    ::testing::Values(SFailRow{"#BUTTON B f missing 0 0 1"}, SFailRow{"#BUTTON B f b 0 0 5"},
                      SFailRow{"#BUTTON B f b 0 0 0"}, SFailRow{"#ANIBUTTON B f a b missing d 0 0 1"},
                      SFailRow{"#ANIBUTTON B f a b c d 0 0 5"}, SFailRow{kButton32.c_str()},
                      SFailRow{"#SCROLL S X 0 0 10 100 10 10 f up 0 0 down 0 110 bar 0 10 missing"},
                      SFailRow{kScroll32.c_str()}));

TEST(ScriptControls, NamesOf31BytesLoad) {
  SToolkitRig rig;
  const std::string k31(31, 'n');
  // Four of the names are at the limit of 31 bytes, two in each control, and both controls must
  // still be made.
  rig.Load("#BUTTON B " + k31 + " " + k31 + " 0 0 1 #END #SCROLL S X 0 0 10 100 10 10 " + k31 + " " + k31 +
           " 0 0 d 0 1 b 0 0 t #END");
  EXPECT_EQ(2u, rig.Root()->GetChildCount());
}

// A 12-line box showing 5 under its scroll: bar at (60, 30) of the window, arrows around.
const char* const kScrollRoom =
    "#TEXTDATA T \"1\" \"2\" \"3\" \"4\" \"5\" \"6\" \"7\" \"8\" \"9\" \"10\" \"11\" \"12\" "
    "#SETWINDOW SHOW #SETWINDOW ACTIVE #WINDOW W 100 100 #TEXTBOX X 0 0 5 0 16 w 0 0 0 #END "
    "#SCROLL S W.X 50 0 10 80 10 10 f up 0 0 down 0 90 bar 10 10 thumb #END #END";

TEST(ScriptControls, ScrollSetsTheFirstLineFromTheBar) {
  SToolkitRig rig;
  rig.Load(kScrollRoom);
  ASSERT_EQ(1u, rig.m_Toolkit.m_vScrolls.size());
  CFakeScrollPart* pBar = rig.m_Toolkit.m_vScrolls[0];
  // Three offsets add up: W at 100, 100, the scroll at 50, 0 and the bar at 10, 10 give 160, 110.
  EXPECT_EQ(160, pBar->m_Desc.s_nBarX);
  EXPECT_EQ(110, pBar->m_Desc.s_nBarY);
  CScriptTextBox* pBox = static_cast<CScriptTextBox*>(rig.Find("W.X"));
  pBox->SetTextData(rig.Root()->GetScriptData()->FindTextData("T"));
  pBox->SetFirstLine(7);
  rig.Frames(1);
  EXPECT_EQ(1, pBox->GetFirstLine());  // bar value 0
  EXPECT_EQ(12, pBar->m_nRange);
  EXPECT_EQ(5, pBar->m_nPage);
  pBar->m_Down.Press();
  rig.Frames(1);
  EXPECT_EQ(2, pBox->GetFirstLine());
  pBar->m_nPos = 7;
  rig.Frames(1);
  EXPECT_EQ(8, pBox->GetFirstLine());
  // The log also holds earlier frames, so only its last four calls are compared: the drawing order
  // of the latest frame.
  EXPECT_EQ((Calls{"bar: draw 160 110", "up: draw 150 100 0 32", "down: draw 150 190 0 32", "thumb: draw 160 117"}),
            Calls(rig.m_Toolkit.m_Log.s_vCalls.end() - 4, rig.m_Toolkit.m_Log.s_vCalls.end()));
  rig.Find("W.S")->ResetBar();
  rig.Frames(1);
  EXPECT_EQ(1, pBox->GetFirstLine());
}

TEST(ScriptControls, InactiveScrollTakesNoInputButSetsTheLine) {
  SToolkitRig rig;
  rig.Load(kScrollRoom);
  CFakeScrollPart* pBar = rig.m_Toolkit.m_vScrolls.at(0);
  rig.Find("W.S")->Deactivate();
  pBar->m_nPos = 3;
  pBar->m_Down.Press();
  rig.Frames(2);
  EXPECT_EQ(0, pBar->m_nUpdates);
  EXPECT_EQ(0, pBar->m_Down.m_nUpdates);
  EXPECT_EQ(4, static_cast<CScriptTextBox*>(rig.Find("W.X"))->GetFirstLine());
}

TEST(ScriptControls, MisspeltScrollTargetSetsNothing) {
  SToolkitRig rig;
  rig.Load("#SETWINDOW SHOW #SETWINDOW ACTIVE #TEXTBOX X 0 0 5 0 16 w 0 0 0 #END "
           "#SCROLL S XX 50 0 10 80 10 10 f up 0 0 down 0 90 bar 10 10 thumb #END");
  CFakeScrollPart* pBar = rig.m_Toolkit.m_vScrolls.at(0);
  CScriptTextBox* pBox = static_cast<CScriptTextBox*>(rig.Find("X"));
  pBox->SetFirstLine(3);
  // No line count can be -5, so finding it unchanged proves that the range was not written. The
  // scroll's target is XX, which names no window, and so X keeps its first line too; the bar and
  // the thumb are still drawn in both frames.
  pBar->m_nRange = -5;
  pBar->m_nPos = 2;
  rig.Frames(2);
  EXPECT_EQ(3, pBox->GetFirstLine());
  EXPECT_EQ(-5, pBar->m_nRange);  // untouched
  EXPECT_EQ(2u, rig.m_Toolkit.m_Log.With("bar: draw").size());
  EXPECT_EQ(2u, rig.m_Toolkit.m_Log.With("thumb: draw").size());
  EXPECT_EQ(nullptr, static_cast<CScriptScroll*>(rig.Find("S"))->FindTarget());
}

TEST(ScriptControls, ZeroLineBoxGivesThePageOne) {
  SToolkitRig rig;
  rig.Load("#TEXTDATA T \"a\" \"b\" #SETWINDOW SHOW #TEXTBOX X 0 0 0 0 16 w 0 0 0 #END "
           "#SCROLL S X 50 0 10 80 10 10 f up 0 0 down 0 90 bar 10 10 thumb #END");
  CScriptTextBox* pBox = static_cast<CScriptTextBox*>(rig.Find("X"));
  pBox->SetTextData(rig.Root()->GetScriptData()->FindTextData("T"));
  rig.Frames(1);
  // The box shows zero lines, but the page given to the bar is raised to 1. Its drawing still
  // opens and closes the font, with no text in between.
  EXPECT_EQ(1, rig.m_Toolkit.m_vScrolls.at(0)->m_nPage);
  EXPECT_EQ((Calls{"font: begin", "font: end"}), rig.m_Toolkit.m_Log.With("font"));
}

TEST(ScriptControls, SleepingCaptionWakesAndMovingCaptionMoves) {
  SToolkitRig rig;
  rig.Load("#VAR N 0 #PROC P INC N SLEEP 2 INC N RET #CAPTION C 0 0 t 0 0 0 #SETPROC P #END");
  // The move runs over a few frames while the procedure has a sleep of its own to get through. Six
  // frames are enough for both, so N must have its second count and the caption must stand at y
  // 30.
  rig.Find("C")->MoveWindow(0, 30, 0, 3);
  rig.Frames(6);
  EXPECT_EQ("2", rig.Var("N"));  // resumed by its SM_WAKE_UP
  EXPECT_EQ(30, rig.Find("C")->GetPos().s_nY);
}

}  // namespace
