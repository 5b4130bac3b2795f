// The comics rows: the top-10 title after the rank's point, the cuts at 16 and 13 bytes that
// never split a two-byte character, the new-release row's volume, and cells that are too
// long, empty or end in a point.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ComixText.h"

namespace ComixText {
namespace {

// Hangul syllables in CP949.
const std::string kGa = "\xB0\xA1";  // 가
const std::string kNa = "\xB3\xAA";  // 나
const std::string kGwon = "\xB1\xC7";  // 권

std::string Repeat(const std::string& s, int n) {
  std::string str;
  for (int i = 0; i < n; ++i) str += s;
  return str;
}

TEST(ComixText, TopRowsKeepTheTitleAfterTheRank) {
  const struct {
    std::string s_strCell, s_strRow;
  } aCases[] = {
      {"1. Naruto", "Naruto"},
      {"10. " + kGa + kNa, kGa + kNa},
      {"No rank here", "No rank here"},
      {"3. Dr. Slump", "Slump"},                       // the last point counts
      {"7.", ""},                                      // nothing after the point
      {"7." + kGa + "x", "x"},                         // a two-byte character after it goes whole
      {"", ""},
      {"1. " + std::string(16, 'a'), std::string(16, 'a')},         // 16 bytes stay whole
      {"1. " + std::string(17, 'a'), std::string(16, 'a') + "..."},  // 17 are cut
      {"1. " + Repeat(kGa, 9), Repeat(kGa, 8) + "..."},              // even: 16 bytes
      {"1. a" + Repeat(kGa, 9), "a" + Repeat(kGa, 7) + "..."},       // odd: 15 bytes
      {"1. ab" + Repeat(kGa, 9), "ab" + Repeat(kGa, 7) + "..."},
  };
  for (const auto& c : aCases) {
    char szRow[eRowBytes];
    std::memset(szRow, 'x', sizeof(szRow));
    TopRow(c.s_strCell.c_str(), szRow);
    EXPECT_EQ(szRow, c.s_strRow) << c.s_strCell;
  }
}

TEST(ComixText, NewRowsCutTheTitleAndAddTheVolume) {
  const struct {
    std::string s_strTitle, s_strVolume, s_strRow;
  } aCases[] = {
      {"0123456789", "12", "0123456789 12" + kGwon},
      {std::string(13, 't'), "1", std::string(13, 't') + " 1" + kGwon},
      {std::string(20, 't'), "3", std::string(13, 't') + "... 3" + kGwon},
      {Repeat(kNa, 10), "5", Repeat(kNa, 6) + "... 5" + kGwon},        // even: 12 of 13 bytes fit
      {"t" + Repeat(kNa, 10), "5", "t" + Repeat(kNa, 6) + "... 5" + kGwon},  // odd: 13 bytes
      {"Title", "12345", "Title 123" + kGwon},                                // the volume keeps 3 bytes
      {"", "", " " + kGwon},
  };
  for (const auto& c : aCases) {
    char szRow[eRowBytes];
    NewRow(c.s_strTitle.c_str(), c.s_strVolume.c_str(), szRow);
    EXPECT_EQ(szRow, c.s_strRow) << c.s_strTitle;
  }
}

TEST(ComixText, LongCellsAreReadUpToTheirLimitOnABoundary) {
  // 300 bytes without a point: only the first 255 are read, then cut to 16.
  std::string strCell = std::string(299, 'z') + ".";
  char szRow[eRowBytes];
  TopRow(strCell.c_str(), szRow);
  EXPECT_EQ(std::string(szRow), std::string(16, 'z') + "...");  // the point lay past the limit
  // A lone lead byte at the end counts as one byte.
  EXPECT_EQ(BoundaryCut("ab\xB0", 3, 3), 3u);
  EXPECT_EQ(BoundaryCut(("a" + kGa).c_str(), 3, 2), 1u);
  EXPECT_EQ(BoundaryCut("", 0, 16), 0u);
}

}  // namespace
}  // namespace ComixText
