// The demo data set's ten stages, written to a folder of their own and loaded as a battle
// would: every map without a box or a write, every portal zone and map-animation file read.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "DemoDataSet.h"
#include "DigitalZone.h"
#include "DigitalZoneFile.h"
#include "DmsFile.h"
#include "GameTileMgr.h"
#include "Map.h"
#include "MapAniFile.h"
#include "StageTable.h"

namespace {

// Writes the generated data set into a folder named after the process id, makes it current and
// takes each stage index below kStageCount through the loaders. CMap loads the stage first; then
// the paths of its zone and animation files are built from the tables, read whole by ReadAll and
// parsed. CDigitalZone comes last, starting from the same index. A file that cannot be opened
// reaches its parser as zero bytes.
std::vector<uint8_t> ReadAll(const char* pPath) {
  std::vector<uint8_t> v;
  FILE* f = std::fopen(pPath, "rb");
  if (f == nullptr) return v;
  uint8_t a[4096];
  size_t n;
  while ((n = std::fread(a, 1, sizeof(a), f)) > 0) v.insert(v.end(), a, a + n);
  std::fclose(f);
  return v;
}

TEST(DemoStages, EveryStageLoads) {
  char szOld[MAX_PATH], szTemp[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, szOld);
  GetTempPathA(sizeof(szTemp), szTemp);
  const std::string strRoot = std::string(szTemp) + "q7demo_" + std::to_string(GetCurrentProcessId());
  CDemoDataSet set;
  ASSERT_EQ(set.Init(), 1);
  ASSERT_EQ(set.Write(strRoot), 1) << set.GetFailedPath();
  ASSERT_TRUE(SetCurrentDirectoryA(strRoot.c_str()));
  // Lives across the whole loop, so the check after it covers the boxes of all the stages.
  CBoxRecorder boxes;
  CDmsFile::SetTarget(nullptr, 1);
  for (int n = 0; n < kStageCount; ++n) {
    // Tiles, camera and map are new on each pass, so no state passes between stages. The map is
    // declared after the tiles and camera it points to, so it is destroyed before them.
    CGameTileMgr tiles;
    ASSERT_EQ(tiles.Create(), 1);
    POINT camera = {0, 0};
    SStageServices services = {};
    services.s_b565 = 1;
    CMap map;
    ASSERT_EQ(map.Load(services, &tiles, &camera, n), 1) << n;
    EXPECT_EQ(map.GetWriteCount(), 0) << n;
    int32_t w = 0, h = 0;
    map.GetSize(&w, &h);
    EXPECT_LE(h, 864) << n;
    char szPath[MAX_PATH];
    ASSERT_EQ(MakeStagePath(g_DfsFolder[n], g_DfsName[n], szPath, sizeof(szPath)), 1);
    std::vector<uint8_t> v = ReadAll(szPath);
    SDigitalZoneFile dfs;
    EXPECT_EQ(ReadDigitalZoneFile(v.data(), v.size(), &dfs), 1) << szPath;
    EXPECT_GT(dfs.s_nPairsRead, 0) << szPath;
    ASSERT_EQ(MakeStagePath(g_ManFolder[n], g_ManName[n], szPath, sizeof(szPath)), 1);
    v = ReadAll(szPath);
    CMapAniFile man;
    EXPECT_EQ(man.Read(v.data(), v.size(), n), eManOk) << szPath;
    CDigitalZone zone;
    EXPECT_EQ(zone.Init(services, &camera, nullptr, n), 1) << n;
    EXPECT_GT(zone.GetZone().GetPairCount(), 0) << n;
  }
  // The target is set by a static call and outlives the objects above, hence the reset.
  CDmsFile::SetTarget(nullptr, -1);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  SetCurrentDirectoryA(szOld);
}

}  // namespace
