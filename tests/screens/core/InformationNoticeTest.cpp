// The main menu's notice lines: the waiting text, the splitting of the notice reply and
// its bounds (line width without half a character, line count, the message's length).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NoticeText.h"

namespace {

struct SSplitCase {
  const char* s_pName;
  std::string s_strText;
  std::vector<std::string> s_vLines;
};

const std::string kSyllable = "\xB0\xA1";  // one Hangul syllable (2 bytes)

std::vector<SSplitCase> SplitCases() {
  return {
      {"OneLine", "hello", {"hello"}},
      {"CrLfLines", "a\r\nbc\r\nd", {"a", "bc", "d"}},
      {"TrailingCrLfEndsAnEmptyLine", "a\r\n", {"a", ""}},
      {"EmptyText", "", {""}},
      {"ZeroEndsALine", std::string("a\0b", 3), {"a", "b"}},
      {"ByteAfterCrSkippedWhateverItIs", "a\rXb", {"a", "b"}},
      {"CrAtTheEnd", "a\r", {"a", ""}},
      {"LoneLfIsText", "a\nb", {"a\nb"}},
      {"LineCutAt99", std::string(120, 'x'), {std::string(99, 'x')}},
      {"CutNeverHalvesASyllable", std::string(98, 'x') + kSyllable + "yy", {std::string(98, 'x')}},
      {"SyllableThatFitsIsKept", std::string(97, 'x') + kSyllable + "yy", {std::string(97, 'x') + kSyllable}},
      {"LoneLeadBeforeCrDropped", "ab\xB0\r\ncd", {"ab", "cd"}},
  };
}

class NoticeSplit : public ::testing::TestWithParam<SSplitCase> {};

TEST_P(NoticeSplit, Lines) {
  const SSplitCase& c = GetParam();
  CNoticeText notice;
  notice.Split(c.s_strText.data(), static_cast<uint32_t>(c.s_strText.size()));
  ASSERT_EQ(c.s_vLines.size(), notice.GetCount());
  for (uint32_t k = 0; k < notice.GetCount(); ++k) EXPECT_EQ(c.s_vLines[k], notice.GetLine(k)) << "line " << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, NoticeSplit, ::testing::ValuesIn(SplitCases()),
                         [](const ::testing::TestParamInfo<SSplitCase>& i) { return i.param.s_pName; });

TEST(Notice, WaitingLinesBeforeAnyReply) {
  CNoticeText notice;
  ASSERT_EQ(3u, notice.GetCount());
  EXPECT_STREQ("\xB0\xF8\xC1\xF6 \xBB\xE7\xC7\xD7 \xB0\xA1\xC1\xAE\xBF\xC0\xB4\xC2\xC1\xDF...", notice.GetLine(0));
  EXPECT_STREQ("", notice.GetLine(1));
  EXPECT_EQ(std::string(" ( ALT + F4 )"), std::string(notice.GetLine(2)).substr(std::string(notice.GetLine(2)).size() - 13));
  EXPECT_STREQ("", notice.GetLine(3));  // outside the count
}

TEST(Notice, AtMostAHundredLines) {
  std::string strText;
  for (int i = 0; i < 150; ++i) strText += "L" + std::to_string(i) + "\r\n";
  CNoticeText notice;
  notice.Split(strText.data(), static_cast<uint32_t>(strText.size()));
  ASSERT_EQ(100u, notice.GetCount());
  EXPECT_STREQ("L99", notice.GetLine(99));
}

// Message 17: the text stops at its zero or at the message's end, never past it.
TEST(Notice, ReplyReadWithinItsLength) {
  std::vector<uint8_t> msg(8, 0);
  msg[0] = 17;
  const std::string strText = "first\r\nsecond";
  msg.insert(msg.end(), strText.begin(), strText.end());
  CNoticeText notice;
  // Unterminated: read up to the message's end only (the vector's bytes after it are absent).
  ASSERT_EQ(1, notice.ReadReply(msg.data(), static_cast<uint32_t>(msg.size())));
  ASSERT_EQ(2u, notice.GetCount());
  EXPECT_STREQ("second", notice.GetLine(1));
  // A length that ends mid-text cuts it there.
  ASSERT_EQ(1, notice.ReadReply(msg.data(), 8 + 3));
  ASSERT_EQ(1u, notice.GetCount());
  EXPECT_STREQ("fir", notice.GetLine(0));
  // A zero inside ends the text.
  msg[8 + 2] = 0;
  ASSERT_EQ(1, notice.ReadReply(msg.data(), static_cast<uint32_t>(msg.size())));
  ASSERT_EQ(1u, notice.GetCount());
  EXPECT_STREQ("fi", notice.GetLine(0));
  // Shorter than the head: nothing changes.
  EXPECT_EQ(0, notice.ReadReply(msg.data(), 7));
  EXPECT_STREQ("fi", notice.GetLine(0));
}

TEST(Notice, SecondReplyReplacesTheWholeText) {
  CNoticeText notice;
  const std::string a = "1\r\n2\r\n3\r\n4", b = "only";
  notice.Split(a.data(), static_cast<uint32_t>(a.size()));
  notice.Split(b.data(), static_cast<uint32_t>(b.size()));
  ASSERT_EQ(1u, notice.GetCount());
  EXPECT_STREQ("only", notice.GetLine(0));
  EXPECT_STREQ("", notice.GetLine(1));
}

}  // namespace
