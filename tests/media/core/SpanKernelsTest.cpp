// Span routines: the drawing modes on fixed pixel pairs per format and routine, and the
// fast routines against the reference ones on pseudo-random rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SpanKernels.h"

namespace {

// Channels in the pixel format's own units: red and blue 0 to 31, green 0 to 31 in RGB555 and 0 to
// 63 in RGB565.
struct SRgb {
  uint32_t r, g, b;
};

// Nothing is masked here, so a green above 31 with b565 0 would spill into red. The destination
// colour (10, 20, 5) packs to 10885 in RGB555 and 21125 in RGB565.
uint16_t Pix(int b565, SRgb c) { return static_cast<uint16_t>(b565 ? (c.r << 11 | c.g << 5 | c.b) : (c.r << 10 | c.g << 5 | c.b)); }

// The pair every row draws: destination (10, 20, 5) under source (20, 30, 30).
const SRgb kD = {10, 20, 5}, kS = {20, 30, 30};

// Expected pixel for one format, mode and level. expPalette serves both palette routines, the
// plain and the mirrored one, while the 16-bit spans have separate results because their modes
// differ.
struct SModeCase {
  int b565, nMode, nLevel;
  SRgb expSpan, expMirror, expPalette;
};

// Rounded down per channel: (10+20)/2 = 15, (20+30)/2 = 25 and (5+30)/2 = 17.5, kept as 17.
const SRgb kMix = {15, 25, 17};  // blend at 16 and half-and-half of the pair
const SRgb kHalfS = {10, 15, 15};  // the source at half brightness
// The larger value of each channel. It equals the source because the source is larger in all
// three.
const SRgb kMaxDS = {20, 30, 30};

// Each entry is format, mode, level, then the span, mirror and palette results. Mode 3 in RGB555
// adds 10+20 = 30, while 20+30 and 5+30 stop at 31; RGB565 has room for green 50. Mode 6 goes from
// white at level 0 to the source at 32: at 16 red is (31+20)/2 = 25 and RGB565 green (63+30)/2 =
// 46. Mode 7 does the same from black. Level 40 acts as 32, and level -1 leaves the destination
// alone in modes 1, 6 and 7.
const SModeCase kModeCases[] = {
    {0, 0, 16, kS, kS, kS}, {1, 0, 16, kS, kS, kS},
    {0, 1, 0, kD, kD, kD}, {1, 1, 0, kD, kD, kD},
    {0, 1, 16, kMix, kMix, kMix}, {1, 1, 16, kMix, kMix, kMix},
    {0, 1, 32, kS, kS, kS}, {1, 1, 32, kS, kS, kS},
    {0, 1, 40, kS, kS, kS}, {1, 1, 40, kS, kS, kS},
    {0, 1, -1, kD, kD, kD}, {1, 1, -1, kD, kD, kD},
    {0, 2, 0, kMix, kMix, kMix}, {1, 2, 40, kMix, kMix, kMix},
    // Brighten: RGB555 unmirrored and the palette spans add and saturate, the rest take the maximum.
    {0, 3, 16, {30, 31, 31}, kMaxDS, {30, 31, 31}}, {1, 3, 16, kMaxDS, kMaxDS, {30, 50, 31}},
    {0, 4, 16, kHalfS, kHalfS, kHalfS}, {1, 4, 16, kHalfS, kHalfS, kHalfS},
    // Modes 5..7 exist in the unmirrored 16-bit span only.
    {0, 5, 16, {31, 31, 30}, kD, kD}, {1, 5, 16, {31, 63, 30}, kD, kD},
    {0, 6, 0, {31, 31, 31}, kD, kD}, {1, 6, 0, {31, 63, 31}, kD, kD},
    {0, 6, 16, {25, 30, 30}, kD, kD}, {1, 6, 16, {25, 46, 30}, kD, kD},
    {0, 6, 32, kS, kD, kD}, {1, 6, 40, kS, kD, kD},
    {0, 6, -1, kD, kD, kD}, {1, 6, -1, kD, kD, kD},
    {0, 7, 0, {0, 0, 0}, kD, kD}, {1, 7, 0, {0, 0, 0}, kD, kD},
    {0, 7, 16, kHalfS, kD, kD}, {1, 7, 16, kHalfS, kD, kD},
    {0, 7, 32, kS, kD, kD}, {1, 7, 40, kS, kD, kD},
    {0, 7, -1, kD, kD, kD}, {1, 7, -1, kD, kD, kD},
    {0, 8, 16, kD, kD, kD}, {1, -1, 16, kD, kD, kD},
};

class SpanModes : public ::testing::TestWithParam<SModeCase> {};

// 17 pixels: two full blocks of the fast path would be 16, so the last one runs alone.
TEST_P(SpanModes, FixedPairInEveryRoutine) {
  const SModeCase& c = GetParam();
  const int n = 17;
  const uint16_t d = Pix(c.b565, kD), s = Pix(c.b565, kS);
  std::vector<uint16_t> vSrc(n, s);
  std::vector<uint8_t> vIdx(n, 7);
  std::vector<uint16_t> vPal(256, 0);
  // Only entry 7 holds the source colour, and all indices are 7, so a wrong lookup would draw from
  // black.
  vPal[7] = s;
  // The reference set is held to the same table, so the later comparisons against it rest on
  // checked values.
  for (const SSpanSet* pSet : {&GetSpanSet(c.b565), &GetReferenceSpanSet(c.b565)}) {
    struct SRun {
      const char* pName;
      SRgb exp;
      std::vector<uint16_t> vDst;
    } aRuns[4] = {{"span", c.expSpan, {}}, {"mirror", c.expMirror, {}}, {"palette", c.expPalette, {}},
                  {"palette mirror", c.expPalette, {}}};
    // Each routine gets a fresh destination row; the blending modes read it, so a row already
    // drawn on would change the result.
    for (SRun& r : aRuns) r.vDst.assign(n, d);
    pSet->s_pSpan(aRuns[0].vDst.data(), vSrc.data(), n, c.nMode, c.nLevel);
    pSet->s_pSpanMirror(aRuns[1].vDst.data(), vSrc.data(), n, c.nMode, c.nLevel);
    pSet->s_pPalSpan(aRuns[2].vDst.data(), vIdx.data(), n, c.nMode, c.nLevel, vPal.data());
    pSet->s_pPalSpanMirror(aRuns[3].vDst.data(), vIdx.data(), n, c.nMode, c.nLevel, vPal.data());
    // The rows are of one colour, so this proves the arithmetic in each position but not the
    // drawing direction, which MirroredSpanWritesRightToLeft covers.
    for (const SRun& r : aRuns)
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(r.vDst[i], Pix(c.b565, r.exp)) << r.pName << " pixel " << i << (pSet == &GetSpanSet(c.b565) ? " fast" : " reference");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SpanModes, ::testing::ValuesIn(kModeCases));

TEST(Span, MirroredSpanWritesRightToLeft) {
  for (int b565 = 0; b565 < 2; ++b565) {
    std::vector<uint16_t> vSrc(11), vDst(11, 0);
    std::vector<uint8_t> vIdx(11);
    std::vector<uint16_t> vPal(256);
    // Values start at 1 so that a copied pixel differs from the zeroed destination. Index i looks
    // up i + 1 in the palette, so both routines share one expected row.
    for (int i = 0; i < 11; ++i) { vSrc[i] = static_cast<uint16_t>(i + 1); vIdx[i] = static_cast<uint8_t>(i); }
    for (int i = 0; i < 256; ++i) vPal[i] = static_cast<uint16_t>(i + 1);
    // The pointer is to the left end of the row, and the routine finds the right end from the
    // count: source pixel 0 lands at index 10 and source pixel 10 at index 0.
    GetSpanSet(b565).s_pSpanMirror(vDst.data(), vSrc.data(), 11, 0, 32);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(vDst[10 - i], i + 1);
    vDst.assign(11, 0);
    GetSpanSet(b565).s_pPalSpanMirror(vDst.data(), vIdx.data(), 11, 0, 32, vPal.data());
    for (int i = 0; i < 11; ++i) EXPECT_EQ(vDst[10 - i], i + 1);
  }
}

TEST(Span, OddCountWritesTheLastPixel) {
  for (int n : {1, 3, 9, 801}) {
    // One guard pixel follows the row. White blended with white by mode 2 halves each channel
    // before adding, 15 + 15 = 30, so a written pixel reads 0x7BDE and an untouched one still
    // reads 0x7FFF.
    std::vector<uint16_t> vDst(n + 1, 0x7FFF), vSrc(n, 0x7FFF);
    GetSpanSet(0).s_pSpan(vDst.data(), vSrc.data(), n, 2, 0);
    EXPECT_EQ(vDst[n - 1], 0x7BDE) << n;  // each channel's lowest bit cleared
    EXPECT_EQ(vDst[n], 0x7FFF) << n;      // and not one pixel further
  }
}

TEST(Span, CopyWithinOneRowActsAsAMove) {
  std::vector<uint16_t> v(100);
  for (int i = 0; i < 100; ++i) v[i] = static_cast<uint16_t>(i);
  // The destination lies one pixel to the right of the source. A plain copy from left to right
  // would read pixels it had just written and spread the first 0 along the row.
  GetSpanSet(1).s_pSpan(v.data() + 1, v.data(), 99, 0, 32);
  for (int i = 1; i < 100; ++i) ASSERT_EQ(v[i], i - 1);
  // Now the overlap runs the other way, and through mode 1, whose level above 32 draws as a copy.
  // Pixels 0 to 98 get their first values back.
  GetSpanSet(1).s_pSpan(v.data(), v.data() + 1, 99, 1, 40);
  for (int i = 0; i < 99; ++i) ASSERT_EQ(v[i], i);
}

TEST(Span, WhiteOverBlackAtHalfLevelAndAboveFull) {
  uint16_t d = 0, s = 0x7FFF;
  // Level 16 of 32 gives 31 * 16 / 32 = 15.5 per channel, kept as 15. Level 40 must stop at the
  // source and not go past it.
  GetSpanSet(0).s_pSpan(&d, &s, 1, 1, 16);
  EXPECT_EQ(d, (15 << 10) | (15 << 5) | 15);
  d = 0;
  GetSpanSet(0).s_pSpan(&d, &s, 1, 1, 40);
  EXPECT_EQ(d, s);
}

// The fast routines against the reference ones: every mode, many levels and counts.
TEST(Span, FastEqualsReference) {
  uint32_t nSeed = 12345;
  // The seed is fixed, so a failure comes back with the same pixels. Bits 8 to 23 are taken
  // because the lowest bits of such a generator repeat after very few steps.
  auto next = [&nSeed]() { nSeed = nSeed * 1103515245u + 12345u; return static_cast<uint16_t>(nSeed >> 8); };
  std::vector<uint16_t> vPal(256);
  for (auto& p : vPal) p = next();
  for (int b565 = 0; b565 < 2; ++b565) {
    const SSpanSet &f = GetSpanSet(b565), &r = GetReferenceSpanSet(b565);
    // Counts on both sides of multiples of 8, so that the block path, the leftover pixels and
    // their joint are all run; 0 must draw nothing.
    for (int n : {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 33, 800}) {
      std::vector<uint16_t> vD(n), vS(n);
      std::vector<uint8_t> vI(n);
      for (int i = 0; i < n; ++i) {
        vD[i] = next();
        vS[i] = next();
        vI[i] = static_cast<uint8_t>(next());
        // Bit 15 is unused in RGB555 and is cleared here in the rows, though not in the palette.
        // SpanAligned runs with it set.
        if (!b565) { vD[i] &= 0x7FFF; vS[i] &= 0x7FFF; }
      }
      for (int nMode = -1; nMode <= 8; ++nMode) {
        for (int nLevel : {-1, 0, 1, 15, 16, 31, 32, 33, 40}) {
          // Both routines start from the same destination, which has to be restored before each
          // pair, as the blends depend on it.
          std::vector<uint16_t> a = vD, b = vD;
          f.s_pSpan(a.data(), vS.data(), n, nMode, nLevel);
          r.s_pSpan(b.data(), vS.data(), n, nMode, nLevel);
          ASSERT_EQ(a, b) << "span " << b565 << " n " << n << " mode " << nMode << " level " << nLevel;
          a = b = vD;
          f.s_pSpanMirror(a.data(), vS.data(), n, nMode, nLevel);
          r.s_pSpanMirror(b.data(), vS.data(), n, nMode, nLevel);
          ASSERT_EQ(a, b) << "mirror " << b565 << " n " << n << " mode " << nMode << " level " << nLevel;
          a = b = vD;
          f.s_pPalSpan(a.data(), vI.data(), n, nMode, nLevel, vPal.data());
          r.s_pPalSpan(b.data(), vI.data(), n, nMode, nLevel, vPal.data());
          ASSERT_EQ(a, b) << "palette " << b565 << " n " << n << " mode " << nMode << " level " << nLevel;
          a = b = vD;
          f.s_pPalSpanMirror(a.data(), vI.data(), n, nMode, nLevel, vPal.data());
          r.s_pPalSpanMirror(b.data(), vI.data(), n, nMode, nLevel, vPal.data());
          ASSERT_EQ(a, b) << "palette mirror " << b565 << " n " << n << " mode " << nMode << " level " << nLevel;
        }
      }
    }
  }
}

// Colour parts of 8 bits lose their low bits and are not rounded. Green 0x44 keeps six bits in
// RGB565, 0x44 >> 2 = 0x11, but five in RGB555, 0x44 >> 3 = 0x08. So (7, 3, 7) becomes 0.
TEST(Span, MakeColorPerFormat) {
  EXPECT_EQ(GetSpanSet(1).s_pMakeColor(255, 255, 255), 0xFFFF);
  EXPECT_EQ(GetSpanSet(0).s_pMakeColor(255, 255, 255), 0x7FFF);
  EXPECT_EQ(GetSpanSet(1).s_pMakeColor(0x88, 0x44, 0x18), (0x11 << 11) | (0x11 << 5) | 0x03);
  EXPECT_EQ(GetSpanSet(0).s_pMakeColor(0x88, 0x44, 0x18), (0x11 << 10) | (0x08 << 5) | 0x03);
  EXPECT_EQ(GetSpanSet(1).s_pMakeColor(7, 3, 7), 0);
}

}  // namespace

namespace {

// Advances the caller's seed through the reference, so the order of calls decides which values
// each buffer gets.
uint16_t Next(uint32_t& n) {
  n = n * 1103515245u + 12345u;
  return static_cast<uint16_t>(n >> 8);
}

// One row per routine and format; each compares the fast routine with the reference one for
// every mode and level, counts 0 .. 17 and some longer, at every alignment of the destination
// and two of the source, on pixels with every bit random (bit 15 of RGB555 too). The buffers
// are longer than the span, so a write past either end shows.
struct SRoutineCase {
  const char* s_pName;
  int b565;
  int nKind;  // 0 span, 1 mirrored span, 2 palette span, 3 mirrored palette span
};

class SpanAligned : public ::testing::TestWithParam<SRoutineCase> {};

const SRoutineCase kRoutines[] = {
    {"Span555", 0, 0},    {"Span565", 1, 0},    {"Mirror555", 0, 1},    {"Mirror565", 1, 1},
    {"Palette555", 0, 2}, {"Palette565", 1, 2}, {"PalMirror555", 0, 3}, {"PalMirror565", 1, 3},
};

TEST_P(SpanAligned, FastEqualsReferenceAtEveryOffset) {
  const SRoutineCase& c = GetParam();
  const SSpanSet &f = GetSpanSet(c.b565), &r = GetReferenceSpanSet(c.b565);
  // Gives each of the eight rows its own pixels: Palette565, for example, starts from 777 + 62 + 1
  // = 840.
  uint32_t nSeed = 777u + unsigned(c.nKind) * 31u + unsigned(c.b565);
  // The farthest destination pixel is 8 + 7 + 801 = 816 and the source needs 3 + 801 = 804, so 840
  // leaves a margin behind both. Longer counts or larger offsets need larger buffers.
  std::vector<uint16_t> vPal(256), vS(840), vD(840);
  std::vector<uint8_t> vI(840);
  for (auto& p : vPal) p = Next(nSeed);
  for (size_t i = 0; i < vS.size(); ++i) {
    vS[i] = Next(nSeed);
    vD[i] = Next(nSeed);
    vI[i] = static_cast<uint8_t>(Next(nSeed));
  }
  std::vector<int> vCounts;
  for (int n = 0; n <= 17; ++n) vCounts.push_back(n);
  for (int n : {24, 31, 33, 801}) vCounts.push_back(n);
  for (int n : vCounts)
    for (int nDst = 0; nDst < 8; ++nDst)
      for (int nSrc : {0, 3})
        for (int nMode = -1; nMode <= 8; ++nMode)
          for (int nLevel : {-1, 0, 1, 16, 31, 32, 40}) {
            std::vector<uint16_t> a = vD, b = vD;
            // Eight guard pixels lie in front. Eight successive offsets of two bytes meet each
            // pixel position within a 16-byte block, wherever the vector's memory starts.
            uint16_t *pA = a.data() + 8 + nDst, *pB = b.data() + 8 + nDst;
            switch (c.nKind) {
              case 0:
                f.s_pSpan(pA, vS.data() + nSrc, n, nMode, nLevel);
                r.s_pSpan(pB, vS.data() + nSrc, n, nMode, nLevel);
                break;
              case 1:
                f.s_pSpanMirror(pA, vS.data() + nSrc, n, nMode, nLevel);
                r.s_pSpanMirror(pB, vS.data() + nSrc, n, nMode, nLevel);
                break;
              case 2:
                f.s_pPalSpan(pA, vI.data() + nSrc, n, nMode, nLevel, vPal.data());
                r.s_pPalSpan(pB, vI.data() + nSrc, n, nMode, nLevel, vPal.data());
                break;
              default:
                f.s_pPalSpanMirror(pA, vI.data() + nSrc, n, nMode, nLevel, vPal.data());
                r.s_pPalSpanMirror(pB, vI.data() + nSrc, n, nMode, nLevel, vPal.data());
                break;
            }
            // Compares the whole buffers, margins included, not just the n pixels drawn.
            ASSERT_EQ(a, b) << "n " << n << " dst +" << nDst << " src +" << nSrc << " mode " << nMode << " level "
                            << nLevel;
          }
}

INSTANTIATE_TEST_SUITE_P(Routines, SpanAligned, ::testing::ValuesIn(kRoutines),
                         [](const ::testing::TestParamInfo<SRoutineCase>& i) { return i.param.s_pName; });

TEST(Span, FadesInPlaceEqualTheReference) {
  // The whole-buffer fades pass one row as source and destination.
  for (int b565 = 0; b565 < 2; ++b565)
    for (int nMode : {6, 7})
      for (int nLevel : {0, 1, 17, 31, 32}) {
        uint32_t nSeed = 99;
        std::vector<uint16_t> a(37);
        for (auto& p : a) p = Next(nSeed);
        std::vector<uint16_t> b = a;
        // Source and destination are the same memory, so a routine must have read a pixel before
        // it writes there. 37 pixels are four blocks of 8 and five left over.
        GetSpanSet(b565).s_pSpan(a.data(), a.data(), 37, nMode, nLevel);
        GetReferenceSpanSet(b565).s_pSpan(b.data(), b.data(), 37, nMode, nLevel);
        ASSERT_EQ(a, b) << b565 << " mode " << nMode << " level " << nLevel;
      }
}

// Run-length rows built by hand, so that skips of 0 and runs of 0 occur too: frame width 45,
// runs of 0 .. 17 pixels after skips of 0 .. 4, six rows, in 16-bit and 8-bit units.
template <class T>
std::vector<T> HandRows(uint32_t nSeed, int32_t nRows, int32_t w) {
  // Each row is a count of pairs, then for each pair a skip, a run length and that many pixels.
  // Two pairs could read 2, 3, 2, p, p, 0, 1, p: skip three, draw two, skip none, draw one. The
  // seed is taken by value, so the caller's own does not move.
  std::vector<T> v;
  for (int32_t r = 0; r < nRows; ++r) {
    // An index and not a pointer, because the vector may move its memory as it grows. The count
    // there is raised once per pair.
    const size_t nAt = v.size();
    v.push_back(0);
    // The limit of 40 pairs keeps the count within an 8-bit unit even when many pairs are empty. A
    // row that reaches it may end before column w.
    for (int32_t c = 0, k = 0; c < w && k < 40; ++k) {
      const int32_t nSkip = std::min<int32_t>(Next(nSeed) % 5, w - c);
      // Cut to what is left after the skip, so no row runs past w: at column 43 of 45 a skip of 4
      // becomes 2 and the run becomes 0.
      const int32_t nLen = std::min<int32_t>(Next(nSeed) % 18, w - c - nSkip);
      v.push_back(T(nSkip));
      v.push_back(T(nLen));
      for (int32_t i = 0; i < nLen; ++i) v.push_back(T(Next(nSeed)));
      ++v[nAt];
      c += nSkip + nLen;
    }
  }
  return v;
}

struct SRowsCase {
  const char* s_pName;
  // bClip may be 0 only where the frame stays inside the window. With x = 20 the 45 columns would
  // end at 65, past the 53 of the screen row, so that case clips.
  int32_t x, nShear, nMin, nMax, bClip, bMirror;
};

class RleRows : public ::testing::TestWithParam<SRowsCase> {};

// Screen rows of 53 pixels; the frame is 45 wide.
const SRowsCase kRows[] = {
    {"Inside", 3, 0, 0, 53, 0, 0},
    {"InsideMirrored", 5, 0, 0, 53, 0, 1},
    {"Sheared", 1, 1, 0, 53, 0, 0},
    {"CutLeft", -9, 0, 0, 53, 1, 0},
    {"CutLeftMirrored", -9, 0, 0, 53, 1, 1},
    {"CutRight", 20, 0, 0, 53, 1, 0},
    {"CutRightMirrored", 20, 0, 0, 53, 1, 1},
    {"CutBothSides", 2, 0, 7, 40, 1, 0},
    {"CutBothSidesMirrored", 2, 0, 7, 40, 1, 1},
    {"ShearedAcrossTheRight", 6, 1, 0, 53, 1, 0},
    {"WindowOfOne", 0, 0, 13, 14, 1, 1},
};

TEST_P(RleRows, FastEqualsReference) {
  const SRowsCase& c = GetParam();
  // The pitch leaves 8 pixels between rows to catch writes past an end.
  const int32_t kPitch = 61, kRowCount = 6;  // rows of 53 pixels and a guard
  uint32_t nSeed = 4242;
  const std::vector<uint16_t> v16 = HandRows<uint16_t>(nSeed, kRowCount, 45);
  // Another seed, so the 8-bit rows have skips and runs unlike the 16-bit ones.
  const std::vector<uint8_t> v8 = HandRows<uint8_t>(nSeed + 1, kRowCount, 45);
  std::vector<uint16_t> vPal(256), vBack(size_t(kPitch) * kRowCount + 2);
  for (auto& p : vPal) p = Next(nSeed);
  for (auto& p : vBack) p = Next(nSeed);
  for (int b565 = 0; b565 < 2; ++b565)
    for (int nMode = -1; nMode <= 8; ++nMode)
      for (int nLevel : {-1, 0, 1, 16, 31, 32, 40})
        for (int b8 = 0; b8 < 2; ++b8) {
          std::vector<uint16_t> a = vBack, b = vBack;
          uint16_t* aRowsA[kRowCount];
          uint16_t* aRowsB[kRowCount];
          for (int32_t k = 0; k < kRowCount; ++k) {
            aRowsA[k] = a.data() + 1 + k * kPitch;  // rows off alignment by one pixel
            aRowsB[k] = b.data() + 1 + k * kPitch;
          }
          // Both descriptions are equal except for the row pointers, replaced on the next line;
          // without that both routines would draw into the same buffer.
          SRleRows ra = {aRowsA, kRowCount, c.x, c.nShear, 45, c.nMin, c.nMax, c.bClip, c.bMirror}, rb = ra;
          rb.s_ppRows = aRowsB;
          const SSpanSet &f = GetSpanSet(b565), &r = GetReferenceSpanSet(b565);
          if (b8) {
            // The return value must be the end of the packed data even when clipping hides pixels,
            // so hidden runs still have to be stepped over in full.
            EXPECT_EQ(v8.data() + v8.size(), f.s_pRleRows8(ra, v8.data(), nMode, nLevel, vPal.data()));
            r.s_pRleRows8(rb, v8.data(), nMode, nLevel, vPal.data());
          } else {
            EXPECT_EQ(v16.data() + v16.size(), f.s_pRleRows(ra, v16.data(), nMode, nLevel));
            r.s_pRleRows(rb, v16.data(), nMode, nLevel);
          }
          ASSERT_EQ(a, b) << (b8 ? "8-bit " : "16-bit ") << b565 << " mode " << nMode << " level " << nLevel;
        }
}

INSTANTIATE_TEST_SUITE_P(Blocks, RleRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SRowsCase>& i) { return i.param.s_pName; });

}  // namespace
