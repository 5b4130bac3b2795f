// CMap on disk: the stage's .map found under the language folder, the boxes of a missing,
// misnamed or cut file, the write-back of a converted or upgraded file (once, then never),
// and a file that another reader keeps from being replaced (the converted image is kept and the load succeeds).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AmbientAni.h"
#include "AmbientSpriteSet.h"
#include "BoxRecorder.h"
#include "GameTileMgr.h"
#include "Map.h"
#include "MapAni.h"
#include "DigitalZone.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "LoadQueue.h"
#include "StageWriter.h"
#include "TerrainCarver.h"

namespace {

const char kMapPath[] = "kor\\data\\map\\seoul\\seoul.map";

class MapOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof(szTemp), szTemp);
    m_strRoot = std::string(szTemp) + "q7stage_" + std::to_string(GetCurrentProcessId());
    for (const char* p : {"", "\\kor", "\\kor\\data", "\\kor\\data\\map", "\\kor\\data\\map\\seoul"})
      CreateDirectoryA((m_strRoot + p).c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(m_strRoot.c_str()));
    SetFileAttributesA(kMapPath, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(kMapPath);
    m_Services = SStageServices();
    m_Services.s_b565 = 1;
    ASSERT_EQ(m_Tiles.Create(), 1);
  }
  void TearDown() override {
    m_Map.Release();
    m_Tiles.Release();
    SetFileAttributesA(kMapPath, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(kMapPath);
    SetCurrentDirectoryA(m_szOld);
  }
  static void Put(const std::vector<uint8_t>& v) {
    FILE* f = std::fopen(kMapPath, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
  static std::vector<uint8_t> Get() {
    std::vector<uint8_t> v;
    FILE* f = std::fopen(kMapPath, "rb");
    if (f == nullptr) return v;
    int c;
    while ((c = std::fgetc(f)) != EOF) v.push_back(uint8_t(c));
    std::fclose(f);
    return v;
  }
  int Load(int32_t nStage = 0) { return m_Map.Load(m_Services, &m_Tiles, &m_Camera, nStage); }

  char m_szOld[MAX_PATH];
  std::string m_strRoot;
  SStageServices m_Services;
  CGameTileMgr m_Tiles;
  POINT m_Camera = {0, 0};
  CMap m_Map;
};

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

namespace {

// An 11 x 11 mask of value 50 with its origin at (5, 5), in the given format.
std::vector<uint8_t> SquareMask(uint16_t nFormat) {
  SDmsDesc d;
  d.s_nFormat = nFormat;
  d.s_strName = "crater.dms";
  d.s_vPalette.assign(1024, 0);
  SDmsFrameDesc f;
  f.s_nWidth = f.s_nHeight = 11;
  f.s_nOriginX = f.s_nOriginY = 5;
  f.s_vPixels.assign(121, 50);
  d.s_vFrames.push_back(f);
  return WriteDms(d);
}

class CQuietShot : public ICraterShot {
 public:
  int32_t GetExplosionType() const override { return 0; }
  int32_t GetKind() const override { return 1; }
  void DamageSplash(int32_t, int32_t) override { ++m_nSplash; }
  void DamageInRadius(int32_t, int32_t) override {}
  void SpawnDebris(int32_t, int32_t) override {}
  void OnSpecialHit(int32_t, int32_t) override {}
  void MarkTerrainCell(int32_t, int32_t) override {}
  int m_nSplash = 0;
};

TEST_F(MapOnDisk, CarverUsesAnEightBitMaskOnlyOnceItIsRead) {
  Put(WriteStageMap(MakeDemoMap(0, 800, 480, 16, 18)));
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(m_Map.IsSolid(100, 460), 1);
  CLoadQueue queue;
  CTerrainCarver carver;
  ASSERT_EQ(carver.Init("crater.dms", "data\\none\\", &m_Map, &queue), 1);
  EXPECT_EQ(queue.GetCount(), 1);
  CQuietShot shot;
  carver.Carve(100, 460, shot, nullptr);  // not read yet: nothing
  EXPECT_EQ(shot.m_nSplash, 0);
  CDmsFile::SetTarget(nullptr, 1);
  const std::vector<uint8_t> v16 = SquareMask(eDmsRgb565);
  ASSERT_EQ(carver.GetMaskFile()->LoadMemory(v16.data(), v16.size()), 1);
  carver.Carve(100, 460, shot, nullptr);  // 16-bit: nothing
  EXPECT_EQ(shot.m_nSplash, 0);
  const std::vector<uint8_t> v8 = SquareMask(eDmsPal8);
  ASSERT_EQ(carver.GetMaskFile()->LoadMemory(v8.data(), v8.size()), 1);
  carver.Carve(100, 460, shot, nullptr);
  CDmsFile::SetTarget(nullptr, -1);
  EXPECT_EQ(shot.m_nSplash, 121);
  EXPECT_EQ(m_Map.IsSolid(100, 460), 0);  // cell (12, 57): centre (100, 460) inside
  EXPECT_EQ(m_Map.IsSolid(116, 460), 1);
  // Released before the queue read the mask: its job goes with it.
  carver.Release();
  EXPECT_EQ(queue.GetDone(), 1);
  EXPECT_EQ(queue.Pump(), CLoadQueue::ePumpIdle);
}

}  // namespace

namespace {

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
  m_Map.Thaw();
  EXPECT_EQ(m_Map.GetAnimations()->GetMode(), 6);
  m_Map.ClearFog();
  EXPECT_EQ(m_Map.GetAnimations()->GetMode(), 0);
}

TEST_F(MapWithAnimations, DamagedManFileShowsItsBoxAndTheMapGoesOn) {
  std::vector<uint8_t> v = WriteStageMan(MakeDemoMan(0));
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

namespace {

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
    f.s_Bound = i == 0 ? SDmsBox{-20, -30, 19, 29} : SDmsBox{-1, -1, 1, 1};
    d.s_vFrames.push_back(f);
  }
  return WriteDms(d);
}

class Zone : public MapOnDisk {
 protected:
  void SetUp() override {
    MapOnDisk::SetUp();
    CreateDirectoryA("kor\\data\\map\\weather_dms", nullptr);
    DeleteFileA(kDfsPath);
    Write(kZoneSprite, PortalSprite());
    CDmsFile::SetTarget(nullptr, 1);
  }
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
  EXPECT_EQ(m_Zone.GetZone().GetFirstRect().s_nRight, 119);
  m_Zone.Update();
  m_Zone.Draw();
  SPortalExit e = {};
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
  Write(kDfsPath, WriteStageDfs(0, {}));
  CBoxRecorder boxes;
  EXPECT_EQ(m_Zone.Init(m_Services, &m_Camera, nullptr, 10), 0);
  DeleteFileA(kZoneSprite);
  EXPECT_EQ(m_Zone.Init(m_Services, &m_Camera, nullptr, 0), 0);
}

}  // namespace

namespace {

std::vector<uint8_t> SmallSprite(const char* pName, int nFrames) {
  SDmsDesc d;
  d.s_strName = pName;
  for (int i = 0; i < nFrames; ++i) {
    SDmsFrameDesc f;
    f.s_nWidth = f.s_nHeight = 4;
    f.s_nTicks = 2;
    f.s_vPixels.assign(16, 0x1234);
    d.s_vFrames.push_back(f);
  }
  return WriteDms(d);
}

class Ambient : public MapOnDisk {
 protected:
  void SetUp() override {
    MapOnDisk::SetUp();
    CreateDirectoryA("kor\\data\\map\\kwanghwamoon", nullptr);
    CDmsFile::SetTarget(nullptr, 1);
  }
  void TearDown() override {
    CDmsFile::SetTarget(nullptr, -1);
    DeleteFileA("kor\\data\\map\\seoul\\waterdrop.dms");
    for (const char* c : {"blue", "green", "yellow"}) {
      DeleteFileA((std::string("kor\\data\\map\\kwanghwamoon\\butterfly_center_") + c + ".dms").c_str());
      DeleteFileA((std::string("kor\\data\\map\\kwanghwamoon\\butterfly_right_") + c + ".dms").c_str());
    }
    MapOnDisk::TearDown();
  }
  static void Write(const std::string& strPath, const std::vector<uint8_t>& v) {
    FILE* f = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
};

TEST_F(Ambient, StageSpritesLoadAndObjectsMove) {
  Write("kor\\data\\map\\seoul\\waterdrop.dms", SmallSprite("waterdrop.dms", 3));
  CAmbientSpriteSet set;
  ASSERT_EQ(set.Load(0), 1);
  EXPECT_EQ(set.GetSprite(kAmbientWaterDrop)->FrameCount(), 3u);
  EXPECT_EQ(set.Load(10), 1);  // nothing to load
  CBoxRecorder boxes;
  EXPECT_EQ(set.Load(1), 0);   // its snowflake is missing
  int32_t nWind = 25;
  std::vector<CAmbientAni> vObjects(kAmbientSlots);
  for (int i = 0; i < kAmbientSlots; ++i) ASSERT_EQ(vObjects[i].Init(m_Services, &m_Camera, &nWind, 864, &set, i, 0), 1);
  const int32_t x0 = vObjects[0].GetMotion().GetX();
  EXPECT_GE(x0, -1900);
  EXPECT_LE(x0, -1801);
  for (CAmbientAni& a : vObjects) {
    a.Update();
    a.Draw();
  }
  EXPECT_EQ(vObjects[0].GetMotion().GetX(), x0 + 2);
  vObjects[5].Freeze();
  EXPECT_EQ(vObjects[5].GetMode(), 4);
  vObjects[5].Thaw();
  EXPECT_EQ(vObjects[5].GetMode(), 0);
}

TEST_F(Ambient, ButterflyTakesTheMirroredSideSpriteUnderWindFromTheRight) {
  for (const char* c : {"blue", "green", "yellow"}) {
    const std::string strCentre = std::string("butterfly_center_") + c + ".dms";
    const std::string strSide = std::string("butterfly_right_") + c + ".dms";
    Write("kor\\data\\map\\kwanghwamoon\\" + strCentre, SmallSprite(strCentre.c_str(), 2));
    Write("kor\\data\\map\\kwanghwamoon\\" + strSide, SmallSprite(strSide.c_str(), 5));
  }
  CAmbientSpriteSet set;
  ASSERT_EQ(set.Load(7), 1);
  int32_t nWind = -11;
  CAmbientAni a;
  ASSERT_EQ(a.Init(m_Services, &m_Camera, &nWind, 864, &set, 3, 7), 1);
  a.Update();
  EXPECT_TRUE(a.GetMotion().GetLook().s_bSide);
  EXPECT_TRUE(a.GetMotion().GetLook().s_bMirror);
}

TEST_F(Ambient, ObjectWithoutSpritesIsInert) {
  CAmbientSpriteSet set;  // nothing loaded
  CAmbientAni a;
  ASSERT_EQ(a.Init(m_Services, &m_Camera, nullptr, 864, &set, 0, 9), 1);
  a.Update();
  a.Draw();
  EXPECT_EQ(a.GetMotion().GetX() >= -1900, true);
}

}  // namespace
