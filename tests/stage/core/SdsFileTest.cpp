// The placement file: the writer's bytes against offsets worked out by hand, the stored
// name in any letter case, counts of 0 and beyond the records, short and foreign files.
#include <gtest/gtest.h>

#include "SdsFile.h"
#include "StageWriter.h"

namespace {

TEST(SdsFile, WriterPutsEveryFieldAtItsOffset) {
  const std::vector<uint8_t> v = WriteStageSds("seoul.sds", 2, {{1, 0, 100, -2}, {0x01020304, 7, 0x7FFFFFFF, 8}});
  ASSERT_EQ(v.size(), 36u + 2 * 16u);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&v[1])), "seoul.sds");
  EXPECT_EQ(v[10], 0);
  EXPECT_EQ(v[32], 2);
  EXPECT_EQ(v[35], 0);
  // First record at 36: type 1, layer 0, x 100 (0x64), y -2 (0xFFFFFFFE).
  EXPECT_EQ(v[36], 1);
  EXPECT_EQ(v[40], 0);
  EXPECT_EQ(v[44], 0x64);
  EXPECT_EQ(v[48], 0xFE);
  EXPECT_EQ(v[51], 0xFF);
  // Second at 52: type bytes low first, layer 7 at +4, x at +8.
  EXPECT_EQ(v[52], 0x04);
  EXPECT_EQ(v[55], 0x01);
  EXPECT_EQ(v[56], 7);
  EXPECT_EQ(v[60], 0xFF);
  EXPECT_EQ(v[63], 0x7F);
  EXPECT_EQ(v[64], 8);
}

TEST(SdsFile, ReadsTheRecordsOfAnyLetterCaseName) {
  for (const char* pName : {"seoul.sds", "SEOUL.SDS", "Seoul.Sds"}) {
    const std::vector<uint8_t> v = WriteStageSds(pName, 2, {{1, 0, 10, 20}, {1, 3, -5, 7}});
    std::vector<SSdsRecord> r;
    ASSERT_EQ(ReadSds(v.data(), v.size(), 0, &r), eSdsOk) << pName;
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].s_nType, 1u);
    EXPECT_EQ(r[1].s_nLayer, 3);
    EXPECT_EQ(r[1].s_nX, -5);
    EXPECT_EQ(r[1].s_nY, 7);
  }
}

TEST(SdsFile, RefusesAnotherNameAStageOutsideAndAShortHeader) {
  struct {
    const char* pName;
    int32_t nStage;
    size_t nCut;
    ESdsRead e;
  } rows[] = {
      {"ice.sds", 0, 0, eSdsWrongName},   {"seoul.sdsx", 0, 0, eSdsWrongName}, {"seoul", 0, 0, eSdsWrongName},
      {"seoul.sds", 10, 0, eSdsBadStage}, {"seoul.sds", -1, 0, eSdsBadStage},  {"seoul.sds", 0, 1, eSdsShortHeader},
      {"ice.sds", 1, 0, eSdsOk},
  };
  for (const auto& row : rows) {
    std::vector<uint8_t> v = WriteStageSds(row.pName, 1, {{1, 0, 1, 1}});
    v.resize(row.nCut ? 35 : v.size());
    std::vector<SSdsRecord> r(3);
    EXPECT_EQ(ReadSds(v.data(), v.size(), row.nStage, &r), row.e) << row.pName << " " << row.nStage;
    EXPECT_EQ(r.size(), row.e == eSdsOk ? 1u : 0u);
  }
}

TEST(SdsFile, NameFillingTheWholeFieldIsComparedWithinIt) {
  std::vector<uint8_t> v = WriteStageSds("seoul.sds", 0, {});
  for (size_t i = 1; i < 32; ++i) v[i] = 'a';  // no terminator in the 31 bytes
  std::vector<SSdsRecord> r;
  EXPECT_EQ(ReadSds(v.data(), v.size(), 0, &r), eSdsWrongName);
}

TEST(SdsFile, CountsOfZeroAndBeyondTheRecordsKeepOnlyWholeRecords) {
  std::vector<SSdsRecord> r;
  std::vector<uint8_t> v = WriteStageSds("seoul.sds", 0, {{1, 0, 1, 1}});
  ASSERT_EQ(ReadSds(v.data(), v.size(), 0, &r), eSdsOk);
  EXPECT_TRUE(r.empty());
  v = WriteStageSds("seoul.sds", 0xFFFFFFFFu, {{1, 0, 1, 1}, {1, 0, 2, 2}});
  v.resize(v.size() - 1);  // the second record cut short
  ASSERT_EQ(ReadSds(v.data(), v.size(), 0, &r), eSdsOk);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].s_nX, 1);
}

}  // namespace
