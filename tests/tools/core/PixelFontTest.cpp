// The demo art's pixel font: a glyph's rows as designed, scaling, small letters as capitals,
// the hollow box for characters outside the font, and text cut at the picture's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixelFont.h"

namespace {

std::string Rows(const std::vector<uint16_t>& v, int32_t w, int32_t h) {
  std::string s;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) s += v[size_t(y * w + x)] ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(PixelFont, DrawsTheGlyphsRows) {
  std::vector<uint16_t> v(6 * 7, 0);
  DrawPixelText(v.data(), 6, 7, 0, 0, "a", 1, 1);
  EXPECT_EQ(Rows(v, 6, 7), ".###..\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n");
  std::vector<uint16_t> vBox(5 * 7, 0);
  DrawPixelText(vBox.data(), 5, 7, 0, 0, "~", 1, 1);
  EXPECT_EQ(Rows(vBox, 5, 7), "#####\n#...#\n#...#\n#...#\n#...#\n#...#\n#####\n");
}

TEST(PixelFont, ScalesAndMeasures) {
  EXPECT_EQ(PixelTextWidth("SEOUL", 8), (5 * 6 - 1) * 8);
  EXPECT_EQ(PixelTextWidth("", 8), 0);
  std::vector<uint16_t> v(10 * 14, 0);
  DrawPixelText(v.data(), 10, 14, 0, 0, "I", 7, 2);
  EXPECT_EQ(v[0], 0);       // the I's top bar starts in its second column
  EXPECT_EQ(v[2], 7);
  EXPECT_EQ(v[3], 7);
  EXPECT_EQ(v[10 * 2 + 4], 7);  // the stem, two pixels wide, from the second row of cells
  EXPECT_EQ(v[10 * 2 + 6], 0);
}

TEST(PixelFont, CutsAtThePicturesEdges) {
  std::vector<uint16_t> v(4 * 3 + 2, 0);  // two guard pixels after the picture
  DrawPixelText(v.data(), 4, 3, -3, -2, "HELLO WORLD", 9, 1);
  DrawPixelText(v.data(), 4, 3, 2, 1, "MMMM", 9, 3);
  EXPECT_EQ(v[12], 0);
  EXPECT_EQ(v[13], 0);
  DrawPixelText(nullptr, 4, 3, 0, 0, "A", 9, 1);
  DrawPixelText(v.data(), 4, 3, 0, 0, "A", 9, 0);
}

}  // namespace
