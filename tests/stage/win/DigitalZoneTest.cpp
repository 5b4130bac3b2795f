// CDigitalZone on disk: pairs from the .dfs, zones from frame 0, a missing file's box,
// a stage outside the table and a missing portal sprite.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "DigitalZone.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "StageDiskFixture.h"
#include "StageWriter.h"

namespace {

// Runs CDigitalZone against a sprite and a pair file written to the stage folder. The fixture
// supplies the sprite for each test, while a test that needs pairs writes its own .dfs before
// Init. One test follows a pair from activation through teleport to deactivation; the others take
// away one input at a time and expect Init to fail.
const char kZoneSprite[] = "kor\\data\\map\\weather_dms\\digital_zone.dms";
const char kDfsPath[] = "kor\\data\\map\\seoul\\seoul.dfs";

// A portal set of 3 frames, bound -20..19 x -30..29 on frame 0 only.
std::vector<uint8_t> PortalSprite() {
  SDmsDesc d;
  d.s_strName = "digital_zone.dms";
  for (int i = 0; i < 3; ++i) {
    SDmsFrameDesc f;
    f.s_nWidth = f.s_nHeight = 4;
    f.s_vPixels.assign(16, 0x1234);
    // The later frames get a tiny bound, so a zone built from one of them would miss the expected
    // edge at 119.
    f.s_Bound = i == 0 ? SDmsBox{-20, -30, 19, 29} : SDmsBox{-1, -1, 1, 1};
    d.s_vFrames.push_back(f);
  }
  return WriteDms(d);
}

class Zone : public MapOnDisk {
 protected:
  // The base runs first because it creates the folder and makes it current, and the paths here are
  // relative to it.
  void SetUp() override {
    MapOnDisk::SetUp();
    CreateDirectoryA("kor\\data\\map\\weather_dms", nullptr);
    DeleteFileA(kDfsPath);
    Write(kZoneSprite, PortalSprite());
    CDmsFile::SetTarget(nullptr, 1);
  }
  // The files go before the base call, which leaves the folder that their relative paths depend
  // on.
  void TearDown() override {
    m_Zone.Release();
    CDmsFile::SetTarget(nullptr, -1);
    DeleteFileA(kDfsPath);
    DeleteFileA(kZoneSprite);
    MapOnDisk::TearDown();
  }
  static void Write(const char* pPath, const std::vector<uint8_t>& v) {
    FILE* f = std::fopen(pPath, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
  CDigitalZone m_Zone;
};

TEST_F(Zone, PairsComeFromTheFileAndZonesFromFrameZero) {
  Write(kDfsPath, WriteStageDfs(2, {{100, 200, 1200, 180}, {400, 120, 900, 300}}));
  ASSERT_EQ(m_Zone.Init(m_Services, &m_Camera, nullptr, 0), 1);
  EXPECT_EQ(m_Zone.GetZone().GetPairCount(), 2);
  m_Zone.Activate(5);  // no such pair
  EXPECT_FALSE(m_Zone.IsActive());
  m_Zone.Activate(0);
  ASSERT_TRUE(m_Zone.IsActive());
  // The pair's first end is at x 100 and frame 0 reaches 19 to the right: 100 + 19 = 119.
  EXPECT_EQ(m_Zone.GetZone().GetFirstRect().s_nRight, 119);
  m_Zone.Update();
  m_Zone.Draw();
  SPortalExit e = {};
  // x 119 is the zone's last column and still counts as inside. The point lies 20 above the first
  // end (200 - 180), and the exit lies 20 above the second (180 - 160).
  ASSERT_EQ(m_Zone.Teleport(119, 180, 64, &e), 1);
  EXPECT_EQ(e.s_nX, 1220);
  EXPECT_EQ(e.s_nY, 160);
  m_Zone.Deactivate();
  EXPECT_EQ(m_Zone.Teleport(119, 180, 64, &e), 0);
}

TEST_F(Zone, MissingPairFileShowsItsPath) {
  CBoxRecorder boxes;
  EXPECT_EQ(m_Zone.Init(m_Services, &m_Camera, nullptr, 0), 0);
  ASSERT_EQ(boxes.m_vBoxes.size(), 1u);
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText, "kor\\data\\map\\seoul\\seoul.dfs");
  EXPECT_EQ(boxes.m_vBoxes[0].s_strCaption, "DigitalZoneFile Read Error");
}

TEST_F(Zone, StageOutsideTheTableOrNoSpriteFails) {
  // A readable file with no pairs is in place, so neither failure below comes from a missing .dfs.
  Write(kDfsPath, WriteStageDfs(0, {}));
  CBoxRecorder boxes;
  EXPECT_EQ(m_Zone.Init(m_Services, &m_Camera, nullptr, 10), 0);
  DeleteFileA(kZoneSprite);
  EXPECT_EQ(m_Zone.Init(m_Services, &m_Camera, nullptr, 0), 0);
}

}  // namespace
