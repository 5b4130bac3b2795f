/*
 * Checks the DMS writer, parser and in-place converter against each other and against bytes
 * counted by hand. Tests describe a set in an SDmsDesc, turn it into file bytes with WriteDms and
 * pass those to CDmsData::Parse or ConvertDmsImage; one table damages such a file at fixed
 * offsets, another has RawSet assemble its files by hand. Parse leaves the frames as runs, and a
 * later Unpack turns 16-bit ones into plain images. The offsets rely on a 72-byte header, a
 * 1024-byte palette in 8-bit sets, and a 120-byte record ahead of each frame's rows.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DmsData.h"
#include "DmsWriter.h"

namespace {

// Each byte is widened to uint32_t before the shift, since a byte of 128 or more shifted by 24 as
// an int would run into the sign bit. The caller must make sure that n + 3 is inside b, because
// operator[] does not check.
uint32_t Le32(const CDmsBytes& b, size_t n) {
  return uint32_t(b[n]) | (uint32_t(b[n + 1]) << 8) | (uint32_t(b[n + 2]) << 16) | (uint32_t(b[n + 3]) << 24);
}
uint16_t Le16(const CDmsBytes& b, size_t n) { return uint16_t(b[n] | (b[n + 1] << 8)); }

// The name has capitals on purpose: the writer test expects it back in lower case. Tests that need
// gaps overwrite single pixels with -1 afterwards.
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
  // A row is stored as a run count, then skip, length and pixels for each run, with -1 marking a
  // gap. Row 0 (-1, 9, 9, -1) gives 1 run, skip 1, length 2, 9, 9; the gap at its end takes no
  // bytes.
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
  // Signed coordinates are stored in two's complement, so -1 reads back as 0xFFFFFFFF.
  EXPECT_EQ(uint32_t(-1), Le32(b, r + 80));
  EXPECT_EQ(6u, Le32(b, r + 92));
  EXPECT_EQ(7u, Le32(b, r + 104));
  // The data size counts bytes in an 8-bit set, but 16-bit units in a 16-bit one, as RawSet writes
  // it.
  EXPECT_EQ(12u, Le32(b, r + 108));
  const uint8_t kRows[] = {1, 1, 2, 9, 9, 2, 0, 1, 9, 2, 1, 9};
  EXPECT_EQ(0, std::memcmp(kRows, &b[r + 120], sizeof(kRows)));
}

TEST(DmsWriter, LongGapsAndRunsAreSplitInEightBitRows) {
  SDmsFrameDesc f;
  f.s_nWidth = 700;
  f.s_nHeight = 1;
  f.s_vPixels.assign(700, -1);
  // Skip and length are one byte each, so the row needs three pairs: (255, 0), (45, 255) and (0,
  // 145). The zero-length run carries the first part of the gap, and the zero skip joins the two
  // halves of the long run.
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
  // The hot spot (3, 19) is subtracted from each point that is present, so B (5, 0) becomes (2,
  // -19) and C (8, 10) becomes (5, -9). Mirroring negates x and keeps y. The hot spot itself
  // mirrors inside the width: 10 - 1 - 3 = 6.
  f.s_nOriginX = 3;
  f.s_nOriginY = 19;
  f.s_nAngle = 200;
  f.s_PointA = SDmsPoint{0, 0};
  f.s_PointB = SDmsPoint{5, 0};
  f.s_PointC = SDmsPoint{8, 10};
  f.s_BoxA = SDmsBox{3, 19, 3, 19};
  // Relative to the hot spot this is (-5, -20, 7, 0). Mirroring negates left and right and also
  // swaps them, so that left stays the smaller: the new left is -7 and the new right is 5.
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
  // The origin must not be zero here: if an absent box were shifted like a present one, its left
  // edge would become 0 - 2 = -2 and it would look present.
  d.s_vFrames[0].s_nOriginX = 2;
  CDmsBytes b = WriteDms(d);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), 1));
  EXPECT_EQ(0, data.Frame(0).s_bHasBound);
}

TEST(DmsData, SixteenBitPixelsAreConvertedInMemoryOnly) {
  // Both constants are the same colour. Green has six bits in RGB565, so its 17 doubles to 34,
  // while red and blue keep their values and only red moves up a bit.
  const uint16_t k555 = (21 << 10) | (17 << 5) | 9;
  const uint16_t k565 = (21 << 11) | (34 << 5) | 9;
  SDmsDesc d = OneFrame(eDmsRgb555, 3, 1, k555);
  CDmsBytes b = WriteDms(d);
  // Kept to prove that Parse converts its own copy of the pixels and does not write to the
  // caller's buffer.
  const CDmsBytes original(b);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), 1));
  EXPECT_EQ(eDmsRgb565, data.Header().s_nFormat);
  const uint16_t* p = data.Frame(0).s_pPixels16;
  // The row is count 1, skip 0, length 3 and then three pixels, so pixels sit at units 3 to 5.
  // Converting the first three units as if they were colours would corrupt the run structure.
  EXPECT_EQ(1, p[0]);  // counts, skips and lengths stay
  EXPECT_EQ(0, p[1]);
  EXPECT_EQ(3, p[2]);
  EXPECT_EQ(k565, p[3]);
  EXPECT_EQ(k565, p[5]);
  EXPECT_EQ(original, b);
  CDmsBytes b565 = WriteDms(OneFrame(eDmsRgb565, 1, 1, k565));
  // The same object is parsed again without any reset in between; the last argument 0 asks for
  // RGB555, where 1 asked for RGB565.
  ASSERT_EQ(eDmsOk, data.Parse(b565.data(), b565.size(), 0));
  EXPECT_EQ(k555, data.Frame(0).s_pPixels16[3]);
  EXPECT_EQ(eDmsRgb555, data.Header().s_nFormat);
}

TEST(DmsData, PaletteEntriesTakeTheDisplaysPacking) {
  uint8_t e[1024] = {};
  // An entry is four bytes starting at index * 4, in the order blue, green, red and one more, so
  // entry 1 has its blue at 4 and entry 2 its green at 9.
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
  // Fetched only after Unpack, because until then this field points at the runs. Gaps come out as
  // 0 in the image.
  const uint16_t* p = data.Frame(0).s_pPixels16;
  const uint16_t kImage[] = {0, 5, 6, 7, 0, 0};
  EXPECT_EQ(0, std::memcmp(kImage, p, sizeof(kImage)));
}

// The edit gets the vector itself, not just its data, so a case can shorten the file as well as
// overwrite bytes. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores and must be unique in the table.
struct SDamage {
  const char* s_pName;
  void (*s_pEdit)(CDmsBytes&);
  EDmsResult s_eResult;
};

class DmsDamage : public ::testing::TestWithParam<SDamage> {};

// Two-frame 8-bit set: header, palette, then frames of 4 x 2 at 1096 and after.
CDmsBytes DamageBase() {
  // A full row of four pixels takes 7 bytes (count 1, skip 0, length 4, four pixels), so a frame
  // is 120 + 14 = 134 bytes and the file 1096 + 2 * 134 = 1364.
  SDmsDesc d = OneFrame(eDmsPal8, 4, 2, 3);
  d.s_vFrames.push_back(d.s_vFrames[0]);
  return WriteDms(d);
}

// Copies the value in the host's byte order, so it matches the little-endian file only on a
// little-endian machine. The four bytes must already exist in b.
void Put32(CDmsBytes& b, size_t n, uint32_t v) { std::memcpy(&b[n], &v, 4); }

// In the first frame's record, 12 is the width, 16 the height and 108 the data size. The row cases
// change one side of a match: width 3 is too narrow for the run of 4, height 3 wants a third row
// after the 14 bytes are used up, and height 1 leaves 7 bytes over.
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
    {"RunsInAFrameOfWidthZero", [](CDmsBytes& b) { Put32(b, 1096 + 12, 0); }, eDmsRunsNoWidth},
};

TEST_P(DmsDamage, IsRefusedAndLeavesTheObjectEmpty) {
  CDmsBytes b = DamageBase();
  GetParam().s_pEdit(b);
  CDmsData data;
  CDmsBytes good = DamageBase();
  // Loading a good set first gives the object frames and a palette, so the checks below show that
  // a failed Parse clears old contents and does not merely leave a new object empty.
  ASSERT_EQ(eDmsOk, data.Parse(good.data(), good.size(), 1));
  // Exactly sized copy so that the sanitizers see any read beyond the file.
  std::vector<uint8_t> exact(b.begin(), b.end());
  EXPECT_EQ(GetParam().s_eResult, data.Parse(exact.data(), exact.size(), 1));
  EXPECT_EQ(0u, data.FrameCount());
  EXPECT_EQ(nullptr, data.RawPalette());
}

INSTANTIATE_TEST_SUITE_P(Files, DmsDamage, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<SDamage>& i) { return i.param.s_pName; });

namespace {

// A 16-bit set written by hand: each frame's record holds only its width, height and data
// size; its data is the given units, or one empty row (count 0) per row when none are given.
struct SRawFrame {
  int32_t s_nWidth;
  int32_t s_nHeight;
  std::vector<uint16_t> s_vUnits;
};

// Builds the file without WriteDms, so it can hold rows the writer might not produce, such as runs
// in a frame of width 0.
CDmsBytes RawSet(const std::vector<SRawFrame>& vFrames) {
  CDmsBytes b(72, 0);
  b[0] = 13;
  b[2] = 16;
  Put32(b, 4, uint32_t(vFrames.size()));
  for (const SRawFrame& f : vFrames) {
    std::vector<uint16_t> vUnits = f.s_vUnits;
    // A count of 0 makes a wholly transparent row, so even an 8192 x 8192 frame needs just 8192
    // units, or 16 KB, of file data.
    if (vUnits.empty()) vUnits.assign(size_t(f.s_nHeight), 0);
    // The record is remembered as an offset and taken before the resize, which moves the end of b
    // and may move its memory.
    const size_t nRec = b.size();
    b.resize(nRec + 120 + vUnits.size() * 2, 0);
    Put32(b, nRec + 12, uint32_t(f.s_nWidth));
    Put32(b, nRec + 16, uint32_t(f.s_nHeight));
    Put32(b, nRec + 108, uint32_t(vUnits.size()));
    std::memcpy(&b[nRec + 120], vUnits.data(), vUnits.size() * 2);
  }
  return b;
}

struct SRawCase {
  const char* s_pName;
  std::vector<SRawFrame> s_vFrames;
  EDmsResult s_eResult;
};

class DmsRawSet : public ::testing::TestWithParam<SRawCase> {};

// 8192 x 8192 is the largest frame and, alone, exactly the most a set may unpack to.
const SRawCase kRaw[] = {
    {"OneFrameAtThePixelCap", {{8192, 8192, {}}}, eDmsOk},
    {"OnePixelOverTheCap", {{8192, 8192, {}}, {1, 1, {1, 0, 0}}}, eDmsTooManyPixels},
    {"FourLargeFramesAndOnePixelOverTheCap", {{4096, 4096, {}}, {4096, 4096, {}}, {4096, 4096, {}}, {4096, 4096, {}}, {1, 1, {}}},
     eDmsTooManyPixels},
    {"WidthZeroEmptyRows", {{0, 3, {}}}, eDmsOk},
    {"WidthZeroRunOfNothing", {{0, 1, {1, 0, 0}}}, eDmsRunsNoWidth},
    {"WidthZeroRunLater", {{0, 3, {0, 0, 2, 0, 0, 0, 0}}}, eDmsRunsNoWidth},
    {"WidthZeroSkipAndPixel", {{0, 1, {1, 5, 1, 0xFFFF}}}, eDmsRunsNoWidth},
};

}  // namespace

// The pixel limit is on the sum over all frames: four of 4096 x 4096 make 67108864, the same as
// one of 8192 x 8192, and a single further pixel is refused. At width 0 a row must have count 0;
// even a run with skip 0 and length 0 gives eDmsRunsNoWidth.
TEST_P(DmsRawSet, ParseGivesItsResult) {
  const CDmsBytes b = RawSet(GetParam().s_vFrames);
  const std::vector<uint8_t> exact(b.begin(), b.end());
  CDmsData data;
  EXPECT_EQ(GetParam().s_eResult, data.Parse(exact.data(), exact.size(), 1));
  EXPECT_EQ(GetParam().s_eResult == eDmsOk ? GetParam().s_vFrames.size() : 0u, data.FrameCount());
}

INSTANTIATE_TEST_SUITE_P(Sets, DmsRawSet, ::testing::ValuesIn(kRaw),
                         [](const ::testing::TestParamInfo<SRawCase>& i) { return i.param.s_pName; });

TEST(DmsData, FramesHoldRunsUntilUnpackedAndAreUnpackedOnce) {
  SDmsDesc d = OneFrame(eDmsRgb565, 4, 2, 0);
  // Pixel values that, read as a run count, skip and length, would reach far past a 4 x 2
  // image: a second unpack must not take the image for runs.
  d.s_vFrames[0].s_vPixels = {0xFFFF, 0xF000, -1, 0x8000, -1, 0x7FFF, 0x7FFF, 0x7FFF};
  const CDmsBytes b = WriteDms(d);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), -1));
  // This reference is held across both Unpack calls, so the test relies on frames being changed in
  // place and not moved.
  const SDmsFrame& f = data.Frame(0);
  // s_nKind says what the pixel pointer refers to, and the accessors follow it: the one for the
  // other kind returns null.
  EXPECT_EQ(eDmsFrameRuns, f.s_nKind);
  EXPECT_NE(nullptr, FrameRuns16(f));
  EXPECT_EQ(nullptr, FrameImage16(f));
  data.Unpack();
  const uint16_t kImage[] = {0xFFFF, 0xF000, 0, 0x8000, 0, 0x7FFF, 0x7FFF, 0x7FFF};
  ASSERT_EQ(eDmsFrameImage, f.s_nKind);
  EXPECT_EQ(nullptr, FrameRuns16(f));
  ASSERT_NE(nullptr, FrameImage16(f));
  EXPECT_EQ(0, std::memcmp(kImage, FrameImage16(f), sizeof(kImage)));
  data.Unpack();
  EXPECT_EQ(eDmsFrameImage, f.s_nKind);
  EXPECT_EQ(0, std::memcmp(kImage, FrameImage16(f), sizeof(kImage)));
}

TEST(DmsData, UnpackMakesAFrameOfWidthZeroAnEmptyImage) {
  // The second frame is one row with skip 1, length 1 and 0x5555, which unpacks to 0, 0x5555. It
  // shows that the empty frame before it does not stop the work.
  const CDmsBytes b = RawSet({{0, 3, {}}, {2, 1, {1, 1, 1, 0x5555}}});
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), -1));
  data.Unpack();
  EXPECT_EQ(eDmsFrameImage, data.Frame(0).s_nKind);
  // A null image does not mean the frame is still packed, so code has to look at s_nKind to tell
  // the two apart.
  EXPECT_EQ(nullptr, FrameImage16(data.Frame(0)));
  ASSERT_NE(nullptr, FrameImage16(data.Frame(1)));
  EXPECT_EQ(0, FrameImage16(data.Frame(1))[0]);
  EXPECT_EQ(0x5555, FrameImage16(data.Frame(1))[1]);
}

TEST(DmsData, UnpackLeavesAnEightBitSetAsRuns) {
  SDmsDesc d = OneFrame(eDmsPal8, 3, 2, 7);
  d.s_vPalette.assign(1024, 0);
  const CDmsBytes b = WriteDms(d);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), 1));
  // Kept to show that Unpack leaves the very same pointer in an 8-bit frame.
  const uint8_t* pRuns = data.Frame(0).s_pPixels8;
  data.Unpack();
  EXPECT_EQ(eDmsFrameRuns, data.Frame(0).s_nKind);
  EXPECT_EQ(pRuns, FrameRuns8(data.Frame(0)));
  EXPECT_EQ(nullptr, FrameImage16(data.Frame(0)));
}

namespace {

struct SConvertCase {
  const char* s_pName;
  uint16_t s_nFrom;
  int s_b565;
  uint16_t s_nPixel;     // as stored
  uint16_t s_nWant;      // after the rewrite
  uint16_t s_nWantFormat;
};

class DmsConvert : public ::testing::TestWithParam<SConvertCase> {};

// (21, 17, 9) in 5-bit channels; in RGB565 green 17 is 34.
const SConvertCase kConvert[] = {
    {"FifteenBitTo565", eDmsRgb555, 1, (21 << 10) | (17 << 5) | 9, (21 << 11) | (34 << 5) | 9, eDmsRgb565},
    {"SixteenBitTo555", eDmsRgb565, 0, (21 << 11) | (34 << 5) | 9, (21 << 10) | (17 << 5) | 9, eDmsRgb555},
    {"SixteenBitTo555DropsGreensLowBit", eDmsRgb565, 0, 0x07E0, 0x03E0, eDmsRgb555},
    {"AlreadyInThatFormat", eDmsRgb565, 1, 0xF81F, 0xF81F, eDmsRgb565},
};

SDmsDesc ConvertSet(uint16_t nFormat, uint16_t nPixel) {
  SDmsDesc d = OneFrame(nFormat, 5, 3, nPixel);
  d.s_vFrames[0].s_vPixels[1] = -1;  // a skip and two runs in row 0
  d.s_vFrames[0].s_nOriginX = 2;
  d.s_vFrames[0].s_PointA = SDmsPoint{4, 1};
  // The second frame differs only in its ticks, so the comparison also shows that conversion goes
  // on past the first frame and leaves record fields alone.
  d.s_vFrames.push_back(d.s_vFrames[0]);
  d.s_vFrames[1].s_nTicks = 9;
  return d;
}

}  // namespace

TEST_P(DmsConvert, RewritesPixelsAndFormatOnly) {
  const SConvertCase& c = GetParam();
  CDmsBytes b = WriteDms(ConvertSet(c.s_nFrom, c.s_nPixel));
  b.push_back(0xAB);  // bytes after the last frame stay
  ASSERT_EQ(eDmsOk, ConvertDmsImage(b.data(), b.size(), c.s_b565));
  // The expected file is written from a description already in the target format, so comparing
  // whole files catches any stray change to the header, records, run counts or trailing byte.
  CDmsBytes want = WriteDms(ConvertSet(c.s_nWantFormat, c.s_nWant));
  want.push_back(0xAB);
  EXPECT_EQ(want, b);
}

INSTANTIATE_TEST_SUITE_P(Formats, DmsConvert, ::testing::ValuesIn(kConvert),
                         [](const ::testing::TestParamInfo<SConvertCase>& i) { return i.param.s_pName; });

TEST(DmsData, ConvertRefusesDamagedAndEightBitImagesUntouched) {
  CDmsBytes b8 = DamageBase();
  const CDmsBytes b8Before(b8);
  EXPECT_EQ(eDmsBadFormat, ConvertDmsImage(b8.data(), b8.size(), 0));
  EXPECT_EQ(b8Before, b8);
  CDmsBytes b = WriteDms(ConvertSet(eDmsRgb555, 0x7C00));
  // This cuts the last pixel of the second frame and leaves the first intact. A converter that
  // rewrote each frame as it checked it would have changed the first before failing, so the whole
  // image must be checked before any write.
  b.resize(b.size() - 2);
  const CDmsBytes before(b);
  EXPECT_EQ(eDmsDataBeyondFile, ConvertDmsImage(b.data(), b.size(), 1));
  EXPECT_EQ(before, b);
}
