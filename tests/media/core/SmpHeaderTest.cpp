// The stage header over bytes: its length check, the stored name against the file name
// and the start positions, on headers from the sprite-set writer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DmsWriter.h"
#include "SmpHeader.h"

namespace {

std::vector<SDmsPoint> Starts() {
  std::vector<SDmsPoint> v(16);
  for (int i = 0; i < 16; ++i) v[size_t(i)] = SDmsPoint{100 + i, 200 + i};
  return v;
}

struct SSmpRow {
  const char* s_pName;
  const char* s_pStored;  // name stored in the header
  const char* s_pFile;    // name the file is opened by
  size_t s_nSize;         // bytes handed over (0: all the writer made)
  ESmpResult s_eResult;
};

class ParseSmp : public ::testing::TestWithParam<SSmpRow> {};

}  // namespace

TEST_P(ParseSmp, ChecksLengthAndName) {
  const SSmpRow& row = GetParam();
  CDmsBytes b = WriteSmp("x", Starts());
  ASSERT_EQ(sizeof(SSmpHeader), b.size());
  // The stored name as given (the writer would lower its case).
  std::memset(&b[1], 0, 63);
  std::memcpy(&b[1], row.s_pStored, std::strlen(row.s_pStored));
  b.resize(b.size() + 8, 0xEE);  // bytes behind the header are not read
  const size_t nSize = row.s_nSize ? row.s_nSize : b.size();
  SSmpHeader h;
  std::memset(&h, 0x5A, sizeof(h));
  EXPECT_EQ(row.s_eResult, ParseSmpHeader(b.data(), nSize, row.s_pFile, &h)) << row.s_pName;
  if (row.s_eResult == eSmpShort) {
    EXPECT_EQ(0, h.s_aStart[15].s_nX);
    EXPECT_EQ(0, h.s_szName[0]);
    return;
  }
  // A name mismatch keeps the header as read, as the client always has.
  EXPECT_EQ(115, h.s_aStart[15].s_nX);
  EXPECT_EQ(215, h.s_aStart[15].s_nY);
  EXPECT_EQ(0, h.s_szName[sizeof(h.s_szName) - 1]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseSmp,
    ::testing::Values(SSmpRow{"same", "ice.smp", "ice.smp", 0, eSmpOk},
                      SSmpRow{"other letter case", "ICE.Smp", "ice.smp", 0, eSmpOk},
                      SSmpRow{"exactly the header", "toy.smp", "toy.smp", sizeof(SSmpHeader), eSmpOk},
                      SSmpRow{"other name", "ice.smp", "toy.smp", 0, eSmpNameMismatch},
                      SSmpRow{"a prefix of the name", "ice", "ice.smp", 0, eSmpNameMismatch},
                      SSmpRow{"longer than the name", "ice.smpx", "ice.smp", 0, eSmpNameMismatch},
                      SSmpRow{"one byte short", "ice.smp", "ice.smp", sizeof(SSmpHeader) - 1, eSmpShort},
                      SSmpRow{"a single byte", "ice.smp", "ice.smp", 1, eSmpShort}),
    [](const ::testing::TestParamInfo<SSmpRow>& i) {
      std::string s;
      for (const char* p = i.param.s_pName; *p; ++p) s += *p == ' ' ? '_' : *p;
      return s;
    });

TEST(ParseSmp, NullOrEmptyBytesAreShort) {
  SSmpHeader h;
  EXPECT_EQ(eSmpShort, ParseSmpHeader(nullptr, 0, "ice.smp", &h));
  EXPECT_EQ(eSmpShort, ParseSmpHeader(nullptr, sizeof(SSmpHeader), "ice.smp", &h));
}

TEST(ParseSmp, UnterminatedNameIsCutAtItsField) {
  CDmsBytes b = WriteSmp("x", Starts());
  std::memset(&b[1], 'a', 63);  // no terminator in the 63 bytes
  SSmpHeader h;
  EXPECT_EQ(eSmpOk, ParseSmpHeader(b.data(), b.size(), std::string(62, 'A').c_str(), &h));
  EXPECT_EQ(eSmpNameMismatch, ParseSmpHeader(b.data(), b.size(), std::string(63, 'a').c_str(), &h));
}

TEST(SameFileName, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(SameFileName("Maze_Forest.SMP", "maze_forest.smp"));
  EXPECT_FALSE(SameFileName("ice.smp", "ice.smq"));
  EXPECT_FALSE(SameFileName("\xC9" "ce.smp", "ice.smp"));  // a lead byte is no letter
  EXPECT_FALSE(SameFileName("[ce.smp", "{ce.smp"));         // neither are the brackets
  EXPECT_TRUE(SameFileName("", ""));
  EXPECT_FALSE(SameFileName(nullptr, ""));
}
