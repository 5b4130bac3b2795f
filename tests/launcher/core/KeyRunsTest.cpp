// The key-colour runs of a shaped widget: runs per row, a run open at the row's end, rows
// with the same runs merged into tall rectangles, and a keyed row keeping equal rows apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyRuns.h"

namespace {

// Rows of '#' (face) and '.' (key, white) as 24-bit pixels with 4-byte row padding.
std::vector<uint8_t> Pixels(const std::vector<std::string>& vRows, int32_t& nStride) {
  int32_t w = static_cast<int32_t>(vRows[0].size());
  nStride = (w * 3 + 3) & ~3;
  std::vector<uint8_t> v(static_cast<size_t>(nStride) * vRows.size(), 0xEE);  // padding is no pixel
  for (size_t y = 0; y < vRows.size(); ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &v[y * nStride + x * 3];
      bool bKey = vRows[y][x] == '.';
      p[0] = bKey ? 0xFF : 0x10;  // blue
      p[1] = bKey ? 0xFF : 0x20;
      p[2] = bKey ? 0xFF : 0x30;  // red
    }
  return v;
}

std::string Describe(const std::vector<SKeyRect>& v) {
  std::string s;
  for (const SKeyRect& r : v)
    s += "(" + std::to_string(r.s_nLeft) + "," + std::to_string(r.s_nTop) + "," + std::to_string(r.s_nRight) + "," +
         std::to_string(r.s_nBottom) + ")";
  return s;
}

struct SCase {
  const char* s_pName;
  std::vector<std::string> s_vRows;
  const char* s_pWant;
};

TEST(KeyRuns, RowsOfRunsBecomeMergedRectangles) {
  const SCase aCases[] = {
      {"a white border around a block gives one tall rectangle", {".....", ".###.", ".###.", ".###.", "....."}, "(1,1,4,4)"},
      {"a run open at the row's end closes at the width", {"..###", "..###"}, "(2,0,5,2)"},
      {"two runs per row merge pairwise", {"#.#..", "#.#..", "#.#.."}, "(0,0,1,3)(2,0,3,3)"},
      {"a changed run starts new rectangles", {"###..", "##...", "##..."}, "(0,0,3,1)(0,1,2,3)"},
      {"a keyed row keeps equal rows apart", {"##...", ".....", "##..."}, "(0,0,2,1)(0,2,2,3)"},
      {"all key gives no rectangle", {"...", "..."}, ""},
      {"no key gives the whole face", {"##", "##"}, "(0,0,2,2)"},
  };
  for (const SCase& c : aCases) {
    int32_t nStride = 0;
    std::vector<uint8_t> v = Pixels(c.s_vRows, nStride);
    std::vector<SKeyRect> vRects;
    ASSERT_TRUE(KeyRuns::Collect(v.data(), static_cast<int32_t>(c.s_vRows[0].size()),
                                 static_cast<int32_t>(c.s_vRows.size()), nStride, 0xFFFFFF, vRects))
        << c.s_pName;
    EXPECT_EQ(Describe(vRects), c.s_pWant) << c.s_pName;
  }
}

TEST(KeyRuns, AllThreeChannelsDecideAndTheKeyIsAWindowsColour) {
  // Magenta 0x00FF00FF (blue FF, green 00, red FF); a pixel differing in green alone is face.
  uint8_t aRow[] = {0xFF, 0x00, 0xFF, 0xFF, 0x01, 0xFF, 0x00, 0x00, 0xFF, 0, 0, 0};
  std::vector<SKeyRect> v;
  ASSERT_TRUE(KeyRuns::Collect(aRow, 3, 1, 12, 0x00FF00FF, v));
  EXPECT_EQ(Describe(v), "(1,0,3,1)");
  // The key as 0x00BBGGRR: pure red 0x000000FF keys out the pixel (B 0, G 0, R FF).
  ASSERT_TRUE(KeyRuns::Collect(aRow + 6, 1, 1, 4, 0x000000FF, v));
  EXPECT_EQ(Describe(v), "");
}

TEST(KeyRuns, RefusesArgumentsThatDescribeNoPicture) {
  uint8_t a[12] = {};
  std::vector<SKeyRect> v(1);
  EXPECT_FALSE(KeyRuns::Collect(nullptr, 1, 1, 4, 0, v));
  EXPECT_FALSE(KeyRuns::Collect(a, 0, 1, 4, 0, v));
  EXPECT_FALSE(KeyRuns::Collect(a, 2, 1, 5, 0, v));  // stride shorter than a row
  EXPECT_TRUE(v.empty());
}

}  // namespace
