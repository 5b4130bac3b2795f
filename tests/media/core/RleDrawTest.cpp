#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DmsWriter.h"
#include "RleDraw.h"

namespace {

// A 20 x 8 buffer; frames use pixel value 100 + column (or palette index = column) so a
// drawn column names its source column; 0 is background.
class CRleBuffer {
 public:
  CRleBuffer() : m_v(20 * 8, 0) { m_fb.Init(SLockInfo{m_v.data(), 20, 8, 20}, 1); }
  uint16_t At(int x, int y) const { return m_v[size_t(y) * 20 + size_t(x)]; }
  // Row y as a string: '.' background, else the source column's digit (mod 10).
  std::string Row(int y, uint16_t nBase = 100) const {
    std::string s;
    for (int x = 0; x < 20; ++x) s += At(x, y) ? char('0' + (At(x, y) - nBase) % 10) : '.';
    return s;
  }
  CFrameBuffer m_fb;
  std::vector<uint16_t> m_v;
};

// w x h frame, row r: column c present when mask(c, r).
template <class M>
SDmsFrameDesc Frame(int32_t w, int32_t h, int32_t nBase, M mask) {
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) f.s_vPixels.push_back(mask(c, r) ? nBase + c : -1);
  return f;
}

std::vector<uint16_t> Runs16(const SDmsFrameDesc& f) {
  std::vector<uint16_t> v;
  EXPECT_TRUE(EncodeRows16(f, v));
  return v;
}

// Frame of 10 x 10: columns 1..3 and 6..8 of every row (two runs a row).
SDmsFrameDesc TwoRuns() {
  return Frame(10, 10, 100, [](int32_t c, int32_t) { return (c >= 1 && c <= 3) || (c >= 6 && c <= 8); });
}

struct SClipCase {
  const char* s_pName;
  int32_t x, y;
  bool bMirror;
  const char* s_pRow0;  // buffer row 0 after the draw
};

class RleClip : public ::testing::TestWithParam<SClipCase> {};

const SClipCase kClip[] = {
    {"Inside", 2, 0, false, "...123..678........."},
    {"HalfOffLeft", -5, 0, false, ".678................"},
    {"CutInsideARun", -2, 0, false, "23..678............."},
    {"OffRight", 15, 0, false, "................123."},
    {"WhollyLeft", -10, 0, false, "...................."},
    {"WhollyRight", 20, 0, false, "...................."},
    {"MirrorInside", 2, 0, true, "...876..321........."},
    {"MirrorHalfOffLeft", -5, 0, true, ".321................"},
    {"MirrorOffRight", 15, 0, true, "................876."},
    {"MirrorCutInsideARun", -2, 0, true, "76..321............."},
};

TEST_P(RleClip, DrawsExactlyTheVisibleColumns) {
  const SClipCase& c = GetParam();
  CRleBuffer b;
  std::vector<uint16_t> runs = Runs16(TwoRuns());
  Rle::Draw16(b.m_fb, c.x, c.y, 10, 10, runs.data(), 0, 32, c.bMirror);
  EXPECT_EQ(c.s_pRow0, b.Row(0));
  EXPECT_EQ(c.s_pRow0, b.Row(7));
}

INSTANTIATE_TEST_SUITE_P(Rows, RleClip, ::testing::ValuesIn(kClip),
                         [](const ::testing::TestParamInfo<SClipCase>& i) { return i.param.s_pName; });

TEST(RleDraw, TopClippedFrameDrawsItsLowerRows) {
  // Row r holds column r only, so each drawn row names its source row.
  SDmsFrameDesc f = Frame(10, 10, 100, [](int32_t c, int32_t r) { return c == r; });
  std::vector<uint16_t> runs = Runs16(f);
  CRleBuffer b;
  Rle::Draw16(b.m_fb, 0, -5, 10, 10, runs.data(), 0, 32, false);
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(100 + 5 + y, b.At(5 + y, y)) << y;
    EXPECT_EQ(1, std::count_if(b.m_v.begin() + y * 20, b.m_v.begin() + y * 20 + 20, [](uint16_t p) { return p; }));
  }
  EXPECT_EQ("....................", b.Row(5));
}

TEST(RleDraw, RowDataIsConsumedWholeWhenClipped) {
  // Both rows' data back to back: a cut first row must not shift the second.
  SDmsFrameDesc f = Frame(10, 2, 100, [](int32_t c, int32_t r) { return r == 0 ? c < 8 : c >= 8; });
  std::vector<uint16_t> runs = Runs16(f);
  CRleBuffer b;
  Rle::Draw16(b.m_fb, -6, 0, 10, 2, runs.data(), 0, 32, false);
  EXPECT_EQ("67..................", b.Row(0));
  EXPECT_EQ("..89................", b.Row(1));
  Rle::Draw16(b.m_fb, 12, 0, 10, 2, runs.data(), 0, 32, false);
  EXPECT_EQ("67..........01234567", b.Row(0));
}

TEST(RleDraw, RunAtTheLeftEdgeIsDrawnWhenTheRowCrossesTheRight) {
  SDmsFrameDesc f = Frame(25, 1, 100, [](int32_t c, int32_t) { return c < 3 || c > 20; });
  std::vector<uint16_t> runs = Runs16(f);
  CRleBuffer b;
  Rle::Draw16(b.m_fb, 0, 0, 25, 1, runs.data(), 0, 32, false);
  EXPECT_EQ("012.................", b.Row(0));
}

TEST(RleDraw, MirrorReflectsAboutTheHotSpot) {
  // Width 10, origin x 3, hot spot at column 10: plain covers 7 .. 16, mirrored by the
  // mirrored origin 6 covers 4 .. 13, the reflection about column 10.
  SDmsFrameDesc f = Frame(10, 1, 100, [](int32_t c, int32_t) { return c == 0 || c == 9; });
  std::vector<uint16_t> runs = Runs16(f);
  CRleBuffer plain, mirror;
  Rle::Draw16(plain.m_fb, 10 - 3, 0, 10, 1, runs.data(), 0, 32, false);
  Rle::Draw16(mirror.m_fb, 10 - 6, 0, 10, 1, runs.data(), 0, 32, true);
  EXPECT_EQ(".......0........9...", plain.Row(0));
  EXPECT_EQ("....9........0......", mirror.Row(0));
}

struct SPartCase {
  const char* s_pName;
  int32_t x, y, l, t, r, b;
  const char* s_pRow0;
  const char* s_pRow1;
};

class RlePart : public ::testing::TestWithParam<SPartCase> {};

const SPartCase kPart[] = {
    {"LeftFour", 2, 0, 4, 0, 9, 2, "....678.............", "....678............."},
    {"Rows3To4", 0, 0, 0, 3, 10, 5, ".123..678...........", ".123..678..........."},
    {"OffLeft", -2, 0, 0, 0, 10, 1, "23..678.............", "...................."},
    {"OffRight", 16, 0, 0, 0, 10, 1, ".................123", "...................."},
    {"OffTop", 0, -9, 0, 0, 10, 10, ".123..678...........", "...................."},
};

TEST_P(RlePart, DrawsTheRequestedColumnsAtX) {
  const SPartCase& c = GetParam();
  CRleBuffer b;
  std::vector<uint16_t> runs = Runs16(TwoRuns());
  Rle::DrawPart16(b.m_fb, c.x, c.y, c.l, c.t, c.r, c.b, runs.data(), 0, 32, true);
  EXPECT_EQ(c.s_pRow0, b.Row(0));
  EXPECT_EQ(c.s_pRow1, b.Row(1));
  EXPECT_EQ("....................", b.Row(7));
}

INSTANTIATE_TEST_SUITE_P(Parts, RlePart, ::testing::ValuesIn(kPart),
                         [](const ::testing::TestParamInfo<SPartCase>& i) { return i.param.s_pName; });

TEST(RleDraw, EightBitFramesGoThroughThePalette) {
  SDmsFrameDesc f = Frame(10, 1, 0, [](int32_t c, int32_t) { return c >= 1 && c <= 3; });
  std::vector<uint8_t> runs;
  ASSERT_TRUE(EncodeRows8(f, runs));
  uint16_t aPal[256];
  for (int i = 0; i < 256; ++i) aPal[i] = uint16_t(200 + i);
  CRleBuffer b;
  Rle::Draw8(b.m_fb, -2, 0, 10, 1, runs.data(), aPal, 0, 32, false);
  Rle::Draw8(b.m_fb, 10, 0, 10, 1, runs.data(), aPal, 0, 32, true);
  EXPECT_EQ("23..............321.", b.Row(0, 200));
}

TEST(RleDraw, FadeLevelsFallRowByRow) {
  // Four rows of white blended onto black: the level of each row shows in its red channel.
  SDmsFrameDesc f = Frame(1, 4, 0, [](int32_t, int32_t) { return true; });
  std::vector<uint8_t> runs;
  ASSERT_TRUE(EncodeRows8(f, runs));
  uint16_t aPal[256];
  for (uint16_t& p : aPal) p = 0xFFFF;
  CRleBuffer b;
  Rle::Draw8Fade(b.m_fb, 0, 0, 1, 4, runs.data(), aPal, 32);
  const int kLevels[] = {32, 24, 16, 8};
  for (int y = 0; y < 4; ++y) EXPECT_EQ((31 * kLevels[y]) >> 5, b.At(0, y) >> 11) << y;
  Rle::Draw8Fade(b.m_fb, 5, 0, 1, 0, runs.data(), aPal, 32);  // height 0: nothing
  EXPECT_EQ(0, b.At(5, 0));
}

TEST(RleDraw, ImagesAreClippedAndKeyed) {
  std::vector<uint16_t> img = {1, 2, 3, 4, 5, 6};  // 3 x 2
  CRleBuffer b;
  Rle::DrawImage(b.m_fb, -1, 7, 3, 2, img.data(), 3, 20, 8, false, 0, 0, 32);
  EXPECT_EQ(2, b.At(0, 7));
  EXPECT_EQ(3, b.At(1, 7));
  EXPECT_EQ(0, b.At(2, 7));
  Rle::DrawImage(b.m_fb, 10, 0, 3, 2, img.data(), 3, 20, 8, true, 5, 0, 32);
  EXPECT_EQ(4, b.At(10, 1));
  EXPECT_EQ(0, b.At(11, 1));
  EXPECT_EQ(6, b.At(12, 1));
}

}  // namespace
