// Per call: a 64-step trace of a 64x64 box through open air and onto the ground of the
// demo stage, cell by cell beside the pixel-by-pixel reference; and 1,000 ticks of eight
// characters walking (stepping up, turning at walls, pushing apart, raising dust) and
// falling over it, beside a plain loop reading the grid cells that those ticks' probes
// cover (recorded from one run). Each rate is the median of 9 runs of 0.2 s; the table
// ends with time ratios (ours / peer).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "MoveWorld.h"

namespace {

template <class F>
double Median(F fn) {
  return BenchMedianCallsPerSecond(0.2, fn);
}

const int kTicks = 1000;
const int kWalkers = 8;
const int32_t kGravity = 7;

// The cells (as their top-left pixels) of a probe's strip inside the grid.
void AddStripCells(std::vector<SStagePoint>* pCells, const SProbeBody& b, EProbeSide e, int32_t d) {
  const CTerrainGrid& g = *b.s_pGrid;
  const SStageRect& r = b.s_Box;
  int64_t u0, u1, lo, hi;
  const bool bRows = e == eProbeUp || e == eProbeDown;
  if ((e == eProbeLeft || e == eProbeUp) ? d > 0 : d < 0) return;
  switch (e) {
    case eProbeLeft: u0 = b.s_nX + r.s_nLeft + d, u1 = b.s_nX + r.s_nLeft; break;
    case eProbeRight: u0 = b.s_nX + r.s_nRight, u1 = b.s_nX + r.s_nRight + d; break;
    case eProbeUp: u0 = b.s_nY + r.s_nTop + d, u1 = b.s_nY + r.s_nTop; break;
    default: u0 = b.s_nY + r.s_nBottom, u1 = b.s_nY + r.s_nBottom + d; break;
  }
  lo = bRows ? b.s_nX + r.s_nLeft : b.s_nY + r.s_nTop;
  hi = bRows ? b.s_nX + r.s_nRight : b.s_nY + r.s_nBottom;
  const int64_t nLines = bRows ? g.GetRows() : g.GetColumns(), nSpan = bRows ? g.GetColumns() : g.GetRows();
  for (int64_t l = std::max<int64_t>(0, u0 >> 3); l <= std::min<int64_t>(nLines - 1, u1 >> 3); ++l)
    for (int64_t s = std::max<int64_t>(0, lo >> 3); s <= std::min<int64_t>(nSpan - 1, hi >> 3); ++s)
      pCells->push_back(bRows ? SStagePoint{int32_t(8 * s), int32_t(8 * l)} : SStagePoint{int32_t(8 * l), int32_t(8 * s)});
}

// Eight characters over the demo stage and the walk/fall rules their handlers follow.
class CWalkers {
 public:
  explicit CWalkers(const SStageMapDesc& d) : m_World(d) {
    for (int i = 0; i < kWalkers; ++i) m_World.Add(0, 0);
    Restart();
  }
  void Restart() {
    for (int i = 0; i < kWalkers; ++i) {
      CTestLine& c = m_World[size_t(i)];
      c.SetPosition(120 + 170 * i, 200 + 40 * (i % 3));
      c.SetFacing(uint8_t(i & 1));
      m_anVy[i] = 0;
    }
    m_World.m_Scene.m_Effects.m_vLog.clear();
  }
  // One tick of every character; the probes' cells go to pCells when given.
  void Tick(std::vector<SStagePoint>* pCells) {
    for (int i = 0; i < kWalkers; ++i) {
      CTestLine& c = m_World[size_t(i)];
      const SProbeBody b = c.GetProbeBody();
      if (pCells != nullptr) AddStripCells(pCells, b, eProbeDown, 1);
      if (c.IsAirborne()) {
        const int32_t dy = std::max(1, m_anVy[i] / 10);
        if (pCells != nullptr) AddStripCells(pCells, b, eProbeDown, dy);
        if (c.IsBlockedDown(dy)) {
          c.SetPosition(c.GetX(), c.GetStopDown(dy).s_nY);
          m_anVy[i] = 0;
          c.SpawnLandingDust();
        } else {
          c.SetPosition(c.GetX(), c.GetY() + dy);
          m_anVy[i] += kGravity;
        }
        continue;
      }
      const bool bRight = c.GetFacing() != 0;
      const int32_t dx = bRight ? 2 : -2;
      if (pCells != nullptr) AddStripCells(pCells, b, bRight ? eProbeRight : eProbeLeft, dx);
      if (bRight ? c.IsBlockedRight(dx) : c.IsBlockedLeft(dx)) {
        if (c.CanStepUp()) c.SetPosition(c.GetX() + (bRight ? 1 : -1), c.GetY() - 8);
        else c.SetFacing(bRight ? 0 : 1);
      } else {
        c.SetPosition(c.GetX() + dx, c.GetY());
      }
      c.SpawnWalkDust();
      c.PushApart();
    }
  }
  uint64_t Hash() {
    uint64_t n = 0;
    for (int i = 0; i < kWalkers; ++i) n = n * 31 + m_World[size_t(i)].HashState();
    return n;
  }
  const CTerrainGrid& Grid() const { return m_World.Grid(); }

 private:
  CMoveWorld m_World;
  int32_t m_anVy[kWalkers];
};

}  // namespace

int main() {
  const SStageMapDesc desc = MakeDemoMap(0, 1600, 864, 16, 18);
  CWalkers walkers(desc);
  const CTerrainGrid& grid = walkers.Grid();
  if (grid.GetColumns() == 0) return 1;

  // The trace: the box's bottom 200 pixels above the ground (free), then 40 (landing).
  const int32_t x = 800;
  int32_t nGround = 0;
  while (nGround < grid.GetHeight() && !grid.IsSolid(x, nGround)) ++nGround;
  const SStageRect box = {-32, -63, 31, 0};
  const char* apName[2] = {"free", "landing"};
  const int32_t anAbove[2] = {200, 40};
  double aFast[2], aRef[2];
  for (int i = 0; i < 2; ++i) {
    const SProbeBody b = {&grid, x, nGround - anAbove[i], box, 0};
    const SMoveHit h1 = MoveProbes::Trace(b, 24, 64, nullptr), h2 = MoveProbesReference::Trace(b, 24, 64, nullptr);
    if (h1.s_nCode != h2.s_nCode || h1.s_nStopY != h2.s_nStopY) return 1;
    int64_t nSum = 0;
    aFast[i] = Median([&] { nSum += MoveProbes::Trace(b, 24, 64, nullptr).s_nCode; });
    aRef[i] = Median([&] { nSum += MoveProbesReference::Trace(b, 24, 64, nullptr).s_nCode; });
    std::printf("trace 64x64 box, 64 steps, %-8s code %d %10.1f calls/s\n", apName[i], h1.s_nCode, aFast[i]);
    std::printf("reference, %-29s %10.1f calls/s%s\n", apName[i], aRef[i], nSum == -1 ? " " : "");
  }

  // The ticks, and the cells their probes cover.
  std::vector<SStagePoint> vCells;
  walkers.Restart();
  for (int t = 0; t < kTicks; ++t) walkers.Tick(&vCells);
  const uint64_t nHash = walkers.Hash();
  const double fTicks = Median([&] {
    walkers.Restart();
    for (int t = 0; t < kTicks; ++t) walkers.Tick(nullptr);
  });
  if (walkers.Hash() != nHash) return 1;
  int64_t nSolid = 0;
  const double fPlain = Median([&] {
    for (const SStagePoint& p : vCells) nSolid += grid.IsSolid(p.s_nX, p.s_nY);
  });
  std::printf("8 characters x %d ticks %19s %10.1f runs/s\n", kTicks, "", fTicks);
  std::printf("plain loop over %zu cells %14s %10.1f runs/s%s\n", vCells.size(), "", fPlain, nSolid == -1 ? " " : "");

  std::printf("\nTime ratios (ours / peer)\n");
  for (int i = 0; i < 2; ++i) std::printf("trace %-8s / reference %14s %8.3f\n", apName[i], "", aRef[i] / aFast[i]);
  std::printf("8 characters / plain cell loop %10s %8.1f\n", "", fPlain / fTicks);
  return 0;
}
