// The ticker's lines: defaults, the scroll and its wrap, and the file written at exit
// read back at the next start.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "TickerLines.h"

namespace {

// The tests drive CTickerLines directly: SetLine stores a text, Select makes it the running one
// with its width and start position, and each Scroll moves it one pixel left. The tests that
// create a file use separate names in the temp directory and remove them afterwards.
std::string TempPath(const char* pName) { return ::testing::TempDir() + pName; }

TEST(TickerLines, MissingFileGivesTheDefaults) {
  CTickerLines t;
  EXPECT_EQ(0, t.Read(TempPath("no_such_ticker.txt").c_str()));
  for (int32_t k = 0; k < CTickerLines::kLines; ++k) EXPECT_STREQ(CTickerLines::DefaultLine(k), t.GetLine(k));
  EXPECT_EQ(108u, std::string(t.GetLine(0)).size());
  // An index past the last line gives null, not an empty text.
  EXPECT_EQ(nullptr, t.GetLine(4));
}

TEST(TickerLines, TenCharactersWrapAtMinusSixty) {
  CTickerLines t;
  t.SetLine(2, "0123456789");
  t.Select(2);
  EXPECT_EQ(60, t.GetTextWidth());
  EXPECT_EQ(800, t.GetTextX());
  // 859 steps take x from 800 to -59, the last pixel still showing; step 860 would reach -60,
  // minus the width, and restarts at 800.
  for (int i = 0; i < 859; ++i) t.Scroll();
  EXPECT_EQ(-59, t.GetTextX());
  t.Scroll();
  EXPECT_EQ(800, t.GetTextX());  // one pass: 800 + 6 x 10 ticks
}

TEST(TickerLines, EmptyLineStopsTheText) {
  CTickerLines t;
  t.SetLine(1, nullptr);
  t.Select(1);
  // An empty text rests at 0 instead of starting at 800, and Scroll leaves it there.
  EXPECT_EQ(0, t.GetTextX());
  EXPECT_EQ(0, t.GetTextWidth());
  t.Scroll();
  EXPECT_EQ(0, t.GetTextX());
  t.Select(9);  // no such line: empty
  EXPECT_EQ(0, t.GetTextWidth());
}

TEST(TickerLines, SaveThenReadRoundTrip) {
  const std::string strPath = TempPath("ticker_round.txt");
  CTickerLines a;
  a.SetDefaults();
  a.SetLine(1, "server text");
  a.SetLine(3, nullptr);
  a.SetLine(2, std::string(300, 'x').c_str());  // cut to 255
  ASSERT_EQ(1, a.Save(strPath.c_str()));
  std::ifstream in(strPath, std::ios::binary);
  const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string(a.GetLine(0)) + "\r\nserver text\r\n" + std::string(255, 'x') + "\r\n\r\n", strBytes);
  CTickerLines b;
  ASSERT_EQ(1, b.Read(strPath.c_str()));
  for (int32_t k = 0; k < CTickerLines::kLines; ++k) EXPECT_STREQ(a.GetLine(k), b.GetLine(k)) << k;
  std::remove(strPath.c_str());
}

TEST(TickerLines, ShortFileLeavesTheMissingLinesEmpty) {
  const std::string strPath = TempPath("ticker_short.txt");
  {
    std::ofstream out(strPath, std::ios::binary);
    out << "one\r\ntwo";
  }
  CTickerLines t;
  ASSERT_EQ(1, t.Read(strPath.c_str()));
  EXPECT_STREQ("one", t.GetLine(0));
  EXPECT_STREQ("two", t.GetLine(1));
  // Once the file opens, lines it lacks become empty; the defaults appear only when Read returns
  // 0.
  EXPECT_STREQ("", t.GetLine(2));
  EXPECT_STREQ("", t.GetLine(3));
  std::remove(strPath.c_str());
  EXPECT_EQ(0, t.Save(""));  // a file that cannot be made is skipped
}

}  // namespace
