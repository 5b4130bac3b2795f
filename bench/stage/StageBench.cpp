// Per call: a whole frame of the demo stage's background window and visible tiles at 565
// beside memcpy of 800x600 pixels, and carving a 64x64 and a 128x128 crater of the
// plain type into fresh ground beside memset of the crater's pixels. Each rate is the
// median of 9 runs of 0.2 s; the table ends with time ratios (ours / peer).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchTimer.h"
#include "CraterCarver.h"
#include "FrameBuffer.h"
#include "MapImage.h"
#include "MapPainter.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

namespace {

template <class F>
double Median(F fn) {
  std::vector<double> v;
  for (int i = 0; i < 9; ++i) v.push_back(BenchCallsPerSecond(0.2, fn));
  std::sort(v.begin(), v.end());
  return v[4];
}

class CNoShot : public ICraterShot {
 public:
  int32_t GetExplosionType() const override { return 0; }
  int32_t GetKind() const override { return 1; }
  void DamageSplash(int32_t, int32_t) override { ++m_n; }
  void DamageInRadius(int32_t, int32_t) override { ++m_n; }
  void SpawnDebris(int32_t, int32_t) override { ++m_n; }
  void OnSpecialHit(int32_t, int32_t) override {}
  void MarkTerrainCell(int32_t, int32_t) override {}
  int64_t m_n = 0;
};

std::vector<uint8_t> DiscRows(int32_t n) {
  std::vector<uint8_t> v;
  const int32_t r = n / 2;
  for (int32_t y = 0; y < n; ++y) {
    int32_t nHalf = 0;
    while (nHalf < r && (nHalf + 1) * (nHalf + 1) + (y - r) * (y - r) <= r * r) ++nHalf;
    const int32_t nLen = 2 * nHalf;
    // Runs of at most 255 values.
    std::vector<uint8_t> vRow;
    int32_t nRuns = 0, nDone = 0;
    for (int32_t nSkip = r - nHalf; nDone < nLen; nSkip = 0, ++nRuns) {
      const int32_t k = std::min(255, nLen - nDone);
      vRow.push_back(uint8_t(nSkip));
      vRow.push_back(uint8_t(k));
      vRow.insert(vRow.end(), size_t(k), 40);
      nDone += k;
    }
    v.push_back(uint8_t(nRuns));
    v.insert(v.end(), vRow.begin(), vRow.end());
  }
  return v;
}

}  // namespace

int main() {
  const std::vector<uint8_t> vFile = WriteStageMap(MakeDemoMap(0, 1600, 864, 16, 18));
  CMapImage image;
  if (image.Read(vFile.data(), vFile.size(), 0, 1) != eMapOk) return 1;
  CTerrainGrid grid;
  grid.Init(image, 39, nullptr);
  int32_t aLevels[4] = {16, 16, 16, 16};
  CMapPainter painter;
  painter.Init(&image, &grid, {&aLevels[0], &aLevels[1], &aLevels[2], &aLevels[3]});
  std::vector<uint16_t> vScreen(800 * 600), vOther(800 * 600, 0x1234);
  CFrameBuffer fb;
  fb.Init(SLockInfo{vScreen.data(), 800, 600, 800}, 1);

  const double fFrame = Median([&] {
    painter.DrawBackground(fb, 400, 300);
    painter.DrawTiles(fb, 400, 300);
  });
  const double fCopy = Median([&] { std::memcpy(vScreen.data(), vOther.data(), vScreen.size() * 2); });
  std::printf("%-34s %12.1f calls/s\n", "frame: background and tiles", fFrame);
  std::printf("%-34s %12.1f calls/s\n", "memcpy 800x600 pixels", fCopy);

  double aCarve[2], aSet[2];
  const int32_t aSide[2] = {64, 128};
  for (int i = 0; i < 2; ++i) {
    const std::vector<uint8_t> vRows = DiscRows(aSide[i]);
    const SCraterMask mask = {aSide[i], aSide[i], aSide[i] / 2, aSide[i] / 2, vRows.data(), vRows.size()};
    CCraterCarver carver;
    CNoShot shot;
    std::vector<uint8_t> vPixels(size_t(aSide[i]) * aSide[i]);
    int32_t x = 100;
    aCarve[i] = Median([&] {
      // Fresh ground each time: the grid is rebuilt when the crater has swept the map.
      if (x > 1500) {
        grid.Init(image, 39, nullptr);
        x = 100;
      }
      carver.Init(&grid, nullptr);
      carver.Carve(mask, x, 700, shot, nullptr);
      x += aSide[i];
    });
    aSet[i] = Median([&] { std::memset(vPixels.data(), x & 0xFF, vPixels.size()); });
    std::printf("crater %3dx%-3d %19s %12.1f calls/s\n", aSide[i], aSide[i], "", aCarve[i]);
    std::printf("memset %3dx%-3d bytes %13s %12.1f calls/s\n", aSide[i], aSide[i], "", aSet[i]);
  }
  std::printf("\nTime ratios (ours / peer)\n");
  std::printf("%-34s %8.1f\n", "frame / memcpy 800x600", fCopy / fFrame);
  for (int i = 0; i < 2; ++i) std::printf("crater %3d / memset %-14d %8.1f\n", aSide[i], aSide[i], aSet[i] / aCarve[i]);
  return 0;
}
