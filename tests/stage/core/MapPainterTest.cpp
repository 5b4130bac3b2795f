// Drawing of the map beside a per-pixel reference (background window at half the camera,
// tiles over it, console rows left alone, nothing read outside the bitmap or the grid),
// the flash tick by tick from each look, and fog, freeze and thaw with their levels.
#include <gtest/gtest.h>

#include <vector>

#include "FrameBuffer.h"
#include "MapImage.h"
#include "MapPainter.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

namespace {

// Every pixel is filled with this value before drawing, so a pixel that still holds it afterwards
// counts as never written.
const uint16_t kUntouched = 0xA5A5;

// Everything one painter needs, wired together in the constructor. The painter is given the
// addresses of s_Image, s_Grid and the entries of s_aLevels, and the frame buffer a pointer into
// s_vPixels, so use the object where it was built: a copy would still be wired to the first one.
struct SPainted {
  CMapImage s_Image;
  CTerrainGrid s_Grid;
  CMapPainter s_Painter;
  int32_t s_aLevels[4] = {11, 12, 21, 22};  // fog map, fog tile, dark map, dark tile
  std::vector<uint16_t> s_vPixels;
  CFrameBuffer s_Fb;

  explicit SPainted(int32_t nWidth = 1600, int32_t nHeight = 864, int32_t nScreenW = 800, int32_t nScreenH = 600) {
    const std::vector<uint8_t> v = WriteStageMap(MakeDemoMap(2, nWidth, nHeight, 16, 18));
    EXPECT_EQ(s_Image.Read(v.data(), v.size(), 2, 1), eMapOk);
    EXPECT_EQ(s_Grid.Init(s_Image, 80, nullptr), 1);
    const SMapLevels levels = {&s_aLevels[0], &s_aLevels[1], &s_aLevels[2], &s_aLevels[3]};
    EXPECT_EQ(s_Painter.Init(&s_Image, &s_Grid, levels), 1);
    // The pixels get their full size before the view takes data(); growing the vector later could
    // move them and leave the frame buffer with a stale pointer.
    s_vPixels.assign(size_t(nScreenW) * nScreenH, kUntouched);
    const SLockInfo view = {s_vPixels.data(), nScreenW, nScreenH, nScreenW};
    EXPECT_EQ(s_Fb.Init(view, 1), 1);
  }
  // Fills in place, so the address held by s_Fb stays good.
  void Clear() { std::fill(s_vPixels.begin(), s_vPixels.end(), kUntouched); }
};

// The tile pixel of record i at (tx, ty), or false where a transparent tile has none.
bool TilePixel(const CMapImage& m, size_t i, int tx, int ty, uint16_t* pOut) {
  const uint16_t* p = m.GetTileBits(i);
  // An opaque tile is 64 plain pixels, row after row, so (tx, ty) is a direct index.
  if (!m.GetTile(i).s_IsTransParent) {
    *pOut = p[ty * 8 + tx];
    return true;
  }
  // A transparent tile is a stream of words: each row starts with its number of runs, and each run
  // is a skip, a length and that many pixels. A row of 1, 2, 3, a, b, c puts a, b, c in columns 2
  // to 4 and leaves the rest clear. Rows differ in length, so the walk has to begin at row 0.
  size_t at = 0;
  for (int row = 0; row < 8; ++row) {
    const unsigned nRuns = p[at++];
    int col = 0;
    for (unsigned r = 0; r < nRuns; ++r) {
      // The skip counts from the end of the previous run, which is why col is reset per row and
      // not per run.
      col += p[at];
      const unsigned nLen = p[at + 1];
      at += 2;
      for (unsigned k = 0; k < nLen; ++k, ++col, ++at)
        if (row == ty && col == tx) {
          *pOut = p[at];
          return true;
        }
    }
  }
  return false;
}

// The plain-copy frame worked out pixel by pixel.
void ExpectFrame(SPainted& s, int32_t nCamX, int32_t nCamY) {
  const CMapImage& m = s.s_Image;
  const int32_t nBmpW = m.GetMapData().BmpFileWidth, nBmpH = m.GetMapData().BmpFileHeight;
  const int32_t nW = s.s_Fb.Width(), nH = s.s_Fb.Height();
  // The comparison stops after five wrong pixels, so one shifted frame does not flood the log.
  int nBad = 0;
  for (int32_t y = 0; y < nH && nBad < 5; ++y)
    for (int32_t x = 0; x < nW && nBad < 5; ++x) {
      uint16_t e = kUntouched;
      // The shift rounds down for a negative camera too: -37 >> 1 is -19, so screen columns 0 to
      // 18 have no bitmap pixel and must stay untouched.
      const int32_t bx = (nCamX >> 1) + x, by = (nCamY >> 1) + y;
      // The console rows are kept free of the background only; the tile test below has no such
      // condition.
      if (y < nH - kMapConsoleRows && bx >= 0 && by >= 0 && bx < nBmpW && by < nBmpH) e = m.GetBitmap()[by * nBmpW + bx];
      const int32_t mx = nCamX + x, my = nCamY + y;
      // Cell and pixel within it come from the same sum: at camera x 803 the first screen column
      // falls in cell 100, at its pixel 3 (803 & 7).
      const int c = mx >> 3, r = my >> 3;
      // The visible limits count from the camera's own first cell, so tiles may end before the
      // screen does.
      if (mx >= 0 && my >= 0 && c < s.s_Grid.GetColumns() && r < s.s_Grid.GetRows() && c - (nCamX >> 3) < kMapVisibleCols &&
          r - (nCamY >> 3) < kMapVisibleRows) {
        // Tile number 0 is an empty cell, and number k uses record k - 1. A clear pixel of a
        // transparent tile leaves e at the background's value.
        const uint32_t k = s.s_Grid.GetTileNum(c, r);
        uint16_t t;
        if (k > 0 && TilePixel(m, k - 1, mx & 7, my & 7, &t)) e = t;
      }
      const uint16_t got = s.s_vPixels[size_t(y) * nW + x];
      if (got != e) {
        ++nBad;
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got << ", expected " << e;
      }
    }
}

struct SCamera {
  int32_t s_nX, s_nY;
};

class MapFrame : public ::testing::TestWithParam<SCamera> {};

TEST_P(MapFrame, MatchesTheReferencePixelByPixel) {
  SPainted s;
  s.s_Painter.DrawBackground(s.s_Fb, GetParam().s_nX, GetParam().s_nY);
  // Tiles come second because they lie over the background; the other order would paint over them.
  s.s_Painter.DrawTiles(s.s_Fb, GetParam().s_nX, GetParam().s_nY);
  ExpectFrame(s, GetParam().s_nX, GetParam().s_nY);
}

// (100, 40): the window from bitmap (50, 20), cell (1, 1) at (-92, -32). The far corners
// run the window past the bitmap and the grid; the negative one before them.
INSTANTIATE_TEST_SUITE_P(Cameras, MapFrame,
                         ::testing::Values(SCamera{100, 40}, SCamera{0, 0}, SCamera{803, 269}, SCamera{1590, 860},
                                           SCamera{3000, 2000}, SCamera{-37, -21}, SCamera{5, 3}));

TEST(MapPainter, CameraAt100And40StartsTheWindowAt50And20) {
  SPainted s;
  s.s_Painter.DrawBackground(s.s_Fb, 100, 40);
  const int32_t nBmpW = s.s_Image.GetMapData().BmpFileWidth;
  EXPECT_EQ(s.s_vPixels[0], s.s_Image.GetBitmap()[20 * nBmpW + 50]);
  // The last background row of a 600-row screen is 509, which shows bitmap row 20 + 509 = 529.
  EXPECT_EQ(s.s_vPixels[509 * 800 + 799], s.s_Image.GetBitmap()[(20 + 509) * nBmpW + 50 + 799]);
  EXPECT_EQ(s.s_vPixels[510 * 800], kUntouched);  // the console's rows
}

TEST(MapPainter, SmallScreenAndNarrowMapDrawOnlyWhatExists) {
  SPainted s(804, 600, 320, 200);
  for (int32_t nCam : {0, 400, 700}) {
    // Pixels left from the previous camera would otherwise show up where this one draws nothing
    // and fail the comparison.
    s.Clear();
    s.s_Painter.DrawBackground(s.s_Fb, nCam, nCam / 2);
    s.s_Painter.DrawTiles(s.s_Fb, nCam, nCam / 2);
    ExpectFrame(s, nCam, nCam / 2);
  }
}

// The tile mode of a marked and of an unmarked cell after each of the 12 flash ticks.
struct SFlash {
  const char* s_pLook;
  int32_t s_aMarked[12];
  int32_t s_nUnmarked;
};

class MapFlash : public ::testing::TestWithParam<SFlash> {};

TEST_P(MapFlash, StepsTheMarkedCellsModeTickByTick) {
  SPainted s;
  const std::string strLook = GetParam().s_pLook;
  if (strLook == "fogged") s.s_Painter.SetFog();
  if (strLook == "frozen") s.s_Painter.Freeze();
  STerrainCell* p = s.s_Grid.GetCell(10, 80);
  p->s_IsMarked = 1;
  // The painter gets the address of the cell's mark, through which the mark is set back to 0 once
  // the flash is over.
  s.s_Painter.AddDirtyCell(&p->s_IsMarked);
  s.s_Painter.StartFlash(10, 80);
  s.s_Painter.StartFlash(3, 3);  // running: ignored
  EXPECT_EQ(s.s_Painter.GetFlashCol(), 10);
  // From the normal look the tint, mode 5, shows on ticks 2, 3, 6, 7, 10 and 11. The frozen look
  // keeps mode 4 throughout, so no tint appears there.
  for (int t = 0; t < 12; ++t) {
    EXPECT_EQ(s.s_Painter.Update(), 0) << "tick " << t + 1;
    EXPECT_EQ(s.s_Painter.CellMode(1), t < 11 ? GetParam().s_aMarked[t] : s.s_Painter.GetTileMode()) << "tick " << t + 1;
    if (t < 11) {
      EXPECT_EQ(s.s_Painter.CellMode(0), GetParam().s_nUnmarked) << "tick " << t + 1;
    }
  }
  // The twelfth tick does not finish the flash by itself: it leaves draw mode 2, and the next
  // DrawTiles returns that to 0, clears the marks and ends the flash. Only then does Update return
  // 1 again.
  EXPECT_EQ(s.s_Painter.GetDrawMode(), 2);
  EXPECT_EQ(s.s_Painter.GetTileMode(), GetParam().s_aMarked[11]);
  s.s_Painter.DrawTiles(s.s_Fb, 0, 0);
  EXPECT_EQ(s.s_Painter.GetDrawMode(), 0);
  EXPECT_EQ(p->s_IsMarked, 0u);
  EXPECT_EQ(s.s_Painter.GetMarkedCount(), 0u);
  EXPECT_FALSE(s.s_Painter.IsFlashRunning());
  EXPECT_EQ(s.s_Painter.Update(), 1);  // animations move again
}

INSTANTIATE_TEST_SUITE_P(
    Looks, MapFlash,
    ::testing::Values(SFlash{"normal", {0, 5, 5, 0, 0, 5, 5, 0, 0, 5, 5, 0}, 0},
                      SFlash{"fogged", {6, 5, 5, 6, 6, 5, 5, 6, 6, 5, 5, 6}, 6},
                      SFlash{"frozen", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 4}));

TEST(MapPainter, FlashTintsTheMarkedCellOnly) {
  SPainted s;
  STerrainCell* p = s.s_Grid.GetCell(10, 90);
  ASSERT_EQ(p->s_IsSolid, 1u);
  p->s_IsMarked = 1;
  s.s_Painter.AddDirtyCell(&p->s_IsMarked);
  s.s_Painter.StartFlash(10, 90);
  s.s_Painter.Update();
  // Tick 2 is the first with the tint from the normal look; after one tick the two pictures would
  // not differ.
  s.s_Painter.Update();  // tinted now
  std::vector<uint16_t> vPlain;
  {
    // A second painter with the same demo map and no flash gives the picture to compare with.
    SPainted plain;
    plain.s_Painter.DrawTiles(plain.s_Fb, 0, 500);
    vPlain = plain.s_vPixels;
  }
  s.s_Painter.DrawTiles(s.s_Fb, 0, 500);
  int nDiffer = 0, nOutside = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      if (s.s_vPixels[y * 800 + x] != vPlain[y * 800 + x]) {
        ++nDiffer;
        // Screen position back to cell: with the camera at y 500, cell (10, 90) covers x 80 to 87
        // and y 220 to 227.
        if ((x >> 3) != 10 || ((y + 500) >> 3) != 90) ++nOutside;
      }
  EXPECT_GT(nDiffer, 0);
  EXPECT_EQ(nOutside, 0);
}

TEST(MapPainter, MarkedListHoldsOneEntryPerCell) {
  // A map of 16 x 8 pixels has two cells, so the list takes two entries. The third address is
  // dropped, and its mark survives the clearing.
  SPainted s(16, 8);
  uint32_t a[3] = {1, 1, 1};
  for (uint32_t& n : a) s.s_Painter.AddDirtyCell(&n);
  EXPECT_EQ(s.s_Painter.GetMarkedCount(), 2u);
  s.s_Painter.ClearMarkedCells();
  EXPECT_EQ(a[0] + a[1], 0u);
  EXPECT_EQ(a[2], 1u);
}

TEST(MapPainter, FogFreezeThawKeepTheDarkLevels) {
  SPainted s;
  EXPECT_EQ(s.s_Painter.GetTileMode(), 0);
  s.s_Painter.SetFog();
  EXPECT_EQ(s.s_Painter.GetBackgroundMode(), 6);
  EXPECT_EQ(s.s_Painter.GetBackgroundLevel(), 11);
  EXPECT_EQ(s.s_Painter.GetTileLevel(), 12);
  // Freezing on top of fog hides it without forgetting it: Thaw goes back to mode 6, yet the
  // levels stay at the dark pair, 21 and 22, instead of returning to 11 and 12.
  s.s_Painter.Freeze();
  EXPECT_EQ(s.s_Painter.GetTileMode(), 4);
  EXPECT_EQ(s.s_Painter.GetBackgroundLevel(), 21);
  s.s_Painter.Thaw();
  EXPECT_EQ(s.s_Painter.GetBackgroundMode(), 6);
  EXPECT_EQ(s.s_Painter.GetTileMode(), 6);
  EXPECT_EQ(s.s_Painter.GetBackgroundLevel(), 21);
  EXPECT_EQ(s.s_Painter.GetTileLevel(), 22);
  s.s_aLevels[3] = 9;  // read at every draw through the link
  EXPECT_EQ(s.s_Painter.GetTileLevel(), 9);
  s.s_Painter.ClearFog();
  s.s_Painter.Freeze();
  s.s_Painter.Thaw();
  EXPECT_EQ(s.s_Painter.GetTileMode(), 0);
  EXPECT_FALSE(s.s_Painter.IsFrozen() || s.s_Painter.IsFogged());
}

TEST(MapPainter, DebugOutlinesStayInsideTheGrid) {
  SPainted s(96, 64, 200, 120);
  // The negative camera moves the grid 16 pixels right and 8 down, so cell (c, r) has its corner
  // at (8c + 16, 8r + 8) and there is a margin to check for stray pixels.
  s.s_Painter.DrawDebugOutlines(s.s_Fb, -16, -8);
  // Cell (0, 0) of the top rows is open sky; find an outline at a solid cell's corner.
  int nOutlined = 0;
  for (int r = 0; r < s.s_Grid.GetRows(); ++r)
    for (int c = 0; c < s.s_Grid.GetColumns(); ++c) {
      const STerrainCell* p = s.s_Grid.GetCell(c, r);
      const uint16_t got = s.s_vPixels[(8 * r + 8) * 200 + 8 * c + 16];
      if (p->s_IsSolid) {
        EXPECT_EQ(got, CMapPainter::DebugColor(p->s_SockSung, 0)) << c << ", " << r;
        ++nOutlined;
      }
    }
  // Without this the loop would also pass on a grid with no solid cell.
  EXPECT_GT(nOutlined, 0);
  // Left of the grid and below it nothing is drawn.
  for (int y = 0; y < 120; ++y) EXPECT_EQ(s.s_vPixels[y * 200 + 15], kUntouched);
  // The grid is 64 pixels high and starts at row 8, so row 72 is the first one below it.
  for (int x = 0; x < 200; ++x) EXPECT_EQ(s.s_vPixels[(64 + 8) * 200 + x], kUntouched);
  EXPECT_EQ(CMapPainter::DebugColor(7, 0), 10000);
  EXPECT_EQ(CMapPainter::DebugColor(150, 0), 50000);
  EXPECT_EQ(CMapPainter::DebugColor(3, 1), 0);
}

}  // namespace
