/*
 * Pins the fixed numbers and texts of four small rule sets: volume settings and steps, reverb
 * parameters with their file image, the movie rectangle, and the player's title. The rules are
 * free functions, so each test passes values in and compares what comes back, with no state shared
 * between tests. The clamps and the rectangle run from tables; the reverb image is checked byte by
 * byte first and then encoded and decoded again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MovieFrame.h"
#include "PlayerTitle.h"
#include "ReverbFile.h"
#include "SoundLevels.h"

// Both scales are linear in the setting. Sound is -3000 + 30 x setting, so 51 gives -1470; music
// is -5000 + 70 x setting, so 51 gives -1430 and 100 ends above zero at 2000.
TEST(SoundLevels, SettingsMapToHundredthsOfADecibel) {
  EXPECT_EQ(-3000, SoundVolumeFromSetting(0));
  EXPECT_EQ(-1470, SoundVolumeFromSetting(51));
  EXPECT_EQ(0, SoundVolumeFromSetting(100));
  EXPECT_EQ(-5000, MusicVolumeFromSetting(0));
  EXPECT_EQ(-1430, MusicVolumeFromSetting(51));
  EXPECT_EQ(2000, MusicVolumeFromSetting(100));
}

// Sound moves by 1 and stops at 0 and -10000. Music moves by the step passed in and is cut to its
// range: 1950 + 100 gives 2000, not 2050.
TEST(SoundLevels, StepsStayInRange) {
  EXPECT_EQ(0, SoundVolumeUp(0));
  EXPECT_EQ(-9, SoundVolumeUp(-10));
  EXPECT_EQ(-9999, SoundVolumeDown(-9998));
  EXPECT_EQ(-10000, SoundVolumeDown(-9999));
  EXPECT_EQ(2000, MusicVolumeStep(1950, 100));
  EXPECT_EQ(-20000, MusicVolumeStep(-19950, -100));
  EXPECT_EQ(-1330, MusicVolumeStep(-1430, 100));
}

// The function pointer lets one table serve all four clamps. In the last row NaN must become 0; it
// compares false with both limits, so range tests alone would let it through.
struct SClampRow {
  float (*s_pClamp)(float);
  float s_fIn, s_fOut;
};
class ReverbClamp : public ::testing::TestWithParam<SClampRow> {};
TEST_P(ReverbClamp, Clamps) { EXPECT_EQ(GetParam().s_fOut, GetParam().s_pClamp(GetParam().s_fIn)); }
INSTANTIATE_TEST_SUITE_P(Table, ReverbClamp,
                         ::testing::Values(SClampRow{ClampReverbGain, 5.0f, 0.0f},
                                           SClampRow{ClampReverbGain, -3.0f, -3.0f},
                                           SClampRow{ClampReverbMix, -100.0f, -96.0f},
                                           SClampRow{ClampReverbTime, 4000.0f, 3000.0f},
                                           SClampRow{ClampReverbTime, -1.0f, 0.0f},
                                           SClampRow{ClampReverbRatio, 2.0f, 1.0f},
                                           SClampRow{ClampReverbRatio, NAN, 0.0f}));

// The byte after the image is a guard that shows a write past the end. The image is four
// little-endian floats in 16 bytes, then the text, then zeros up to the full size.
TEST(ReverbFile, HasTheHandCountedLayout) {
  uint8_t b[kReverbFileSize + 1];
  b[kReverbFileSize] = 0xEE;
  SReverbParams params = {-3.0f, -10.0f, 1000.0f, 0.5f};
  EncodeReverbFile(params, b);
  EXPECT_EQ(0xEE, b[316]);
  // -3.0f = 0xC0400000, -10.0f = 0xC1200000, 1000.0f = 0x447A0000, 0.5f = 0x3F000000.
  const uint8_t kValues[16] = {0x00, 0x00, 0x40, 0xC0, 0x00, 0x00, 0x20, 0xC1,
                               0x00, 0x00, 0x7A, 0x44, 0x00, 0x00, 0x00, 0x3F};
  EXPECT_EQ(0, std::memcmp(b, kValues, 16));
  const char* kText = "Gain = -3.000000\nReverbMix = -10.000000\nReverbTime = 1000.000000\nHighFreqRTRatio = 0.500000";
  EXPECT_STREQ(kText, reinterpret_cast<const char*>(b + 16));
  for (size_t i = 16 + std::strlen(kText); i < kReverbFileSize; ++i) ASSERT_EQ(0, b[i]) << i;
}

// Decoding needs only the 16 bytes of floats; 15 are refused. A refused image must leave the
// caller's parameters as they were, which the kept gain of 7 shows.
TEST(ReverbFile, RoundTripsAndRejectsDamage) {
  uint8_t b[kReverbFileSize];
  SReverbParams in = {-1.5f, -20.0f, 250.0f, 0.001f};
  EncodeReverbFile(in, b);
  SReverbParams out = {1, 1, 1, 1};
  ASSERT_TRUE(DecodeReverbFile(b, 16, &out));
  EXPECT_EQ(0, std::memcmp(&in, &out, sizeof(in)));
  SReverbParams kept = {7, 7, 7, 7};
  EXPECT_FALSE(DecodeReverbFile(b, 15, &kept));
  // Bytes 3 and 2 are the top of the little-endian gain, making it 0x7FC00000.
  b[3] = 0x7F;
  b[2] = 0xC0;  // gain becomes a NaN
  EXPECT_FALSE(DecodeReverbFile(b, 16, &kept));
  EXPECT_EQ(7.0f, kept.s_fGain);
}

struct SRectRow {
  int32_t s_nWidth, s_nHeight;
  SMovieRect s_rc;
};
class Letterbox : public ::testing::TestWithParam<SRectRow> {};
TEST_P(Letterbox, CentresTheFrame) {
  SMovieRect rc = LetterboxRect(GetParam().s_nWidth, GetParam().s_nHeight);
  EXPECT_EQ(0, std::memcmp(&GetParam().s_rc, &rc, sizeof(rc)))
      << rc.s_nLeft << "," << rc.s_nTop << "," << rc.s_nRight << "," << rc.s_nBottom;
}
// 320 x 180 scaled to a width of 800 is 450 high, leaving 75 above and below. A frame of no width,
// or one that would be too tall (100 x 200 gives 1600), takes the whole 800 x 600.
INSTANTIATE_TEST_SUITE_P(Table, Letterbox,
                         ::testing::Values(SRectRow{320, 180, {0, 75, 800, 525}},
                                           SRectRow{320, 240, {0, 0, 800, 600}},
                                           SRectRow{32, 18, {0, 75, 800, 525}},
                                           SRectRow{0, 240, {0, 0, 800, 600}},
                                           SRectRow{100, 200, {0, 0, 800, 600}}));

// Without a name the flags and the rate are ignored. The rate shows with two decimals, and only
// when it is not 1.
TEST(PlayerTitle, ShowsFileKindAndMarks) {
  EXPECT_EQ("PlayWnd Media Player", PlayerTitle(nullptr, false, false, false, 1.0));
  EXPECT_EQ("PlayWnd Media Player", PlayerTitle("", true, true, true, 2.0));
  EXPECT_EQ("c:\\a.avi [Video] ", PlayerTitle("c:\\a.avi", false, false, false, 1.0));
  EXPECT_EQ("a.wav [Audio] (Muted)(Paused)(Rate:1.50)", PlayerTitle("a.wav", true, true, true, 1.5));
  EXPECT_EQ("a.avi [Video] (Rate:0.25)", PlayerTitle("a.avi", false, false, false, 0.25));
}

// The match is on ".asx" anywhere in the name, not just at its end, and the dot is required.
TEST(PlayerTitle, AsxInAnyCaseIsAPlaylist) {
  EXPECT_TRUE(IsAsxPlaylist("c:\\list.asx"));
  EXPECT_TRUE(IsAsxPlaylist("LIST.AsX"));
  EXPECT_TRUE(IsAsxPlaylist("x.asx.avi"));
  EXPECT_FALSE(IsAsxPlaylist("x.as"));
  EXPECT_FALSE(IsAsxPlaylist("asx.avi"));
  EXPECT_FALSE(IsAsxPlaylist(nullptr));
}
