// The terrain probes, the footing tests, the character overlaps and the trace, on the
// movement test map; then the cell-by-cell probes against the pixel-by-pixel reference.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "MoveWorld.h"

namespace {

// The fake frames' bound is (-10, -40, 9, 0), mirrored (-9, -40, 10, 0) facing right.
const int32_t kFloorY = 191;  // standing on the floor (its top row is 192)

void ExpectSameHit(const SMoveHit& a, const SMoveHit& b) {
  EXPECT_EQ(a.s_nCode, b.s_nCode);
  if (a.s_nCode == 0 || b.s_nCode == 0) return;
  EXPECT_EQ(a.s_pOther, b.s_pOther);
  EXPECT_EQ(a.s_nHitX, b.s_nHitX);
  EXPECT_EQ(a.s_nHitY, b.s_nHitY);
  EXPECT_EQ(a.s_nStopX, b.s_nStopX);
  EXPECT_EQ(a.s_nStopY, b.s_nStopY);
  EXPECT_EQ(a.s_nStrength, b.s_nStrength);
}

TEST(MoveTestMap, ReadsBackWithItsLayout) {
  SMoveTerrain t(MakeMoveTestMap());
  const CTerrainGrid& g = t.m_Grid;
  ASSERT_EQ(40, g.GetColumns());
  ASSERT_EQ(32, g.GetRows());
  const int32_t anStrength[] = {-1, 0, 1, 2, 3, 4, 5, 40};
  for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(anStrength[c], g.GetStrength(8 * c, 192)) << c;
  const struct {
    int32_t x;
    uint32_t nAttr;
  } aAttr[] = {{8 * 9, 0}, {8 * 14, 1}, {8 * 19, 1}, {8 * 22, 2}, {8 * 26, 3}, {8 * 29, 3}, {8 * 34, 0}};
  for (const auto& a : aAttr) EXPECT_EQ(a.nAttr, g.GetAttribute(a.x, 192)) << a.x;
  // Step, wall, ceiling, and the pit open down to the last row.
  EXPECT_EQ(1, g.IsSolid(80, 184));
  EXPECT_EQ(0, g.IsSolid(80, 176));
  EXPECT_EQ(1, g.IsSolid(160, 176));
  EXPECT_EQ(0, g.IsSolid(160, 168));
  EXPECT_EQ(1, g.IsSolid(16, 112));
  EXPECT_EQ(0, g.IsSolid(16, 120));
  for (int32_t y = 0; y < 256; y += 8) EXPECT_EQ(0, g.IsSolid(240, y)) << y;
  EXPECT_EQ(1, g.IsSolid(239, 255));
}

TEST(MoveTrace, TerrainContactsOnTheTestMap) {
  CMoveWorld w(MakeMoveTestMap());
  struct {
    const char* s_pName;
    int32_t x, y, dx, dy;
    int s_nCode;
    int32_t s_nHitX, s_nHitY, s_nStopX, s_nStopY, s_nStrength;
  } aCases[] = {
      // The right edge (157) three pixels short of the wall's first column (160): k = 3.
      {"right into the wall", 148, kFloorY, 5, 0, 6, 151, kFloorY, 150, kFloorY, 5},
      // Seven pixels above the strength-2 cell (column 3): k = 7, bottom on row 191.
      {"down onto ground", 34, 185, 0, 12, 8, 34, 192, 34, 191, 2},
      {"onto strength -1", 4, 185, 0, 12, 8, 4, 192, 4, 191, -1},
      {"onto strength 40", 66, 185, 0, 12, 8, 66, 192, 66, 191, 40},
      // The top (120) just under the ceiling slab (row 119): k = 1, x of the previous step.
      {"up under the ceiling", 40, 160, 3, -10, 7, 40, 159, 40, 160, 5},
      {"left into the wall", 190, kFloorY, -20, 0, 5, 185, kFloorY, 186, kFloorY, 5},
      {"free in the air", 200, 100, 7, -9, 0, 0, 0, 0, 0, 0},
      {"nothing to trace", 148, kFloorY, 0, 0, 0, 0, 0, 0, 0, 0},
      // The box's own bottom edge on a solid row reports at the first step.
      {"edge already in terrain", 100, 192, 4, 0, 8, 101, 192, 100, 191, 5},
      // Mostly beyond the map's left side: only column 0 (strength -1) is under it.
      {"box at negative x", -5, 185, 0, 12, 8, -5, 192, -5, 191, -1},
      {"out through the pit", 256, 230, 0, 40, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CTestLine* p = w.Add(c.x, c.y);
    ASSERT_NE(nullptr, p);
    const SMoveHit h = p->TraceMove(c.dx, c.dy, 1);
    EXPECT_EQ(c.s_nCode, h.s_nCode);
    if (c.s_nCode != 0) {
      EXPECT_EQ(nullptr, h.s_pOther);
      EXPECT_EQ(c.s_nHitX, h.s_nHitX);
      EXPECT_EQ(c.s_nHitY, h.s_nHitY);
      EXPECT_EQ(c.s_nStopX, h.s_nStopX);
      EXPECT_EQ(c.s_nStopY, h.s_nStopY);
      EXPECT_EQ(c.s_nStrength, h.s_nStrength);
    }
    ExpectSameHit(h, MoveProbesReference::Trace(p->GetProbeBody(), c.dx, c.dy, nullptr));
    EXPECT_EQ(c.x, p->GetX());  // the trace moves nothing
    w.m_vChars.clear();
    w.m_Head.SetLinks(nullptr, nullptr);
  }
}

TEST(MoveTrace, MinorAxisOffsetsReachTheFullStep) {
  int32_t sx = 0, sy = 0;
  int64_t n = 0;
  MoveProbes::TraceSteps(3, 12, &sx, &sy, &n);
  EXPECT_EQ(2501, sx);
  EXPECT_EQ(10000, sy);
  ASSERT_EQ(12, n);
  std::string strOffsets;
  for (int64_t k = 1, acc = sx; k <= n; ++k, acc += sx) strOffsets += std::to_string(acc / 10000);
  EXPECT_EQ("000111122223", strOffsets);
  // Equal axes take y as the major one; negative minors are negated after the division.
  MoveProbes::TraceSteps(-5, 5, &sx, &sy, &n);
  EXPECT_EQ(-10001, sx);
  EXPECT_EQ(10000, sy);
  MoveProbes::TraceSteps(INT32_MIN, -1, &sx, &sy, &n);
  EXPECT_EQ(-10000, sx);
  EXPECT_EQ(-1, sy);
  EXPECT_EQ(int64_t(1) << 31, n);
}

// Counts the steps a trace asks about characters, and blocks none.
class CStepCounter : public IMoveBlockers {
 public:
  CCharacter* FindTraceBlocker(int32_t, int32_t, int32_t*) override {
    ++m_nSteps;
    return nullptr;
  }
  int64_t m_nSteps = 0;
};

// An absurd speed over a 4 x 3 cell map: the trace walks no further than the map's larger
// side and the box's, and still meets the ground that lies within it.
TEST(MoveTrace, IsCappedAtTheMapsSize) {
  SMoveTerrain t(MakeCellMap(4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  const SProbeBody b = {&t.m_Grid, 4, 2, SStageRect{-2, -2, 1, 0}, 0};
  ASSERT_EQ(32 + 4, MoveProbes::TraceCap(b));
  for (int32_t d : {INT32_MAX, INT32_MIN, 1000000, -1000000}) {
    for (int bVertical = 0; bVertical < 2; ++bVertical) {
      CStepCounter counter;
      EXPECT_EQ(0, MoveProbes::Trace(b, bVertical ? 0 : d, bVertical ? d : 0, &counter).s_nCode) << d;
      EXPECT_EQ(MoveProbes::TraceCap(b), counter.m_nSteps) << d << " " << bVertical;
    }
  }
  // Straight down from x 28: the solid cell (3, 2) at y 16 is met at step 14.
  const SProbeBody over = {&t.m_Grid, 28, 2, SStageRect{-2, -2, 1, 0}, 0};
  CStepCounter counter;
  const SMoveHit h = MoveProbes::Trace(over, 0, INT32_MAX, &counter);
  EXPECT_EQ(8, h.s_nCode);
  EXPECT_EQ(15, h.s_nStopY);
  ExpectSameHit(h, MoveProbesReference::Trace(over, 0, INT32_MAX, nullptr));
}

TEST(MoveTrace, CharactersInTheWay) {
  struct {
    const char* s_pName;
    int32_t s_nOtherX, s_nOtherY;
    uint8_t s_bMoverFacing, s_bOtherFacing;
    int32_t s_nOtherAction;
    int32_t dx, dy;
    int s_nCode;
    int32_t s_nHitX;
  } aCases[] = {
      // Mover at (100, 100) facing left: its right edge 109. Other facing left: left edge x - 10.
      {"met moving right", 122, 100, 0, 0, 0, 5, 0, 2, 103},
      {"met moving left", 78, 100, 0, 0, 0, -5, 0, 1, 97},
      // Each box is mirrored by its own facing: one pixel sooner or later.
      {"mover faces right", 122, 100, 1, 0, 0, 5, 0, 2, 102},
      {"other faces right", 122, 100, 0, 1, 0, 5, 0, 2, 104},
      {"evolved form passed", 122, 100, 0, 0, 1000, 5, 0, 0, 0},
      {"evolving passed", 122, 100, 0, 0, 600, 5, 0, 0, 0},
      {"action 599 blocks", 122, 100, 0, 0, 599, 5, 0, 2, 103},
      // Overlapping already: the vertical test comes first, by the step's y offset.
      {"overlap, level step", 104, 100, 0, 0, 0, 3, 2, 3, 101},
      {"overlap, step down", 104, 100, 0, 0, 0, 2, 2, 4, 101},
      {"overlap, step up", 104, 100, 0, 0, 0, 2, -2, 3, 101},
      // Only the diagonal position would touch: no contact at that step.
      {"diagonal only", 120, 141, 0, 0, 0, 1, 1, 0, 0},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CMoveWorld w(MakeMoveTestMap());
    CTestLine* pMover = w.Add(100, 100, c.s_bMoverFacing);
    CTestLine* pOther = w.Add(c.s_nOtherX, c.s_nOtherY, c.s_bOtherFacing);
    ASSERT_NE(nullptr, pOther);
    pOther->SetAction(c.s_nOtherAction);
    const SMoveHit h = pMover->TraceMove(c.dx, c.dy, 1);
    EXPECT_EQ(c.s_nCode, h.s_nCode);
    if (c.s_nCode == 0) continue;
    EXPECT_EQ(pOther, h.s_pOther);
    EXPECT_EQ(c.s_nHitX, h.s_nHitX);
    EXPECT_EQ(h.s_nHitX, h.s_nStopX);
    EXPECT_EQ(h.s_nHitY, h.s_nStopY);
    EXPECT_EQ(0, h.s_nStrength);
    EXPECT_EQ(0, pMover->TraceMove(c.dx, c.dy, 0).s_nCode);
  }
}

TEST(MoveTrace, AnEvolvedBlockerHidesThePlainOneBehindItForThatStep) {
  CMoveWorld w(MakeMoveTestMap());
  CTestLine* pMover = w.Add(100, 100);
  CTestLine* pEvolved = w.Add(122, 100);
  CTestLine* pPlain = w.Add(122, 100);
  pEvolved->SetAction(1000);
  // Both are met at the third step; the first found is passed and ends that step's search.
  EXPECT_EQ(0, pMover->TraceMove(3, 0, 1).s_nCode);
  pEvolved->SetAction(eActStand);
  pPlain->SetAction(1000);
  const SMoveHit h = pMover->TraceMove(3, 0, 1);
  EXPECT_EQ(2, h.s_nCode);
  EXPECT_EQ(pEvolved, h.s_pOther);
}

TEST(MoveProbes, FootingAndSideProbes) {
  CMoveWorld w(MakeMoveTestMap());
  CTestLine& c = *w.Add(0, 0);
  struct {
    const char* s_pName;
    int32_t x, y;
    uint8_t s_bFacing;
    int s_bAirborne, s_bCanStepUp;
  } aCases[] = {
      // The floor of column 29 ends at 239, the pit starts at 240.
      {"one pixel of ground", 249, kFloorY, 0, 0, 1},
      {"over the pit", 250, kFloorY, 0, 1, 1},
      {"one pixel up", 40, kFloorY - 1, 0, 1, 1},
      // Facing right the probe column is x + 10 + 4: the step's cell row (184..191) holds
      // the box's bottom and is ignored; the wall's upper cell (176..183) is not.
      {"before the step", 66, kFloorY, 1, 0, 1},
      {"before the wall", 146, kFloorY, 1, 0, 0},
      {"wall just missed", 145, kFloorY, 1, 0, 1},
      // Facing left the column is x - 10 - 4: the wall's last column is 175.
      {"behind the wall facing left", 189, kFloorY, 0, 0, 0},
      {"behind the wall facing right", 189, kFloorY, 1, 0, 1},
  };
  for (const auto& k : aCases) {
    SCOPED_TRACE(k.s_pName);
    c.SetPosition(k.x, k.y);
    c.SetFacing(k.s_bFacing);
    EXPECT_EQ(k.s_bAirborne, c.IsAirborne());
    EXPECT_EQ(k.s_bCanStepUp, c.CanStepUp());
    EXPECT_EQ(k.s_bAirborne, MoveProbesReference::IsAirborne(c.GetProbeBody()));
    EXPECT_EQ(k.s_bCanStepUp, MoveProbesReference::CanStepUp(c.GetProbeBody()));
  }
  // Beside the wall (columns 160..175, rows 176..191) at x = 148: right edge 157.
  c.SetFacing(0);
  c.SetPosition(148, kFloorY);
  EXPECT_EQ(0, c.IsBlockedRight(2));
  EXPECT_EQ(1, c.IsBlockedRight(3));
  EXPECT_EQ(0, c.IsBlockedRight(-5));  // an offset away from the side scans nothing
  EXPECT_EQ(5, c.GetBlockStrengthRight(9));
  EXPECT_EQ(150, c.GetStopRight(9).s_nX);
  EXPECT_EQ(148, c.GetStopRight(2).s_nX);  // nothing met: the position
  EXPECT_EQ(1, c.IsBlockedDown(1));
  EXPECT_EQ(0, c.IsBlockedDown(0));
  EXPECT_EQ(kFloorY, c.GetStopDown(4).s_nY);
  EXPECT_EQ(0, c.IsBlockedUp(-30));
  // Under the ceiling slab (rows 112..119) at x = 40: the top at 151.
  c.SetPosition(40, kFloorY);
  EXPECT_EQ(1, c.IsBlockedUp(-32));
  EXPECT_EQ(0, c.IsBlockedUp(-31));
  EXPECT_EQ(160, c.GetStopUp(-40).s_nY);
  EXPECT_EQ(5, c.GetBlockStrengthUp(-40));
  EXPECT_EQ(0, c.GetBlockStrengthUp(-31));
  // Right of the wall at x = 190: the left edge 180.
  c.SetPosition(190, kFloorY);
  EXPECT_EQ(1, c.IsBlockedLeft(-5));
  EXPECT_EQ(0, c.IsBlockedLeft(-4));
  EXPECT_EQ(186, c.GetStopLeft(-5).s_nX);
  // Without a grid nothing is solid.
  CFakeCharScene bare;
  CTestLine lone;
  ASSERT_EQ(1, lone.Init(&bare, "l", 1, 0, 0, 0, 0, 40, kFloorY, 0));
  EXPECT_EQ(1, lone.IsAirborne());
  EXPECT_EQ(0, lone.TraceMove(0, 50, 1).s_nCode);
}

TEST(MoveOverlap, RectanglesAndBoxes) {
  struct {
    const char* s_pName;
    SStageRect a, b;
    int s_bOverlap;
  } aCases[] = {
      {"corner pixel", {0, 0, 4, 4}, {4, 4, 9, 9}, 1},  {"one apart", {0, 0, 4, 4}, {5, 0, 9, 4}, 0},
      {"one apart below", {0, 0, 4, 4}, {0, 5, 4, 9}, 0}, {"inside", {0, 0, 9, 9}, {3, 3, 4, 4}, 1},
      {"one pixel", {2, 2, 2, 2}, {2, 2, 2, 2}, 1},      {"empty across", {5, 0, 3, 9}, {0, 0, 9, 9}, 0},
      {"empty upright", {0, 6, 9, 2}, {0, 0, 9, 9}, 0},  {"negative", {-9, -9, -1, -1}, {-1, -1, 0, 0}, 1},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    EXPECT_EQ(c.s_bOverlap, CCharacter::IsRectOverlap(c.a, c.b));
    EXPECT_EQ(c.s_bOverlap, CCharacter::IsRectOverlap(c.b, c.a));
  }
  CMoveWorld w(MakeMoveTestMap());
  CTestLine& a = *w.Add(100, 100);
  CTestLine& b = *w.Add(120, 100, 1);  // facing right: left edge 111, a's right edge 109
  EXPECT_EQ(0, a.OverlapsAnyCharacter());
  EXPECT_EQ(0, a.OverlapsAnyCharacterAt(1, 0));
  EXPECT_EQ(1, a.OverlapsAnyCharacterAt(2, 0));
  EXPECT_EQ(1, CCharacter::OverlapsAt(&b, &a, -2, 0));
  EXPECT_EQ(1, a.IsInRect(SStageRect{109, 100, 200, 200}));
  EXPECT_EQ(0, a.IsInRect(SStageRect{110, 0, 200, 200}));
  int32_t nCode = 0;
  EXPECT_EQ(&b, CCharacter::FindBlocker(&a, 2, 0, &nCode));
  EXPECT_EQ(2, nCode);
  EXPECT_EQ(nullptr, CCharacter::FindBlocker(&a, 1, 0, &nCode));
}

// A seeded grid of solid cells with some of each record.
std::vector<uint8_t> RandomCells(std::mt19937& rng, int32_t nCols, int32_t nRows) {
  std::vector<uint8_t> v(size_t(nCols) * size_t(nRows));
  const uint32_t nFill = rng() % 60;
  for (uint8_t& e : v) e = rng() % 100 < nFill ? uint8_t(1 + rng() % 4) : 0;
  return v;
}

TEST(MoveProbes, CellScansMatchThePixelReference) {
  std::mt19937 rng(20261217);
  const EProbeSide aSides[] = {eProbeLeft, eProbeRight, eProbeUp, eProbeDown};
  int nContacts = 0;
  for (int nGrid = 0; nGrid < 40; ++nGrid) {
    const int32_t nCols = 1 + int32_t(rng() % 24), nRows = 1 + int32_t(rng() % 24);
    SMoveTerrain t(MakeCellMap(nCols, nRows, RandomCells(rng, nCols, nRows)));
    ASSERT_EQ(nCols, t.m_Grid.GetColumns());
    for (int nBox = 0; nBox < 60; ++nBox) {
      auto pick = [&rng](int32_t lo, int32_t hi) { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
      SProbeBody b;
      b.s_pGrid = &t.m_Grid;
      b.s_nX = pick(-40, nCols * 8 + 40);
      b.s_nY = pick(-40, nRows * 8 + 40);
      b.s_Box.s_nLeft = pick(-24, 2);
      b.s_Box.s_nRight = b.s_Box.s_nLeft + pick(-2, 30);  // sometimes empty
      b.s_Box.s_nTop = pick(-48, 0);
      b.s_Box.s_nBottom = b.s_Box.s_nTop + pick(-2, 50);
      b.s_bFacing = uint8_t(rng() & 1);
      SCOPED_TRACE(testing::Message() << "grid " << nGrid << " box " << nBox << " at " << b.s_nX << "," << b.s_nY);
      ASSERT_EQ(MoveProbesReference::IsAirborne(b), MoveProbes::IsAirborne(b));
      ASSERT_EQ(MoveProbesReference::CanStepUp(b), MoveProbes::CanStepUp(b));
      for (EProbeSide e : aSides) {
        const int32_t d = pick(-30, 30);
        SStagePoint p1{-1, -1}, p2{-1, -1};
        const int r1 = MoveProbes::FindEdge(b, e, d, &p1);
        ASSERT_EQ(MoveProbesReference::FindEdge(b, e, d, &p2), r1) << e << " " << d;
        if (r1) {
          EXPECT_EQ(p2.s_nX, p1.s_nX);
          EXPECT_EQ(p2.s_nY, p1.s_nY);
        }
      }
      const int32_t dx = pick(-40, 40), dy = pick(-40, 40);
      const SMoveHit h = MoveProbes::Trace(b, dx, dy, nullptr);
      nContacts += h.s_nCode != 0;
      ExpectSameHit(MoveProbesReference::Trace(b, dx, dy, nullptr), h);
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(nContacts, 200);  // the grids are dense enough to test contacts
}

}  // namespace
