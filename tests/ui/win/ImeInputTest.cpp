// The IME chat input on a game window: what it takes while active, what goes on to the
// window, its text in CP949 bytes, the composition and the candidate page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImeInput.h"
#include "ScriptedImm.h"

namespace {

// Drives a CImeInput attached to a real hidden window by sending that window messages, then checks
// the text and caret the input holds and the log of what got through to the window's own
// procedure. Composition and candidate data come from a script, so a test fills the script first
// and then sends the message that makes the input read it. SetUp attaches the input with a limit
// of 20 bytes, but it takes no characters until Activate.
const char kHan[] = "\xC7\xD1";  // CP949 "한"
const char kGa[] = "\xB0\xA1";   // "가"
const char kGak[] = "\xB0\xA2";  // "각"

class ImeInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(1, m_Input.Attach(m_Game.Handle()));
    m_Input.SetLimit(20);
  }
  // SendMessageA returns only after the window procedure has run, so a test can check the result
  // on the next line.
  LRESULT Send(UINT nMsg, WPARAM wParam, LPARAM lParam = 0) { return SendMessageA(m_Game.Handle(), nMsg, wParam, lParam); }
  std::string Text() {
    char sz[64];
    m_Input.GetText(sz, sizeof(sz));
    return sz;
  }
  // Members are destroyed in reverse order, so the input goes while its window and the scripted
  // table still exist.
  CScriptedImm m_Imm;
  CGameWindow m_Game;
  CImeInput m_Input;
};

TEST_F(ImeInputTest, ActiveInputTakesKeysAndCharacters) {
  Send(WM_CHAR, 'x');  // inactive: the window's own procedure has it
  EXPECT_TRUE(CGameWindow::Got(WM_CHAR, 'x'));
  EXPECT_EQ("", Text());
  m_Input.Activate();
  CGameWindow::Log().clear();
  for (uint8_t c : {uint8_t('a'), uint8_t(0xC7), uint8_t(0xD1), uint8_t('b')}) Send(WM_CHAR, c);
  EXPECT_EQ(std::string("a") + kHan + "b", Text());
  // The text is 4 bytes long: the first Left moves from 4 to 3, the second steps over both bytes
  // of the Korean character to 1, where Delete removes them together.
  Send(WM_KEYDOWN, VK_LEFT);
  Send(WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(1, m_Input.GetCore().GetCaret());
  Send(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ("ab", Text());
  Send(WM_CHAR, '\t');  // Tab and Control characters are the window's
  HoldControl(true);
  Send(WM_CHAR, 'c');
  HoldControl(false);
  EXPECT_EQ("ab", Text());
  EXPECT_TRUE(CGameWindow::Got(WM_CHAR, '\t'));
  EXPECT_TRUE(CGameWindow::Got(WM_CHAR, 'c'));
  EXPECT_FALSE(CGameWindow::Got(WM_KEYDOWN, VK_LEFT));
  Send(WM_KEYDOWN, VK_HOME);
  Send(WM_CHAR, VK_BACK);
  EXPECT_EQ(0, m_Input.GetCore().IsBackAtStart());
  Send(WM_KEYDOWN, VK_END);
  Send(WM_CHAR, VK_BACK);
  Send(WM_CHAR, VK_BACK);
  EXPECT_EQ(1, m_Input.GetCore().IsBackAtStart());
  m_Input.Deactivate();
  Send(WM_CHAR, 'z');
  EXPECT_EQ("", Text());
}

TEST_F(ImeInputTest, CompositionAtTheCaretAndTheFullText) {
  m_Input.Activate();
  m_Input.SetText("ab");
  m_Input.End();
  m_Imm.S().strComp = kGa;
  Send(WM_IME_STARTCOMPOSITION, 0);
  Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  EXPECT_EQ(std::string("ab") + kGa, Text());
  EXPECT_EQ(1, m_Input.GetCore().IsComposing());
  m_Imm.S().strResult = kGak;
  Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  EXPECT_EQ(std::string("ab") + kGak, Text());
  EXPECT_EQ(4, m_Input.GetCore().GetCaret());
  EXPECT_FALSE(CGameWindow::Got(WM_IME_COMPOSITION, 0));
  // Without room for two bytes the composition goes on to the window.
  m_Input.SetLimit(5);
  // Four of the five bytes are used, so one is free while the scripted syllable needs two.
  Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  EXPECT_EQ(std::string("ab") + kGak, Text());
  EXPECT_TRUE(CGameWindow::Got(WM_IME_COMPOSITION, 0));
  EXPECT_EQ(m_Imm.S().nGets, m_Imm.S().nReleases);
}

// Builds a CANDIDATELIST byte by byte: a 24-byte header, a 4-byte offset for each candidate, then
// the strings. List(2) gets the offsets 32 and 34 and a total size of 36.
std::vector<uint8_t> List(int nCount) {
  std::vector<uint8_t> b(24 + 4 * static_cast<size_t>(nCount));
  auto put = [&b](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(8, static_cast<uint32_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    put(24 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(b.size()));
    b.push_back(static_cast<uint8_t>('A' + i));
    b.push_back(0);
  }
  put(0, static_cast<uint32_t>(b.size()));
  return b;
}

TEST_F(ImeInputTest, CandidatePageFollowsTheArrowKeys) {
  m_Input.Activate();
  m_Imm.S().candidates = List(11);
  Send(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
  EXPECT_STREQ("1.A 2.B 3.C 4.D 5.E 6.F 7.G 8.H 9.I", m_Input.GetCore().GetCandidateText());
  // With VK_PROCESSKEY the real key shows only in the scan code, bits 16 to 23 of lParam.
  Send(WM_KEYDOWN, VK_PROCESSKEY, 0x4D << 16);  // Right
  EXPECT_STREQ("1.J 2.K", m_Input.GetCore().GetCandidateText());
  Send(WM_KEYDOWN, VK_PROCESSKEY, 0x4B << 16);  // Left
  EXPECT_EQ(0, m_Input.GetCore().GetFirstCandidate());
  // The count still reads 11, while the first offset is 24 + 4 * 11 = 68, beyond the 30 bytes
  // left.
  m_Imm.S().candidates.resize(30);  // damaged: the offsets point past the block
  Send(WM_IME_NOTIFY, IMN_CHANGECANDIDATE, 1);
  EXPECT_EQ(0, m_Input.GetCore().GetCandidateCount());
  m_Imm.S().candidates = List(2);
  Send(WM_IME_NOTIFY, IMN_CHANGECANDIDATE, 1);
  EXPECT_STREQ("1.A 2.B", m_Input.GetCore().GetCandidateText());
  Send(WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
  EXPECT_STREQ("", m_Input.GetCore().GetCandidateText());
  EXPECT_FALSE(CGameWindow::Got(WM_IME_NOTIFY, IMN_OPENCANDIDATE));
}

TEST_F(ImeInputTest, OneInputAtATimeAndDetachGivesTheWindowBack) {
  CImeInput other;
  EXPECT_EQ(0, other.Attach(m_Game.Handle()));
  EXPECT_EQ(0, m_Input.Attach(m_Game.Handle()));
  m_Input.Activate();
  m_Input.Detach();
  m_Input.Detach();
  Send(WM_CHAR, 'q');
  EXPECT_TRUE(CGameWindow::Got(WM_CHAR, 'q'));
  EXPECT_EQ("", Text());
  EXPECT_EQ(1, other.Attach(m_Game.Handle()));
  // The window's end hands the procedure back on its own.
  DestroyWindow(m_Game.Handle());
  // The temporary window lives until the end of this statement, so Attach gets a valid handle and
  // the window is destroyed with the input still attached.
  EXPECT_EQ(1, m_Input.Attach(CGameWindow().Handle()));
}

}  // namespace
