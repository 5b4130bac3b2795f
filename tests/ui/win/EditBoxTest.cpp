// The game's text field on its hidden EDIT control, under a scripted input method: byte
// limits, filtering, Korean texts in CP949, the Japanese merge and the IME calls.
#include <gtest/gtest.h>

#include <string>

#include "EditBox.h"
#include "MemoryScan.h"
#include "ScriptedImm.h"

namespace {

const char kHan[] = "\xC7\xD1";  // CP949 "한"
const char kGul[] = "\xB1\xDB";  // "글"
// Hiragana "あい" in CP949, as an IME of this code page hands them out.
const char kA[] = "\xAA\xA2";
const char kI[] = "\xAA\xA4";

class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, m_Game.Handle());
    ASSERT_EQ(1, m_Box.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 0));
    m_Box.SetLanguage(0);
  }
  std::string Text(int32_t nSize = 1000) {
    std::string s(static_cast<size_t>(nSize) + 8, '#');
    m_Box.GetText(&s[0], nSize);
    return std::string(s.c_str());
  }
  LRESULT Send(UINT nMsg, WPARAM wParam, LPARAM lParam = 0) {
    return SendMessageW(m_Box.GetControl(), nMsg, wParam, lParam);
  }
  void TypeW(const wchar_t* p) {
    for (; *p; ++p) Send(WM_CHAR, *p);
  }
  CScriptedImm m_Imm;
  CGameWindow m_Game;
  CEditBox m_Box;
};

TEST_F(EditBoxTest, LimitAndLeadByteGuard) {
  m_Box.Activate();
  m_Box.SetLimit(10);
  struct SCase {
    std::string strSet, strWant;
  } cases[] = {
      {"abcdefghij", "abcdefghij"},                               // exactly the limit
      {"abcdefghijk", "abcdefghij"},                              // limit + 1
      {std::string("abcdefghi") + kHan, "abcdefghi"},             // the last kept byte is a lead byte
      {std::string(kHan) + kGul + kHan + kGul + kHan + "x", std::string(kHan) + kGul + kHan + kGul + kHan},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(1, m_Box.SetText(c.strSet.c_str()));
    EXPECT_EQ(c.strWant, Text()) << c.strSet;
    EXPECT_EQ(static_cast<int32_t>(c.strWant.size()), m_Box.GetTextLength());
  }
  // A short buffer never overruns and never ends in half a character.
  m_Box.SetText((std::string("ab") + kHan).c_str());
  EXPECT_EQ("ab", Text(4));
}

TEST_F(EditBoxTest, InactiveBoxAnswersNothing) {
  m_Box.SetText("lost");  // inactive since Create
  m_Box.Activate();
  EXPECT_EQ("", Text());
  m_Box.SetText("kept");
  m_Box.Deactivate();
  EXPECT_EQ("", Text());  // the control answers nothing while inactive
  m_Box.SetText("changed");
  m_Box.Clear();
  TypeW(L"zz");
  m_Box.Activate();
  EXPECT_EQ("kept", Text());
  EXPECT_EQ(1, m_Imm.S().Called("Open 0"));  // Deactivate closes the game window's IME
  EXPECT_EQ(m_Game.Handle(), m_Imm.S().hLastContextOf);
}

TEST_F(EditBoxTest, WipeOverwritesTheControlsTextActiveOrNot) {
  m_Box.Activate();
  m_Box.SetLimit(20);
  // Typed from narrow text: a wide literal here would be a copy the search finds.
  for (const char* p = "Zw1pe-marker"; *p; ++p) Send(WM_CHAR, static_cast<unsigned char>(*p));
  const char kTrace[] = "w1pe-marker";  // an emptied control keeps all but the first unit
  ASSERT_GE(MemoryHoldingWide(kTrace), 1);
  m_Box.Deactivate();  // the field closed before the wipe: the control answers nothing
  m_Box.Wipe();
  EXPECT_EQ(0, MemoryHoldingWide(kTrace));
  m_Box.Activate();
  EXPECT_EQ("", Text());
  TypeW(L"ok");
  EXPECT_EQ("ok", Text()) << "the box takes text again";
}

TEST_F(EditBoxTest, FilteringAndFlags) {
  m_Box.Activate();
  TypeW(L"a\r\t\x1B\x01" L"b\x7F");
  HoldControl(true);
  Send(WM_CHAR, 'v');
  Send(WM_CHAR, 0x16);  // Ctrl+V
  HoldControl(false);
  EXPECT_EQ("ab", Text());
  EXPECT_EQ(0, Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_Box.GetControl()), 0));

  m_Box.SetCaret(0);
  Send(WM_KEYDOWN, VK_BACK);
  EXPECT_EQ(1, m_Box.IsBackAtStart());
  m_Box.SetCaret(1);
  Send(WM_KEYDOWN, VK_BACK);
  EXPECT_EQ(0, m_Box.IsBackAtStart());
  m_Box.SetCaretEnd();
  EXPECT_EQ(2, m_Box.GetCaret());
  Send(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(1, m_Box.IsDeleteAtEnd());
  m_Box.SetCaret(0);
  Send(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(0, m_Box.IsDeleteAtEnd());

  EXPECT_EQ(0, m_Box.IsEscape());
  Send(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(1, m_Box.IsEscape());

  // Print Screen reaches the game window while typing.
  CGameWindow::Log().clear();
  Send(WM_KEYDOWN, VK_SNAPSHOT);
  Send(WM_KEYUP, VK_SNAPSHOT);
  Send(WM_KEYUP, 'A');
  EXPECT_TRUE(CGameWindow::Got(WM_KEYDOWN, VK_SNAPSHOT));
  EXPECT_TRUE(CGameWindow::Got(WM_KEYUP, VK_SNAPSHOT));
  EXPECT_FALSE(CGameWindow::Got(WM_KEYUP, 'A'));
  // And from a box that went inactive while its control kept the focus.
  m_Box.Deactivate();
  CGameWindow::Log().clear();
  Send(WM_KEYUP, VK_SNAPSHOT);
  Send(WM_KEYUP, 'A');
  EXPECT_TRUE(CGameWindow::Got(WM_KEYUP, VK_SNAPSHOT));
  EXPECT_FALSE(CGameWindow::Got(WM_KEYUP, 'A'));
}

TEST_F(EditBoxTest, EscapeAndResultsInBothModes) {
  m_Box.Activate();
  for (int32_t nLanguage : {0, 1}) {
    m_Box.SetLanguage(nLanguage);
    Send(WM_IME_STARTCOMPOSITION, 0);
    m_Imm.S().strComp = kA;
    Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(0, m_Box.IsEscape());
    Send(WM_KEYDOWN, VK_ESCAPE);
    // Escape inside a Japanese composition belongs to the IME.
    EXPECT_EQ(nLanguage == 0 ? 1 : 0, m_Box.IsEscape()) << nLanguage;
    m_Imm.S().strResult = kA;
    Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(1, m_Box.IsEscape()) << nLanguage;
    EXPECT_EQ(nLanguage, m_Box.GetCore().IsResult());
    Send(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(0, m_Box.GetCore().IsComposing());
  }
}

TEST_F(EditBoxTest, KoreanTextRoundTripsAsCp949Bytes) {
  m_Box.Activate();
  TypeW(L"\xD55C\xAE00" L"ab");  // "한글ab" as UTF-16 characters
  EXPECT_EQ(std::string(kHan) + kGul + "ab", Text());
  EXPECT_EQ(6, m_Box.GetCaret());
  EXPECT_EQ(6, m_Box.GetCore().GetCaret());
  m_Box.SetCaret(3);  // inside "글": back to its start
  EXPECT_EQ(2, m_Box.GetCaret());
  SendMessageA(m_Box.GetControl(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x\xC7\xD1"));
  EXPECT_EQ(std::string(kHan) + "x" + kHan + kGul + "ab", Text());
  EXPECT_EQ(5, m_Box.GetCaret());
  // Backspace takes the whole character before the caret.
  Send(WM_CHAR, VK_BACK);
  EXPECT_EQ(std::string(kHan) + "x" + kGul + "ab", Text());
  EXPECT_EQ(3, m_Box.GetCaret());
  // A double-byte character sent as two ANSI character messages, and an IME character.
  m_Box.Clear();
  SendMessageA(m_Box.GetControl(), WM_CHAR, 0xC7, 0);
  SendMessageA(m_Box.GetControl(), WM_CHAR, 0xD1, 0);
  Send(WM_IME_CHAR, 0xAE00);
  EXPECT_EQ(std::string(kHan) + kGul, Text());
  EXPECT_EQ(4, m_Box.GetCaret());
}

TEST_F(EditBoxTest, TypingStopsAtTheByteLimit) {
  m_Box.Activate();
  m_Box.SetLimit(5);
  TypeW(L"\xD55C\xD55C\xD55C");  // 2 + 2 fit, the third does not
  EXPECT_EQ(std::string(kHan) + kHan, Text());
  TypeW(L"ab");
  EXPECT_EQ(std::string(kHan) + kHan + "a", Text());
  Send(WM_IME_CHAR, 0xAE00);  // no room for "글"
  EXPECT_EQ(std::string(kHan) + kHan + "a", Text());
  m_Box.SetCaret(0);
  SendMessageA(m_Box.GetControl(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\xB1\xDB"));
  EXPECT_EQ(std::string(kHan) + kHan + "a", Text());  // no room for two bytes
  // A selection makes room.
  Send(EM_SETSEL, 0, 1);
  SendMessageA(m_Box.GetControl(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\xB1\xDB" "cd"));
  EXPECT_EQ(std::string(kGul) + kHan + "a", Text());
}

TEST_F(EditBoxTest, JapaneseCompositionMergesAtTheCaret) {
  m_Box.Activate();
  m_Box.SetLanguage(1);
  m_Box.SetText("abcdef");
  m_Box.SetCaret(4);
  Send(WM_IME_STARTCOMPOSITION, 0);
  EXPECT_TRUE(m_Imm.S().Called("Open 1"));  // the game window's IME opens
  EXPECT_EQ(1, m_Box.GetCore().IsImeOpened());
  m_Imm.S().strComp = std::string(kA) + kI + kA;
  m_Imm.S().attr = {1, 1, 0, 0, 2, 2};
  m_Imm.S().clauses = {0, 4, 6};
  Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_COMPATTR | GCS_COMPCLAUSE);
  EXPECT_EQ(0, m_Box.GetCore().IsCharacter());
  EXPECT_EQ("abcd" + m_Imm.S().strComp + "ef", Text());
  EXPECT_EQ(4, m_Box.GetCore().GetCompStart());
  EXPECT_EQ(10, m_Box.GetCore().GetCompEnd());
  EXPECT_EQ("abcd", std::string(m_Box.GetCore().GetBefore()));
  EXPECT_EQ("ef", std::string(m_Box.GetCore().GetAfter()));
  EXPECT_EQ(3, m_Box.GetCore().GetClauseCount());  // 12 bytes / 4
  EXPECT_EQ(6u, m_Box.GetCore().GetClauses()[2]);
  EXPECT_EQ(2, m_Box.GetCore().GetAttributes()[4]);
  EXPECT_EQ(0, m_Box.GetCore().GetAttributes()[6]);
  EXPECT_EQ(4, m_Box.GetCore().GetCaret());

  // Any passed-on key forces the IME's own window far off the screen.
  Send(WM_KEYUP, 'A');
  ASSERT_TRUE(m_Imm.S().Called("SetWindow"));
  EXPECT_EQ(static_cast<DWORD>(CFS_FORCE_POSITION | CFS_RECT), m_Imm.S().form.dwStyle);
  EXPECT_EQ(3500, m_Imm.S().form.ptCurrentPos.x);
  EXPECT_EQ(2900, m_Imm.S().form.ptCurrentPos.y);
  EXPECT_TRUE(IsRectEmpty(&m_Imm.S().form.rcArea));
  EXPECT_EQ(m_Box.GetControl(), m_Imm.S().hLastContextOf);

  m_Box.CompleteComposition();
  EXPECT_TRUE(m_Imm.S().Called("Notify " + std::to_string(NI_COMPOSITIONSTR) + " " + std::to_string(CPS_COMPLETE)));
  EXPECT_EQ(0, m_Box.GetCore().IsComposing());
  EXPECT_STREQ("", m_Box.GetCore().GetComposition());
  EXPECT_EQ(0, m_Box.GetTextLength());
  EXPECT_EQ("", Text());
  EXPECT_EQ(m_Imm.S().nGets, m_Imm.S().nReleases);  // every context given back
}

TEST_F(EditBoxTest, EmptyCompositionEndsTheMerge) {
  m_Box.Activate();
  m_Box.SetLanguage(1);
  m_Box.SetText("xy");
  m_Box.SetCaretEnd();
  Send(WM_IME_STARTCOMPOSITION, 0);
  m_Imm.S().strComp = "";
  EXPECT_EQ("xy", Text());
  EXPECT_EQ(0, m_Box.GetCore().IsComposing());
  EXPECT_EQ(-1, m_Box.GetCore().GetCompStart());
}

TEST_F(EditBoxTest, OversizeMergeIsCutSafely) {
  m_Box.Activate();
  m_Box.SetLanguage(1);
  m_Box.SetLimit(200);
  m_Box.SetText(std::string(120, 't').c_str());
  m_Box.SetCaret(60);
  Send(WM_IME_STARTCOMPOSITION, 0);
  std::string strComp;
  while (strComp.size() < 600) strComp += kA;  // more than the IME read takes
  m_Imm.S().strComp = strComp;
  m_Imm.S().clauses.assign(100, 2);  // more than the 256-byte read
  Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  std::string out(1000, '#');
  m_Box.GetText(&out[0], 1000);
  const std::string got(out.c_str());
  EXPECT_EQ(498u, got.size());
  EXPECT_EQ(std::string(60, 't') + strComp.substr(0, 438), got);
  EXPECT_EQ(std::string(500, '#'), out.substr(500));  // nothing written past the copy
  EXPECT_EQ(64, m_Box.GetCore().GetClauseCount());
  EXPECT_EQ(498u, strlen(m_Box.GetCore().GetComposition()));  // whole characters of the 500 bytes read
}

TEST_F(EditBoxTest, CompleteWithoutContextStillClears) {
  m_Box.Activate();
  m_Box.SetLanguage(1);
  m_Box.SetText("abc");
  Send(WM_IME_STARTCOMPOSITION, 0);
  m_Imm.S().bNoContext = true;
  m_Box.CompleteComposition();
  EXPECT_FALSE(m_Imm.S().Called("Notify " + std::to_string(NI_COMPOSITIONSTR) + " " + std::to_string(CPS_COMPLETE)));
  EXPECT_EQ("", Text());
  // Korean mode never composes: neither completes nor cancels touch the IME.
  m_Box.SetLanguage(0);
  m_Imm.S().bNoContext = false;
  m_Imm.S().calls.clear();
  Send(WM_IME_STARTCOMPOSITION, 0);
  m_Box.CompleteComposition();
  m_Box.CancelComposition();
  EXPECT_TRUE(m_Imm.S().calls.empty());
}

TEST_F(EditBoxTest, SlotsFocusAndTheControlsEnd) {
  CEditBox second, third;
  EXPECT_EQ(0, second.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 0));  // slot 0 is taken
  EXPECT_EQ(1, second.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 7));  // any other slot is slot 1
  EXPECT_EQ(0, third.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 1));
  second.Close();
  EXPECT_EQ(1, third.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 1));
  // Each box answers through its own slot.
  m_Box.Activate();
  third.Activate();
  m_Box.SetText("zero");
  third.SetText("one");
  char sz[16];
  third.GetText(sz, sizeof(sz));
  EXPECT_STREQ("one", sz);
  EXPECT_EQ("zero", Text());
  EXPECT_EQ(0, GetWindowLongW(m_Box.GetControl(), GWL_STYLE) & WS_VISIBLE);
  RECT rc;
  GetWindowRect(m_Box.GetControl(), &rc);
  EXPECT_EQ(645, rc.right - rc.left);
  EXPECT_EQ(20, rc.bottom - rc.top);
  // The game window's end takes the controls with it; the boxes forget them.
  DestroyWindow(m_Game.Handle());
  EXPECT_EQ(nullptr, m_Box.GetControl());
  EXPECT_EQ(nullptr, third.GetControl());
  EXPECT_EQ("", Text());
  m_Box.Close();
}

TEST_F(EditBoxTest, FocusFollowsTheActiveBox) {
  ShowWindow(m_Game.Handle(), SW_SHOWNA);
  m_Box.Activate();
  EXPECT_EQ(m_Box.GetControl(), GetFocus());
  m_Box.Deactivate();
  EXPECT_EQ(m_Game.Handle(), GetFocus());
  m_Box.Focus();
  EXPECT_EQ(m_Game.Handle(), GetFocus());
  m_Box.Activate();
  SetFocus(m_Game.Handle());
  m_Box.Focus();
  EXPECT_EQ(m_Box.GetControl(), GetFocus());
}

}  // namespace
