// Per call: one tick of eight characters walking, falling and thrown over a fixture
// terrain (steps, a wall, a pit), beside a plain loop asking IsSolid of the strips the
// tick's probes cover (each box's side columns and the rows above and under it, the
// limit of any probe). Each rate is the median of 9 runs of 0.2 s; the table ends with
// the time ratio (ours / peer).
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "HandlerWorld.h"

namespace {

template <class F>
double Median(F fn) {
  return BenchMedianCallsPerSecond(0.2, fn);
}

std::vector<std::string> BenchMap() {
  std::vector<std::string> v(60, std::string(200, '.'));
  for (int r = 50; r < 60; ++r) v[size_t(r)].assign(200, '#');
  for (int c = 20; c < 200; c += 23) v[49][size_t(c)] = '#';
  for (int r = 40; r < 50; ++r) v[size_t(r)][150] = '#';
  for (int r = 50; r < 60; ++r) v[size_t(r)][100] = v[size_t(r)][101] = '.';
  return v;
}

// The eight in their motions again once they settle or leave: four walk, two fall, two fly.
void Restart(CHandlerWorld& w) {
  for (size_t i = 0; i < w.Count(); ++i) {
    CTestLine& c = w[i];
    CHandlerWorld::F(c, "m_bAlive") = 1;
    c.SetPosition(60 + 180 * int32_t(i), i < 4 ? 399 : 250);
    c.SetMoveGauge(1000);
    if (i < 4) {
      c.SetFacing(uint8_t(i % 2));
      c.SetAction(eActWalk);
    } else if (i < 6) {
      c.StartFall();
    } else {
      c.SetAction(eActThrown1);
      CHandlerWorld::F(c, "m_nVx") = i % 2 ? 6 : -6;
      CHandlerWorld::F(c, "m_nVy") = -80;
    }
  }
}

}  // namespace

int main() {
  CHandlerWorld w(BenchMap());
  if (!w.IsLoaded()) return 1;
  for (int i = 0; i < 8; ++i) w.Add(60 + 180 * i, 399);
  Restart(w);
  int nTick = 0;
  const double fTick = Median([&] {
    for (size_t i = 0; i < 4; ++i) w[i].SetControl(i % 2 ? 4 : 3);
    w.Tick();
    if (++nTick % 60 == 0) Restart(w);
  });
  // The peer: the same boxes' strips, one IsSolid a pixel.
  int64_t nSolid = 0;
  const double fPlain = Median([&] {
    for (size_t i = 0; i < w.Count(); ++i) {
      const SStageRect r = w[i].GetWorldRect();
      for (int32_t x = r.s_nLeft - 1; x <= r.s_nRight + 1; ++x)
        nSolid += w.m_Terrain.m_Grid.IsSolid(x, r.s_nTop - 1) + w.m_Terrain.m_Grid.IsSolid(x, r.s_nBottom + 1);
      for (int32_t y = r.s_nTop; y <= r.s_nBottom; ++y)
        nSolid += w.m_Terrain.m_Grid.IsSolid(r.s_nLeft - 1, y) + w.m_Terrain.m_Grid.IsSolid(r.s_nRight + 1, y);
    }
  });
  std::printf("%-44s %12.1f calls/s\n", "tick of 8 characters (walk, fall, throw)", fTick);
  std::printf("%-44s %12.1f calls/s\n", "IsSolid over their boxes' strips", fPlain);
  std::printf("\nTime ratios (ours / peer)\n");
  std::printf("%-44s %8.1f\n", "tick / IsSolid strips", fPlain / fTick);
  return nSolid < 0;
}
