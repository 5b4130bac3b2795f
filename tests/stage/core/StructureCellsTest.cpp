// The terrain cells a solid structure holds: the rectangle of the frame it was set up
// with, released whole whatever frame shows at removal; the ice reflector's passable
// hold; a structure across the map's edge; a held cell destroyed under it.
#include <gtest/gtest.h>

#include <algorithm>

#include "StructureDoubles.h"

namespace {

int SolidCellsAbove(const CTerrainGrid& g, int nRows) {
  int n = 0;
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < g.GetColumns(); ++c) n += g.GetCell(c, r)->s_IsSolid ? 1 : 0;
  return n;
}

TEST(StructureCells, RemovalReleasesTheCellsHeldEvenWhenTheFrameShrank) {
  SStructureWorld w(0);
  SFakeSprite& s = w.m_Sprites.m_aSprites[21];
  s.s_vFrames[2].s_Bound = SStageRect{-4, -4, 3, 3};
  CStructureBase* p = w.Make(0, 100, 100);  // bound -16..15: cells 10..14 held
  EXPECT_EQ(SolidCellsAbove(w.m_Grid, 40), 16);
  EXPECT_EQ(w.m_Grid.GetAttribute(90, 90), 6u);
  EXPECT_EQ(w.m_Grid.GetCell(11, 11)->s_State, 1);
  p->TakeDamage(400);
  w.Ticks(1);  // destroyed: frame 2, then removed
  EXPECT_EQ(w.m_Set.GetCount(), 0);
  EXPECT_EQ(SolidCellsAbove(w.m_Grid, 40), 0);
  EXPECT_EQ(w.m_Grid.GetCell(11, 11)->s_State, 0);
  std::vector<std::pair<int32_t, int32_t>> a = w.m_Scene.m_vHeld, b = w.m_Scene.m_vReleased;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a.size(), 16u);
  EXPECT_EQ(a, b);
}

TEST(StructureCells, IceReflectorHoldsPassableCells) {
  SStructureWorld w(1);
  CStructureBase* p = w.Make(1, 100, 100);
  EXPECT_EQ(w.m_Grid.GetAttribute(100, 100), 7u);
  EXPECT_EQ(w.m_Grid.GetCell(12, 12)->s_State, 2);
  EXPECT_EQ(w.m_Grid.IsSolid(100, 100), 1);
  p->Remove();
  EXPECT_EQ(w.m_Grid.IsSolid(100, 100), 0);
}

TEST(StructureCells, StructureAcrossTheMapEdgeHoldsOnlyCellsOnTheGrid) {
  SStructureWorld w(0);
  w.Make(0, 5, 4);  // -11..20 by -12..19
  w.Make(0, 636, 470);
  for (const auto& c : w.m_Scene.m_vHeld) {
    EXPECT_GE(c.first, 0);
    EXPECT_GE(c.second, 0);
    EXPECT_LT(c.first, w.m_Grid.GetColumns());
    EXPECT_LT(c.second, w.m_Grid.GetRows());
  }
  EXPECT_EQ(w.m_Grid.IsSolid(5, 4), 1);
  EXPECT_EQ(w.m_Grid.IsSolid(639, 479), 1);
  w.m_Set.ReleaseStructures();
}

// A damaged frame as wide and tall as the coordinates go: the walk over its cells costs
// the grid's cells, not the rectangle's (which would take hours), and holds the whole map.
TEST(StructureCells, AHugeFrameHoldsTheGridOnlyAndWalksNoFurther) {
  SStructureWorld w(0);
  for (SFakeFrame& f : w.m_Sprites.m_aSprites[21].s_vFrames) f.s_Bound = SStageRect{-1000000000, -1000000000, 1000000000, 1000000000};
  CStructureBase* p = w.Make(0, 100, 100);
  ASSERT_NE(p, nullptr);
  const size_t nCells = size_t(w.m_Grid.GetColumns()) * size_t(w.m_Grid.GetRows());
  EXPECT_EQ(w.m_Scene.m_vHeld.size(), nCells);
  EXPECT_EQ(SolidCellsAbove(w.m_Grid, 40), w.m_Grid.GetColumns() * 40);
  EXPECT_EQ(p->TestFallingHit(), 1) << "the grid's solid cells under it, tested one by one";
  p->Remove();
  EXPECT_EQ(w.m_Scene.m_vReleased.size(), nCells);
  EXPECT_EQ(SolidCellsAbove(w.m_Grid, 40), 0);
}

TEST(StructureCells, HeldGroundCellBlownAwayStaysSolidUntilRemoval) {
  SStructureWorld w(0);
  CStructureBase* p = w.Make(0, 100, 320);  // its lower half stands in the ground
  ASSERT_EQ(w.m_Grid.GetCell(12, 41)->s_State, 1);
  w.m_Grid.DestroyCell(12, 41);
  EXPECT_EQ(w.m_Grid.IsSolid(100, 330), 1);
  EXPECT_EQ(w.m_Grid.GetAttribute(100, 330), 6u);
  p->Remove();
  EXPECT_EQ(w.m_Grid.IsSolid(100, 330), 0);
  EXPECT_EQ(w.m_Grid.IsSolid(100, 340), 1);  // ground outside the hold, never touched
}

TEST(StructureCells, SceneryHoldsNothing) {
  SStructureWorld w(7);
  w.Make(22, 100, 100);
  w.Make(25, 200, 100);
  EXPECT_TRUE(w.m_Scene.m_vHeld.empty());
  EXPECT_EQ(SolidCellsAbove(w.m_Grid, 40), 0);
}

}  // namespace
