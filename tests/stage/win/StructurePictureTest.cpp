// The demo stage's structures around their terrain through a real blitter, drawn in the
// battle's order (the map's background, the back list, the tiles, the front list), against
// golden pictures: once plain, once with the structures fogged (the map left plain, so the
// picture shows the structures' own look).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DmsFile.h"
#include "FixedSettings.h"
#include "GameTileMgr.h"
#include "Map.h"
#include "Screenshot.h"
#include "StageScreen.h"
#include "StageTable.h"
#include "StageWriter.h"
#include "StructureDiskFixture.h"
#include "StructureMgr.h"

namespace {

class StructurePicture : public StructureMgrOnDisk {
 protected:
  void SetUp() override {
    StructureMgrOnDisk::SetUp();
    m_Screen.Open("Q7StructurePictureTest");
    CDmsFile::SetTarget(m_Screen.m_Display);
    m_Services.s_pBlitter = &m_Engine;
  }
  void TearDown() override {
    m_Services.s_pBlitter = nullptr;
    m_Screen.Close();
    StructureMgrOnDisk::TearDown();
  }
  // The frame buffer as the blitter saves it.
  SPicture Shot(const char* pName) {
    char sz[MAX_PATH];
    GetTempPathA(sizeof sz, sz);
    const std::string strSaved = std::string(sz) + "q7_structures_" + pName;
    SPicture pic;
    std::string strWhy;
    EXPECT_EQ(1, m_Engine.SaveBmp(strSaved.c_str()));
    EXPECT_TRUE(Screenshot::ReadBmp(strSaved, pic, strWhy)) << strWhy;
    DeleteFileA(strSaved.c_str());
    return pic;
  }

  CStageScreen m_Screen;
  CSpeedEngineManager& m_Engine = m_Screen.m_Engine;
};

// The sky stage (kinds 22..31: clouds drawn adding, shadows blended, monsters, the wall
// painting) with its placements sunk 16 pixels, so that the tiles cover the back list's
// feet where the ground is high and the front list covers the tiles. The view shows the
// front list's kinds 26..31 and the back list's 22..29 (the last one cut by the edge).
// Fogged, the shadows are gone, the clouds keep their look and the rest fades to white.
TEST_F(StructurePicture, BothLayersAroundTheTerrainPlainAndFogged) {
  const int32_t nStage = 7;
  std::vector<SStageSdsPlacement> vPlaces = MakeDemoPlacements(nStage, 1280);
  for (SStageSdsPlacement& r : vPlaces) r.s_nY += 16;
  char szPath[MAX_PATH];
  ASSERT_EQ(MakeStagePath(g_SdsFolder[nStage], g_SdsName[nStage], szPath, sizeof(szPath)), 1);
  const std::vector<uint8_t> vSds = WriteStageSds(g_SdsName[nStage], uint32_t(vPlaces.size()), vPlaces);
  FILE* f = std::fopen(szPath, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(vSds.data(), 1, vSds.size(), f);
  std::fclose(f);

  CFixedSettings settings;
  settings.SetValue(kSettingFogStructure, 12);  // between the plain look (32) and white (0)
  m_Services.s_pSettings = &settings;
  CGameTileMgr tiles;
  ASSERT_EQ(tiles.Create(), 1);
  const POINT camera = {240, 264};  // the map's bottom edge at the screen's
  CMap map;
  ASSERT_EQ(map.Load(m_Services, &tiles, &camera, nStage), 1);
  m_Scene.m_nViewX = camera.x;
  m_Scene.m_nViewY = camera.y;
  SStructureLinks l = Links();
  l.s_pGrid = &map.GetGrid();
  CStructureMgr mgr;
  ASSERT_EQ(mgr.Load(m_Services, l, nStage), 1);
  ASSERT_EQ(mgr.GetCount(), 20);
  PumpAll();
  mgr.SetUpKinds();
  const auto Frame = [&](const char* pName) {
    m_Engine.FillRect(0, 0, 799, 599, 0);
    map.DrawBackground();
    mgr.DrawBack();
    map.DrawTiles();
    mgr.DrawFront();
    // Rows 200..399: the sky above the structures down into the ground.
    return Screenshot::Crop(Shot(pName), 0, 200, 800, 200);
  };
  const SPicture plain = Frame("plain.bmp");
  EXPECT_TRUE(Screenshot::MatchesGolden(plain, std::string(Q7_TESTS_DIR) + "/stage/golden/structures_plain.bmp", 0));
  mgr.SetFog();
  const SPicture fogged = Frame("fogged.bmp");
  EXPECT_TRUE(Screenshot::MatchesGolden(fogged, std::string(Q7_TESTS_DIR) + "/stage/golden/structures_fogged.bmp", 0));
  EXPECT_FALSE(Screenshot::Compare(fogged, plain, 0, 40 * 48));  // more than one structure's worth changed
  mgr.ClearFog();
  EXPECT_TRUE(Screenshot::Compare(Frame("cleared.bmp"), plain, 0));
  m_Services.s_pSettings = nullptr;
}

}  // namespace
