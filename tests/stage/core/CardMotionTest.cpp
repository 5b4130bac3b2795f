// Item cards on the terrain: no ground below, the fall to speed 40 and the landing one
// pixel above the cell row, two takers, the structure card's draw without 24, past 870.
#include <gtest/gtest.h>

#include <vector>

#include "CardMotion.h"
#include "MapImage.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

namespace {

// 256 x 880: ground from row 100 (y 800) in columns 0..15 only (x < 128).
struct SField {
  CMapImage s_Image;
  CTerrainGrid s_Grid;
  SField() {
    SStageMapDesc d = {};
    d.s_nVersion = d.s_nTileVersion = 18;
    d.s_nMode = 16;
    d.s_strName = "seoul.map";
    d.s_nWidth = 256;
    d.s_nHeight = 880;
    d.s_nSheetWidth = 8;
    d.s_nSheetHeight = 8;
    d.s_vTiles.push_back(MakeOpaqueTile(1, 5, 1));
    d.s_vTileNum.assign(32 * 110, 0);
    for (int r = 100; r < 110; ++r)
      for (int c = 0; c < 16; ++c) d.s_vTileNum[r * 32 + c] = 1;
    const std::vector<uint8_t> v = WriteStageMap(d);
    EXPECT_EQ(s_Image.Read(v.data(), v.size(), 0, 1), eMapOk);
    EXPECT_EQ(s_Grid.Init(s_Image, 0, nullptr), 1);
  }
};

const SStageRect kBound = {-10, -20, 9, 5};

TEST(CardMotion, NeedsAnItemAndGroundBelowItsWidth) {
  SField f;
  CCardMotion c;
  c.Init(&f.s_Grid, kBound, 60, 0, 7);
  EXPECT_EQ(c.TestSpot(), 1);
  c.Init(&f.s_Grid, kBound, 200, 0, 7);  // no ground anywhere below
  EXPECT_EQ(c.TestSpot(), 0);
  c.Init(&f.s_Grid, kBound, 136, 0, 7);  // its left edge (126) over the ground
  EXPECT_EQ(c.TestSpot(), 1);
  c.Init(&f.s_Grid, kBound, -9, 0, 7);  // only its right edge (0) over the map
  EXPECT_EQ(c.TestSpot(), 1);
  c.Init(&f.s_Grid, kBound, -10, 0, 7);  // wholly left of the map
  EXPECT_EQ(c.TestSpot(), 0);
  c.Init(&f.s_Grid, kBound, 266, 0, 7);  // wholly right of it
  EXPECT_EQ(c.TestSpot(), 0);
  for (int32_t nItem : {0, 25, -3}) {
    c.Init(&f.s_Grid, kBound, 60, 0, nItem);
    EXPECT_EQ(c.GetItem(), 0);
    EXPECT_EQ(c.TestSpot(), 0);
  }
  c.Init(&f.s_Grid, kBound, 60, 0, 24);
  EXPECT_EQ(c.GetItem(), 24);
}

struct SOverlapRow {
  const char* s_pWhat;
  SStageRect s_A, s_B;
  bool s_bOverlap;
};

class RectOverlap : public ::testing::TestWithParam<SOverlapRow> {};

// Inclusive edges; an empty rectangle meets nothing, not even one that spans it.
TEST_P(RectOverlap, NeedsAPixelInBoth) {
  const SOverlapRow& r = GetParam();
  EXPECT_EQ(r.s_bOverlap, RectsOverlap(r.s_A, r.s_B)) << r.s_pWhat;
  EXPECT_EQ(r.s_bOverlap, RectsOverlap(r.s_B, r.s_A)) << r.s_pWhat;
}

INSTANTIATE_TEST_SUITE_P(
    Rects, RectOverlap,
    ::testing::Values(SOverlapRow{"shared corner pixel", {0, 0, 5, 5}, {5, 5, 9, 9}, true},
                      SOverlapRow{"side by side", {0, 0, 5, 5}, {6, 0, 9, 5}, false},
                      SOverlapRow{"one inside the other", {0, 0, 20, 20}, {5, 5, 6, 6}, true},
                      SOverlapRow{"empty across, inside a wide one", {10, 0, 5, 5}, {0, 0, 20, 20}, false},
                      SOverlapRow{"empty down, inside a tall one", {0, 10, 5, 5}, {0, 0, 20, 20}, false},
                      SOverlapRow{"two empty ones crossed", {10, 0, 5, 20}, {0, 10, 20, 5}, false},
                      SOverlapRow{"one pixel", {3, 3, 3, 3}, {0, 0, 9, 9}, true}));

TEST(CardMotion, FallsFasterAndLandsOnePixelAboveTheCellRow) {
  SField f;
  CCardMotion c;
  c.Init(&f.s_Grid, kBound, 60, 0, 3);
  int32_t nLastY = 0;
  bool bSawForty = false;
  for (int t = 0; t < 200 && !c.IsSettled(); ++t) {
    const int32_t nSpeed = c.GetSpeed();
    nLastY = c.GetY();
    c.Step();
    if (nSpeed == 40 && c.GetY() - nLastY == 4) bSawForty = true;
  }
  EXPECT_TRUE(bSawForty);
  ASSERT_TRUE(c.IsSettled());
  EXPECT_EQ(c.GetY() + kBound.s_nBottom, 799);
  EXPECT_EQ(c.IsFree(), 0);
  const int32_t y = c.GetY();
  c.Step();
  EXPECT_EQ(c.GetY(), y);  // settled cards stay
}

TEST(CardMotion, FirstAliveOverlappingCharacterTakesIt) {
  SField f;
  CCardMotion c;
  c.Init(&f.s_Grid, kBound, 60, 100, 3);  // rect 50..69 x 80..105
  const SStageRect aRects[] = {{0, 0, 10, 10}, {69, 105, 90, 120}, {40, 90, 55, 95}, {60, 60, 80, 81}};
  const int aAlive[] = {1, 0, 1, 1};
  EXPECT_EQ(c.FindTaker(aRects, aAlive, 4), 2);  // 1 overlaps at the corner but is dead
  const int aAllAlive[] = {1, 1, 1, 1};
  EXPECT_EQ(c.FindTaker(aRects, aAllAlive, 4), 1);
  EXPECT_EQ(c.FindTaker(aRects, aAllAlive, 1), -1);
}

TEST(CardMotion, TurnCardPast870IsGone) {
  SField f;
  CCardMotion c;
  c.Init(&f.s_Grid, kBound, 200, 700, 3);  // over the open part
  int t = 0;
  for (; t < 500 && !c.IsGone(); ++t) c.Step();
  EXPECT_TRUE(c.IsGone());
  EXPECT_FALSE(c.IsSettled());
}

uint32_t Sequence(void* pCtx) {
  std::vector<uint32_t>* p = static_cast<std::vector<uint32_t>*>(pCtx);
  const uint32_t n = p->front();
  p->erase(p->begin());
  return n;
}

TEST(CardMotion, StructureItemIsRedrawnFrom24) {
  std::vector<uint32_t> v = {23, 47, 5};  // 24, 24, 6
  EXPECT_EQ(DrawStructureItem(&Sequence, &v), 6);
  EXPECT_TRUE(v.empty());
  v = {0xFFFFFFFFu};  // 4294967295 mod 24 = 15
  EXPECT_EQ(DrawStructureItem(&Sequence, &v), 16);
}

}  // namespace
