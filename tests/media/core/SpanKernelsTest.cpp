// Span routines: the drawing modes on fixed pixel pairs per format and routine, and the
// fast routines against the reference ones on pseudo-random rows.
#include <gtest/gtest.h>

#include <vector>

#include "SpanKernels.h"

namespace {

struct SRgb {
  uint32_t r, g, b;
};

uint16_t Pix(int b565, SRgb c) { return static_cast<uint16_t>(b565 ? (c.r << 11 | c.g << 5 | c.b) : (c.r << 10 | c.g << 5 | c.b)); }

// The pair every row draws: destination (10, 20, 5) under source (20, 30, 30).
const SRgb kD = {10, 20, 5}, kS = {20, 30, 30};

struct SModeCase {
  int b565, nMode, nLevel;
  SRgb expSpan, expMirror, expPalette;
};

const SRgb kMix = {15, 25, 17};  // blend at 16 and half-and-half of the pair
const SRgb kHalfS = {10, 15, 15};  // the source at half brightness
const SRgb kMaxDS = {20, 30, 30};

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
  vPal[7] = s;
  for (const SSpanSet* pSet : {&GetSpanSet(c.b565), &GetReferenceSpanSet(c.b565)}) {
    struct SRun {
      const char* pName;
      SRgb exp;
      std::vector<uint16_t> vDst;
    } aRuns[4] = {{"span", c.expSpan, {}}, {"mirror", c.expMirror, {}}, {"palette", c.expPalette, {}},
                  {"palette mirror", c.expPalette, {}}};
    for (SRun& r : aRuns) r.vDst.assign(n, d);
    pSet->s_pSpan(aRuns[0].vDst.data(), vSrc.data(), n, c.nMode, c.nLevel);
    pSet->s_pSpanMirror(aRuns[1].vDst.data(), vSrc.data(), n, c.nMode, c.nLevel);
    pSet->s_pPalSpan(aRuns[2].vDst.data(), vIdx.data(), n, c.nMode, c.nLevel, vPal.data());
    pSet->s_pPalSpanMirror(aRuns[3].vDst.data(), vIdx.data(), n, c.nMode, c.nLevel, vPal.data());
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
    for (int i = 0; i < 11; ++i) { vSrc[i] = static_cast<uint16_t>(i + 1); vIdx[i] = static_cast<uint8_t>(i); }
    for (int i = 0; i < 256; ++i) vPal[i] = static_cast<uint16_t>(i + 1);
    GetSpanSet(b565).s_pSpanMirror(vDst.data(), vSrc.data(), 11, 0, 32);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(vDst[10 - i], i + 1);
    vDst.assign(11, 0);
    GetSpanSet(b565).s_pPalSpanMirror(vDst.data(), vIdx.data(), 11, 0, 32, vPal.data());
    for (int i = 0; i < 11; ++i) EXPECT_EQ(vDst[10 - i], i + 1);
  }
}

TEST(Span, OddCountWritesTheLastPixel) {
  for (int n : {1, 3, 9, 801}) {
    std::vector<uint16_t> vDst(n + 1, 0x7FFF), vSrc(n, 0x7FFF);
    GetSpanSet(0).s_pSpan(vDst.data(), vSrc.data(), n, 2, 0);
    EXPECT_EQ(vDst[n - 1], 0x7BDE) << n;  // each channel's lowest bit cleared
    EXPECT_EQ(vDst[n], 0x7FFF) << n;      // and not one pixel further
  }
}

TEST(Span, CopyWithinOneRowActsAsAMove) {
  std::vector<uint16_t> v(100);
  for (int i = 0; i < 100; ++i) v[i] = static_cast<uint16_t>(i);
  GetSpanSet(1).s_pSpan(v.data() + 1, v.data(), 99, 0, 32);
  for (int i = 1; i < 100; ++i) ASSERT_EQ(v[i], i - 1);
  GetSpanSet(1).s_pSpan(v.data(), v.data() + 1, 99, 1, 40);
  for (int i = 0; i < 99; ++i) ASSERT_EQ(v[i], i);
}

TEST(Span, WhiteOverBlackAtHalfLevelAndAboveFull) {
  uint16_t d = 0, s = 0x7FFF;
  GetSpanSet(0).s_pSpan(&d, &s, 1, 1, 16);
  EXPECT_EQ(d, (15 << 10) | (15 << 5) | 15);
  d = 0;
  GetSpanSet(0).s_pSpan(&d, &s, 1, 1, 40);
  EXPECT_EQ(d, s);
}

// The fast routines against the reference ones: every mode, many levels and counts.
TEST(Span, FastEqualsReference) {
  uint32_t nSeed = 12345;
  auto next = [&nSeed]() { nSeed = nSeed * 1103515245u + 12345u; return static_cast<uint16_t>(nSeed >> 8); };
  std::vector<uint16_t> vPal(256);
  for (auto& p : vPal) p = next();
  for (int b565 = 0; b565 < 2; ++b565) {
    const SSpanSet &f = GetSpanSet(b565), &r = GetReferenceSpanSet(b565);
    for (int n : {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 33, 800}) {
      std::vector<uint16_t> vD(n), vS(n);
      std::vector<uint8_t> vI(n);
      for (int i = 0; i < n; ++i) {
        vD[i] = next();
        vS[i] = next();
        vI[i] = static_cast<uint8_t>(next());
        if (!b565) { vD[i] &= 0x7FFF; vS[i] &= 0x7FFF; }
      }
      for (int nMode = -1; nMode <= 8; ++nMode) {
        for (int nLevel : {-1, 0, 1, 15, 16, 31, 32, 33, 40}) {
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

TEST(Span, MakeColorPerFormat) {
  EXPECT_EQ(GetSpanSet(1).s_pMakeColor(255, 255, 255), 0xFFFF);
  EXPECT_EQ(GetSpanSet(0).s_pMakeColor(255, 255, 255), 0x7FFF);
  EXPECT_EQ(GetSpanSet(1).s_pMakeColor(0x88, 0x44, 0x18), (0x11 << 11) | (0x11 << 5) | 0x03);
  EXPECT_EQ(GetSpanSet(0).s_pMakeColor(0x88, 0x44, 0x18), (0x11 << 10) | (0x08 << 5) | 0x03);
  EXPECT_EQ(GetSpanSet(1).s_pMakeColor(7, 3, 7), 0);
}

}  // namespace
