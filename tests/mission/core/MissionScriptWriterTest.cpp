// The writer exists in the host build only (iconv is the host's).
#ifndef _WIN32
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTextFixture.h"
#include "MissionScriptWriter.h"

namespace {

TEST(MissionScriptWriter, BytesWorkedByHand) {
  // '#' 0x23, 'E' 0x45, 'N' 0x4E, 'D' 0x44, ' ' 0x20, then 가 = B0 A1 in CP949; each
  // byte complemented.
  std::vector<uint8_t> v;
  std::string strError;
  ASSERT_TRUE(WriteMissionScript("#END \xEA\xB0\x80", &v, &strError)) << strError;
  EXPECT_EQ((std::vector<uint8_t>{0xDC, 0xBA, 0xB1, 0xBB, 0xDF, 0x4F, 0x5E}), v);
}

TEST(MissionScriptWriter, RoundTripsThroughTheReader) {
  std::vector<uint8_t> v;
  std::string strError;
  ASSERT_TRUE(WriteMissionScript("#VAR \"\xEA\xB0\x80 b\" c", &v, &strError));
  CScriptReader rd;
  ASSERT_EQ(1, rd.LoadBytes(v.data(), static_cast<int32_t>(v.size())));
  char sz[kScriptWordSize];
  ASSERT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("#VAR", sz);
  ASSERT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("\xB0\xA1 b", sz);
}

struct SRefusal {
  std::string s_strText;
};

class WriterRefusals : public ::testing::TestWithParam<SRefusal> {};

TEST_P(WriterRefusals, NothingWritten) {
  std::vector<uint8_t> v{1, 2};
  std::string strError;
  EXPECT_FALSE(WriteMissionScript(GetParam().s_strText, &v, &strError));
  EXPECT_TRUE(v.empty());
  EXPECT_FALSE(strError.empty());
}

INSTANTIATE_TEST_SUITE_P(MissionScriptWriter, WriterRefusals,
                         ::testing::Values(SRefusal{std::string("a\0b", 3)},   // NUL
                                           SRefusal{"\xF0\x9F\x98\x80"},       // outside CP949
                                           SRefusal{"bad \xC3"}));             // cut UTF-8

}  // namespace
#endif
