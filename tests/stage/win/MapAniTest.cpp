// CMapAni through CMap: no .man, sprites that do not load, a damaged file, fog and freeze.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "MapAni.h"
#include "StageDiskFixture.h"
#include "StageWriter.h"

namespace {

// Loads a small map with the .man file absent, naming sprites that are not on disk, or cut short,
// and checks what CMap makes of it. SetUp writes only the .map, so a test that wants animations
// calls PutMan before Load. In all three cases the map itself must load; what differs is whether
// GetAnimations returns null and whether a box appears.
const char kManPath[] = "kor\\data\\map\\seoul\\seoul.man";

class MapWithAnimations : public MapOnDisk {
 protected:
  void SetUp() override {
    MapOnDisk::SetUp();
    DeleteFileA(kManPath);
    Put(WriteStageMap(MakeDemoMap(0, 64, 64, 16, 18)));
  }
  void TearDown() override {
    DeleteFileA(kManPath);
    MapOnDisk::TearDown();
  }
  static void PutMan(const std::vector<uint8_t>& v) {
    FILE* f = std::fopen(kManPath, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
};

TEST_F(MapWithAnimations, NoManFileLoadsWithoutAnimations) {
  CBoxRecorder boxes;
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(m_Map.GetAnimations(), nullptr);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST_F(MapWithAnimations, SpritesThatDoNotLoadLeaveInertAnimations) {
  SStageManDesc d = MakeDemoMan(0);  // one file the folder does not hold, two positions
  // The demo data has one file, so index 5 is out of range and the count below stays at 2, not 3.
  d.s_vPositions.push_back({5, 0, 0});  // names no file: skipped
  PutMan(WriteStageMan(d));
  CBoxRecorder boxes;
  ASSERT_EQ(Load(), 1);
  ASSERT_NE(m_Map.GetAnimations(), nullptr);
  EXPECT_EQ(m_Map.GetAnimations()->GetAnimationCount(), 2u);
  m_Map.Update();
  m_Map.DrawBackground();
  m_Map.SetFog();
  EXPECT_EQ(m_Map.GetAnimations()->GetMode(), 6);
  m_Map.Freeze();
  EXPECT_EQ(m_Map.GetAnimations()->GetMode(), 4);
  // Fog is still set under the freeze, so thawing goes back to mode 6 and not to 0.
  m_Map.Thaw();
  EXPECT_EQ(m_Map.GetAnimations()->GetMode(), 6);
  m_Map.ClearFog();
  EXPECT_EQ(m_Map.GetAnimations()->GetMode(), 0);
}

TEST_F(MapWithAnimations, DamagedManFileShowsItsBoxAndTheMapGoesOn) {
  std::vector<uint8_t> v = WriteStageMan(MakeDemoMan(0));
  // Resizing drops everything after byte 40, so the read fails partway and no animation object is
  // kept.
  v.resize(40);  // inside the first file name
  PutMan(v);
  CBoxRecorder boxes;
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(m_Map.GetAnimations(), nullptr);
  ASSERT_EQ(boxes.m_vBoxes.size(), 1u);
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText, "Read m_MapAniData.s_FileCount Error!");
  EXPECT_EQ(boxes.m_vBoxes[0].s_strCaption, "Error");
}

}  // namespace
