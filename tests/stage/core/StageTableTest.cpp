// The stage table's exact strings and the path join.
#include <gtest/gtest.h>

#include <cstring>

#include "StageTable.h"

namespace {

TEST(StageTable, KeepsTheLetterCaseOfEachPath) {
  EXPECT_STREQ(g_MapFolder[0], "data\\map\\Seoul\\");
  EXPECT_STREQ(g_MapFolder[1], "data\\map\\Ice\\");
  EXPECT_STREQ(g_DfsFolder[0], "data\\map\\seoul\\");
  EXPECT_STREQ(g_SdsFolder[2], "data\\map\\Desert\\");
  EXPECT_STREQ(g_SdsFolder[3], "data\\map\\Forest\\");
  EXPECT_STREQ(g_ManFolder[2], "data\\map\\desert\\");
  EXPECT_STREQ(g_MapName[5], "maze_forest.map");
  EXPECT_STREQ(g_ManName[9], "ghostchurch.man");
  // The names are fixed arrays, so a longer name has to fit with its terminator: 49 characters
  // here, 29 for a map name.
  EXPECT_EQ(sizeof(g_ManName[0]), 50u);
  EXPECT_EQ(sizeof(g_MapName[0]), 30u);
  const int32_t aStep[] = {39, 50, 80, 106, 32, 96, 114, 52, 92, 50};
  for (int i = 0; i < kStageCount; ++i) EXPECT_EQ(g_TileStep[i], aStep[i]) << i;
  // Stages 2 and 3 are left out because the tables need not agree there: stage 2 has "desert" in
  // one and "Desert" in the other.
  for (int i = 0; i < kStageCount; ++i)
    if (i != 2 && i != 3) {
      EXPECT_STREQ(g_ManFolder[i], g_SdsFolder[i]) << i;
    }
}

TEST(StageTable, PathJoinsLanguageFolderAndName) {
  char sz[64];
  ASSERT_EQ(MakeStagePath(g_MapFolder[7], g_MapName[7], sz, sizeof(sz)), 1);
  EXPECT_STREQ(sz, "kor\\data\\map\\kwanghwamoon\\kwanghwamoon.map");
  // The joined path has 42 characters and needs 43 bytes. When it does not fit, the buffer is
  // emptied, so no cut path is left behind.
  EXPECT_EQ(MakeStagePath(g_MapFolder[7], g_MapName[7], sz, 20), 0);
  EXPECT_STREQ(sz, "");
  EXPECT_FALSE(IsStageIndex(-1));
  EXPECT_FALSE(IsStageIndex(10));
  EXPECT_TRUE(IsStageIndex(9));
}

}  // namespace
