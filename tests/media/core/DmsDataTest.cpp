#include <gtest/gtest.h>

#include <cstring>

#include "DmsData.h"
#include "DmsWriter.h"

namespace {

uint32_t Le32(const CDmsBytes& b, size_t n) {
  return uint32_t(b[n]) | (uint32_t(b[n + 1]) << 8) | (uint32_t(b[n + 2]) << 16) | (uint32_t(b[n + 3]) << 24);
}
uint16_t Le16(const CDmsBytes& b, size_t n) { return uint16_t(b[n] | (b[n + 1] << 8)); }

SDmsDesc OneFrame(uint16_t nFormat, int32_t w, int32_t h, int32_t nValue) {
  SDmsDesc d;
  d.s_nFormat = nFormat;
  d.s_strName = "Unit.DMS";
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  FillRect(f, nValue);
  d.s_vFrames.push_back(f);
  return d;
}

}  // namespace

TEST(DmsWriter, EightBitFileHasTheHandCountedBytes) {
  SDmsDesc d = OneFrame(eDmsPal8, 4, 2, 9);
  d.s_strSound = "Boom.WAV";
  d.s_nSoundDelay = 3;
  d.s_vPalette.assign(1024, 0);
  d.s_vPalette[9 * 4 + 2] = 0xFF;  // entry 9 red
  SDmsFrameDesc& f = d.s_vFrames[0];
  f.s_vPixels = {-1, 9, 9, -1, 9, -1, -1, 9};
  f.s_nOriginX = 2;
  f.s_nOriginY = 1;
  f.s_nAngle = 45;
  f.s_PointA = SDmsPoint{3, 4};
  f.s_Bound = SDmsBox{-1, -2, 5, 6};
  f.s_nTicks = 7;
  CDmsBytes b = WriteDms(d);
  // 72 header + 1024 palette + 120 record + rows {1, 1,2, 9,9} {2, 0,1, 9, 2,1, 9} = 12 bytes.
  ASSERT_EQ(72u + 1024u + 120u + 12u, b.size());
  EXPECT_EQ(13, Le16(b, 0));
  EXPECT_EQ(8, Le16(b, 2));
  EXPECT_EQ(1u, Le32(b, 4));
  EXPECT_STREQ("boom.wav", reinterpret_cast<const char*>(&b[8]));
  EXPECT_EQ(3, Le16(b, 38));
  EXPECT_STREQ("unit.dms", reinterpret_cast<const char*>(&b[40]));
  EXPECT_EQ(0xFF, b[72 + 9 * 4 + 2]);
  const size_t r = 72 + 1024;
  EXPECT_EQ(4u, Le32(b, r + 12));
  EXPECT_EQ(2u, Le32(b, r + 16));
  EXPECT_EQ(2u, Le32(b, r + 20));
  EXPECT_EQ(1u, Le32(b, r + 24));
  EXPECT_EQ(45, b[r + 28]);
  EXPECT_EQ(3u, Le32(b, r + 32));
  EXPECT_EQ(4u, Le32(b, r + 36));
  EXPECT_EQ(uint32_t(-1), Le32(b, r + 80));
  EXPECT_EQ(6u, Le32(b, r + 92));
  EXPECT_EQ(7u, Le32(b, r + 104));
  EXPECT_EQ(12u, Le32(b, r + 108));
  const uint8_t kRows[] = {1, 1, 2, 9, 9, 2, 0, 1, 9, 2, 1, 9};
  EXPECT_EQ(0, std::memcmp(kRows, &b[r + 120], sizeof(kRows)));
}

TEST(DmsWriter, LongGapsAndRunsAreSplitInEightBitRows) {
  SDmsFrameDesc f;
  f.s_nWidth = 700;
  f.s_nHeight = 1;
  f.s_vPixels.assign(700, -1);
  for (int x = 300; x < 700; ++x) f.s_vPixels[size_t(x)] = 1;
  std::vector<uint8_t> v;
  ASSERT_TRUE(EncodeRows8(f, v));
  // gap 300 = 255 + 45; run 400 = 255 + 145.
  ASSERT_GE(v.size(), 7u);
  EXPECT_EQ(3, v[0]);
  EXPECT_EQ(255, v[1]);
  EXPECT_EQ(0, v[2]);
  EXPECT_EQ(45, v[3]);
  EXPECT_EQ(255, v[4]);
  EXPECT_TRUE(CheckRows8(v.data(), v.size(), 700, 1));
  f.s_vPixels.assign(700, -1);
  for (int x = 0; x < 700; x += 2) f.s_vPixels[size_t(x)] = 1;  // 350 runs: too many for a byte
  EXPECT_FALSE(EncodeRows8(f, v));
}

TEST(DmsData, GeometryBecomesRelativeAndMirrored) {
  SDmsDesc d = OneFrame(eDmsRgb565, 10, 20, 0x1234);
  SDmsFrameDesc& f = d.s_vFrames[0];
  f.s_nOriginX = 3;
  f.s_nOriginY = 19;
  f.s_nAngle = 200;
  f.s_PointA = SDmsPoint{0, 0};
  f.s_PointB = SDmsPoint{5, 0};
  f.s_PointC = SDmsPoint{8, 10};
  f.s_BoxA = SDmsBox{3, 19, 3, 19};
  f.s_Bound = SDmsBox{-2, -1, 10, 19};
  CDmsBytes b = WriteDms(d);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), 1));
  const SDmsFrame& m = data.Frame(0);
  EXPECT_EQ(0, m.s_Rec.s_PointA.s_nX);  // absent stays absent
  EXPECT_EQ(0, m.s_Rec.s_PointA.s_nY);
  EXPECT_EQ(2, m.s_Rec.s_PointB.s_nX);
  EXPECT_EQ(-19, m.s_Rec.s_PointB.s_nY);
  EXPECT_EQ(5, m.s_Rec.s_PointC.s_nX);
  EXPECT_EQ(-5, m.s_MirrorPointC.s_nX);
  EXPECT_EQ(-9, m.s_MirrorPointC.s_nY);
  EXPECT_EQ(6, m.s_MirrorOrigin.s_nX);
  EXPECT_EQ(19, m.s_MirrorOrigin.s_nY);
  EXPECT_EQ(200, m.s_nMirrorAngle);
  // Box (-5, -20, 7, 0) mirrors to (-7, -20, 5, 0).
  EXPECT_EQ(-5, m.s_Rec.s_Bound.s_nLeft);
  EXPECT_EQ(-20, m.s_Rec.s_Bound.s_nTop);
  EXPECT_EQ(7, m.s_Rec.s_Bound.s_nRight);
  EXPECT_EQ(0, m.s_Rec.s_Bound.s_nBottom);
  EXPECT_EQ(-7, m.s_MirrorBound.s_nLeft);
  EXPECT_EQ(-20, m.s_MirrorBound.s_nTop);
  EXPECT_EQ(5, m.s_MirrorBound.s_nRight);
  EXPECT_EQ(0, m.s_MirrorBound.s_nBottom);
  EXPECT_EQ(1, m.s_bHasBound);
  EXPECT_EQ(0, m.s_Rec.s_BoxA.s_nLeft);  // a box at the hot spot becomes all zeros
  EXPECT_EQ(0, m.s_Rec.s_BoxA.s_nBottom);
  ASSERT_NE(nullptr, m.s_pPixels16);
  EXPECT_EQ(nullptr, m.s_pPixels8);
}

TEST(DmsData, AbsentBoundingBoxGivesFlagZero) {
  SDmsDesc d = OneFrame(eDmsRgb565, 4, 4, 1);
  d.s_vFrames[0].s_nOriginX = 2;
  CDmsBytes b = WriteDms(d);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), 1));
  EXPECT_EQ(0, data.Frame(0).s_bHasBound);
}

TEST(DmsData, SixteenBitPixelsAreConvertedInMemoryOnly) {
  const uint16_t k555 = (21 << 10) | (17 << 5) | 9;
  const uint16_t k565 = (21 << 11) | (34 << 5) | 9;
  SDmsDesc d = OneFrame(eDmsRgb555, 3, 1, k555);
  CDmsBytes b = WriteDms(d);
  const CDmsBytes original(b);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), 1));
  EXPECT_EQ(eDmsRgb565, data.Header().s_nFormat);
  const uint16_t* p = data.Frame(0).s_pPixels16;
  EXPECT_EQ(1, p[0]);  // counts, skips and lengths stay
  EXPECT_EQ(0, p[1]);
  EXPECT_EQ(3, p[2]);
  EXPECT_EQ(k565, p[3]);
  EXPECT_EQ(k565, p[5]);
  EXPECT_EQ(original, b);
  CDmsBytes b565 = WriteDms(OneFrame(eDmsRgb565, 1, 1, k565));
  ASSERT_EQ(eDmsOk, data.Parse(b565.data(), b565.size(), 0));
  EXPECT_EQ(k555, data.Frame(0).s_pPixels16[3]);
  EXPECT_EQ(eDmsRgb555, data.Header().s_nFormat);
}

TEST(DmsData, PaletteEntriesTakeTheDisplaysPacking) {
  uint8_t e[1024] = {};
  e[4] = 0xFF;      // entry 1 blue
  e[8 + 1] = 0xFF;  // entry 2 green
  uint16_t p[256];
  ConvertPalette(e, 1, p);
  EXPECT_EQ(0x001F, p[1]);
  EXPECT_EQ(0x07E0, p[2]);
  ConvertPalette(e, 0, p);
  EXPECT_EQ(0x03E0, p[2]);
}

TEST(DmsData, UnpackGivesThePlainImage) {
  SDmsDesc d = OneFrame(eDmsRgb565, 3, 2, 5);
  d.s_vFrames[0].s_vPixels = {-1, 5, 6, 7, -1, -1};
  CDmsBytes b = WriteDms(d);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), -1));
  data.Unpack();
  const uint16_t* p = data.Frame(0).s_pPixels16;
  const uint16_t kImage[] = {0, 5, 6, 7, 0, 0};
  EXPECT_EQ(0, std::memcmp(kImage, p, sizeof(kImage)));
}

struct SDamage {
  const char* s_pName;
  void (*s_pEdit)(CDmsBytes&);
  EDmsResult s_eResult;
};

class DmsDamage : public ::testing::TestWithParam<SDamage> {};

// Two-frame 8-bit set: header, palette, then frames of 4 x 2 at 1096 and after.
CDmsBytes DamageBase() {
  SDmsDesc d = OneFrame(eDmsPal8, 4, 2, 3);
  d.s_vFrames.push_back(d.s_vFrames[0]);
  return WriteDms(d);
}

void Put32(CDmsBytes& b, size_t n, uint32_t v) { std::memcpy(&b[n], &v, 4); }

const SDamage kDamage[] = {
    {"TruncatedHeader", [](CDmsBytes& b) { b.resize(71); }, eDmsShortHeader},
    {"UnknownFormat", [](CDmsBytes& b) { b[2] = 24; }, eDmsBadFormat},
    {"TruncatedPalette", [](CDmsBytes& b) { b.resize(72 + 1000); }, eDmsShortPalette},
    {"FrameCountBeyondData", [](CDmsBytes& b) { Put32(b, 4, 3); }, eDmsShortFrame},
    {"HugeFrameCount", [](CDmsBytes& b) { Put32(b, 4, 0xFFFFFFFFu); }, eDmsShortFrame},
    {"DataSizeBeyondFile", [](CDmsBytes& b) { Put32(b, 1096 + 108, 100000); }, eDmsDataBeyondFile},
    {"RunBeyondWidth", [](CDmsBytes& b) { Put32(b, 1096 + 12, 3); }, eDmsBadRows},
    {"MoreRowsThanData", [](CDmsBytes& b) { Put32(b, 1096 + 16, 3); }, eDmsBadRows},
    {"DataLeftOverAfterRows", [](CDmsBytes& b) { Put32(b, 1096 + 16, 1); }, eDmsBadRows},
    {"NegativeHeight", [](CDmsBytes& b) { Put32(b, 1096 + 16, 0xFFFFFFFFu); }, eDmsBadGeometry},
    {"HugeWidth", [](CDmsBytes& b) { Put32(b, 1096 + 12, 100000); }, eDmsBadGeometry},
    {"SecondFrameCut", [](CDmsBytes& b) { b.resize(b.size() - 3); }, eDmsDataBeyondFile},
    {"RunLengthPastData", [](CDmsBytes& b) { b[1096 + 120 + 2] = 200; }, eDmsBadRows},
};

TEST_P(DmsDamage, IsRefusedAndLeavesTheObjectEmpty) {
  CDmsBytes b = DamageBase();
  GetParam().s_pEdit(b);
  CDmsData data;
  CDmsBytes good = DamageBase();
  ASSERT_EQ(eDmsOk, data.Parse(good.data(), good.size(), 1));
  // Exactly sized copy so that the sanitizers see any read beyond the file.
  std::vector<uint8_t> exact(b.begin(), b.end());
  EXPECT_EQ(GetParam().s_eResult, data.Parse(exact.data(), exact.size(), 1));
  EXPECT_EQ(0u, data.FrameCount());
  EXPECT_EQ(nullptr, data.RawPalette());
}

INSTANTIATE_TEST_SUITE_P(Files, DmsDamage, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<SDamage>& i) { return i.param.s_pName; });
