// The assertion box and its answers.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "Assert.h"
#include "BoxRecorder.h"

namespace {

// Checks what the assertion call returns and what it shows, with a recorder standing in for the
// message box and giving a preset answer. A true condition returns 0 without a box; a false one
// shows a single box, and its answer decides both the result and the caller's ignore flag.
TEST(Assert, HoldingConditionShowsNothing) {
  CBoxRecorder boxes(IDABORT);
  uint8_t bIgnore = 0;
  EXPECT_EQ(Assert(1, "a.cpp", 1, "x", &bIgnore), 0);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

struct SAnswerCase {
  int nAnswer;
  int nWant;
  uint8_t nIgnore;
};

class AssertAnswers : public ::testing::TestWithParam<SAnswerCase> {};

TEST_P(AssertAnswers, Result) {
  const SAnswerCase& c = GetParam();
  CBoxRecorder boxes(c.nAnswer);
  uint8_t bIgnore = 0;
  EXPECT_EQ(Assert(0, "Path.cpp", 42, "node out of range", &bIgnore), c.nWant);
  EXPECT_EQ(bIgnore, c.nIgnore);
  ASSERT_EQ(boxes.m_vBoxes.size(), 1u);
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText, "Path.cpp(42) : node out of range");
  EXPECT_EQ(boxes.m_vBoxes[0].s_strCaption, "Assert");
  EXPECT_EQ(boxes.m_vBoxes[0].s_nType, static_cast<unsigned>(MB_ABORTRETRYIGNORE));
}

// Only retry and ignore return 0, and only ignore sets the flag. Other answers, such as 0 or IDOK,
// count as abort and return 1.
INSTANTIATE_TEST_SUITE_P(Cases, AssertAnswers,
                         ::testing::Values(SAnswerCase{IDABORT, 1, 0}, SAnswerCase{IDRETRY, 0, 0},
                                           SAnswerCase{IDIGNORE, 0, 1}, SAnswerCase{0, 1, 0},
                                           SAnswerCase{IDOK, 1, 0}));

TEST(Assert, LongTextIsCutToTheBuffer) {
  CBoxRecorder boxes(IDIGNORE);
  std::string strLong(500, 'q');
  EXPECT_EQ(Assert(0, "f.cpp", 7, strLong.c_str(), nullptr), 0);  // no flag to set: still safe
  ASSERT_EQ(boxes.m_vBoxes.size(), 1u);
  // The prefix takes 11 characters, so 248 of the 500 letters remain.
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText.size(), 259u);
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText.compare(0, 11, "f.cpp(7) : "), 0);
  Assert(0, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(boxes.m_vBoxes[1].s_strText, "(0) : ");
}

}  // namespace
