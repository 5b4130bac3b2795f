// Dump lines and time stamp of log entries, against columns worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "LogFormat.h"

namespace {

using Kestal::LogFormat::DumpLine;

// Checks the fixed columns of dump lines and the text of the time stamp. DumpLine fills exactly 80
// columns: 18 blanks, ten bytes as digit pairs, a gap at column 38, ten more pairs, a gap at 59,
// and the characters from column 60. Line copies all 80 by count, since its buffer has no room for
// a terminator.
std::string Line(const uint8_t* p, size_t n) {
  char sz[80];
  DumpLine(p, n, sz);
  return std::string(sz, 80);
}

// 25 bytes: a full line and a line of five; nibbles 10..15 show as ':' ';' '<' '=' '>' '?'.
const uint8_t kData[25] = {0x4a, 0x00, 0x7f, 0x80, 0xff, 0x20, 0x61, 0x39, 0x2e, 0x0a,
                           0x3c, 0x41, 0x5a, 0x7a, 0x30, 0xc7, 0x10, 0x9b, 0x01, 0xaf,
                           0x12, 0x34, 0x56, 0x78, 0x9a};

TEST(LogFormat, FullLineByHand) {
  // In the character part, control bytes and 0x7f become dots, and so does 0x3c, while bytes from
  // 0x80 up stay as they are.
  std::string strWant = std::string(18, ' ') + "4:007?80??2061392>0:" + " " + "3<415:7:30<7109;01:?" +
                        " " + "J..\x80\xff a9...AZz0\xc7.\x9b.\xaf";
  ASSERT_EQ(strWant.size(), 80u);
  EXPECT_EQ(Line(kData, 20), strWant);
}

TEST(LogFormat, ShortLineKeepsMissingColumnsBlank) {
  std::string strWant =
      std::string(18, ' ') + "123456789:" + std::string(32, ' ') + ".4Vx\x9a" + std::string(15, ' ');
  ASSERT_EQ(strWant.size(), 80u);
  EXPECT_EQ(Line(kData + 20, 5), strWant);
}

TEST(LogFormat, ByteFourAShowsAsFourColonAndJ) {
  uint8_t b = 0x4a;
  std::string s = Line(&b, 1);
  EXPECT_EQ(s.substr(18, 2), "4:");
  EXPECT_EQ(s[60], 'J');
  EXPECT_EQ(s.substr(20, 40), std::string(40, ' '));
}

TEST(LogFormat, ElevenBytesSkipTheGapColumn) {
  uint8_t a[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::string s = Line(a, 11);
  // The tenth byte ends at column 37, so the eleventh starts at 39, past the gap.
  EXPECT_EQ(s.substr(18, 20), "0102030405060708090:");
  EXPECT_EQ(s[38], ' ');
  EXPECT_EQ(s.substr(39, 2), "0;");
  EXPECT_EQ(s.substr(60, 11), "...........");
}

TEST(LogFormat, Stamp) {
  char sz[32];
  EXPECT_EQ(Kestal::LogFormat::Stamp(2026, 3, 7, 9, 5, 1, sz, sizeof(sz)), 20u);
  EXPECT_STREQ(sz, "2026/03/07 09:05:01 ");
  // The stamp is 20 characters with its trailing space, so it needs 21 bytes; a shorter buffer
  // gets an empty text and 0.
  EXPECT_EQ(Kestal::LogFormat::Stamp(2026, 3, 7, 9, 5, 1, sz, 20), 0u);  // no room for the terminator
  EXPECT_STREQ(sz, "");
}

}  // namespace
