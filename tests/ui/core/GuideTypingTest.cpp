// The guide mascot's typing (slow and fast, the double-byte start, the 5 and 6
// alternation), its pose rule, its text places and its tables.
#include <gtest/gtest.h>

#include <cstring>

#include "GuideTexts.h"
#include "GuideTyping.h"

namespace {

TEST(GuideTyping, KoreanStartTypesTwoBytesThenOne) {
  CGuideTyping t;
  t.SetMessage(0);  // "서버에서": starts with a double-byte character
  ASSERT_EQ(3, t.GetLineCount());
  const int32_t kTyped[] = {2, 3, 4, 5, 6, 7, 8};
  for (int32_t n : kTyped) {
    t.StepSlow();
    ASSERT_EQ(n, t.GetTyped(0));
  }
  t.StepSlow();
  EXPECT_EQ(8, t.GetTyped(0));  // the line's length: the next line has started
  EXPECT_EQ(1, t.GetCurrentLine());
  EXPECT_EQ(1, t.GetTyped(1));  // the toggle went on from the first line
}

TEST(GuideTyping, SingleByteStartTypesEverySecondCall) {
  CGuideTyping t;
  t.SetMessage(2);  // "ID를 바꾸고 싶으면"
  const int32_t kTyped[] = {1, 1, 2, 2, 3};
  for (int32_t n : kTyped) {
    t.StepSlow();
    EXPECT_EQ(n, t.GetTyped(0));
  }
}

TEST(GuideTyping, MessagesFiveAndSixAlternate) {
  CGuideTyping t;
  t.SetMessage(5);
  int32_t nSwitches = 0, nLast = 5;
  for (int i = 0; i < 2000 && nSwitches < 3; ++i) {
    t.StepSlow();
    if (t.GetMessage() != nLast) {
      EXPECT_EQ(nLast == 5 ? 6 : 5, t.GetMessage());
      EXPECT_EQ(0, t.GetTyped(0));  // from the first line again
      EXPECT_EQ(0, t.GetCurrentLine());
      nLast = t.GetMessage();
      ++nSwitches;
    }
  }
  EXPECT_EQ(3, nSwitches);
  // Another message stays complete.
  t.SetMessage(4);
  for (int i = 0; i < 500; ++i) t.StepSlow();
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(4, t.GetMessage());
  EXPECT_EQ(t.LineLength(1), t.GetTyped(1));
}

TEST(GuideTyping, FastFormAndTheEmptyMessage) {
  CGuideTyping t;
  t.SetMessage(5);
  t.StepFast();
  EXPECT_EQ(2, t.GetTyped(0));
  t.StepFast();
  EXPECT_EQ(4, t.GetTyped(0));
  for (int i = 0; i < 500; ++i) t.StepFast();
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(5, t.GetMessage());  // no alternation in the fast form
  t.SetMessage(37);
  EXPECT_EQ(0, t.GetLineCount());
  EXPECT_TRUE(t.IsComplete());
  t.StepSlow();
  t.StepFast();
  EXPECT_EQ(0, t.GetTyped(0));
  t.SetMessage(38);  // outside the table: no text
  EXPECT_EQ(nullptr, t.GetText());
  t.StepSlow();
  EXPECT_TRUE(t.IsComplete());
}

TEST(GuideTyping, PoseRule) {
  EXPECT_EQ(eGuidePoseB, GuideNextPose(eGuidePoseC1, true));
  EXPECT_EQ(eGuidePoseC1, GuideNextPose(eGuidePoseC1, false));
  EXPECT_EQ(eGuidePoseA, GuideNextPose(eGuidePoseC2, true));
  EXPECT_EQ(eGuidePoseA, GuideNextPose(eGuidePoseA, true));
  EXPECT_EQ(eGuidePoseB, GuideNextPose(eGuidePoseB, true));
  EXPECT_FALSE(IsGuidePose(49));
  EXPECT_FALSE(IsGuidePose(54));
}

TEST(GuideTyping, Places) {
  EXPECT_EQ(30, CGuideTyping::TextTop(2));
  EXPECT_EQ(22, CGuideTyping::TextTop(3));  // (90 - 45) / 2, whole numbers
  EXPECT_EQ(100 + 24 - 11, GuideNameLeft(100, 4));
  EXPECT_EQ(100 - 45 + 48 + 60, GuideTitleLeft(100, 8));
}

TEST(GuideTexts, TablesAndTheirEnds) {
  EXPECT_EQ(3, CGuideTexts::Message(0)->s_nCount);
  EXPECT_EQ(0, CGuideTexts::Message(37)->s_nCount);
  EXPECT_EQ(nullptr, CGuideTexts::Message(38));
  EXPECT_EQ(2, CGuideTexts::ItemName(0)->s_nCount);
  EXPECT_EQ(1, CGuideTexts::ItemName(1)->s_nCount);
  ASSERT_NE(nullptr, CGuideTexts::ItemName(22));
  EXPECT_EQ(nullptr, CGuideTexts::ItemName(23));
  EXPECT_EQ(nullptr, CGuideTexts::ItemText(0));
  ASSERT_NE(nullptr, CGuideTexts::ItemText(24));  // a text beyond the names
  EXPECT_EQ(4, CGuideTexts::ItemText(24)->s_nCount);
  EXPECT_EQ(nullptr, CGuideTexts::ItemText(25));
  EXPECT_STREQ("\xC7\xEC\xBA\xF1\xB8\xDE\xC5\xBB", CGuideTexts::ItemText(2)->s_aszLine[0]);  // 헤비메탈
  for (int32_t n = 0; n < CGuideTexts::kMessages; ++n)
    for (int32_t i = 0; i < CGuideTexts::Message(n)->s_nCount; ++i)
      EXPECT_GT(std::strlen(CGuideTexts::Message(n)->s_aszLine[i]), 0u) << n << " " << i;
}

}  // namespace
