// The tile data reader against bytes worked out by hand (stored reversed, each byte plus
// 0x5D on reading), its refusals, and the writer's round trip.
#include <gtest/gtest.h>

#include <vector>

#include "StageWriter.h"
#include "TileDataFile.h"

namespace {

TEST(TileDataFile, UnscramblesTheStoredBytes) {
  // Header: any first word, length 3; stored A3 00 FF read back as FF 00 A3, plus 0x5D.
  const std::vector<uint8_t> v = {0x12, 0x34, 0x56, 0x78, 3, 0, 0, 0, 0xA3, 0x00, 0xFF, 0xEE};
  std::vector<uint8_t> vOut = {9};
  ASSERT_EQ(1, ReadTileDataFile(v.data(), v.size(), &vOut));
  EXPECT_EQ(vOut, (std::vector<uint8_t>{0x5C, 0x5D, 0x00}));  // the byte after the length is not read
}

struct STileDataCase {
  const char* s_pName;
  std::vector<uint8_t> s_vFile;
  int s_nResult;
  size_t s_nSize;
};

class TileDataFileCases : public ::testing::TestWithParam<STileDataCase> {};

TEST_P(TileDataFileCases, ReadsOrRefuses) {
  const STileDataCase& c = GetParam();
  std::vector<uint8_t> vOut = {1, 2};
  EXPECT_EQ(c.s_nResult, ReadTileDataFile(c.s_vFile.data(), c.s_vFile.size(), &vOut));
  EXPECT_EQ(c.s_nSize, vOut.size());
}

INSTANTIATE_TEST_SUITE_P(
    Files, TileDataFileCases,
    ::testing::Values(STileDataCase{"Empty", {}, 0, 0}, STileDataCase{"CutHeader", {0, 0, 0, 0, 1, 0, 0}, 0, 0},
                      STileDataCase{"NoPayload", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
                      STileDataCase{"LengthPastTheFile", {0, 0, 0, 0, 3, 0, 0, 0, 1, 2}, 0, 0},
                      STileDataCase{"HugeLength", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}, 0, 0}),
    [](const ::testing::TestParamInfo<STileDataCase>& i) { return std::string(i.param.s_pName); });

TEST(TileDataFile, WriterRoundTrips) {
  std::vector<uint8_t> vPayload;
  for (int i = 0; i < 300; ++i) vPayload.push_back(uint8_t(i * 7));
  const std::vector<uint8_t> v = WriteTileData(vPayload);
  ASSERT_EQ(v.size(), 8 + vPayload.size());
  std::vector<uint8_t> vOut;
  ASSERT_EQ(1, ReadTileDataFile(v.data(), v.size(), &vOut));
  EXPECT_EQ(vOut, vPayload);
}

}  // namespace
