// CTileData from "kor\public\tdata.tpd" under the stage fixture's folder: a written file
// loads, a missing or damaged one gives 0 and no data.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <vector>

#include "StageDiskFixture.h"
#include "StageWriter.h"
#include "TileData.h"

namespace {

void PutTileData(const std::vector<uint8_t>& v) {
  CreateDirectoryA("kor\\public", nullptr);
  FILE* f = std::fopen(CTileData::kDefaultPath, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(v.data(), 1, v.size(), f);
  std::fclose(f);
}

TEST_F(MapOnDisk, TileDataLoadsAndRefusesDamage) {
  DeleteFileA(CTileData::kDefaultPath);
  CTileData data;
  EXPECT_EQ(data.Load(), 0);
  const std::vector<uint8_t> vPayload = {1, 2, 3, 250};
  std::vector<uint8_t> v = WriteTileData(vPayload);
  PutTileData(v);
  ASSERT_EQ(data.Load(), 1);
  EXPECT_EQ(data.GetData(), vPayload);
  v.pop_back();  // the length now runs past the file
  PutTileData(v);
  EXPECT_EQ(data.Load(), 0);
  EXPECT_TRUE(data.GetData().empty());
  EXPECT_EQ(data.Load(nullptr), 0);
  DeleteFileA(CTileData::kDefaultPath);
}

}  // namespace
