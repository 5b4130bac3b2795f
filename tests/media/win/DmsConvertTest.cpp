// Sprite sets on a real display under Wine: a set in the other 16-bit format is rewritten
// once into the display's and draws its colours into the engine's buffer; a folder that
// refuses the rewrite keeps the original and the set loads from memory; no load without
// the display's format; unpacked frames only through DrawRaw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "Display.h"
#include "DmsFile.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"
#include "DmsWriter.h"
#include "MediaTestSupport.h"

namespace {

// (21, 17, 9) in 5-bit channels, in both layouts; green 17 is 34 in RGB565.
const uint16_t kMix555 = (21 << 10) | (17 << 5) | 9;
// Twice 17 fills the six-bit green exactly, so the colour converts both ways without loss: 0x5629
// in RGB555 and 0xAC49 here.
const uint16_t kMix565 = (21 << 11) | (34 << 5) | 9;
// Differs from the colours the tests draw, so an untouched pixel can be told from a drawn one.
const uint16_t kBackground = 0x1234;

// The hook is a plain function with a context pointer that these tests leave null, so the lines go
// to a global that SetUp clears.
std::vector<std::string> g_vLog;
void RecordLine(void*, const char* pLine) { g_vLog.push_back(pLine); }

// One 6 x 4 frame filled with the pixel, its hot spot at its top-left pixel.
CDmsBytes Set(uint16_t nFormat, uint16_t nPixel) {
  SDmsDesc d;
  d.s_nFormat = nFormat;
  d.s_strName = "conv.dms";
  d.s_vPalette.assign(1024, 0);
  // Palette entries take four bytes in blue, green, red order, so offset 2 within an entry is red
  // and offset 1 is green.
  d.s_vPalette[5 * 4 + 2] = 0xFF;  // entry 5 red
  d.s_vPalette[6 * 4 + 1] = 0xFF;  // entry 6 green
  SDmsFrameDesc f;
  f.s_nWidth = 6;
  f.s_nHeight = 4;
  FillRect(f, nPixel);
  // -1 marks a transparent pixel. Row 0 becomes one pixel, a gap of one, then four pixels, which
  // makes the packer write two runs.
  f.s_vPixels[1] = -1;  // row 0: two runs
  d.s_vFrames.push_back(f);
  return WriteDms(d);
}

// Works in <fixtures>\convert, whose kor\conv\ it empties first; records the loader's lines.
class DmsOnDisplay : public ::testing::Test {
 protected:
  // The loader finds its files relative to the current directory, under kor\, so the test moves
  // there and remembers the old folder. A CreateDirectoryA that fails because the folder exists
  // does no harm; SetCurrentDirectoryA is the real check.
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    const std::string root = FixtureDir() + "convert";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\kor").c_str(), nullptr);
    CreateDirectoryA((root + "\\kor\\conv").c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
    // Leftovers of an earlier run would spoil the tests that compare the whole file list.
    for (const std::string& name : Files()) DeleteFileA(("kor\\conv\\" + name).c_str());
    g_vLog.clear();
    CDmsFile::SetLogHook(&RecordLine, nullptr);
  }
  // The fault, hook, target and green mask are static and would carry over into the next test. The
  // engine is released before the display it was created on.
  void TearDown() override {
    CDmsFile::InjectRewriteFault(eRewriteNone, 0);
    CDmsFile::SetLogHook(nullptr, nullptr);
    CDmsFile::SetTarget(nullptr, -1);
    m_Engine.Release();
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_Display.Release();
    CDisplay::InjectGreenMask(0);
    SetCurrentDirectoryA(m_szOld);
  }
  // A windowed display in that format, its engine, and the loader's target set from it.
  void Open(int b565) {
    // The mask decides the format during window creation, so it is set first; the loader's target
    // is then taken from the finished display.
    CDisplay::InjectGreenMask(b565 ? 0x07E0 : 0x03E0);
    m_hWnd = m_Display.CreateWindow(800, 600, "Q7DmsConvertTest", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
    ASSERT_TRUE(m_hWnd);
    ASSERT_EQ(b565, m_Display.Is565());
    ASSERT_EQ(1, m_Engine.CreateSpeedEngine(800, 600, &m_Display));
    CDmsFile::SetTarget(m_Display);
    ASSERT_EQ(b565, CDmsFile::TargetIs565());
  }
  static std::vector<std::string> Files() {
    std::vector<std::string> v;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("kor\\conv\\*", &fd);
    if (h == INVALID_HANDLE_VALUE) return v;
    do {
      // Skipping directories also drops the "." and ".." entries that FindFirstFileA reports.
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) v.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return v;
  }
  static void Write(const CDmsBytes& b) { ASSERT_TRUE(WriteFileBytes("kor\\conv\\conv.dms", b)); }
  static CDmsBytes Disk() {
    CDmsBytes v;
    FILE* p = std::fopen("kor\\conv\\conv.dms", "rb");
    if (!p) return v;
    // Reads up to 65536 bytes, far more than these one-frame sets need, and then shrinks to what
    // was read. A file that cannot be opened gives an empty result, which never equals a written
    // set.
    v.resize(1 << 16);
    v.resize(std::fread(v.data(), 1, v.size(), p));
    std::fclose(p);
    return v;
  }
  // Sets the file's write time to a day in 2001 and returns it.
  static FILETIME MakeOld() {
    // An old time makes a rewrite visible even when it happens within the same clock tick as the
    // write. The day of the week is left 0 because SystemTimeToFileTime ignores it.
    SYSTEMTIME st = {2001, 2, 0, 3, 4, 5, 6, 0};
    FILETIME ft = {};
    SystemTimeToFileTime(&st, &ft);
    // SetFileTime needs only the right to write attributes, so the contents are not opened for
    // writing.
    HANDLE h = CreateFileA("kor\\conv\\conv.dms", FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, h);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    CloseHandle(h);
    return ft;
  }
  static FILETIME WriteTime() {
    WIN32_FILE_ATTRIBUTE_DATA a = {};
    EXPECT_TRUE(GetFileAttributesExA("kor\\conv\\conv.dms", GetFileExInfoStandard, &a));
    return a.ftLastWriteTime;
  }
  // The set's frame drawn at (100, 50) on a cleared buffer.
  void DrawAt(CDmsFile& f) {
    // With the hot spot at the top-left pixel, the 6 x 4 frame covers x 100 to 105 and y 50 to 53.
    // Clearing first keeps an earlier draw from passing for this one.
    m_Engine.FillRect(0, 0, 799, 599, kBackground);
    CSpriteAni a;
    a.Share(&m_Engine, nullptr);
    a.Attach(&f);
    a.Draw(100, 50);
  }
  uint16_t Pixel(int32_t x, int32_t y) const { return m_Engine.Row(y)[x]; }

  CDisplay m_Display;
  CSpeedEngineManager m_Engine;
  HWND m_hWnd = nullptr;
  char m_szOld[MAX_PATH] = {};
};

bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// s_nStored is the pixel written to the file and s_nDrawn the one expected on the display; they
// are equal when the two formats agree and no rewrite is due.
struct SFormatCase {
  const char* s_pName;
  int s_b565;           // the display's format
  uint16_t s_nFormat;   // the file's
  uint16_t s_nStored;
  uint16_t s_nDrawn;
  bool s_bRewritten;
};

class DmsFormatOnDisplay : public DmsOnDisplay, public ::testing::WithParamInterface<SFormatCase> {};

// In the green case the full six-bit channel, 63, drops its lowest bit and becomes the full
// five-bit one, 31: 0x07E0 turns into 0x03E0.
const SFormatCase kFormats[] = {
    {"FifteenBitFileOn565", 1, eDmsRgb555, kMix555, kMix565, true},
    {"SixteenBitFileOn555", 0, eDmsRgb565, kMix565, kMix555, true},
    {"SixteenBitGreenOn555", 0, eDmsRgb565, 0x07E0, 0x03E0, true},
    {"SixteenBitFileOn565", 1, eDmsRgb565, kMix565, kMix565, false},
    {"FifteenBitFileOn555", 0, eDmsRgb555, kMix555, kMix555, false},
};

}  // namespace

TEST_P(DmsFormatOnDisplay, DrawsTheDisplaysColoursAndIsRewrittenOnceAtMost) {
  const SFormatCase& c = GetParam();
  Open(c.s_b565);
  const CDmsBytes original = Set(c.s_nFormat, c.s_nStored);
  Write(original);
  const uint16_t nTarget = c.s_b565 ? uint16_t(eDmsRgb565) : uint16_t(eDmsRgb555);
  // A rewritten file must equal, byte for byte, the set written directly in the display's format,
  // so the conversion may change nothing but the format and the pixels.
  const CDmsBytes want = c.s_bRewritten ? Set(nTarget, c.s_nDrawn) : original;
  const FILETIME old = MakeOld();
  CDmsFile f;
  ASSERT_EQ(1, f.Load("conv.dms", "conv\\"));
  EXPECT_EQ(nTarget, f.Format());
  DrawAt(f);
  EXPECT_EQ(c.s_nDrawn, Pixel(100, 50));
  EXPECT_EQ(kBackground, Pixel(101, 50));  // the skipped pixel
  // The frame's last pixel; (106, 53) is the first one to its right and must stay background.
  EXPECT_EQ(c.s_nDrawn, Pixel(105, 53));
  EXPECT_EQ(kBackground, Pixel(106, 53));
  EXPECT_EQ(want, Disk());
  // The write time must change exactly when a rewrite is due, which also catches a file rewritten
  // with the same bytes.
  EXPECT_EQ(!c.s_bRewritten, SameTime(old, WriteTime()));
  EXPECT_EQ(std::vector<std::string>{"conv.dms"}, Files());  // no temporary file left
  // The next load reads the display's format straight away and leaves the file alone.
  const FILETIME before = MakeOld();
  CDmsFile g;
  ASSERT_EQ(1, g.Load("conv.dms", "conv\\"));
  EXPECT_TRUE(SameTime(before, WriteTime()));
  EXPECT_EQ(want, Disk());
  DrawAt(g);
  EXPECT_EQ(c.s_nDrawn, Pixel(105, 53));
  // The streamed g_vLog[0] is evaluated only when the check fails, and then the log is not empty.
  EXPECT_TRUE(g_vLog.empty()) << g_vLog[0];
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Formats, DmsFormatOnDisplay, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<SFormatCase>& i) { return i.param.s_pName; });

namespace {

// The display tests have a struct of the same name; both sit in unnamed namespaces and so do not
// clash when linked into one program.
struct SFaultCase {
  const char* s_pName;
  EDmsRewriteStep s_eStep;
  const char* s_pLine;
};

class DmsUnwritableFolder : public DmsOnDisplay, public ::testing::WithParamInterface<SFaultCase> {};

// The cases follow the rewrite through creating the temporary file, writing, flushing and moving
// it over the original. The lines name ConvertTo565 because the file is RGB555 and the display
// RGB565.
const SFaultCase kFaults[] = {
    {"TemporaryFileRefused", eRewriteCreate, "CDmsFile::ConvertTo565: CreateFileA failed: ERROR_ACCESS_DENIED (5) [env]"},
    {"WriteFails", eRewriteWrite, "CDmsFile::ConvertTo565: WriteFile failed: ERROR_ACCESS_DENIED (5) [env]"},
    {"FlushFails", eRewriteFlush, "CDmsFile::ConvertTo565: FlushFileBuffers failed: ERROR_ACCESS_DENIED (5) [env]"},
    {"ReplaceRefused", eRewriteMove, "CDmsFile::ConvertTo565: MoveFileExA failed: ERROR_ACCESS_DENIED (5) [env]"},
};

}  // namespace

TEST_P(DmsUnwritableFolder, LoadsFromMemoryKeepsTheOriginalAndLogsOnce) {
  Open(1);
  const CDmsBytes original = Set(eDmsRgb555, kMix555);
  Write(original);
  // The fault stays active for both rounds, so the second load meets the same failure as the
  // first.
  CDmsFile::InjectRewriteFault(GetParam().s_eStep, ERROR_ACCESS_DENIED);
  CBoxRecorder boxes;
  for (int i = 0; i < 2; ++i) {
    CDmsFile f;
    ASSERT_EQ(1, f.Load("conv.dms", "conv\\")) << i;
    // The failed rewrite does not fail the load: the frames are converted in memory, so the format
    // and the drawn pixels are already the display's.
    EXPECT_EQ(eDmsRgb565, f.Format());
    DrawAt(f);
    EXPECT_EQ(kMix565, Pixel(105, 53)) << i;
    EXPECT_EQ(original, Disk()) << i;
    // A step that fails after the temporary file was created has to delete it again.
    EXPECT_EQ(std::vector<std::string>{"conv.dms"}, Files()) << i;
  }
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  // Two loads failed to rewrite, but only the first is logged, and no box is shown for it.
  ASSERT_EQ(1u, g_vLog.size());
  EXPECT_EQ(GetParam().s_pLine, g_vLog[0]);
  // Once the folder takes writes again the file is rewritten.
  CDmsFile::InjectRewriteFault(eRewriteNone, 0);
  CDmsFile g;
  ASSERT_EQ(1, g.Load("conv.dms", "conv\\"));
  EXPECT_EQ(Set(eDmsRgb565, kMix565), Disk());
  // The successful rewrite adds no line; the one entry is still from the first round.
  EXPECT_EQ(1u, g_vLog.size());
}

INSTANTIATE_TEST_SUITE_P(Steps, DmsUnwritableFolder, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<SFaultCase>& i) { return i.param.s_pName; });

// The converters are called directly and no display is opened, so they work without a target
// format. A refusal returns 0, leaves the file's bytes as they were and logs one line.
TEST_F(DmsOnDisplay, ConvertRefusesDamagedAndEightBitFilesUntouched) {
  CDmsBytes cut = Set(eDmsRgb555, kMix555);
  // Two bytes short, so the sizes in the file no longer agree with its length and the conversion
  // is refused.
  cut.resize(cut.size() - 2);
  Write(cut);
  EXPECT_EQ(0, CDmsFile::ConvertTo565("kor\\conv\\conv.dms"));
  EXPECT_EQ(cut, Disk());
  // The frame holds palette indices here, not colours, so there are no 16-bit pixels to convert.
  const CDmsBytes b8 = Set(eDmsPal8, 5);
  Write(b8);
  EXPECT_EQ(0, CDmsFile::ConvertTo555("kor\\conv\\conv.dms"));
  EXPECT_EQ(b8, Disk());
  EXPECT_EQ(0, CDmsFile::ConvertTo555("kor\\conv\\none.dms"));
  ASSERT_EQ(3u, g_vLog.size());
  EXPECT_EQ("CDmsFile::ConvertTo565: ConvertDmsImage failed: eErrArg1 (901) [input]", g_vLog[0]);
  EXPECT_EQ("CDmsFile::ConvertTo555: ConvertDmsImage failed: eErrArg1 (901) [input]", g_vLog[1]);
  EXPECT_EQ("CDmsFile::ConvertTo555: CreateFileA failed: ERROR_FILE_NOT_FOUND (2) [env]", g_vLog[2]);
  EXPECT_EQ(std::vector<std::string>{"conv.dms"}, Files());
  Write(Set(eDmsRgb565, kMix565));
  // 34 halves to 17 exactly, so the result equals a set written in RGB555 from the start.
  EXPECT_EQ(1, CDmsFile::ConvertTo555("kor\\conv\\conv.dms"));
  EXPECT_EQ(Set(eDmsRgb555, kMix555), Disk());
  EXPECT_EQ(1, CDmsFile::ConvertTo555("kor\\conv\\conv.dms"));  // already in that format
  EXPECT_EQ(Set(eDmsRgb555, kMix555), Disk());
}

TEST_F(DmsOnDisplay, EightBitSetOn555DrawsItsPaletteInThatPacking) {
  Open(0);
  // The pixel value 5 is a palette index, and entry 5 is the red one.
  const CDmsBytes b = Set(eDmsPal8, 5);
  Write(b);
  CDmsFile f;
  ASSERT_EQ(1, f.Load("conv.dms", "conv\\"));
  ASSERT_NE(nullptr, f.Palette());
  // Full red is 31 << 10 = 0x7C00 and full green 31 << 5 = 0x03E0. The 8-bit colours are packed
  // for the display at load time.
  EXPECT_EQ(0x7C00, f.Palette()[5]);
  EXPECT_EQ(0x03E0, f.Palette()[6]);
  DrawAt(f);
  EXPECT_EQ(0x7C00, Pixel(100, 50));
  EXPECT_EQ(kBackground, Pixel(101, 50));
  EXPECT_EQ(0x7C00, Pixel(105, 53));
  // Only the palette in memory depends on the display, so an 8-bit file is not rewritten.
  EXPECT_EQ(b, Disk());
  std::vector<uint8_t> e(1024, 0);
  // Byte 1 of entry 0 is its green, so the separately loaded palette must begin with 0x03E0,
  // packed like the set's own.
  e[1] = 0xFF;  // entry 0 green
  ASSERT_TRUE(WriteFileBytes("kor\\conv\\green.pal", WritePal(e)));
  uint16_t* pPal = CDmsFile::LoadPalette("conv\\green.pal");
  ASSERT_NE(nullptr, pPal);
  EXPECT_EQ(0x03E0, pPal[0]);
  f.PutSlot(1, pPal);
}

TEST_F(DmsOnDisplay, NothingLoadsBeforeTheDisplaysFormatIsSet) {
  // Set explicitly, so the test does not rely on what ran before it; -1 means that no format is
  // known yet.
  CDmsFile::SetTarget(nullptr, -1);
  EXPECT_EQ(-1, CDmsFile::TargetIs565());
  Write(Set(eDmsRgb555, kMix555));
  CBoxRecorder boxes;
  CDmsFile f;
  EXPECT_EQ(0, f.Load("conv.dms", "conv\\"));
  EXPECT_EQ(0u, f.FrameCount());
  EXPECT_EQ(nullptr, CDmsFile::LoadPalette("conv\\green.pal"));
  // One box from Load and one from LoadPalette: both refuse before the format is known, and the
  // set file stays as written.
  ASSERT_EQ(2u, boxes.m_vBoxes.size());
  EXPECT_EQ("Assert", boxes.m_vBoxes[0].s_strCaption);
  EXPECT_EQ(Set(eDmsRgb555, kMix555), Disk());
}

TEST_F(DmsOnDisplay, UnpackedFramesDrawOnlyThroughDrawRaw) {
  Open(1);
  SDmsDesc d;
  d.s_nFormat = eDmsRgb565;
  d.s_strName = "conv.dms";
  SDmsFrameDesc fr;
  fr.s_nWidth = 4;
  fr.s_nHeight = 2;
  // The hot spot lies one pixel in from the left, so Draw at x = 100 puts the frame's first column
  // at 99.
  fr.s_nOriginX = 1;
  // Pixel values that, taken for a run count, skip and length, would reach far away.
  fr.s_vPixels = {0xFFFF, 0xF000, 0x8000, 0x7FFF, 0x0101, 0x0202, 0x0303, 0x0404};
  d.s_vFrames.push_back(fr);
  Write(WriteDms(d));
  CSpriteAni a;
  ASSERT_EQ(1, a.Load("conv.dms", "conv\\", &m_Engine, nullptr));
  // The area of 140 x 40 pixels takes in both places the test draws to, around (100, 20) and (10,
  // 10).
  auto Untouched = [&]() {
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 140; ++x)
        if (Pixel(x, y) != kBackground) return false;
    return true;
  };
  m_Engine.FillRect(0, 0, 799, 599, kBackground);
  a.DrawRaw(10, 10, 0, 0, 4, 2, eModeCopy, kLevelFull);  // runs, not an image
  EXPECT_TRUE(Untouched());
  a.Draw(100, 20);
  EXPECT_EQ(0xFFFF, Pixel(99, 20));
  for (int n = 0; n < 2; ++n) {
    // From here on the frame data is a plain image and no longer runs. The run-based draw calls
    // below must skip it, since they would read its pixels as counts and lengths.
    a.Unpack();  // the second time changes nothing
    m_Engine.FillRect(0, 0, 799, 599, kBackground);
    a.Draw(100, 20);
    a.DrawMirror(100, 20);
    a.DrawPart(100, 20, 0, 0, 4, 2, eModeCopy, kLevelFull);
    a.DrawPart2(100, 20, 0, 0, 4, 2, eModeCopy, kLevelFull);
    a.DrawSheared(100, 20);
    EXPECT_TRUE(Untouched()) << n;
    // A rectangle reaching beyond the frame is cut to it.
    a.DrawRaw(10, 10, -3, -3, 40, 40, eModeCopy, kLevelFull);
    // The source rectangle from -3 to 40 is cut to columns 0 to 3 and rows 0 to 1. The cut does
    // not move the target, so frame pixel (0, 0) lands at (10, 10) and (3, 1) at (13, 11).
    EXPECT_EQ(0xFFFF, Pixel(10, 10)) << n;
    EXPECT_EQ(0x7FFF, Pixel(13, 10)) << n;
    EXPECT_EQ(0x0404, Pixel(13, 11)) << n;
    EXPECT_EQ(kBackground, Pixel(14, 10)) << n;
    EXPECT_EQ(kBackground, Pixel(10, 12)) << n;
    m_Engine.FillRect(0, 0, 799, 599, kBackground);
    // The last two numbers are the right and bottom edges, exclusive, not a size: columns 1 and 2
    // of row 1 are drawn. With a width of 3, column 3 would land at (12, 10), which must stay
    // background.
    a.DrawRaw(10, 10, 1, 1, 3, 2, eModeCopy, kLevelFull);
    EXPECT_EQ(0x0202, Pixel(10, 10)) << n;
    EXPECT_EQ(0x0303, Pixel(11, 10)) << n;
    EXPECT_EQ(kBackground, Pixel(12, 10)) << n;
  }
}
