// Ambient objects on disk: a stage's sprites, 108 objects moving with the wind, a
// butterfly turning, an object without sprites.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AmbientAni.h"
#include "AmbientSpriteSet.h"
#include "BoxRecorder.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "StageDiskFixture.h"

namespace {

// The pictures are all the same 4 x 4 block. The frame count is what tells one test sprite from
// another.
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
    // This setting is static and outlives the test, so TearDown sets it to -1 before the files are
    // removed.
    CDmsFile::SetTarget(nullptr, 1);
  }
  void TearDown() override {
    CDmsFile::SetTarget(nullptr, -1);
    // DeleteFileA just fails for a file that is not there, so one clean-up serves all the tests,
    // whichever sprites they wrote.
    DeleteFileA("kor\\data\\map\\seoul\\waterdrop.dms");
    for (const char* c : {"blue", "green", "yellow"}) {
      DeleteFileA((std::string("kor\\data\\map\\kwanghwamoon\\butterfly_center_") + c + ".dms").c_str());
      DeleteFileA((std::string("kor\\data\\map\\kwanghwamoon\\butterfly_right_") + c + ".dms").c_str());
    }
    MapOnDisk::TearDown();
  }
  // The function returns void because ASSERT_NE leaves it with a plain return.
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
  // The objects are given the address of the wind, so the variable is declared before them and
  // outlives them.
  int32_t nWind = 25;
  std::vector<CAmbientAni> vObjects(kAmbientSlots);
  for (int i = 0; i < kAmbientSlots; ++i) ASSERT_EQ(vObjects[i].Init(m_Services, &m_Camera, &nWind, 864, &set, i, 0), 1);
  const int32_t x0 = vObjects[0].GetMotion().GetX();
  // The start position is not fixed, so the test accepts a range of 100 values and measures the
  // movement against the value read here.
  EXPECT_GE(x0, -1900);
  EXPECT_LE(x0, -1801);
  for (CAmbientAni& a : vObjects) {
    a.Update();
    a.Draw();
  }
  // One Update under wind 25 moves the object 2 to the right. Draw is called too but must not move
  // it.
  EXPECT_EQ(vObjects[0].GetMotion().GetX(), x0 + 2);
  vObjects[5].Freeze();
  EXPECT_EQ(vObjects[5].GetMode(), 4);
  vObjects[5].Thaw();
  EXPECT_EQ(vObjects[5].GetMode(), 0);
}

TEST_F(Ambient, ButterflyTakesTheMirroredSideSpriteUnderWindFromTheRight) {
  // All three colours need both views on disk before Load(7). The side views have 5 frames and the
  // centre views 2, so the two can be told apart.
  for (const char* c : {"blue", "green", "yellow"}) {
    const std::string strCentre = std::string("butterfly_center_") + c + ".dms";
    const std::string strSide = std::string("butterfly_right_") + c + ".dms";
    Write("kor\\data\\map\\kwanghwamoon\\" + strCentre, SmallSprite(strCentre.c_str(), 2));
    Write("kor\\data\\map\\kwanghwamoon\\" + strSide, SmallSprite(strSide.c_str(), 5));
  }
  CAmbientSpriteSet set;
  ASSERT_EQ(set.Load(7), 1);
  // A negative wind calls for the side view facing left. The files hold just the right-hand view,
  // so the look must ask for the side sprite and for mirroring together.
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
  // Init succeeds with an empty sprite set and no wind at all, so Update and Draw have to cope
  // with both being absent.
  ASSERT_EQ(a.Init(m_Services, &m_Camera, nullptr, 864, &set, 0, 9), 1);
  a.Update();
  a.Draw();
  EXPECT_EQ(a.GetMotion().GetX() >= -1900, true);
}

}  // namespace
