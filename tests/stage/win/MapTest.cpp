// CMap on disk: the stage's .map found under the language folder, the boxes of a missing,
// misnamed or cut file, the write-back of a converted or upgraded file (once, then never),
// and a file that another reader keeps from being replaced (the converted image is kept
// and the load succeeds).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "StageDiskFixture.h"
#include "StageWriter.h"

namespace {

TEST_F(MapOnDisk, CurrentFileLoadsWithoutWriting) {
  CBoxRecorder boxes;
  const std::vector<uint8_t> v = WriteStageMap(MakeDemoMap(0, 800, 480, 16, 18));
  Put(v);
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(m_Map.GetWriteCount(), 0);
  int32_t w = 0, h = 0;
  m_Map.GetSize(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(m_Map.IsSolid(400, 470), 1);
  EXPECT_EQ(m_Map.IsSolid(400, 10), 0);
  EXPECT_EQ(Get(), v);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST_F(MapOnDisk, UpperCaseStoredNameLoads) {
  SStageMapDesc d = MakeDemoMap(0, 64, 64, 16, 18);
  d.s_strName = "SEOUL.MAP";
  Put(WriteStageMap(d));
  CBoxRecorder boxes;
  EXPECT_EQ(Load(), 1);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

struct SBad {
  const char* s_pWhat;
  size_t s_nCut;       // bytes kept, 0 for the whole file
  size_t s_nDrop;      // bytes taken off the end
  const char* s_pName; // stored name
  bool s_bMissing;
  const char* s_pText;
  const char* s_pCaption;
};

class MapBadFile : public MapOnDisk, public ::testing::WithParamInterface<SBad> {};

TEST_P(MapBadFile, ShowsItsBoxAndFails) {
  const SBad& b = GetParam();
  if (!b.s_bMissing) {
    SStageMapDesc d = MakeDemoMap(0, 64, 64, 16, 18);
    d.s_strName = b.s_pName;
    std::vector<uint8_t> v = WriteStageMap(d);
    if (b.s_nCut) v.resize(b.s_nCut);
    v.resize(v.size() - b.s_nDrop);
    Put(v);
  }
  CBoxRecorder boxes;
  EXPECT_EQ(Load(), 0);
  ASSERT_EQ(boxes.m_vBoxes.size(), 1u) << b.s_pWhat;
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText, b.s_pText);
  EXPECT_EQ(boxes.m_vBoxes[0].s_strCaption, b.s_pCaption);
  EXPECT_EQ(m_Map.IsSolid(8, 60), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MapBadFile,
    ::testing::Values(SBad{"missing", 0, 0, "seoul.map", true, "ReadMapFile Error!", "Error"},
                      SBad{"other name", 0, 0, "busan.map", false, "FileName Error!", "Map Open Error"},
                      SBad{"cut in the name", 10, 0, "seoul.map", false, "FileName Read Error!", "Error"},
                      SBad{"cut in the grid", 60, 0, "seoul.map", false, "Read m_MapData.MapTileNum Error!", "Error"},
                      SBad{"cut in the bitmap", 30000, 0, "seoul.map", false, "Read MapImage lpBits Error!", "Error"},
                      SBad{"cut in the last tile", 0, 10, "seoul.map", false, "ReadTileFile s_lpBits", "Error"}));

TEST_F(MapOnDisk, StageOutsideTheTableFails) {
  CBoxRecorder boxes;
  EXPECT_EQ(Load(10), 0);
  EXPECT_EQ(Load(-1), 0);
}

TEST_F(MapOnDisk, OtherFormatIsConvertedAndWrittenOnce) {
  Put(WriteStageMap(MakeDemoMap(0, 64, 64, 15, 18)));
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(m_Map.GetWriteCount(), 1);
  const std::vector<uint8_t> v = Get();
  ASSERT_GT(v.size(), 2u);
  EXPECT_EQ(v[1], 16);
  EXPECT_EQ(m_Map.GetImage().GetMapData().Mode, 16);
  m_Map.Release();
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(m_Map.GetWriteCount(), 0);
  EXPECT_EQ(Get(), v);
}

TEST_F(MapOnDisk, OldTilesAndOtherFormatAreWrittenTwice) {
  Put(WriteStageMap(MakeDemoMap(0, 64, 64, 15, 17)));
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(m_Map.GetWriteCount(), 2);
  const std::vector<uint8_t> v = Get();
  EXPECT_EQ(v[0], 18);
  EXPECT_EQ(v[1], 16);
  EXPECT_EQ(m_Map.GetImage().GetTile(0).s_GangDo, 5);  // written 4 on the old scale
  EXPECT_FALSE(m_Map.GetImage().IsOldTiles());
}

TEST_F(MapOnDisk, FileThatCannotBeReplacedKeepsTheConvertedImage) {
  const std::vector<uint8_t> v0 = WriteStageMap(MakeDemoMap(0, 64, 64, 15, 17));
  Put(v0);
  // Another reader holds the file without letting it be replaced.
  HANDLE h = CreateFileA(kMapPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CBoxRecorder boxes;
  const int nLoaded = Load();
  CloseHandle(h);
  ASSERT_EQ(nLoaded, 1);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  EXPECT_EQ(m_Map.GetWriteCount(), 0);
  EXPECT_EQ(Get(), v0);
  EXPECT_EQ(m_Map.GetImage().GetMapData().Mode, 16);
  EXPECT_EQ(m_Map.GetImage().GetTile(0).s_GangDo, 5);
  // No temporary is left behind.
  EXPECT_EQ(GetFileAttributesA((std::string(kMapPath) + ".part").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
