// The emoticon kinds: keywords at the start of a chat line, availability by level, the
// next-level marks, the own-shown timer and the places over the creature lines.
#include <gtest/gtest.h>

#include "EmoticonTable.h"

namespace {

// One chat line in CP949 bytes and the kind that FindKeyword must give for it, -1 when no keyword
// starts the line.
struct SKeyCase {
  const char* s_pLine;
  int32_t s_nKind;
};

class EmoticonKeyword : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(EmoticonKeyword, FindsTheKindAtTheLineStart) {
  CEmoticonTable t;
  t.Build();
  EXPECT_EQ(GetParam().s_nKind, t.FindKeyword(GetParam().s_pLine)) << GetParam().s_pLine;
}

// A keyword counts from byte 0 and, in these rows, when the line ends or a space follows it. That
// lets ;하트2 and ;하트 share their first bytes: in the row for kind 33 a 2 follows the shorter
// keyword, so kind 16 does not match. An empty line and a null line both give -1.
INSTANTIATE_TEST_SUITE_P(
    Lines, EmoticonKeyword,
    ::testing::Values(SKeyCase{";\xC7\xCF\xC0\xCC hello there", 14},         // ;하이 and more text
                      SKeyCase{";\xC7\xCF\xC0\xCC", 14},                     // ;하이 alone
                      SKeyCase{";\xC7\xCF\xC0\xCCx", -1},                    // ;하이x
                      SKeyCase{"hi ;\xC7\xCF\xC0\xCC", -1},                  // not at the start
                      SKeyCase{";\xBF\xEC\xC3\xBC\xC5\xEB", 35},             // ;우체통, 7 bytes
                      SKeyCase{";\xBF\xEC\xC3\xBC\xC5\xEB \xBE\xC8\xB3\xE7", 35},
                      SKeyCase{";\xBF\xEC\xC3\xBC\xC5\xEBx", -1},            // 7 bytes then more text
                      SKeyCase{";\xC7\xCF\xC6\xAE" "2 !", 33},               // ;하트2, not ;하트
                      SKeyCase{";\xC7\xCF\xC6\xAE !", 16},                   // ;하트
                      SKeyCase{";... ok", 0}, SKeyCase{";19", 41}, SKeyCase{";1", -1}, SKeyCase{"", -1},
                      SKeyCase{" ;?", -1}, SKeyCase{nullptr, -1}));

TEST(EmoticonTable, KindsFromTheTable) {
  CEmoticonTable t;
  t.Build();
  for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k) {
    ASSERT_NE(nullptr, t.GetKind(k));
    EXPECT_EQ(k, t.GetKind(k)->s_nIndex);
    EXPECT_EQ(k, t.FindKeyword(CEmoticonTable::Keyword(k))) << k;  // every keyword unique
    EXPECT_LE(std::string(CEmoticonTable::Keyword(k)).size(), CEmoticonTable::kKeywordMax);
  }
  EXPECT_EQ(1, t.GetKind(4)->s_nLevel);
  EXPECT_EQ(2, t.GetKind(5)->s_nLevel);
  EXPECT_EQ(38, t.GetKind(41)->s_nLevel);
  // The first two digits of an icon name agree with the level of its kind: 38 for kind 41, whose
  // level is 38. Index 42, one past the last kind, gives an empty name.
  EXPECT_EQ("0100_i.dms", CEmoticonTable::IconFile(0));
  EXPECT_EQ("3800_i.dms", CEmoticonTable::IconFile(41));
  EXPECT_EQ("", CEmoticonTable::IconFile(42));
  EXPECT_EQ(nullptr, t.GetKind(-1));
  EXPECT_EQ(0, CEmoticonTable::LevelOfFile("x1.dms"));
}

TEST(EmoticonTable, AvailabilityFollowsTheLevel) {
  CEmoticonTable t;
  t.Build();
  EXPECT_EQ(-1, t.GetAvailable(0));  // none before SetAvailable
  EXPECT_EQ(5, t.SetAvailable(1));
  for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k) {
    EXPECT_EQ(k < 5 ? k : -1, t.GetAvailable(k)) << k;
    EXPECT_EQ(k < 5 ? 1 : 0, t.IsAvailable(k, 1)) << k;
  }
  // The result is the number of kinds in reach. Kind 41 needs level 38, so 37 leaves it out and
  // gives 41, while 38 and 60 give all 42.
  EXPECT_EQ(41, t.SetAvailable(37));
  EXPECT_EQ(42, t.SetAvailable(38));
  EXPECT_EQ(42, t.SetAvailable(60));
  EXPECT_EQ(1, t.IsAvailable(41, 45));
  EXPECT_EQ(0, t.SetAvailable(0));
  // A kind without a required level is never available.
  t.SetLevel(3, 0);
  EXPECT_EQ(0, t.IsAvailable(3, 40));
  EXPECT_EQ(0, t.IsAvailable(42, 40));
}

TEST(EmoticonTable, NextLevelMarksTheKindsOfThatLevel) {
  CEmoticonTable t;
  t.Build();
  // The argument is the current level and the mark goes to the kinds one level above it: 0 marks
  // the five kinds of level 1, and 10 marks kind 14 alone.
  t.MarkNextLevel(10);
  for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k) EXPECT_EQ(k == 14 ? 1 : 0, t.GetKind(k)->s_bNextLevel) << k;
  t.MarkNextLevel(0);
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(1, t.GetKind(k)->s_bNextLevel);
}

TEST(EmoticonTable, OwnShownFlagLastsSixtyTicks) {
  CEmoticonTable t;
  t.Build();
  t.StepOwnShown();
  EXPECT_EQ(0, t.GetShownFlag());
  t.StartOwnShown();
  // Starts at 1 so that kShownTicks - 1 steps are made with the flag still up; the step after the
  // loop clears it.
  for (int i = 1; i < CEmoticonTable::kShownTicks; ++i) {
    t.StepOwnShown();
    ASSERT_EQ(1, t.GetShownFlag()) << "tick " << i;
  }
  t.StepOwnShown();
  EXPECT_EQ(0, t.GetShownFlag());
  // The timer starts full again for the next emoticon.
  t.StartOwnShown();
  for (int i = 1; i < CEmoticonTable::kShownTicks; ++i) t.StepOwnShown();
  EXPECT_EQ(1, t.GetShownFlag());
}

TEST(EmoticonTable, PlaceOverTheCreatureLines) {
  const int32_t kDx[8] = {-33, -33, -33, -33, -31, -33, -33, -33};
  const int32_t kDy[8] = {-98, -98, -98, -93, -93, -91, -92, -93};
  for (int32_t n = 0; n < 8; ++n) {
    int32_t dx = 0, dy = 0;
    ASSERT_TRUE(EmoticonOffset(n, dx, dy));
    EXPECT_EQ(kDx[n], dx) << n;
    EXPECT_EQ(kDy[n], dy) << n;
  }
  // The 7s are markers: with an index outside 0 to 7 the call returns false and leaves the
  // caller's value as it was.
  int32_t dx = 7, dy = 7;
  EXPECT_FALSE(EmoticonOffset(8, dx, dy));
  EXPECT_FALSE(EmoticonOffset(-1, dx, dy));
  EXPECT_EQ(7, dx);
}

}  // namespace
