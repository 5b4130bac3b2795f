// CTerrainCarver over a map on disk: its mask used only once read and only when 8-bit,
// and its queued job cancelled when it is released first.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DmsFile.h"
#include "DmsWriter.h"
#include "LoadQueue.h"
#include "StageDiskFixture.h"
#include "StageWriter.h"
#include "TerrainCarver.h"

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
