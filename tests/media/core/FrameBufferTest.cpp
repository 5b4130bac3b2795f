// The blitter's core on a memory buffer: clipping at every edge (a guard border around the
// view must stay untouched), lines, rectangles, fades, the wave and the BMP bytes.
#include <gtest/gtest.h>

#include <vector>

#include "BmpWriter.h"
#include "FrameBuffer.h"
#include "PixelFormat.h"

namespace {

// Ink, guard and the zero background must all differ, or the counts below could not tell them
// apart.
const uint16_t kGuard = 0xABCD, kInk = 0x1234;

// A 16x12 view inside a 20x16 block: two guard pixels on every side.
struct SGuarded {
  // Must be declared before view, whose initializer takes a pointer into it; members are
  // initialized in order of declaration. A copied SGuarded would have a view that still points
  // into the original's memory.
  std::vector<uint16_t> vMem = std::vector<uint16_t>(20 * 16, kGuard);
  SLockInfo view;
  CFrameBuffer fb;
  // The view starts at row 2, column 2 of the block and keeps the block's pitch of 20, so a write
  // at x = -1 or x = 16 lands on a guard pixel instead of in a neighbouring row of the view.
  SGuarded() : view{vMem.data() + 2 * 20 + 2, 16, 12, 20} {
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) view.s_pPixels[y * 20 + x] = 0;
    EXPECT_EQ(fb.Init(view, 1), 1);
  }
  uint16_t At(int x, int y) const { return view.s_pPixels[y * 20 + x]; }
  int Count(uint16_t c) const {
    int n = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) n += At(x, y) == c;
    return n;
  }
  // The view covers columns 2 to 17 and rows 2 to 13 of the block; everything else must still be
  // kGuard.
  int GuardsBroken() const {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x)
        if ((x < 2 || x >= 18 || y < 2 || y >= 14) && vMem[y * 20 + x] != kGuard) ++n;
    return n;
  }
};

struct SClipCase {
  const char* pName;
  int nShape;  // 0 pixel, 1 line, 2 rect, 3 filled rect
  int a, b, c, d;
  int nLit;
};

// End coordinates are included. A line from x = -5 to 4 lights 0 to 4, five pixels. The rectangle
// over the left edge lights 6 on top, 6 at the bottom and 3 on its right side; its left side at x
// = -3 is outside.
const SClipCase kClipCases[] = {
    {"pixel left", 0, -1, 5, 0, 0, 0},          {"pixel right", 0, 16, 5, 0, 0, 0},
    {"pixel top", 0, 5, -1, 0, 0, 0},           {"pixel bottom", 0, 5, 12, 0, 0, 0},
    {"pixel corner", 0, 15, 11, 0, 0, 1},       {"line across left", 1, -5, 3, 4, 3, 5},
    {"line across right", 1, 10, 3, 30, 3, 6},  {"line across top", 1, 2, -9, 2, 4, 5},
    {"line across bottom", 1, 2, 8, 2, 40, 4},  {"line beyond right", 1, 16, 0, 30, 5, 0},
    {"line above", 1, 0, -8, 10, -1, 0},        {"line diagonal out", 1, -4, -4, 40, 40, 16},
    {"rect over every edge", 2, -3, -3, 20, 20, 0}, {"rect over left", 2, -3, 2, 5, 6, 6 + 6 + 3},
    {"fill over every edge", 3, -3, -3, 20, 20, 16 * 12}, {"fill over bottom right", 3, 14, 10, 30, 30, 4},
    {"fill outside", 3, 16, 0, 30, 5, 0},       {"rect one row", 2, 2, 3, 6, 3, 5},
};

class Clip : public ::testing::TestWithParam<SClipCase> {};

TEST_P(Clip, WritesStayInside) {
  const SClipCase& c = GetParam();
  SGuarded g;
  switch (c.nShape) {
    case 0: g.fb.PutPixel(c.a, c.b, kInk); break;
    case 1: g.fb.DrawLine(c.a, c.b, c.c, c.d, kInk); break;
    case 2: g.fb.DrawRect(c.a, c.b, c.c, c.d, kInk); break;
    default: g.fb.FillRect(c.a, c.b, c.c, c.d, kInk); break;
  }
  EXPECT_EQ(g.GuardsBroken(), 0) << c.pName;
  EXPECT_EQ(g.Count(kInk), c.nLit) << c.pName;
}

// No name generator is given, since these names hold spaces, which gtest does not allow in test
// names; they go into the failure messages instead.
INSTANTIATE_TEST_SUITE_P(Table, Clip, ::testing::ValuesIn(kClipCases));

TEST(FrameBuffer, LineLightsElevenPixelsEndingOnItsEnd) {
  SGuarded g;
  g.fb.DrawLine(0, 0, 10, 3, kInk);
  EXPECT_EQ(g.Count(kInk), 11);
  EXPECT_EQ(g.At(0, 0), kInk);
  EXPECT_EQ(g.At(10, 3), kInk);
  // The line is wider than it is high, so it must step along x and light one pixel per column,
  // with no gaps or doubles.
  for (int x = 0; x <= 10; ++x) {
    int nInColumn = 0;
    for (int y = 0; y < 12; ++y) nInColumn += g.At(x, y) == kInk;
    EXPECT_EQ(nInColumn, 1) << x;
  }
}

TEST(FrameBuffer, FadesAtTheEndsOfTheLevels) {
  for (int b565 = 0; b565 < 2; ++b565) {
    std::vector<uint16_t> v(8 * 4);
    // Spreads varied values over the picture. The mask keeps the unused top bit clear in RGB555,
    // so that white there is 0x7FFF.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint16_t>((i * 2654435761u) & (b565 ? 0xFFFF : 0x7FFF));
    const std::vector<uint16_t> vOrig = v;
    CFrameBuffer fb;
    ASSERT_EQ(fb.Init(SLockInfo{v.data(), 8, 4, 8}, b565), 1);
    // Level 32 leaves the picture as it is and level 0 gives the full colour. The final fade to
    // black starts from an all-white picture, so it cannot pass by doing nothing.
    fb.FadeBlack(32);
    EXPECT_EQ(v, vOrig);
    fb.FadeWhite(32);
    EXPECT_EQ(v, vOrig);
    fb.FadeWhite(0);
    EXPECT_EQ(v, std::vector<uint16_t>(v.size(), b565 ? 0xFFFF : 0x7FFF));
    fb.FadeBlack(0);
    EXPECT_EQ(v, std::vector<uint16_t>(v.size(), 0));
  }
}

TEST(FrameBuffer, WaveCopiesRowsWithinEachBandInOrder) {
  // 7 rows, band 3: two bands, the last row is left.
  std::vector<uint16_t> v(2 * 7);
  for (int y = 0; y < 7; ++y) v[y * 2] = v[y * 2 + 1] = static_cast<uint16_t>(y);
  CFrameBuffer fb;
  ASSERT_EQ(fb.Init(SLockInfo{v.data(), 2, 7, 2}, 1), 1);
  // Table entries are row numbers inside the band. In the second band row 3 takes row 4, row 4
  // then takes the new row 3, and row 5 stays, which gives 4, 4, 5.
  const int32_t aTable[3] = {1, 0, 9};  // row 1 then reads the row 0 already overwritten; 9 is ignored
  fb.Wave(aTable, 3);
  const uint16_t aExp[7] = {1, 1, 2, 4, 4, 5, 6};
  for (int y = 0; y < 7; ++y) EXPECT_EQ(v[y * 2], aExp[y]) << y;
}

TEST(FrameBuffer, RowTableAndSpanThroughIt) {
  SGuarded g;
  EXPECT_EQ(g.fb.Row(3), g.view.s_pPixels + 3 * 20);
  g.fb.DrawSpan(4, 5, 0xFFFF, 1, 16);
  // White at level 16 of 32 over black: 31 * 16 / 32 is 15 for red and blue, and 63 * 16 / 32 is
  // 31 for green, both rounded down.
  EXPECT_EQ(g.At(4, 5), (15 << 11) | (31 << 5) | 15);
  EXPECT_EQ(g.fb.MakeColor(255, 0, 0), 0xF800);
}

TEST(FrameBuffer, InitRefusesAnEmptyView) {
  CFrameBuffer fb;
  uint16_t p[4] = {};
  EXPECT_EQ(fb.Init(SLockInfo{nullptr, 2, 2, 2}, 1), 0);
  EXPECT_EQ(fb.Init(SLockInfo{p, 0, 2, 2}, 1), 0);
  // The pitch of 1 is smaller than the width of 2, so rows would overlap.
  EXPECT_EQ(fb.Init(SLockInfo{p, 2, 2, 1}, 1), 0);
  EXPECT_EQ(fb.Width(), 0);
  // Release must be allowed after a failed Init and also twice in a row.
  fb.Release();
  fb.Release();
}

TEST(PixelFormat, MakeColorAndGreenMask) {
  // Low bits are cut off: 0x80 becomes 0x20 in six bits of green but 16 in five, and 0x08 becomes
  // 1.
  EXPECT_EQ(MakeColor565(0xFF, 0x80, 0x08), 0xF801 | (0x20 << 5));
  EXPECT_EQ(MakeColor555(0xFF, 0x80, 0x08), (31 << 10) | (16 << 5) | 1);
  EXPECT_EQ(FormatFromGreenMask(0x07E0), 1);
  EXPECT_EQ(FormatFromGreenMask(0x03E0), 0);
  EXPECT_EQ(FormatFromGreenMask(0xFF00), -1);
}

// 2x2: top row white, red; bottom row green, blue. Rows of 6 bytes padded to 8, bottom first.
TEST(Bmp, TwoByTwoBytesWorkedByHand) {
  // The file size 70 is 54 header bytes plus 16 of pixels. Channels are widened by shifting alone,
  // so full red is 31 * 8 = 248 and full green 63 * 4 = 252 in RGB565, not 255.
  const uint8_t aHead[54] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                             40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  struct SCase {
    int b565;
    uint16_t aPix[4];
    uint8_t aBody[16];
  } aCases[2] = {
      {1, {0xFFFF, 0xF800, 0x07E0, 0x001F}, {0, 252, 0, 248, 0, 0, 0, 0, 248, 252, 248, 0, 0, 248, 0, 0}},
      {0, {0x7FFF, 0x7C00, 0x03E0, 0x001F}, {0, 248, 0, 248, 0, 0, 0, 0, 248, 248, 248, 0, 0, 248, 0, 0}},
  };
  for (const SCase& c : aCases) {
    uint16_t aPix[4];
    for (int i = 0; i < 4; ++i) aPix[i] = c.aPix[i];
    std::vector<uint8_t> v;
    ASSERT_EQ(BuildBmp24(SLockInfo{aPix, 2, 2, 2}, c.b565, v), 1);
    std::vector<uint8_t> vExp(aHead, aHead + 54);
    vExp.insert(vExp.end(), c.aBody, c.aBody + 16);
    EXPECT_EQ(v, vExp) << c.b565;
  }
}

TEST(Bmp, EmptyPictureOrBadPathWritesNothing) {
  // Starts with three bytes so that the check shows the failed call emptying the vector.
  std::vector<uint8_t> v(3);
  EXPECT_EQ(BuildBmp24(SLockInfo{nullptr, 2, 2, 2}, 1, v), 0);
  EXPECT_TRUE(v.empty());
  uint16_t p[1] = {0};
  EXPECT_EQ(WriteBmp24("no_such_folder_q7/x.bmp", SLockInfo{p, 1, 1, 1}, 1), 0);
}

}  // namespace
