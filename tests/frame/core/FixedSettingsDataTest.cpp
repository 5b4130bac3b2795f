// The quorfix.dat scramble and the text-form parser.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FixedSettingsData.h"

namespace {

using namespace FixedSettings;

TEST(FixedSettingsData, FileBytesWorkedByHand) {
  // Value 19 = 40: its bytes 28 00 00 00 lie at value offsets 76..79; reversed, 0x28 goes
  // to stored byte 87 - 76 = 11 (file offset 12) as 0x28 - 0x3D = 0xEB; every zero byte
  // is stored as 0x00 - 0x3D = 0xC3.
  int32_t values[kValueCount] = {};
  values[19] = 40;
  uint8_t file[kFileSize];
  WriteFile(values, file);
  // This leading byte is not part of the scramble, which is why stored byte 11 is found at file
  // offset 12.
  EXPECT_EQ(file[0], 1);
  for (uint32_t i = 1; i < kFileSize; ++i) EXPECT_EQ(file[i], i == 12 ? 0xEB : 0xC3) << "offset " << i;
}

TEST(FixedSettingsData, ScrambleRoundTrip) {
  int32_t values[kValueCount];
  // The multiplier gives the four bytes of a value different contents, so a swapped or misplaced
  // byte cannot go unnoticed. INT32_MIN and -1 add the bytes 0x00, 0x80 and 0xFF, where the byte
  // arithmetic wraps or meets the sign.
  for (uint32_t i = 0; i < kValueCount; ++i) values[i] = static_cast<int32_t>(i * 0x01020304u) - 7;
  values[0] = INT32_MIN;
  values[21] = -1;
  uint8_t stored[kValueBytes];
  Scramble(values, stored);
  int32_t back[kValueCount] = {};
  Unscramble(stored, back);
  EXPECT_EQ(0, memcmp(values, back, sizeof(values)));
}

TEST(FixedSettingsData, ZeroBytesOfAShortFileDecodeToTheConstant) {
  uint8_t stored[kValueBytes] = {};
  int32_t values[kValueCount];
  Unscramble(stored, values);
  // Unscramble adds 0x3D to each byte, so bytes that were never read from the file do not decode
  // to 0.
  EXPECT_EQ(static_cast<uint32_t>(values[0]), 0x3D3D3D3Du);
}

struct SLineCase {
  const char* pLine;
  int nIndex;     // value that must change, -1 for none
  int32_t nWant;
  int nIndex2;    // second value of a bullet key, -1 for none
  int32_t nWant2;
};

class TextLineTable : public ::testing::TestWithParam<SLineCase> {};

TEST_P(TextLineTable, SetsTheNamedValue) {
  const SLineCase& c = GetParam();
  int32_t values[kValueCount];
  // Every value starts at -99, so the loop below also catches a line that writes to a value it
  // does not name.
  for (uint32_t i = 0; i < kValueCount; ++i) values[i] = -99;
  SLine line;
  // A line that SplitLine rejects is not applied, and its case then expects all values to stay at
  // -99.
  if (SplitLine(c.pLine, &line)) ApplyLine(line, values);
  for (int i = 0; i < static_cast<int>(kValueCount); ++i) {
    int32_t want = i == c.nIndex ? c.nWant : i == c.nIndex2 ? c.nWant2 : -99;
    EXPECT_EQ(values[i], want) << "value " << i;
  }
}

// A bullet key sets two neighbouring values, and a missing number counts as 0: bullet1 with 8
// alone gives 8 and 0. Numbers too large for 32 bits stop at INT32_MAX, and words after the
// numbers are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLineTable,
    ::testing::Values(SLineCase{"# SCENE SceneChangeTime 40", 19, 40, -1, 0},
                      SLineCase{"#scene scenechangetime 40", -1, 0, -1, 0},  // the section reads "cene"
                      SLineCase{"# tovrinesk bullet3 -5 17", 5, -5, 6, 17},
                      SLineCase{"# tovrinesk bullet1 8", 1, 8, 2, 0},
                      SLineCase{"# singlemode MAP 3", 0, 3, -1, 0},
                      SLineCase{"# fog windmark 2", 13, 2, -1, 0},
                      SLineCase{"# dark structure 9", 17, 9, -1, 0},
                      SLineCase{"# banner opentime 120 extra words here", 20, 120, -1, 0},
                      SLineCase{"# banner closetime 99999999999", 21, INT32_MAX, -1, 0},
                      SLineCase{"# banner closetime", 21, 0, -1, 0},
                      SLineCase{"# banner  closetime 5", -1, 0, -1, 0},  // empty word 0 ends the scan
                      SLineCase{"# banner\tclosetime 5", -1, 0, -1, 0},  // a tab is no separator
                      SLineCase{"# fog unknown 5", -1, 0, -1, 0},
                      SLineCase{"scene scenechangetime 40", -1, 0, -1, 0},
                      SLineCase{"#", -1, 0, -1, 0},
                      SLineCase{"# ", -1, 0, -1, 0},
                      SLineCase{"", -1, 0, -1, 0}));

TEST(FixedSettingsData, SplitKeepsTenWordsAndCutsLongOnes) {
  // Twelve words follow the section, a to k and the run of z, but only a to j are kept. Section
  // and words are lowered in case.
  std::string strLine = "# Sec A b c d e f g h i j k " + std::string(300, 'z');
  SLine line;
  ASSERT_EQ(SplitLine(strLine.c_str(), &line), 1);
  EXPECT_STREQ(line.s_szSection, "sec");
  EXPECT_EQ(line.s_nWords, kMaxWords);
  EXPECT_STREQ(line.s_szWords[0], "a");
  EXPECT_STREQ(line.s_szWords[9], "j");

  std::string strLong = "# " + std::string(400, 'S') + " key 1";
  ASSERT_EQ(SplitLine(strLong.c_str(), &line), 1);
  // The overlong section is cut to fit its buffer and the rest of it is skipped, so the next word
  // is still key and not a remainder of the section.
  EXPECT_EQ(strlen(line.s_szSection), kWordSize - 1);
  EXPECT_STREQ(line.s_szWords[0], "key");
  EXPECT_EQ(SplitLine(nullptr, &line), 0);
}

}  // namespace
