// The text field's rules without Windows: character boundaries, the byte limit with its
// lead-byte guard, key and character filtering, the composition flags, the Japanese merge
// and the caret blink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbcsText.h"
#include "EditBoxCore.h"

namespace {

// CP949: "한" C7 D1, "글" B1 DB, "갂" 81 41 (a trail byte below 0x80).
const char kHan[] = "\xC7\xD1";
const char kGul[] = "\xB1\xDB";
const char kGak[] = "\x81\x41";

TEST(DbcsTextTest, BoundariesNeverFallInsideACharacter) {
  const std::string s = std::string("a") + kHan + kGak + "b";  // a | C7 D1 | 81 41 | b
  const int32_t n = static_cast<int32_t>(s.size());
  struct SCase {
    int32_t nPos, nFloor, nCeil, nPrevious;
  } cases[] = {{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 1, 3, 0}, {3, 3, 3, 1}, {4, 3, 5, 1},
               {5, 5, 5, 3}, {6, 6, 6, 5}, {9, 6, 6, 5}, {-2, 0, 0, 0}};
  for (const SCase& c : cases) {
    EXPECT_EQ(c.nFloor, DbcsText::Floor(s.data(), n, c.nPos, 949)) << c.nPos;
    EXPECT_EQ(c.nCeil, DbcsText::Ceil(s.data(), n, c.nPos, 949)) << c.nPos;
    EXPECT_EQ(c.nPrevious, DbcsText::Previous(s.data(), n, c.nPos, 949)) << c.nPos;
  }
  // The trail byte 0x41 of "갂" is no character of its own; a lone lead byte at the end is one.
  EXPECT_EQ(2, DbcsText::CharBytes(s.data(), n, 3, 949));
  EXPECT_EQ(1, DbcsText::CharBytes("\xC7", 1, 0, 949));
}

TEST(DbcsTextTest, CodePagesDifferInTheirLeadBytes) {
  // Half-width katakana 0xB1 is one byte in 932, a lead byte in 949.
  EXPECT_FALSE(DbcsText::IsLead(0xB1, 932));
  EXPECT_TRUE(DbcsText::IsLead(0xB1, 949));
  EXPECT_TRUE(DbcsText::IsLead(0x82, 932));
  EXPECT_FALSE(DbcsText::IsLead(0x80, 949));
  EXPECT_TRUE(DbcsText::IsLead(0x80, 1252));  // unknown page: the high bit
}

TEST(DbcsTextTest, BoundedCopyKeepsWholeCharactersAndItsZero) {
  char out[4] = {'x', 'x', 'x', 'x'};
  const std::string s = std::string("ab") + kHan;
  EXPECT_EQ(2, DbcsText::CopyBounded(out, 4, s.data(), 4, 949));  // 3 bytes fit, the third is a lead
  EXPECT_STREQ("ab", out);
  EXPECT_EQ(0, DbcsText::CopyBounded(out, 1, s.data(), 4, 949));
  EXPECT_STREQ("", out);
  EXPECT_EQ(0, DbcsText::CopyBounded(out, 0, s.data(), 4, 949));
  EXPECT_EQ(3, DbcsText::Length("abc\0def", 7));
  EXPECT_EQ(2, DbcsText::Length("abcdef", 2));
}

// GetText of a box with the given limit over a control text; the answer.
std::string Text(CEditBoxCore& core, const std::string& s, int32_t nCaret = 0, int32_t nOut = 1000) {
  std::vector<char> out(static_cast<size_t>(nOut) + 1, '#');
  core.BuildText(s.data(), static_cast<int32_t>(s.size()), nCaret, nullptr, out.data(), nOut, 949);
  return std::string(out.data());
}

TEST(EditBoxCoreTest, LimitKeepsWholeCharacters) {
  struct SCase {
    std::string strText;
    int32_t nLimit;
    std::string strWant;
  } cases[] = {
      {"abcde", 5, "abcde"},                                  // exactly the limit: whole
      {"abcdef", 5, "abcde"},                                 // limit + 1: the limit
      {std::string("abcd") + kHan, 5, "abcd"},                // the last kept byte would be a lead byte
      {std::string("abc") + kHan + "x", 5, std::string("abc") + kHan},  // a whole character ends at the limit
      {std::string(kHan) + kGul + kHan, 4, std::string(kHan) + kGul},   // the trail at the limit stays
      {std::string("abc") + kGak + "z", 4, "abc"},            // low trail byte: still one character
      {"", 5, ""},
      {"abc", 0, ""},
  };
  for (const SCase& c : cases) {
    CEditBoxCore core;
    core.Reset();
    core.SetLimit(c.nLimit);
    EXPECT_EQ(c.strWant, Text(core, c.strText)) << c.strText << " / " << c.nLimit;
    EXPECT_EQ(static_cast<int32_t>(c.strWant.size()), core.GetTextLength());
  }
}

TEST(EditBoxCoreTest, ReadIsBoundedAndTheOutputNeverOverruns) {
  CEditBoxCore core;
  core.Reset();
  core.SetLimit(400);
  // The control's text is read up to the limit a field sets: a Korean text of 200 bytes
  // stays whole, one of 600 keeps 400.
  std::string s;
  for (int i = 0; i < 100; ++i) s += kHan;
  EXPECT_EQ(200u, Text(core, s).size());
  // A small output buffer takes what fits, whole characters and its zero.
  EXPECT_EQ(std::string(kHan) + kHan, Text(core, s, 0, 6));
  EXPECT_EQ(200, core.GetTextLength());  // the copy is not the caller's buffer
  std::string sLong;
  for (int i = 0; i < 300; ++i) sLong += kHan;
  EXPECT_EQ(400u, Text(core, sLong, 0, 1000).size());
  // Beyond the copy's 500 bytes the read stops, at a whole character.
  core.SetLimit(1000);
  EXPECT_EQ(size_t(CEditBoxCore::kReadBytes - 2), Text(core, sLong, 0, 1000).size());
}

TEST(EditBoxCoreTest, KeyDownRules) {
  struct SCase {
    uint32_t nKey;
    int32_t nCaret, nLength;
    bool bComposing;
    EEditAction eWant;
    int32_t nBack, nDelete, nEscape;
  } cases[] = {
      {CEditBoxCore::eKeyBack, 0, 3, false, eEditPlace, 1, 0, 0},
      {CEditBoxCore::eKeyBack, 2, 3, false, eEditPlace, 0, 0, 0},
      {CEditBoxCore::eKeyDelete, 3, 3, false, eEditPlace, 0, 1, 0},
      {CEditBoxCore::eKeyDelete, 4, 3, false, eEditPlace, 0, 1, 0},
      {CEditBoxCore::eKeyDelete, 1, 3, false, eEditPlace, 0, 0, 0},
      {CEditBoxCore::eKeyEscape, 0, 0, false, eEditDrop, 0, 0, 1},
      {CEditBoxCore::eKeyEscape, 0, 0, true, eEditDrop, 0, 0, 0},  // inside a composition
      {CEditBoxCore::eKeyControl, 0, 0, false, eEditDrop, 0, 0, 0},
      {CEditBoxCore::eKeySpace, 0, 0, false, eEditDrop, 0, 0, 0},
      {CEditBoxCore::eKeySnapshot, 0, 0, false, eEditToGame, 0, 0, 0},
      {'A', 0, 0, false, eEditPlace, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    CEditBoxCore core;
    core.Reset();
    core.SetActive(1);
    if (c.bComposing) {
      core.SetLanguage(CEditBoxCore::eJapanese);
      core.StartComposition();
    }
    core.IsCaretOn();
    EXPECT_EQ(c.eWant, core.KeyDown(c.nKey, c.nCaret, c.nLength)) << c.nKey;
    EXPECT_EQ(0, core.GetBlinkCounter());  // every key restarts the blink
    EXPECT_EQ(c.nBack, core.IsBackAtStart()) << c.nKey;
    EXPECT_EQ(c.nDelete, core.IsDeleteAtEnd()) << c.nKey;
    EXPECT_EQ(c.nEscape, core.IsEscape()) << c.nKey;
  }
  CEditBoxCore core;
  core.Reset();
  EXPECT_EQ(eEditToGame, core.KeyUp(CEditBoxCore::eKeySnapshot));
  EXPECT_EQ(eEditPlace, core.KeyUp('A'));
}

TEST(EditBoxCoreTest, CharactersThatNeverReachTheText) {
  CEditBoxCore core;
  core.Reset();
  core.SetActive(1);
  for (uint32_t c : {13u, 9u, 27u, 1u, 10u, 0x16u, 0x7Fu}) EXPECT_EQ(eEditDrop, core.Char(c, false)) << c;
  EXPECT_EQ(eEditDrop, core.Char('v', true));  // Control held
  EXPECT_EQ(eEditPass, core.Char(8, false));   // Backspace deletes
  EXPECT_EQ(eEditPass, core.Char('a', false));
  EXPECT_EQ(eEditPass, core.Char(0xD55C, false));  // a Korean UTF-16 unit
  core.SetActive(0);
  EXPECT_EQ(eEditDrop, core.Char('a', false));
}

TEST(EditBoxCoreTest, CompositionFlagsInBothLanguages) {
  for (int32_t nLanguage : {0, 1}) {
    CEditBoxCore core;
    core.Reset();
    core.SetActive(1);
    core.SetLanguage(nLanguage);
    EXPECT_EQ(nLanguage, core.StartComposition());  // only Japanese opens the IME
    EXPECT_EQ(nLanguage, core.IsComposing());
    const uint8_t attr[3] = {1, 2, 0};
    core.Composition(false, true, attr, 3);
    EXPECT_EQ(0, core.IsCharacter());
    EXPECT_EQ(0, core.IsEscape());
    EXPECT_EQ(1, core.GetAttributes()[0]);
    EXPECT_EQ(2, core.GetAttributes()[1]);
    core.KeyDown(CEditBoxCore::eKeyEscape, 0, 0);
    EXPECT_EQ(nLanguage ? 0 : 1, core.IsEscape()) << nLanguage;  // Korean never composes
    core.Composition(true, false, nullptr, 0);
    EXPECT_EQ(1, core.IsCharacter());
    EXPECT_EQ(1, core.IsEscape());
    EXPECT_EQ(nLanguage, core.IsResult());
    EXPECT_EQ(0, core.GetAttributes()[0]);
    // Enter after a result ends the Japanese composition.
    core.KeyDown(CEditBoxCore::eKeyReturn, 0, 0);
    EXPECT_EQ(0, core.IsComposing());
  }
}

TEST(EditBoxCoreTest, RoomForAnInsertion) {
  CEditBoxCore core;
  core.Reset();
  core.SetLimit(10);
  EXPECT_EQ(10, core.Room(0, 0));
  EXPECT_EQ(2, core.Room(8, 0));
  EXPECT_EQ(4, core.Room(8, 2));
  EXPECT_EQ(0, core.Room(12, 0));
}

struct SMerge {
  std::string strText;
  int32_t nCaret;
  std::string strComp;
  std::string strWant, strBefore, strAfter;
  int32_t nStart, nEnd;
};

class EditBoxMergeTest : public ::testing::TestWithParam<SMerge> {};

TEST_P(EditBoxMergeTest, CompositionStandsAtTheCaret) {
  const SMerge& m = GetParam();
  CEditBoxCore core;
  core.Reset();
  core.SetActive(1);
  core.SetLanguage(CEditBoxCore::eJapanese);
  core.SetLimit(4);  // the merged text is not cut to the limit
  core.StartComposition();
  const uint32_t clauses[3] = {0, 2, 4};
  const SEditComposition comp = {m.strComp.data(), static_cast<int32_t>(m.strComp.size()), clauses, 3};
  ASSERT_TRUE(core.MergesComposition());
  char out[1000];
  core.BuildText(m.strText.data(), static_cast<int32_t>(m.strText.size()), m.nCaret, &comp, out, sizeof(out), 932);
  EXPECT_EQ(m.strWant, out);
  EXPECT_EQ(m.strBefore, core.GetBefore());
  EXPECT_EQ(m.strAfter, core.GetAfter());
  EXPECT_EQ(m.strComp, core.GetComposition());
  EXPECT_EQ(m.nStart, core.GetCompStart());
  EXPECT_EQ(m.nEnd, core.GetCompEnd());
  EXPECT_EQ(3, core.GetClauseCount());
  EXPECT_EQ(4u, core.GetClauses()[2]);
  EXPECT_EQ(m.strWant, core.GetTextCopy());
}

// CP932 "あい" 82 A0 82 A2.
INSTANTIATE_TEST_SUITE_P(Merges, EditBoxMergeTest,
                         ::testing::Values(SMerge{"abcdef", 4, "\x82\xA0\x82\xA2", "abcd\x82\xA0\x82\xA2" "ef", "abcd", "ef", 4, 8},
                                           SMerge{"abc", 3, "\x82\xA0", "abc\x82\xA0", "abc", "", 3, 5},
                                           SMerge{"abc", 0, "\x82\xA0", "\x82\xA0" "abc", "", "abc", 0, 2},
                                           SMerge{"ab", 9, "x", "abx", "ab", "", 2, 3},               // caret past the end
                                           SMerge{"\x82\xA0z", 1, "q", "q\x82\xA0z", "", "\x82\xA0z", 0, 1}));  // caret inside a character

TEST(EditBoxCoreTest, OversizeMergeIsCutWholeAndClausesAreBounded) {
  CEditBoxCore core;
  core.Reset();
  core.SetActive(1);
  core.SetLanguage(CEditBoxCore::eJapanese);
  core.StartComposition();
  std::string strComp;
  while (strComp.size() < 498) strComp += "\x82\xA0";  // 498 bytes
  const std::string strText(120, 't');
  std::vector<uint32_t> clauses(200, 7);
  const SEditComposition comp = {strComp.data(), static_cast<int32_t>(strComp.size()), clauses.data(), 200};
  char out[1000];
  core.BuildText(strText.data(), 120, 60, &comp, out, sizeof(out), 932);
  const std::string got(out);
  // 60 + 498 + 60 bytes cut to the 500-byte copy with its zero, on a character boundary.
  EXPECT_EQ(498u, got.size());
  EXPECT_EQ(std::string(60, 't') + strComp.substr(0, 438), got);
  EXPECT_EQ(60, core.GetCompStart());
  EXPECT_EQ(498, core.GetCompEnd());
  EXPECT_EQ(strComp, core.GetComposition());
  EXPECT_EQ(CEditBoxCore::kMaxClauses, core.GetClauseCount());
  // A composition that itself ends on half a character stops before it.
  core.StartComposition();
  const std::string strOdd = std::string(498, 'c') + "\x82\xA0";
  const SEditComposition odd = {strOdd.data(), 500, nullptr, 0};
  core.BuildText("", 0, 0, &odd, out, sizeof(out), 932);
  EXPECT_EQ(std::string(498, 'c'), out);
  EXPECT_EQ(0, core.GetClauseCount());
}

TEST(EditBoxCoreTest, EmptyCompositionEndsComposingAndTheLimitAppliesAgain) {
  CEditBoxCore core;
  core.Reset();
  core.SetActive(1);
  core.SetLanguage(CEditBoxCore::eJapanese);
  core.SetLimit(3);
  core.StartComposition();
  const SEditComposition none = {"", 0, nullptr, 0};
  char out[100];
  core.BuildText("abcdef", 6, 6, &none, out, sizeof(out), 932);
  EXPECT_EQ(0, core.IsComposing());
  EXPECT_STREQ("abc", out);
  EXPECT_EQ(-1, core.GetCompStart());
  EXPECT_EQ(6, core.GetCaret());
}

TEST(EditBoxCoreTest, CaretBlinksOnFor26OfEvery50Calls) {
  CEditBoxCore core;
  core.Reset();
  std::string strFirst;
  for (int i = 0; i < 50; ++i) strFirst += core.IsCaretOn() ? '1' : '0';
  EXPECT_EQ(std::string(25, '1') + std::string(24, '0') + "1", strFirst);
  int nOn = 0;
  for (int i = 0; i < 50; ++i) nOn += core.IsCaretOn();
  EXPECT_EQ(26, nOn);
}

}  // namespace
