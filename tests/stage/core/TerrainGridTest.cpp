// The terrain grid built from a written map: bounds of the queries, the damage rules of
// every hit kind beside the rule table, destroys by hold state, weak hits and their
// restore, structure holds, the tile-index writes and the damaged-look toggle.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BoxRecorder.h"
#include "GameTileMgr.h"
#include "MapImage.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

namespace {

// A W x H map whose every cell holds record 0 (attribute, strength), with record count
// nRecords; the caller may change entries before reading.
struct SGridMap {
  SStageMapDesc s_Desc;
  CMapImage s_Image;
  CTerrainGrid s_Grid;
  CGameTileMgr s_Tiles;

  // The cell array holds entries, which are record indices plus one: entry 1 means record 0, and
  // entry 0 means no tile. The divisions drop the rest, so a width of 804 gives 100 columns and
  // the last 4 pixels belong to no cell.
  SGridMap(int32_t nWidth, int32_t nHeight, uint32_t nAttr, int32_t nStrength, int nRecords = 2) {
    s_Desc = SStageMapDesc();
    s_Desc.s_nVersion = 18;
    s_Desc.s_nMode = 16;
    s_Desc.s_strName = "seoul.map";
    s_Desc.s_nWidth = nWidth;
    s_Desc.s_nHeight = nHeight;
    s_Desc.s_nTileVersion = 18;
    s_Desc.s_nSheetWidth = 8 * nRecords;
    s_Desc.s_nSheetHeight = 8;
    s_Desc.s_vTiles.push_back(MakeOpaqueTile(nAttr, nStrength, 0x1234));
    // The further records get strengths 101, 102 and so on, so a strength read back from the grid
    // tells which record it came from.
    for (int i = 1; i < nRecords; ++i) s_Desc.s_vTiles.push_back(MakeOpaqueTile(1, 100 + i, 0x4321));
    s_Desc.s_vTileNum.assign(size_t(nWidth / 8) * size_t(nHeight / 8), 1);
  }
  // Writes the description out as a map and reads it back, so a test must make its changes to
  // s_Desc before this call. nStep is the distance from an entry to its damaged look, and the grid
  // takes the tile manager because weak hits leave their restore records there.
  void Load(int32_t nStep = 1) {
    const std::vector<uint8_t> v = WriteStageMap(s_Desc);
    ASSERT_EQ(s_Image.Read(v.data(), v.size(), 0, 1), eMapOk);
    ASSERT_EQ(s_Tiles.Create(), 1);
    ASSERT_EQ(s_Grid.Init(s_Image, nStep, &s_Tiles), 1);
  }
};

struct SSolid {
  int32_t s_nWidth;
  int32_t s_nX, s_nY;
  int s_nSolid;
};

class GridSolid : public ::testing::TestWithParam<SSolid> {};

TEST_P(GridSolid, IsZeroBeyondTheGrid) {
  SGridMap m(GetParam().s_nWidth, 16, 1, 5);
  m.Load();
  EXPECT_EQ(m.s_Grid.IsSolid(GetParam().s_nX, GetParam().s_nY), GetParam().s_nSolid);
}

// At width 800, x = 799 lies in column 99, the last one. At width 804, x = 803 would be column
// 100, which does not exist, so it is not solid although it lies inside the map. The -1 cases
// catch a division that rounds towards zero, which would turn -1 into column 0.
INSTANTIATE_TEST_SUITE_P(Edges, GridSolid,
                         ::testing::Values(SSolid{800, -1, 0, 0}, SSolid{800, 0, 0, 1}, SSolid{800, 799, 15, 1},
                                           SSolid{800, 800, 0, 0}, SSolid{800, 0, 16, 0}, SSolid{800, 0, -1, 0},
                                           SSolid{804, -1, 0, 0}, SSolid{804, 799, 0, 1}, SSolid{804, 803, 0, 0},
                                           SSolid{804, 804, 0, 0}));

TEST(TerrainGrid, QueriesClampAtBothEnds) {
  SGridMap m(32, 16, 3, 7);
  m.s_Desc.s_vTileNum[3] = 2;  // last column of row 0
  m.Load();
  EXPECT_EQ(m.s_Grid.GetAttribute(-5, 0), 3u);
  // x = 500 clamps to column 3, whose entry 2 is record 1 with attribute 1 and strength 101.
  // GetTile below gives the record index, 1, and not the entry.
  EXPECT_EQ(m.s_Grid.GetAttribute(500, 0), 1u);
  EXPECT_EQ(m.s_Grid.GetStrength(500, -40), 101);
  EXPECT_EQ(m.s_Grid.GetTile(1 << 30, 0), 1u);
}

// The plain walk FindGround stands for: every step of 8 from y while y is on the map.
int32_t WalkedGround(const CTerrainGrid& g, int32_t x, int32_t y) {
  // The position is kept in 64 bits so that adding 8 cannot overflow, whatever start is given.
  int64_t p = y;
  while (p <= int64_t(g.GetHeight()) - 1 && !g.IsSolid(x, int32_t(p))) p += 8;
  // Clearing the low three bits rounds down to the top of a row, for negative values too. From y =
  // -17 in column 1 the walk passes -9, -1, 7 and 15, finds ground at 23 and returns 16.
  return int32_t(p) & ~7;
}

// 4 columns, 7 rows and 4 pixels of no cell below them: ground in column 1 from row 2 and in
// column 2 on row 6 only. Starts above, inside and below the map, in and beside its columns.
TEST(TerrainGrid, FindGroundMatchesTheWalkAndVisitsOnlyTheGrid) {
  SGridMap m(32, 60, 1, 5);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 4; ++c)
      m.s_Desc.s_vTileNum[size_t(r) * 4 + c] = (c == 1 && r >= 2) || (c == 2 && r == 6) ? 1 : 0;
  m.Load();
  for (int32_t x : {-9, -1, 0, 8, 15, 16, 31, 32, 1000})
    for (int32_t y : {-1000, -17, -8, -1, 0, 3, 15, 16, 20, 52, 55, 56, 59, 60, 61, 200})
      EXPECT_EQ(WalkedGround(m.s_Grid, x, y), m.s_Grid.FindGround(x, y)) << x << ", " << y;
  // From the top of the row index: the walk would take 268 million steps.
  EXPECT_EQ(16, m.s_Grid.FindGround(8, -2147483647 - 1));
  // The lowest int32_t is a multiple of 8, so the walk would land on 56, which is still on the map
  // of height 60 but in no cell, and then leave it at 64. The constant is written as a subtraction
  // because 2147483648 does not fit an int.
  EXPECT_EQ(64, m.s_Grid.FindGround(0, -2147483647 - 1));
}

TEST(TerrainGrid, EmptyEntryAndOpenTileAreNotSolid) {
  SGridMap m(16, 8, 200, 7);
  m.s_Desc.s_vTileNum[0] = 0;
  m.Load();
  const STerrainCell* p = m.s_Grid.GetCell(0, 0);
  // An empty entry loads with attribute 100 and strength 0. The second cell has a real tile, but
  // its attribute 200 leaves it open as well, so a tile number alone does not make a cell solid.
  EXPECT_EQ(p->s_SockSung, 100u);
  EXPECT_EQ(p->s_GangDo, 0);
  EXPECT_EQ(p->s_IsSolid, 0u);
  EXPECT_EQ(m.s_Grid.GetCell(1, 0)->s_SockSung, 200u);
  EXPECT_EQ(m.s_Grid.IsSolid(8, 0), 0);
  EXPECT_EQ(m.s_Grid.HitTile(8, 0, 100), 0);
}

// The rule table, written out apart from the grid: result and whether the cell breaks.
std::pair<int, bool> Expected(int nKind, uint32_t nAttr, int32_t nStrength, int32_t nDamage) {
  switch (nKind) {
    case 1:
      if (nAttr == 2) return {1, false};
      // Attribute 0 breaks one point earlier under kind 1: with damage 5, strength 6 breaks for
      // attribute 0 but holds for attribute 1. Attribute 2 never breaks here, yet the hit is still
      // reported as 1.
      return {1, nAttr == 0 ? nStrength <= nDamage + 1 : nStrength <= nDamage};
    case 2:  // damage of 3 and more: no weak hit
      if (nAttr == 2) return {0, false};
      // Kind 2 reports a hit only when the cell breaks, while the default rule reports 1 for a
      // cell that holds, and kind 3 reports 0 even when it breaks the cell.
      return {nStrength <= nDamage ? 1 : 0, nStrength <= nDamage};
    case 3:
      if (nAttr == 0 || nAttr == 2) return {0, false};
      return {0, nStrength <= nDamage};
    default:
      if (nAttr == 2) return {0, false};
      return {1, nStrength <= nDamage};
  }
}

TEST(TerrainGrid, DamageFollowsTheRuleOfEveryKind) {
  const int32_t nDamage = 5;
  for (int nKind = 0; nKind < 8; ++nKind)
    for (uint32_t nAttr = 0; nAttr < 4; ++nAttr)
      for (int32_t nStrength = nDamage - 1; nStrength <= nDamage + 2; ++nStrength) {
        // Each case needs a fresh map, because a broken cell would spoil the next one.
        SGridMap m(16, 8, nAttr, nStrength);
        m.Load();
        const std::pair<int, bool> e = Expected(nKind, nAttr, nStrength, nDamage);
        const int n = m.s_Grid.Damage(3, 4, nDamage, nKind);
        const STerrainCell* p = m.s_Grid.GetCell(0, 0);
        SCOPED_TRACE(testing::Message() << "kind " << nKind << " attr " << nAttr << " strength " << nStrength);
        EXPECT_EQ(n, e.first);
        EXPECT_EQ(p->s_IsSolid, e.second ? 0u : 1u);
        EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), e.second ? 0u : 1u);
        // A cell that holds keeps its full strength, so damage from separate calls does not add
        // up. A broken cell loses its strength and its entry but keeps its attribute.
        EXPECT_EQ(p->s_GangDo, e.second ? 0 : nStrength);
        EXPECT_EQ(p->s_SockSung, nAttr);
        EXPECT_EQ(m.s_Grid.GetCell(1, 0)->s_IsSolid, 1u);
      }
}

TEST(TerrainGrid, OtherKindsAndPointsOutsideDoNothing) {
  SGridMap m(16, 8, 1, 1);
  m.Load();
  // The cells have strength 1 against damage 50, so any kind that was accepted by mistake would
  // break one and show up in the loop below.
  for (int nKind : {8, -1, 100}) EXPECT_EQ(m.s_Grid.Damage(0, 0, 50, nKind), 0);
  EXPECT_EQ(m.s_Grid.Damage(-1, 0, 50, 0), 0);
  EXPECT_EQ(m.s_Grid.Damage(16, 0, 50, 0), 0);
  EXPECT_EQ(m.s_Grid.Damage(0, 8, 50, 1), 0);
  EXPECT_EQ(m.s_Grid.DamageKind1(0, -8, 50), 0);
  EXPECT_EQ(m.s_Grid.HitTile(0, 99, 50), 0);
  m.s_Grid.WeakHit(-1, 0);
  m.s_Grid.MarkStructureCell(16, 0);
  // SetTileIndex takes a column and a row, not pixels. A width of 16 has columns 0 and 1, so
  // column 2 is outside.
  EXPECT_EQ(m.s_Grid.SetTileIndex(2, 0, 1), 0);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(m.s_Grid.GetCell(c, 0)->s_IsSolid, 1u);
    EXPECT_EQ(m.s_Grid.GetCell(c, 0)->s_State, 0);
  }
  EXPECT_EQ(m.s_Tiles.Count(), 0);
}

// The two values after the state are what the cell must show once its tile has been destroyed
// under that hold.
struct SHold {
  int s_nState;  // 0 none, 1..3 the three marks
  uint32_t s_nSolid;
  uint32_t s_nAttr;
};

class GridHold : public ::testing::TestWithParam<SHold> {};

TEST_P(GridHold, DestroyKeepsAHeldCellSolid) {
  SGridMap m(16, 8, 1, 3);
  m.Load();
  switch (GetParam().s_nState) {
    case 1: m.s_Grid.MarkStructureCell(0, 0); break;
    case 2: m.s_Grid.MarkStructureCellPassable(0, 0); break;
    case 3: m.s_Grid.MarkStructureCell3(0, 0); break;
    default: break;
  }
  EXPECT_EQ(m.s_Grid.GetCell(0, 0)->s_SockSung, 1u);  // a solid cell keeps its own attribute
  // Damage 3 just reaches strength 3, so the tile breaks. The entry and strength go to 0 in all
  // four cases, but a held cell stays solid and now takes the attribute of its mark: 6, 7 or 8.
  EXPECT_EQ(m.s_Grid.Damage(0, 0, 3, 0), 1);
  const STerrainCell* p = m.s_Grid.GetCell(0, 0);
  EXPECT_EQ(p->s_IsSolid, GetParam().s_nSolid);
  EXPECT_EQ(p->s_SockSung, GetParam().s_nAttr);
  EXPECT_EQ(p->s_GangDo, 0);
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 0u);
  // Letting go opens the held cell.
  if (GetParam().s_nState == 2) m.s_Grid.UnmarkStructureCellPassable(0, 0);
  else m.s_Grid.UnmarkStructureCell(0, 0);
  EXPECT_EQ(p->s_IsSolid, 0u);
  EXPECT_EQ(p->s_State, 0);
}

INSTANTIATE_TEST_SUITE_P(States, GridHold,
                         ::testing::Values(SHold{0, 0, 1}, SHold{1, 1, 6}, SHold{2, 1, 7}, SHold{3, 1, 8}));

TEST(TerrainGrid, MarkMakesAnOpenCellSolidAndUnmarkOpensIt) {
  SGridMap m(16, 8, 1, 3);
  m.s_Desc.s_vTileNum[0] = 0;
  m.Load();
  m.s_Grid.MarkStructureCell(0, 0);
  EXPECT_EQ(m.s_Grid.IsSolid(0, 0), 1);
  EXPECT_EQ(m.s_Grid.GetAttribute(0, 0), 6u);
  m.s_Grid.UnmarkStructureCellPassable(0, 0);  // the other kind of hold: stays
  EXPECT_EQ(m.s_Grid.IsSolid(0, 0), 1);
  m.s_Grid.UnmarkStructureCell(0, 0);
  EXPECT_EQ(m.s_Grid.IsSolid(0, 0), 0);
  // Letting go leaves attribute 0, not the 100 that an empty entry has after loading.
  EXPECT_EQ(m.s_Grid.GetAttribute(0, 0), 0u);
}

TEST(TerrainGrid, HitTileWearsDownEvenTheIndestructible) {
  SGridMap m(16, 8, 2, 25);
  m.Load();
  EXPECT_EQ(m.s_Grid.Damage(0, 0, 100, 0), 0);
  // HitTile takes the damage off the stored strength, 25 to 15 to 5 to -5, and returns 1 only for
  // the hit that breaks the cell. Attribute 2 does not protect here as it does in Damage.
  EXPECT_EQ(m.s_Grid.HitTile(0, 0, 10), 0);
  EXPECT_EQ(m.s_Grid.HitTile(0, 0, 10), 0);
  EXPECT_EQ(m.s_Grid.HitTile(0, 0, 10), 1);
  EXPECT_EQ(m.s_Grid.IsSolid(0, 0), 0);
}

class CDots : public IMinimapDotSink {
 public:
  void SetWhiteDot(int nCol, int nRow) override { m_vDots.push_back({nCol, nRow}); }
  std::vector<std::pair<int, int>> m_vDots;
};

TEST(TerrainGrid, AttachedMinimapHearsOfEveryDestroyedCell) {
  SGridMap m(32, 16, 1, 1);
  m.Load();
  CDots dots;
  m.s_Grid.Damage(0, 0, 5, 0);
  // The first cell is destroyed before the sink is attached, so it is not reported. The others
  // arrive as cells, not pixels: (9, 9) is column 1, row 1, and x = 31 is column 3.
  m.s_Grid.AttachMinimap(&dots);
  m.s_Grid.Damage(9, 9, 5, 1);
  m.s_Grid.HitTile(31, 0, 5);
  ASSERT_EQ(dots.m_vDots.size(), 2u);
  EXPECT_EQ(dots.m_vDots[0], std::make_pair(1, 1));
  EXPECT_EQ(dots.m_vDots[1], std::make_pair(3, 0));
}

// Weak hits: step 2 over 4 records; record 2 (entry 3) is the damaged look of entry 1.
TEST(TerrainGrid, WeakHitShowsTheDamagedLookForTenTurns) {
  SGridMap m(24, 8, 1, 9, 4);
  m.Load(2);
  // Kind 2 with damage below 3 turns into a weak hit when the cell does not break. It still
  // returns 0, so the change shows only in the cell and in the tile manager's count.
  EXPECT_EQ(m.s_Grid.Damage(0, 0, 2, 2), 0);
  STerrainCell* p = m.s_Grid.GetCell(0, 0);
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 3u);
  EXPECT_EQ(p->s_Tile, 2u);
  // The damaged look brings the strength of record 2, which is 102, but the attribute is set to 0
  // although that record has 1. This 0 is what keeps a second weak hit from stepping the entry
  // again.
  EXPECT_EQ(p->s_SockSung, 0u);
  EXPECT_EQ(p->s_GangDo, 102);
  EXPECT_EQ(m.s_Tiles.Count(), 1);
  // A second weak hit finds attribute 0 and does nothing.
  m.s_Grid.WeakHit(0, 0);
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 3u);
  EXPECT_EQ(m.s_Tiles.Count(), 1);
  // Nine updates must leave the damaged look in place. The tenth drops the record and brings back
  // the entry, attribute and strength of record 0.
  for (int i = 0; i < 9; ++i) m.s_Tiles.Update();
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 3u);
  m.s_Tiles.Update();
  EXPECT_EQ(m.s_Tiles.Count(), 0);
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 1u);
  EXPECT_EQ(p->s_SockSung, 1u);
  EXPECT_EQ(p->s_GangDo, 9);
  EXPECT_EQ(p->s_Tile, 0u);
}

TEST(TerrainGrid, WeakHitRestoresOnlyAStillSolidCell) {
  SGridMap m(24, 8, 1, 9, 4);
  m.Load(2);
  m.s_Grid.WeakHit(0, 0);
  m.s_Grid.WeakHit(8, 0);
  // The damaged look has strength 102, so damage 200 is needed to break it. The waiting record
  // must then expire without putting a tile back into the open cell, while column 1 is restored as
  // usual.
  m.s_Grid.Damage(0, 0, 200, 0);  // blown open in the meantime
  for (int i = 0; i < 10; ++i) m.s_Tiles.Update();
  EXPECT_EQ(m.s_Tiles.Count(), 0);
  EXPECT_EQ(m.s_Grid.IsSolid(0, 0), 0);
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 0u);
  EXPECT_EQ(m.s_Grid.GetTileNum(1, 0), 1u);
}

TEST(TerrainGrid, WeakHitNeedsADamagedLookAmongTheRecords) {
  SGridMap m(24, 8, 1, 9, 4);
  m.s_Desc.s_vTileNum = {2, 3, 0};
  m.Load(2);
  m.s_Grid.WeakHit(0, 0);   // 2 + 2 = record 3: fine
  m.s_Grid.WeakHit(8, 0);   // 3 + 2 beyond the 4 records
  m.s_Grid.WeakHit(16, 0);  // empty
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 4u);
  EXPECT_EQ(m.s_Grid.GetTileNum(1, 0), 3u);
  EXPECT_EQ(m.s_Grid.GetTileNum(2, 0), 0u);
  // Only the accepted hit leaves a record. The refused ones must not, or an expiry would later
  // write to cells that never changed.
  EXPECT_EQ(m.s_Tiles.Count(), 1);
}

TEST(TerrainGrid, RecordsExpiringInOneWalkAllGo) {
  SGridMap m(64, 8, 1, 9, 4);
  m.Load(2);
  for (int c = 0; c < 8; ++c) {
    m.s_Grid.WeakHit(8 * c, 0);
    // The updates after columns 0, 3 and 6 give the records different ages: 3 for the first, 2 for
    // the next three, 1 for the three after and 0 for the last. Several therefore expire in the
    // same Update, and the walk has to go on past each one it removes.
    if (c % 3 == 0) m.s_Tiles.Update();
  }
  EXPECT_EQ(m.s_Tiles.Count(), 8);
  for (int i = 0; i < 10; ++i) m.s_Tiles.Update();
  EXPECT_EQ(m.s_Tiles.Count(), 0);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(m.s_Grid.GetTileNum(c, 0), 1u) << c;
  // The list works on after emptying.
  m.s_Grid.WeakHit(0, 0);
  EXPECT_EQ(m.s_Tiles.Count(), 1);
}

TEST(TerrainGrid, SecondCreateShowsItsBoxAndFreesTheOldRecords) {
  // The recorder is set up first so that it catches the message box of the second Create. That
  // call still returns 1 and leaves an empty, usable list.
  CBoxRecorder boxes;
  SGridMap m(24, 8, 1, 9, 4);
  m.Load(2);
  m.s_Grid.WeakHit(0, 0);
  ASSERT_EQ(m.s_Tiles.Count(), 1);
  ASSERT_EQ(m.s_Tiles.Create(), 1);
  EXPECT_EQ(m.s_Tiles.Count(), 0);
  ASSERT_EQ(boxes.m_vBoxes.size(), 1u);
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText, "GameTile Class Header Create!");
  EXPECT_EQ(boxes.m_vBoxes[0].s_strCaption, "Error");
  m.s_Tiles.Release();
  m.s_Tiles.Release();
}

TEST(TerrainGrid, SetTileIndexRefusesValuesAboveTheRecords) {
  SGridMap m(16, 8, 1, 9, 3);
  m.Load();
  // Entries count from 1, so with 3 records entry 3 is the highest valid one. A refused value
  // leaves the cell as it was.
  EXPECT_EQ(m.s_Grid.SetTileIndex(1, 0, 3), 1);
  EXPECT_EQ(m.s_Grid.GetTileNum(1, 0), 3u);
  EXPECT_EQ(m.s_Grid.SetTileIndex(1, 0, 4), 0);
  EXPECT_EQ(m.s_Grid.GetTileNum(1, 0), 3u);
  m.s_Grid.ClearTileIndex(1, 0);
  EXPECT_EQ(m.s_Grid.GetTileNum(1, 0), 0u);
}

TEST(TerrainGrid, ToggleTileStepMovesOnlyEntriesThatStayRecords) {
  SGridMap m(32, 8, 1, 9, 5);
  m.s_Desc.s_vTileNum = {0, 1, 3, 4};
  m.Load(2);
  m.s_Grid.ToggleTileStep();
  EXPECT_TRUE(m.s_Grid.IsTileStepped());
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 0u);  // empty stays empty
  EXPECT_EQ(m.s_Grid.GetTileNum(1, 0), 3u);
  EXPECT_EQ(m.s_Grid.GetTileNum(2, 0), 5u);
  EXPECT_EQ(m.s_Grid.GetTileNum(3, 0), 4u);  // 6 is no record
  EXPECT_EQ(m.s_Grid.GetCell(2, 0)->s_Tile, 4u);
  // Column 1 shows record 2 at this point, but it breaks at damage 100 although that record has
  // strength 102. The toggle changes the look and leaves the cell's own strength of 9 alone.
  m.s_Grid.Damage(8, 0, 100, 0);  // destroyed while stepped
  m.s_Grid.ToggleTileStep();
  EXPECT_EQ(m.s_Grid.GetTileNum(0, 0), 0u);
  EXPECT_EQ(m.s_Grid.GetTileNum(1, 0), 0u);
  EXPECT_EQ(m.s_Grid.GetTileNum(2, 0), 3u);
  // Entry 4 was not moved forward, so it must not be moved back either. Subtracting the step
  // wherever the result is a record would wrongly give 2.
  EXPECT_EQ(m.s_Grid.GetTileNum(3, 0), 4u);
  EXPECT_EQ(m.s_Grid.GetCell(2, 0)->s_Tile, 2u);
}

}  // namespace
