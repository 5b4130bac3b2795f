/*
 * Runs procedures written as layout text, through whole frames or through CScriptWindow::Execute,
 * and checks what they leave in variables, queues, controls and the game fakes. A procedure runs
 * because its window has a message queued, and SM_CREATE is there from the start, so one frame is
 * enough for a first run. A sleeping procedure leaves later messages in the queue until it
 * resumes. Later tests turn to the limits on words, messages and nested loops that end a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionDoubles.h"
#include "ScriptData.h"

namespace {

// A root procedure over the given statements, run for the root's SM_CREATE in one frame;
// R is the result variable.
struct SStmtRow {
  const char* s_pBody;
  const char* s_pR;
};

class Statements : public ::testing::TestWithParam<SStmtRow> {};

TEST_P(Statements, StoreIntoR) {
  SMissionRig rig;
  // R starts as a dash, so a statement that wrote nothing can be told from one that wrote 0 or an
  // empty text.
  rig.Load(std::string("#VAR R - #VAR S 5 #VAR T 10 #VAR M - #PROC MAIN ") + GetParam().s_pBody + " #SETPROC MAIN");
  rig.Frames(1);
  EXPECT_EQ(GetParam().s_pR, rig.Var("R")) << GetParam().s_pBody;
}

// == compares text, so 10 and 010 differ, while > and >= compare numbers: 10 > 9 would fail as
// text. Division truncates toward zero, giving -3 for 7 by -2 and a remainder of -1 for -7 by 2.
// Sums wrap in 32 bits, and the lowest number divided by -1 yields itself instead of trapping. In
// the nested case the false outer IF must pass over the inner IF and its ENDIF before it may take
// ELSE.
INSTANTIATE_TEST_SUITE_P(
    Execute, Statements,
    ::testing::Values(
        SStmtRow{"IF a = b SETVAR R yes ENDIF", "yes"},           // an unknown operator is true
        SStmtRow{"IF 10 == 010 SETVAR R yes ELSE SETVAR R no ENDIF", "no"},
        SStmtRow{"IF 5 >= 05 SETVAR R yes ENDIF", "yes"}, SStmtRow{"IF 10 > 9 SETVAR R yes ENDIF", "yes"},
        SStmtRow{"IF [S] < [T] SETVAR R yes ENDIF", "yes"}, SStmtRow{"IF S != S SETVAR R yes ENDIF SETVAR R no", "no"},
        SStmtRow{"IF 1 == 2 IF 1 == 1 SETVAR R inner ENDIF ELSE SETVAR R else ENDIF", "else"},
        SStmtRow{"ADD R 2 3", "5"}, SStmtRow{"SUB R 2 5", "-3"}, SStmtRow{"DIV R 7 -2", "-3"},
        SStmtRow{"MOD R -7 2", "-1"}, SStmtRow{"MUL R S T", "50"}, SStmtRow{"ADD R 2147483647 1", "-2147483648"},
        SStmtRow{"DIV R -2147483648 -1", "-2147483648"}, SStmtRow{"MOD R -2147483648 -1", "0"},
        SStmtRow{"SETVAR R 3 INC R INC R DEC R", "4"}, SStmtRow{"SETVAR R [S+1]", "6"},
        SStmtRow{"SETVAR R 0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789",
                 "0123456789012345678901234567890123456789012345678901234567890123456789012345678"},
        SStmtRow{"SETVAR R a ADD NOPE 1 2 SETVAR R b", "a"},         // a missing variable ends the run
        SStmtRow{"SETVAR R a DIV R 1 0 SETVAR R b", "a"},           // and so does a zero divisor
        SStmtRow{"GET_MESSAGE R", "SM_CREATE"}, SStmtRow{"GET_MESSAGE R GET_MESSAGE R", "SM_NULL"},
        SStmtRow{"GET_STIPUL anything R", "101"}, SStmtRow{"NOKEYWORD SETVAR R went-on", "went-on"},
        SStmtRow{"SETVAR R x // SETVAR R comment\nSETVAR R y", "y"},
        SStmtRow{"SETVAR R 0 LOOP INC R IF [R] >= 5 BREAK ENDIF ENDLOOP", "5"},
        SStmtRow{"SETVAR R 0 LOOP INC R IF [R] < 3 CONTINUE ENDIF BREAK ENDLOOP", "3"},
        SStmtRow{"SETVAR R 0 LOOP INC R IF [R] >= 5 BREAK ENDIF ENDLOOP INC R", "6"},
        SStmtRow{"BREAK ENDLOOP CONTINUE ELSE ENDIF SETVAR R stray", "stray"},
        SStmtRow{"SETVAR R a #VAR X 1 SETVAR R b", "a"},           // a directive ends the block
        SStmtRow{"SETVAR R a RET SETVAR R b", "a"},
        SStmtRow{"SETBUTTON . S SETVAR R set", "set"}, SStmtRow{"GET_DATA 11 R SETVAR R on", "on"}));

// A run ended by a zero divisor does not touch the place SLEEP saved, so the next message resumes
// there once more. Q staying at 1 shows that the top was not reached again.
TEST(Execute, DivByZeroResumesFromTheSavedPlace) {
  SMissionRig rig;
  rig.Load("#VAR R 0 #VAR Q 0 #PROC MAIN INC Q SLEEP 0 INC R DIV R 1 0 INC R RET #SETPROC MAIN");
  rig.Frames(1);  // SM_CREATE: INC Q, SLEEP 0 saves
  EXPECT_EQ("1", rig.Var("Q"));
  rig.Root()->PostMessage(rig.Root(), SM_USER, 0, 0);
  rig.Frames(1);  // from after SLEEP: INC R, DIV by 0 ends unsaved
  EXPECT_EQ("1", rig.Var("R"));
  rig.Root()->PostMessage(rig.Root(), SM_USER, 0, 0);
  rig.Frames(1);  // again from after SLEEP
  EXPECT_EQ("2", rig.Var("R"));
  EXPECT_EQ("1", rig.Var("Q"));
}

// SM_USER is posted behind SM_CREATE and waits in the queue through the sleep. It is therefore
// older than SM_WAKE_UP and is the message that resumes the procedure; after RET the wake-up finds
// no saved place.
TEST(Execute, SleepThreeSteps) {
  SMissionRig rig;
  rig.Load("#VAR R 0 #VAR M - #PROC MAIN GET_MESSAGE M INC R SLEEP 3 INC R RET #SETPROC MAIN");
  rig.Root()->PostMessage(rig.Root(), SM_USER, 0, 0);
  rig.Frames(1);  // SM_CREATE: sleeps
  EXPECT_EQ("1", rig.Var("R"));
  rig.Frames(3);  // three steps without messages; the third posts SM_WAKE_UP
  EXPECT_EQ("1", rig.Var("R"));
  EXPECT_EQ(0, rig.Root()->GetSleep());
  rig.Frames(1);  // resumes with the oldest queued message: SM_USER
  EXPECT_EQ("2", rig.Var("R"));
  rig.Frames(1);  // SM_WAKE_UP starts it from the top
  EXPECT_EQ("SM_WAKE_UP", rig.Var("M"));
}

// The show is a queued message, so it has to wait with the rest while W sleeps.
TEST(Execute, ShowToASleeperWaits) {
  SMissionRig rig;
  rig.Load("#PROC Z SLEEP 2 #WINDOW W 0 0 #SETPROC ..Z #WINDOW K 0 0 #END #END");
  CScriptWindow* pW = rig.Find("W");
  ASSERT_TRUE(pW->GetProcedure());
  rig.Frames(1);  // W sleeps on its SM_CREATE
  rig.Root()->ShowByName("W");
  rig.Frames(1);
  EXPECT_FALSE(pW->GetFlags() & CScriptWindow::eFlagVisible);
  rig.Frames(1);  // the sleep runs out: SM_WAKE_UP posted
  EXPECT_FALSE(pW->GetFlags() & CScriptWindow::eFlagVisible);
  rig.Frames(1);  // SM_SET_SHOW is taken first
  EXPECT_TRUE(pW->GetFlags() & CScriptWindow::eFlagVisible);
  EXPECT_TRUE(rig.Find("W.K")->GetFlags() & CScriptWindow::eFlagVisible);
}

struct SPumpRow {
  const char* s_pBody;
  int s_nAfterOneStep;
};

// A procedure that runs off its end lets the step go on to the next message, so N reaches 5. RET
// ends the step as well as the run, leaving four messages for later frames.
class FiveMessages : public ::testing::TestWithParam<SPumpRow> {};

TEST_P(FiveMessages, PerStep) {
  SMissionRig rig;
  rig.Load(std::string("#VAR N 0 #PROC MAIN INC N ") + GetParam().s_pBody + " #SETPROC MAIN");
  SScriptMsg msg;
  rig.Root()->GetMessage(&msg);  // drop SM_CREATE
  for (int i = 0; i < 5; ++i) rig.Root()->PostMessage(rig.Root(), SM_USER, i, 0);
  rig.Frames(1);
  EXPECT_EQ(std::to_string(GetParam().s_nAfterOneStep), rig.Var("N"));
}

INSTANTIATE_TEST_SUITE_P(Execute, FiveMessages, ::testing::Values(SPumpRow{"", 5}, SPumpRow{"RET", 1}));

TEST(Execute, WindowStatements) {
  SMissionRig rig;
  rig.Load("#PROC MAIN SEND_MESSAGE_CHILD P SM_USER 1 2 SEND_MESSAGE_CHILD P NOSUCH 0 0 "
           "TOGGLEWINDOW P SETPOS P 7 8 SETORDER P 3 MOVEWINDOW P 17 8 0 2 RET #SETPROC MAIN "
           "#WINDOW P 0 0 #WINDOW A 0 0 #END #WINDOW B 0 0 #END #END");
  CScriptWindow* pP = rig.Find("P");
  CScriptWindow* pA = rig.Find("P.A");
  SScriptMsg msg;
  // Emptying the queues first leaves just what the statements post to be read below.
  pA->GetMessage(&msg);  // SM_CREATE
  pP->GetMessage(&msg);
  // Run the root alone: its children are stepped by hand below.
  rig.Root()->GetMessage(&msg);
  rig.Root()->PostMessage(rig.Root(), SM_CREATE, 0, 0);
  CScriptWindow::Execute(rig.Root(), rig.Root());
  ASSERT_TRUE(pA->GetMessage(&msg));
  EXPECT_EQ(SM_USER, msg.s_nId);
  EXPECT_EQ(1, msg.s_nParam1);
  EXPECT_EQ(2, msg.s_nParam2);
  // The sender is the window whose children were addressed, not the root that ran the statement.
  EXPECT_EQ(pP, msg.s_pSender);
  ASSERT_TRUE(pA->GetMessage(&msg));
  // An unknown message name is still posted, with the id of SM_NULL.
  EXPECT_EQ(SM_NULL, msg.s_nId);
  ASSERT_TRUE(pP->GetMessage(&msg));
  EXPECT_EQ(SM_SET_SHOW, msg.s_nId);
  ASSERT_TRUE(pP->GetMessage(&msg));
  EXPECT_EQ(SM_SET_ACTIVE, msg.s_nId);
  // SETPOS acts at once, while MOVEWINDOW has only begun: x is still 7, and the steps toward 17
  // come when P is processed.
  EXPECT_EQ(7, pP->GetPos().s_nX);
  EXPECT_EQ(3, pP->GetLayer());
  EXPECT_TRUE(pP->IsMoving());
}

TEST(Execute, ToggleAVisibleWindowHidesThenDeactivates) {
  SMissionRig rig;
  rig.Load("#PROC MAIN TOGGLEWINDOW P RET #SETPROC MAIN #WINDOW P 0 0 #END");
  CScriptWindow* pP = rig.Find("P");
  // Setting the flags directly posts nothing, so once SM_CREATE is dropped the queue holds only
  // the toggle's two messages.
  pP->SetFlags(CScriptWindow::eFlagVisible | CScriptWindow::eFlagActive);
  SScriptMsg msg;
  pP->GetMessage(&msg);
  CScriptWindow::Execute(rig.Root(), rig.Root());
  ASSERT_TRUE(pP->GetMessage(&msg));
  EXPECT_EQ(SM_SET_HIDE, msg.s_nId);
  ASSERT_TRUE(pP->GetMessage(&msg));
  EXPECT_EQ(SM_SET_INACTIVE, msg.s_nId);
}

TEST(Execute, ControlStatements) {
  SMissionRig rig;
  // SET_TEXT with the name of a text data block takes its first line; a.b.c names none and is used
  // as it is. SET_TEXT_RESOURCE with an unknown name makes no call on the control. Colour parts
  // keep their low 8 bits: 256 becomes 0, so 255 | 0 << 8 | 0 << 16 is 255.
  rig.Load("#VAR B 4 #TEXTDATA HELP \"first\" \"second\" "
           "#PROC MAIN SETFRAME C 2 SETDIR C 1 SETIMAGE C IMG_[B] SET_TEXT C HELP SET_TEXT C a.b.c "
           "SET_TEXT_RESOURCE C HELP SET_TEXT_RESOURCE C NONE SETTEXTCOLOR C 255 0 256 SETBUTTON C B "
           "SETBUTTON C 9 DISABLEBUTTON C ENABLEBUTTON C SET_SCROLL C RET #SETPROC MAIN "
           "#CAPTION C 0 0 t 1 2 3 #END #WINDOW PLAIN 0 0 #END");
  ASSERT_EQ(1u, rig.m_Factory.m_vMade.size());
  rig.Frames(1);
  EXPECT_EQ((std::vector<std::string>{"frame 2", "mirror 1", "image IMG_4", "text first", "text a.b.c", "textdata",
                                      "color 255", "button 4", "button 9", "disable", "enable", "resetbar"}),
            rig.m_Factory.m_vMade[0]->m_vCalls);
  // The colour of the directive: red lowest.
  EXPECT_EQ(1 | 2 << 8 | 3 << 16, rig.m_Factory.m_vMade[0]->m_Args.s_anNumber[2]);
}

TEST(Execute, GameStatements) {
  SMissionRig rig;
  rig.m_Store.Set(0, 1000);
  rig.m_Session.SetStat(2, 77);
  rig.m_Session.Record().s_nOwnSlot = 2;
  rig.m_Core.SetComplete(11, 12);
  rig.m_Core.SetPlayable(21, 22);
  // L8 starts as x so that the 0 read later proves GET_LEVEL wrote it, although the host was not
  // asked about 8.
  rig.Load("#VAR M - #VAR L - #VAR L8 x #VAR T - #VAR A - #VAR B - #VAR C - #VAR D - #VAR CH - "
           "#PROC MAIN GET_MONEY M SUB_MONEY 300 GET_LEVEL 3 L GET_LEVEL 8 L8 GET_TRY_AMOUNT 2 T "
           "SET_TRY_AMOUNT 4 9 GET_COMPLETE A B GET_PLAYABLE C D SETCHARACTER 3 SETCHARACTER 9 "
           "GET_CHARACTER CH START 1 2 CARD_ROOM EXIT_ROOM DEBUG RET #SETPROC MAIN");
  rig.Frames(1);
  EXPECT_EQ("1000", rig.Var("M"));
  EXPECT_EQ(700, rig.m_Store.Get(0));
  for (uint32_t s = 1; s < 10; ++s) EXPECT_EQ(0, rig.m_Store.Get(s)) << s;  // slot 0 only
  EXPECT_EQ("13", rig.Var("L"));
  EXPECT_EQ("0", rig.Var("L8"));  // asked nothing of the host
  EXPECT_EQ((std::vector<int32_t>{3}), rig.m_Host.m_vAsked);
  EXPECT_EQ("77", rig.Var("T"));
  EXPECT_EQ(9, rig.m_Session.GetStat(4));
  EXPECT_EQ("11", rig.Var("A"));
  EXPECT_EQ("12", rig.Var("B"));
  EXPECT_EQ("21", rig.Var("C"));
  EXPECT_EQ("22", rig.Var("D"));
  EXPECT_EQ("3", rig.Var("CH"));  // 9 was refused
  EXPECT_EQ(3u, rig.m_Session.Record().s_nCreatureLine);
  // SETCHARACTER writes the session record and also the room slot given by s_nOwnSlot, here 2.
  EXPECT_EQ(3u, rig.m_Room.GetSlotValue(2));
  EXPECT_EQ(0u, rig.m_Room.GetSlotValue(0));
}

TEST(Execute, OwnSlotOutsideTheRoomLeavesItAlone) {
  SMissionRig rig;
  // The room slots read below are 0 to 7, and 8 is one past them. The record still takes the new
  // value; just the write to the room is left out.
  rig.m_Session.Record().s_nOwnSlot = 8;
  rig.Load("#PROC MAIN SETCHARACTER 5 RET #SETPROC MAIN");
  rig.Frames(1);
  EXPECT_EQ(5u, rig.m_Session.Record().s_nCreatureLine);
  for (uint32_t s = 0; s < 8; ++s) EXPECT_EQ(0u, rig.m_Room.GetSlotValue(s));
}

// Hostile procedures: every frame step ends.
struct SBoundRow {
  const char* s_pLayout;
};

class Bounds : public ::testing::TestWithParam<SBoundRow> {};

// Reaching the check is the main point, since a step without a limit would hang in Frames.
TEST_P(Bounds, EveryStepEnds) {
  SMissionRig rig;
  rig.Load(GetParam().s_pLayout);
  rig.Frames(5);
  EXPECT_LE(rig.Root()->GetQueueLength(), CScriptWindow::kQueueMax);
}

INSTANTIATE_TEST_SUITE_P(
    Execute, Bounds,
    ::testing::Values(SBoundRow{"#PROC MAIN LOOP ENDLOOP #SETPROC MAIN"},
                      SBoundRow{"#PROC MAIN SHOW . #SETPROC MAIN"},
                      SBoundRow{"#PROC MAIN LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP #SETPROC MAIN"},
                      SBoundRow{"#PROC MAIN LOOP IF 1 == 2 ENDIF ENDLOOP #SETPROC MAIN"},
                      SBoundRow{"#PROC MAIN LOOP SEND_MESSAGE_CHILD . SM_USER 0 0 ENDLOOP #SETPROC MAIN "
                                "#WINDOW A 0 0 #END"}));

TEST(Execute, WordBudgetEndsTheRunAndLogsOnce) {
  SMissionRig rig;
  rig.Load("#VAR N 0 #PROC MAIN INC N LOOP ENDLOOP #SETPROC MAIN");
  rig.Frames(1);
  EXPECT_EQ("1", rig.Var("N"));
  rig.Root()->PostMessage(rig.Root(), SM_USER, 0, 0);
  rig.Frames(1);
  EXPECT_EQ("2", rig.Var("N"));  // started over from the top, like RET
  // Both runs hit the budget but only the first is logged, so a window that keeps spinning does
  // not flood the log.
  ASSERT_EQ(1u, rig.m_Host.m_vLog.size());
  EXPECT_NE(std::string::npos, rig.m_Host.m_vLog[0].find("CScriptWindow::Execute"));
  EXPECT_NE(std::string::npos, rig.m_Host.m_vLog[0].find("[input]"));
}

// 300 windows, each spinning on its SM_CREATE: one frame runs at most the room's frame
// budget in all (not 300 window budgets), logs it once, and the windows left waiting keep
// their messages: every window has run once after enough frames.
TEST(Execute, FrameBudgetBoundsAllWindowsTogether) {
  const int kWindows = 300;
  std::string strLayout = "#VAR N 0 #PROC SPIN INC N LOOP ENDLOOP";
  for (int i = 0; i < kWindows; ++i) strLayout += " #WINDOW W" + std::to_string(i) + " 0 0 #SETPROC SPIN #END";
  SMissionRig rig;
  rig.Load(strLayout);
  rig.Frames(1);
  EXPECT_LE(rig.m_Core.GetFrameWords(), CScriptWindow::kWordsPerFrame);
  // A spinning window uses up its whole step budget, so this quotient is the number of windows
  // that get to run in a frame.
  const int nPerFrame = CScriptWindow::kWordsPerFrame / CScriptWindow::kWordsPerStep;
  EXPECT_EQ(std::to_string(nPerFrame), rig.Var("N"));
  size_t nFrameLines = 0;
  for (const std::string& s : rig.m_Host.m_vLog)
    if (s.find("eMissionFrameBudget") != std::string::npos) ++nFrameLines;
  EXPECT_EQ(1u, nFrameLines);
  // The division rounds down, but one frame has already run, so there are enough turns: with a
  // quotient of 7, say, 1 + 42 frames give 301. N still stops at 300, because a window without a
  // message does not run.
  rig.Frames(kWindows / nPerFrame);
  EXPECT_EQ(std::to_string(kWindows), rig.Var("N"));
  EXPECT_EQ(1u, rig.m_Core.GetBoundCount() - kWindows);  // a line per window, one for the frame
}

// Each run posts the message for the next one, so the queue would not empty within the step; the
// cap ends it, and N shows how many runs fit.
TEST(Execute, SelfPostingTakesAtMost256PerStep) {
  SMissionRig rig;
  rig.Load("#VAR N 0 #PROC MAIN INC N SHOW . #SETPROC MAIN");
  rig.Frames(1);
  EXPECT_EQ(std::to_string(CScriptWindow::kMsgsPerStep), rig.Var("N"));
}

TEST(Execute, ASleepingLoopRepeats) {
  SMissionRig rig;
  rig.Load("#VAR N 0 #PROC MAIN LOOP INC N SLEEP 1 ENDLOOP #SETPROC MAIN");
  // The first frame increments and sleeps, the second counts the sleep down and posts SM_WAKE_UP,
  // the third resumes inside the loop. N thus grows in frames 1, 3, 5, 7, 9 and 11, and the open
  // loop has to survive the sleep for ENDLOOP to jump back.
  rig.Frames(12);  // each wake-up repeats the body
  EXPECT_EQ("6", rig.Var("N"));
}

TEST(Execute, ElevenLoopsEndTheRunUnsaved) {
  SMissionRig rig;
  rig.Load("#VAR N 0 #PROC MAIN INC N LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP LOOP INC N #SETPROC MAIN");
  rig.Frames(1);
  // N would be 2 if the run had got past the nested LOOPs to the second INC.
  EXPECT_EQ("1", rig.Var("N"));
}

}  // namespace
