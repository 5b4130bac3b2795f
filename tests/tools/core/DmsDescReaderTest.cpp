// The sprite-set description reader: every option lands in its record field wherever it
// stands on the frame line, and every bad line is refused with its number and reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DmsData.h"
#include "DmsDescReader.h"

namespace {

// What one frame option must leave in the frame read from "dms 16 t.dms" + the line.
struct SOptionCase {
  // Used as the test's name suffix, so it must be unique and free of spaces and punctuation.
  const char* s_pName;
  const char* s_pFrame;
  // A plain function pointer; the lambdas in the table convert to it because they capture nothing.
  bool (*s_pCheck)(const SDmsFrameDesc& f);
};

// The four numbers after "frame" are width, height, origin x and origin y; options and the picture
// follow in either order. Pixels are stored row by row, with -1 for a transparent one. In the 5 by
// 5 disc, index 12 is row 2, column 2, the centre, and index 0 is a corner outside the disc. In
// the 8 by 1 checker, pixels 0 and 4 fall in cells of different colours. Limits are tried at their
// last good value, such as 4294967295 ticks and pixel 65535.
const SOptionCase kOptionCases[] = {
    {"TicksBeforePicture", "frame 2 2 0 0 ticks 5 rect 1", [](const SDmsFrameDesc& f) { return f.s_nTicks == 5u; }},
    {"TicksAfterPicture", "frame 2 2 0 0 rect 1 ticks 5", [](const SDmsFrameDesc& f) { return f.s_nTicks == 5u; }},
    {"LargestTicks", "frame 1 1 0 0 rect 1 ticks 4294967295",
     [](const SDmsFrameDesc& f) { return f.s_nTicks == 4294967295u; }},
    {"Angle", "frame 2 2 0 0 rect 1 angle 255", [](const SDmsFrameDesc& f) { return f.s_nAngle == 255; }},
    {"PointA", "frame 2 2 0 0 rect 1 a 3 -4",
     [](const SDmsFrameDesc& f) { return f.s_PointA.s_nX == 3 && f.s_PointA.s_nY == -4; }},
    {"PointB", "frame 2 2 0 0 b 5 6 rect 1",
     [](const SDmsFrameDesc& f) { return f.s_PointB.s_nX == 5 && f.s_PointB.s_nY == 6; }},
    {"PointC", "frame 2 2 0 0 rect 1 c -2147483648 2147483647",
     [](const SDmsFrameDesc& f) { return f.s_PointC.s_nX == INT32_MIN && f.s_PointC.s_nY == INT32_MAX; }},
    {"BoxA", "frame 2 2 0 0 rect 1 boxa 1 2 3 4",
     [](const SDmsFrameDesc& f) { return f.s_BoxA.s_nLeft == 1 && f.s_BoxA.s_nTop == 2 && f.s_BoxA.s_nRight == 3 && f.s_BoxA.s_nBottom == 4; }},
    {"BoxB", "frame 2 2 0 0 rect 1 boxb 5 6 7 8",
     [](const SDmsFrameDesc& f) { return f.s_BoxB.s_nLeft == 5 && f.s_BoxB.s_nBottom == 8; }},
    {"Bound", "frame 2 2 0 0 bound -1 -2 9 10 rect 1",
     [](const SDmsFrameDesc& f) { return f.s_Bound.s_nLeft == -1 && f.s_Bound.s_nTop == -2 && f.s_Bound.s_nRight == 9 && f.s_Bound.s_nBottom == 10; }},
    {"Origin", "frame 4 3 2 1 rect 1",
     [](const SDmsFrameDesc& f) { return f.s_nWidth == 4 && f.s_nHeight == 3 && f.s_nOriginX == 2 && f.s_nOriginY == 1; }},
    {"Rect", "frame 2 1 0 0 rect 7", [](const SDmsFrameDesc& f) { return f.s_vPixels == std::vector<int32_t>{7, 7}; }},
    {"Disc", "frame 5 5 0 0 disc 9",
     [](const SDmsFrameDesc& f) { return f.s_vPixels[12] == 9 && f.s_vPixels[0] == -1; }},
    {"CheckerWithHoles", "frame 8 1 0 0 checker 3 -1",
     [](const SDmsFrameDesc& f) { return f.s_vPixels[0] == 3 && f.s_vPixels[4] == -1; }},
    {"LargestPixel", "frame 1 1 0 0 rect 65535", [](const SDmsFrameDesc& f) { return f.s_vPixels[0] == 65535; }},
    {"EmptyFrame", "frame 0 0 0 0 rect 1", [](const SDmsFrameDesc& f) { return f.s_vPixels.empty(); }},
    {"NoRows", "frame 5 0 0 0 rect 1", [](const SDmsFrameDesc& f) { return f.s_nWidth == 5 && f.s_vPixels.empty(); }},
    {"Everything", "frame 2 2 1 1 a 1 1 b 2 2 c 3 3 boxa 1 1 1 1 boxb 2 2 2 2 bound 0 0 1 1 angle 9 rect 1 ticks 3",
     [](const SDmsFrameDesc& f) { return f.s_nTicks == 3u && f.s_nAngle == 9 && f.s_PointC.s_nX == 3 && f.s_Bound.s_nRight == 1; }},
};

// Carries no state of its own; it gives the test its SOptionCase parameter.
class DmsDescOption : public ::testing::TestWithParam<SOptionCase> {};

// Checks each option twice: first in the description the reader holds, then in the bytes Build
// makes from it, read back by the loader's own parser.
TEST_P(DmsDescOption, LandsInTheFrameAndTheFile) {
  const SOptionCase& c = GetParam();
  CDmsDescReader reader;
  ASSERT_TRUE(reader.Read(std::string("dms 16 t.dms\n") + c.s_pFrame + "\n"))
      << reader.GetErrorLine() << ": " << reader.GetError();
  // Has to stop the test on a wrong count, since frame 0 is indexed next.
  ASSERT_EQ(1u, reader.GetDesc().s_vFrames.size());
  const SDmsFrameDesc& f = reader.GetDesc().s_vFrames[0];
  EXPECT_TRUE(c.s_pCheck(f));
  // The file carries the same record.
  const CDmsBytes b = reader.Build();
  CDmsData data;
  // CDmsData parses the bytes independently of the description, so a field written to the wrong
  // place shows up here even when the reader stored it correctly.
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), -1));
  ASSERT_EQ(1u, data.FrameCount());
  // Only ticks, angle and size are followed into the file, with width standing for the size;
  // points, boxes and pixels are checked in the description alone.
  EXPECT_EQ(f.s_nTicks, data.Frame(0).s_Rec.s_nTicks);
  EXPECT_EQ(f.s_nAngle, data.Frame(0).s_Rec.s_nAngle);
  EXPECT_EQ(f.s_nWidth, data.Frame(0).s_Rec.s_nWidth);
}

INSTANTIATE_TEST_SUITE_P(Frame, DmsDescOption, ::testing::ValuesIn(kOptionCases),
                         [](const ::testing::TestParamInfo<SOptionCase>& i) { return std::string(i.param.s_pName); });

// A description that must be refused: the line reported and a word of the message.
struct SErrorCase {
  // Suffix of the generated test name, under the same rules as in SOptionCase.
  const char* s_pName;
  // Owns its text because some rows are joined at run time, such as the stage name of 63 times
  // 's'.
  std::string s_strText;
  // The 1-based line the reader must report, or 0 when the error belongs to no line, as in a text
  // that never names a kind.
  int s_nLine;
  // Matched as a part of the message, so a row can give only the words that matter to it.
  const char* s_pMessage;
};

const SErrorCase kErrorCases[] = {
    {"UnknownStatement", "dms 16 t.dms\nsprite 1\n", 2, "unknown statement 'sprite'"},
    {"UnknownOption", "dms 16 t.dms\n\n# note\nframe 2 2 0 0 rect 1 speed 5\n", 4, "unknown frame option 'speed'"},
    {"MissingTicks", "dms 16 t.dms\nframe 2 2 0 0 rect 1 ticks\n", 2, "missing ticks"},
    {"TicksNotANumber", "dms 16 t.dms\nframe 2 2 0 0 rect 1 ticks five\n", 2, "ticks: 'five' is not a number"},
    {"TicksWithTail", "dms 16 t.dms\nframe 2 2 0 0 rect 1 ticks 5x\n", 2, "ticks: '5x' is not a number"},
    {"NegativeTicks", "dms 16 t.dms\nframe 2 2 0 0 rect 1 ticks -1\n", 2, "ticks: -1 is out of range 0..4294967295"},
    {"TicksAbove32Bits", "dms 16 t.dms\nframe 2 2 0 0 rect 1 ticks 4294967296\n", 2, "out of range"},
    {"AngleOutOfRange", "dms 16 t.dms\nframe 2 2 0 0 rect 1 angle 256\n", 2, "angle: 256 is out of range 0..255"},
    {"PointMissingY", "dms 16 t.dms\nframe 2 2 0 0 rect 1 a 3\n", 2, "missing point a"},
    {"PointOutOfRange", "dms 16 t.dms\nframe 2 2 0 0 rect 1 b 2147483648 0\n", 2, "point b: 2147483648 is out of range"},
    {"BoxMissingValue", "dms 16 t.dms\nframe 2 2 0 0 rect 1 bound 1 2 3\n", 2, "missing bound"},
    {"OptionTwice", "dms 16 t.dms\nframe 2 2 0 0 ticks 1 rect 1 ticks 2\n", 2, "'ticks' given twice"},
    {"SecondPicture", "dms 16 t.dms\nframe 2 2 0 0 rect 1 disc 2\n", 2, "a second picture 'disc'"},
    {"NoPicture", "dms 16 t.dms\nframe 2 2 0 0 ticks 5\n", 2, "no picture"},
    {"MissingPictureValue", "dms 16 t.dms\nframe 2 2 0 0 rect\n", 2, "missing pixel value"},
    {"MissingCheckerValue", "dms 16 t.dms\nframe 2 2 0 0 checker 1\n", 2, "missing second pixel value"},
    {"PixelAbove16Bits", "dms 16 t.dms\nframe 2 2 0 0 rect 65536\n", 2, "pixel value: 65536 is out of range -1..65535"},
    {"PixelAbove8Bits", "dms 8 t.dms\nframe 2 2 0 0 rect 256\n", 2, "pixel value: 256 is out of range -1..255"},
    {"PixelBelowTransparent", "dms 15 t.dms\nframe 2 2 0 0 rect -2\n", 2, "out of range -1..65535"},
    {"WidthZeroWithRows", "dms 16 t.dms\nframe 0 3 0 0 rect 1\n", 2, "a frame of width 0 cannot have rows"},
    {"NegativeWidth", "dms 16 t.dms\nframe -1 3 0 0 rect 1\n", 2, "width: -1 is out of range 0..8192"},
    {"HeightAboveLoaderLimit", "dms 16 t.dms\nframe 1 8193 0 0 rect 1\n", 2, "height: 8193 is out of range 0..8192"},
    {"MissingOrigin", "dms 16 t.dms\nframe 2 2 0\n", 2, "missing origin y"},
    {"TooManyRunsFor8Bit", "dms 8 t.dms\nframe 2048 1 0 0 checker 1 -1\n", 2, "cannot be encoded"},
    {"Format24", "dms 24 t.dms\n", 1, "pixel format 24 is not one of 8, 15, 16"},
    {"Format0", "dms 0 t.dms\n", 1, "pixel format 0 is not one of 8, 15, 16"},
    {"MissingSetName", "dms 16\n", 1, "missing set name"},
    {"SetNameTooLong", "dms 16 abcdefghijklmnopqrstuvwxyz12345.dms\n", 1, "longer than 31 bytes"},
    {"SetNameControlByte", std::string("dms 16 a\x01") + "b.dms\n", 1, "holds a control byte"},
    {"SoundMissingDelay", "dms 16 t.dms sound boom.wav\n", 1, "missing sound delay"},
    {"SoundDelayOutOfRange", "dms 16 t.dms sound boom.wav 65536\n", 1, "sound delay: 65536 is out of range 0..65535"},
    {"SoundNameTooLong", "dms 16 t.dms sound abcdefghijklmnopqrstuvwxyz.wav 1\n", 1, "longer than 29 bytes"},
    {"WordAfterSetName", "dms 16 t.dms loud\n", 1, "unexpected word 'loud'"},
    {"WordAfterSound", "dms 16 t.dms sound a.wav 1 2\n", 1, "unexpected word '2'"},
    {"SecondKind", "dms 16 t.dms\npal\n", 2, "a second dms, pal or smp line"},
    {"FrameBeforeKind", "frame 2 2 0 0 rect 1\ndms 16 t.dms\n", 1, "'frame' before the dms, pal or smp line"},
    {"NoKind", "# nothing\n", 0, "no dms, pal or smp line"},
    {"PaletteIndexOutOfRange", "pal\npalette 256 0 0 0\n", 2, "palette index: 256 is out of range 0..255"},
    {"PaletteColourOutOfRange", "pal\npalette 1 0 300 0\n", 2, "green: 300 is out of range 0..255"},
    {"PaletteMissingBlue", "pal\npalette 1 0 0\n", 2, "missing blue"},
    {"PaletteInSixteenBitSet", "dms 16 t.dms\npalette 1 0 0 0\n", 2, "'palette' belongs to 8-bit sets"},
    {"PaletteWithTail", "pal\npalette 1 2 3 4 5\n", 2, "unexpected word '5'"},
    {"WordAfterPal", "pal 8\n", 1, "unexpected word '8'"},
    {"FrameInPalette", "pal\nframe 1 1 0 0 rect 1\n", 2, "'frame' belongs to dms files"},
    {"StartIndexOutOfRange", "smp ice.smp\nstart 16 1 1\n", 2, "start index: 16 is out of range 0..15"},
    {"StartMissingY", "smp ice.smp\nstart 1 1\n", 2, "missing start position"},
    {"StartInSpriteSet", "dms 16 t.dms\nstart 1 1 1\n", 2, "'start' belongs to smp files"},
    {"StageNameTooLong", std::string("smp ") + std::string(63, 's') + "\n", 1, "longer than 62 bytes"},
    {"MissingStageName", "smp\n", 1, "missing stage name"},
};

// Separate from DmsDescOption because a value-parameterized fixture has one parameter type.
class DmsDescError : public ::testing::TestWithParam<SErrorCase> {};

// Read has to report failure in three ways at once: its return value, the line number and the
// message. Line and message are compared apart, so the right reason on the wrong line still fails.
TEST_P(DmsDescError, IsRefusedWithItsLine) {
  const SErrorCase& c = GetParam();
  CDmsDescReader reader;
  EXPECT_FALSE(reader.Read(c.s_strText));
  EXPECT_EQ(c.s_nLine, reader.GetErrorLine());
  // Searches for the expected words inside the message and prints the full message when they are
  // absent.
  EXPECT_NE(std::string::npos, reader.GetError().find(c.s_pMessage)) << reader.GetError();
  // A refused description makes nothing.
  EXPECT_TRUE(reader.Build().empty());
  // The description is emptied on failure too, so a caller that ignores the result of Read finds
  // no frames to use.
  EXPECT_TRUE(reader.GetDesc().s_vFrames.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, DmsDescError, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<SErrorCase>& i) { return std::string(i.param.s_pName); });

// Takes a complete 8-bit set through Read, Build and Parse, with each optional part present:
// sound, palette entry, ticks and two kinds of picture.
TEST(DmsDescReader, EightBitSetWithPaletteAndSound) {
  CDmsDescReader reader;
  ASSERT_TRUE(reader.Read("dms 8 Hero.DMS sound Step.WAV 3\npalette 9 255 128 1\nframe 4 2 2 1 rect 9 ticks 7\n"
                          "frame 3 3 1 1 disc 9\n"))
      << reader.GetError();
  const CDmsBytes b = reader.Build();
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(b.data(), b.size(), -1));
  // The set and sound names were given in mixed case and arrive in the file in lower case.
  EXPECT_STREQ("hero.dms", data.Header().s_szName);
  EXPECT_STREQ("step.wav", data.Header().s_szSound);
  EXPECT_EQ(3, data.Header().s_nSoundDelay);
  EXPECT_EQ(2u, data.FrameCount());
  EXPECT_EQ(7u, data.Frame(0).s_Rec.s_nTicks);
  // A palette entry takes four bytes, so entry 9 begins at byte 36 of the palette.
  const uint8_t* e = data.RawPalette() + 9 * 4;
  // The text gives red, green, blue and the file stores blue, green, red: "palette 9 255 128 1"
  // becomes the bytes 1, 128, 255.
  EXPECT_EQ(1, e[0]);
  EXPECT_EQ(128, e[1]);
  EXPECT_EQ(255, e[2]);
}

TEST(DmsDescReader, PaletteFileAndStageHeader) {
  // A "pal" description makes a bare palette with no set around it, and a comment may follow a
  // statement on the same line.
  CDmsDescReader pal;
  ASSERT_TRUE(pal.Read("pal\npalette 255 1 2 3  # the last entry\n")) << pal.GetError();
  const CDmsBytes p = pal.Build();
  // Stops the test on a wrong size, because the lines below index bytes directly.
  ASSERT_EQ(size_t(kDmsPaletteBytes), p.size());
  // Entry 255 begins at 255 * 4 = 1020, where blue is stored; red follows two bytes later at 1022.
  EXPECT_EQ(3, p[1020]);
  EXPECT_EQ(1, p[1022]);

  // An "smp" description makes only a header, which holds the stage name and the start positions.
  CDmsDescReader smp;
  ASSERT_TRUE(smp.Read("smp ICE.smp\nstart 15 -7 300\n")) << smp.GetError();
  const CDmsBytes s = smp.Build();
  // Guards the copy below, which reads sizeof(SSmpHeader) bytes from the buffer.
  ASSERT_EQ(sizeof(SSmpHeader), s.size());
  SSmpHeader h;
  // Copied into a real header object instead of casting the byte pointer, which would raise
  // alignment and aliasing questions.
  std::memcpy(&h, s.data(), sizeof(h));
  EXPECT_STREQ("ice.smp", h.s_szName);
  // Index 15 is the last slot, since start indexes run from 0 to 15, and a negative coordinate
  // keeps its sign.
  EXPECT_EQ(-7, h.s_aStart[15].s_nX);
  EXPECT_EQ(300, h.s_aStart[15].s_nY);
}

// A reader that failed once reads the next description afresh.
TEST(DmsDescReader, ReadsAgainAfterAnError) {
  // One reader serves both descriptions, so anything left from the failed read would show in the
  // checks that follow.
  CDmsDescReader reader;
  EXPECT_FALSE(reader.Read("dms 16 t.dms\nframe 2 2 0 0 rect 1 speed 1\n"));
  ASSERT_TRUE(reader.Read("dms 15 u.dms\nframe 1 1 0 0 rect 2\n"));
  EXPECT_EQ(0, reader.GetErrorLine());
  EXPECT_TRUE(reader.GetError().empty());
  // One frame, the new one: nothing of the refused description was kept.
  EXPECT_EQ(1u, reader.GetDesc().s_vFrames.size());
  // The second text names format 15 where the first named 16, so a format left over from the
  // failed read would be seen.
  EXPECT_EQ(eDmsRgb555, reader.GetDesc().s_nFormat);
}

// The library refuses what the loader cannot read, whoever builds the description.
TEST(DmsWriter, RefusesWhatTheLoaderCannotRead) {
  // Fills the description by hand, bypassing the text reader and its range checks, so the refusals
  // below come from the writing functions themselves.
  SDmsDesc d;
  d.s_strName = "w.dms";
  SDmsFrameDesc f;
  // Zero width with four rows asks for 0 * 4 = 0 pixels, so the empty pixel list agrees with the
  // size and the shape alone is at fault.
  f.s_nWidth = 0;
  f.s_nHeight = 4;
  d.s_vFrames.push_back(f);
  EXPECT_TRUE(WriteDms(d).empty());
  std::vector<uint16_t> v16;
  // The row encoder refuses the frame on its own as well, not only when called for a whole set.
  EXPECT_FALSE(EncodeRows16(f, v16));
  // Takes the bad frame out, so that in the loop only the format can cause the refusal.
  d.s_vFrames.clear();
  for (uint16_t nFormat : {uint16_t(0), uint16_t(24), uint16_t(32)}) {
    d.s_nFormat = nFormat;
    EXPECT_TRUE(WriteDms(d).empty()) << nFormat;
  }
  d.s_nFormat = eDmsRgb565;
  // The counterpart to the loop: the same description with a valid format is written even without
  // frames, which shows that the format was what failed above.
  EXPECT_FALSE(WriteDms(d).empty());
  // Names may hold 31 bytes, so 32 is the first length refused; the format stays valid from the
  // lines above.
  d.s_strName = std::string(32, 'n');
  EXPECT_TRUE(WriteDms(d).empty());
  // Stage names have their own limit of 62 bytes, and 63 is one too many. The list of start
  // positions is empty, so it gives no other reason to refuse.
  EXPECT_TRUE(WriteSmp(std::string(63, 's'), std::vector<SDmsPoint>()).empty());
}

}  // namespace
