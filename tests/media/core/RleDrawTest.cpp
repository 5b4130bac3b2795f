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

INSTANTIATE_TEST_SUITE_P(Pieces, RlePart, ::testing::ValuesIn(kPart),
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

namespace {

uint32_t Next(uint32_t& n) {
  n = n * 1103515245u + 12345u;
  return n >> 8;
}

// A 61 x 23 view, rows 77 pixels apart and one pixel off alignment, inside guard pixels:
// comparing the whole memory also shows a write outside the view.
class CGuarded {
 public:
  enum { kW = 61, kH = 23, kPitch = 77 };
  CGuarded(int b565, uint32_t nSeed) : m_b565(b565), m_v(size_t(kPitch) * (kH + 2) + 2) {
    for (uint16_t& p : m_v) p = static_cast<uint16_t>(Next(nSeed));
    Init();
  }
  CGuarded(const CGuarded& o) : m_b565(o.m_b565), m_v(o.m_v) { Init(); }
  uint16_t* At(int32_t x, int32_t y) { return m_v.data() + 1 + kPitch + y * kPitch + x; }
  int m_b565;
  std::vector<uint16_t> m_v;
  CFrameBuffer m_fb;

 private:
  void Init() { m_fb.Init(SLockInfo{m_v.data() + 1 + kPitch, kW, kH, kPitch}, m_b565); }
};

// Runs of 1 .. 17 pixels between gaps of 1 .. 6, every pixel value random (8-bit: an index).
SDmsFrameDesc RandomFrame(int32_t w, int32_t h, uint32_t nSeed, bool b8) {
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  f.s_vPixels.assign(size_t(w) * h, -1);
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = int32_t(Next(nSeed) % 3); c < w;) {
      for (int32_t n = 1 + int32_t(Next(nSeed) % 17); n > 0 && c < w; --n, ++c)
        f.s_vPixels[size_t(r) * w + c] = int32_t(Next(nSeed) & (b8 ? 0xFF : 0xFFFF));
      c += 1 + int32_t(Next(nSeed) % 6);
    }
  return f;
}

// What a draw must do, pixel by pixel: frame pixel (c, r) lands on the screen at
// (x + c, y + r), mirrored at x + w - 1 - c, sheared one column right per row; it is drawn
// when inside the view, alone, through the reference span of its kind. level(k) is the level
// of the k-th row drawn.
struct SOracle {
  bool bMirror = false, b8 = false;
  int32_t nShear = 0;
  int32_t l = 0, t = 0, r = -1, b = -1;  // the part of the frame drawn (default whole)
  const uint16_t* pPal = nullptr;
};

template <class Level>
void DrawOracle(CGuarded& g, const SDmsFrameDesc& f, int32_t x, int32_t y, const SOracle& o, int32_t nMode,
                Level level) {
  const SSpanSet& ref = GetReferenceSpanSet(g.m_b565);
  const int32_t w = f.s_nWidth, r1 = o.b < 0 ? f.s_nHeight : o.b, c1 = o.r < 0 ? w : o.r;
  int32_t k = 0;
  for (int32_t r = o.t; r < r1; ++r) {
    const int32_t sy = y + r - o.t;
    if (sy < 0 || sy >= CGuarded::kH) continue;
    for (int32_t c = o.l; c < c1; ++c) {
      const int32_t v = f.s_vPixels[size_t(r) * w + c];
      const int32_t sx = (o.bMirror ? x + w - 1 - c : x + c - o.l) + o.nShear * (r - o.t);
      if (v < 0 || sx < 0 || sx >= CGuarded::kW) continue;
      const uint8_t i = uint8_t(v);
      const uint16_t s = uint16_t(v);
      if (o.b8) (o.bMirror ? ref.s_pPalSpanMirror : ref.s_pPalSpan)(g.At(sx, sy), &i, 1, nMode, level(k), o.pPal);
      else (o.bMirror ? ref.s_pSpanMirror : ref.s_pSpan)(g.At(sx, sy), &s, 1, nMode, level(k));
    }
    ++k;
  }
}

struct SPlaceCase {
  const char* s_pName;
  int32_t w, h, x, y;
};

class RleOracle : public ::testing::TestWithParam<SPlaceCase> {};

const SPlaceCase kPlaces[] = {
    {"Inside", 37, 9, 5, 3},         {"CutLeft", 37, 9, -11, 4},       {"CutRight", 37, 9, 40, 5},
    {"CutTop", 37, 9, 9, -4},        {"CutBottom", 37, 9, 2, 19},      {"CutTopLeft", 37, 9, -20, -6},
    {"CutBottomRight", 37, 9, 50, 20}, {"BothSides", 75, 5, -7, 2},    {"OutsideLeft", 37, 9, -37, 0},
    {"OutsideBelow", 37, 9, 0, 23},  {"OneColumn", 1, 7, 60, 17},      {"TouchesTheRight", 31, 3, 30, 0},
};

const int32_t kLevels[] = {-1, 0, 1, 16, 31, 32, 40};

// Every mode, level and format of each drawing member at each placement.
TEST_P(RleOracle, DrawsWhatThePixelRuleDraws) {
  const SPlaceCase& c = GetParam();
  const SDmsFrameDesc f16 = RandomFrame(c.w, c.h, 7u * unsigned(c.w + c.x), false);
  const SDmsFrameDesc f8 = RandomFrame(c.w, c.h, 5u * unsigned(c.h - c.y), true);
  std::vector<uint16_t> v16;
  std::vector<uint8_t> v8;
  ASSERT_TRUE(EncodeRows16(f16, v16));
  ASSERT_TRUE(EncodeRows8(f8, v8));
  uint16_t aPal[256];
  uint32_t nSeed = 31;
  for (uint16_t& p : aPal) p = uint16_t(Next(nSeed));
  for (int b565 = 0; b565 < 2; ++b565) {
    const CGuarded back(b565, 1234);
    for (int nMode = -1; nMode <= 8; ++nMode)
      for (int32_t nLevel : kLevels) {
        auto fixed = [nLevel](int32_t) { return nLevel; };
        for (int nCase = 0; nCase < 7; ++nCase) {
          CGuarded a(back), e(back);
          SOracle o;
          o.pPal = aPal;
          o.bMirror = nCase == 1 || nCase == 3;
          o.b8 = nCase == 2 || nCase == 3 || nCase == 5;
          o.nShear = nCase == 4 || nCase == 5 ? 1 : 0;
          const SDmsFrameDesc& f = o.b8 ? f8 : f16;
          if (nCase <= 1) Rle::Draw16(a.m_fb, c.x, c.y, c.w, c.h, v16.data(), nMode, nLevel, o.bMirror);
          else if (nCase <= 3) Rle::Draw8(a.m_fb, c.x, c.y, c.w, c.h, v8.data(), aPal, nMode, nLevel, o.bMirror);
          else if (nCase == 4) Rle::DrawSheared16(a.m_fb, c.x, c.y, c.w, c.h, v16.data(), nMode, nLevel);
          else if (nCase == 5) Rle::DrawSheared8(a.m_fb, c.x, c.y, c.w, c.h, v8.data(), aPal, nMode, nLevel);
          else {
            // The part without its outer columns and rows, its corner at (x, y).
            o.l = 1, o.t = 1, o.r = c.w - 2, o.b = c.h - 1;
            Rle::DrawPart16(a.m_fb, c.x, c.y, o.l, o.t, o.r, o.b, v16.data(), nMode, nLevel, true);
          }
          DrawOracle(e, f, c.x, c.y, o, nMode, fixed);
          ASSERT_EQ(e.m_v, a.m_v) << "case " << nCase << " format " << b565 << " mode " << nMode << " level " << nLevel;
        }
      }
    for (int32_t nLevel : {0, 9, 16, 32}) {
      CGuarded a(back), e(back);
      Rle::Draw8Fade(a.m_fb, c.x, c.y, c.w, c.h, v8.data(), aPal, nLevel);
      // n drawn rows step down by (level x 256) / n from level x 256.
      int32_t n = 0;
      for (int32_t r = 0; r < c.h; ++r) n += c.y + r >= 0 && c.y + r < CGuarded::kH;
      SOracle o;
      o.b8 = true;
      o.pPal = aPal;
      const int32_t nStep = n ? nLevel * 256 / n : 0;
      DrawOracle(e, f8, c.x, c.y, o, 1, [&](int32_t k) { return (nLevel * 256 - k * nStep) >> 8; });
      ASSERT_EQ(e.m_v, a.m_v) << "fade format " << b565 << " level " << nLevel;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, RleOracle, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<SPlaceCase>& i) { return i.param.s_pName; });

TEST(RleDraw, PartsWithoutClippingEqualThePixelRule) {
  // DrawPart16 unclipped and sheared, the part inside the view.
  const SDmsFrameDesc f = RandomFrame(29, 8, 17, false);
  std::vector<uint16_t> v;
  ASSERT_TRUE(EncodeRows16(f, v));
  for (int b565 = 0; b565 < 2; ++b565)
    for (int nMode = 0; nMode <= 7; ++nMode) {
      const CGuarded back(b565, 99);
      CGuarded a(back), e(back), as(back), es(back);
      SOracle o;
      o.l = 3, o.t = 2, o.r = 26, o.b = 7;
      Rle::DrawPart16(a.m_fb, 9, 4, o.l, o.t, o.r, o.b, v.data(), nMode, 20, false);
      DrawOracle(e, f, 9, 4, o, nMode, [](int32_t) { return 20; });
      EXPECT_EQ(e.m_v, a.m_v) << "part format " << b565 << " mode " << nMode;
      o.nShear = 1;
      Rle::DrawPartSheared16(as.m_fb, 9, 4, o.l, o.t, o.r, o.b, v.data(), nMode, 20);
      DrawOracle(es, f, 9, 4, o, nMode, [](int32_t) { return 20; });
      EXPECT_EQ(es.m_v, as.m_v) << "sheared part format " << b565 << " mode " << nMode;
    }
}

}  // namespace
