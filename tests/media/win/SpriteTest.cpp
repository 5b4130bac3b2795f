// Sprite sets, animations, the load queue, stage headers and the text sprite under Wine,
// on fixtures written by the sprite-set writer into a folder of the build tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "BoxRecorder.h"
#include "DmsFile.h"
#include "DxSound.h"
#include "LoadQueue.h"
#include "MapHeader.h"
#include "SpriteAni.h"
#include "TextSprite.h"
#include "DmsWriter.h"
#include "FakeClock.h"
#include "FakeSound.h"
#include "MediaTestSupport.h"

namespace {

// Runs a test inside <fixtures>\sprites, whose "kor\" tree holds the files it writes.
class SpriteFiles : public ::testing::Test {
 protected:
  // CreateDirectoryA makes one level at a time, so parents come first. Failures are ignored
  // because the folders may exist; the check on SetCurrentDirectoryA catches a missing root.
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    m_strRoot = FixtureDir() + "sprites";
    CreateDirectoryA(m_strRoot.c_str(), nullptr);
    CreateDirectoryA((m_strRoot + "\\kor").c_str(), nullptr);
    CreateDirectoryA((m_strRoot + "\\kor\\set").c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(m_strRoot.c_str()));
    // The target is static and shared by all CDmsFile objects, so it is set again before each
    // test. With this setting colours come out as RGB565, where pure red is 0xF800.
    CDmsFile::SetTarget(nullptr, 1);
  }
  // Must restore the folder even after a failed test, since later tests run in the same process.
  void TearDown() override { SetCurrentDirectoryA(m_szOld); }
  // A failed ASSERT leaves this helper, not the calling test, which then goes on with the file
  // missing or stale.
  void Write(const std::string& rel, const CDmsBytes& b) { ASSERT_TRUE(WriteFileBytes(m_strRoot + "\\kor\\" + rel, b)); }
  // Describes a set of equal 10x4 frames with the origin at x = 3. Tests change the returned
  // description before handing it to WriteDms, which is how they vary a single property.
  static SDmsDesc Set(uint16_t nFormat, const char* pName, int nFrames, uint32_t nTicks) {
    SDmsDesc d;
    d.s_nFormat = nFormat;
    d.s_strName = pName;
    // 256 entries of 4 bytes; red is the third byte of an entry and green the second.
    d.s_vPalette.assign(1024, 0);
    d.s_vPalette[5 * 4 + 2] = 0xFF;  // entry 5 red
    d.s_vPalette[6 * 4 + 1] = 0xFF;  // entry 6 green
    for (int i = 0; i < nFrames; ++i) {
      SDmsFrameDesc f;
      f.s_nWidth = 10;
      f.s_nHeight = 4;
      f.s_nOriginX = 3;
      f.s_nTicks = nTicks;
      // Red either way: palette index 5, or the RGB565 value. For RGB555 that value is not pure
      // red, so such a test fills the frame again.
      FillRect(f, nFormat == eDmsPal8 ? 5 : 0xF800);
      d.s_vFrames.push_back(f);
    }
    return d;
  }
  std::string m_strRoot;
  char m_szOld[MAX_PATH] = {};
};

}  // namespace

TEST_F(SpriteFiles, LoadsWhateverTheLetterCaseOfTheName) {
  // Three spellings meet here: hero.dms on disk, Hero.DMS stored inside and HERO.dms asked for.
  // Neither the lookup nor the check of the stored name may care about case.
  Write("set\\hero.dms", WriteDms(Set(eDmsPal8, "Hero.DMS", 2, 0)));
  CBoxRecorder boxes;
  CDmsFile f;
  ASSERT_EQ(1, f.Load("HERO.dms", "set\\"));
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  EXPECT_EQ(2u, f.FrameCount());
  ASSERT_NE(nullptr, f.Palette());
  EXPECT_EQ(0xF800, f.Palette()[5]);
  // The set's own palette sits in slot 0, so it is released together with the slots.
  EXPECT_EQ(f.Palette(), f.GetSlot(0));
  // The origin counted from the other edge: 10 - 1 - 3 = 6.
  EXPECT_EQ(6, f.Frame(0).s_MirrorOrigin.s_nX);
  f.Release();
  EXPECT_EQ(0u, f.FrameCount());
  EXPECT_EQ(nullptr, f.GetSlot(0));
}

TEST_F(SpriteFiles, OtherStoredNameGivesTheNameBox) {
  // The stored name differs by more than its case, so the load is refused although the file can be
  // read.
  Write("set\\other.dms", WriteDms(Set(eDmsRgb565, "another.dms", 1, 0)));
  CBoxRecorder boxes;
  CDmsFile f;
  EXPECT_EQ(0, f.Load("other.dms", "set\\"));
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("kor\\set\\other.dms", boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("File Name Error", boxes.m_vBoxes[0].s_strCaption);
}

TEST_F(SpriteFiles, MissingFileGivesTheOpenBox) {
  CBoxRecorder boxes;
  CDmsFile f;
  EXPECT_EQ(0, f.Load("none.dms", "set\\"));
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("File Open Error - set\\none.dms", boxes.m_vBoxes[0].s_strText);
  // A result of 0 from find means the caption begins with these bytes; what follows them is left
  // open.
  EXPECT_EQ(0u, boxes.m_vBoxes[0].s_strCaption.find("\xC6\xC4\xC0\xCF"));
}

// Each row damages a valid one-frame file in one way, by cutting it or by overwriting one value.
struct SDamagedFile {
  const char* s_pName;
  size_t s_nCut;       // bytes kept (0: all)
  size_t s_nAt;        // u32 written at this offset (0: none)
  uint32_t s_nValue;
};

class SpriteDamage : public SpriteFiles, public ::testing::WithParamInterface<SDamagedFile> {};

const SDamagedFile kDamaged[] = {
    {"TruncatedHeader", 40, 0, 0},
    {"DataSizeBeyondFile", 0, 72 + 108, 5000},
    {"RunBeyondWidth", 0, 72 + 12, 2},
    {"FrameCountBeyondData", 0, 4, 9},
};

TEST_P(SpriteDamage, IsRefusedWithTheFileBox) {
  CDmsBytes b = WriteDms(Set(eDmsRgb565, "bad.dms", 1, 0));
  // Zero means no change for both fields, so offset 0 can't be patched through this table.
  if (GetParam().s_nCut) b.resize(GetParam().s_nCut);
  if (GetParam().s_nAt) std::memcpy(&b[GetParam().s_nAt], &GetParam().s_nValue, 4);
  Write("set\\bad.dms", b);
  CBoxRecorder boxes;
  CDmsFile f;
  EXPECT_EQ(0, f.Load("bad.dms", "set\\"));
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("File Data Error - set\\bad.dms", boxes.m_vBoxes[0].s_strText);
  // A refused file must leave the object empty, with no half-loaded frames.
  EXPECT_EQ(0u, f.FrameCount());
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Files, SpriteDamage, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<SDamagedFile>& i) { return i.param.s_pName; });

TEST_F(SpriteFiles, SixteenBitFileIsConvertedAndRewrittenInTheDisplaysFormat) {
  SDmsDesc d = Set(eDmsRgb555, "old.dms", 1, 0);
  // Pure red in RGB555 has its five bits one place lower than in RGB565, so 0x7C00 must turn into
  // 0xF800.
  FillRect(d.s_vFrames[0], 0x7C00);
  CDmsBytes b = WriteDms(d);
  Write("set\\old.dms", b);
  CDmsFile f;
  ASSERT_EQ(1, f.Load("old.dms", "set\\"));
  EXPECT_EQ(eDmsRgb565, f.Format());
  // A row starts with three words describing its run, so index 3 is the first pixel.
  EXPECT_EQ(0xF800, f.Frame(0).s_pPixels16[3]);
  std::vector<uint8_t> disk;
  FILE* p = std::fopen("kor\\set\\old.dms", "rb");
  ASSERT_NE(nullptr, p);
  // One byte more than expected, so a rewritten file that has grown is noticed instead of being
  // cut to a matching length.
  disk.resize(b.size() + 1);
  disk.resize(std::fread(disk.data(), 1, disk.size(), p));
  std::fclose(p);
  // The expected file comes from the same description with just the format and the pixels changed;
  // the comparison therefore covers headers and names too.
  SDmsDesc d565 = d;
  d565.s_nFormat = eDmsRgb565;
  FillRect(d565.s_vFrames[0], 0xF800);
  EXPECT_EQ(WriteDms(d565), disk);
}

TEST_F(SpriteFiles, PaletteFileLoadsOrGivesItsBox) {
  std::vector<uint8_t> e(1024, 0);
  // Byte 2 is the red of entry 0, hence 0xF800 in the first converted colour.
  e[2] = 0xFF;
  Write("hero.pal", WritePal(e));
  uint16_t* pPal = CDmsFile::LoadPalette("hero.pal");
  ASSERT_NE(nullptr, pPal);
  EXPECT_EQ(0xF800, pPal[0]);
  CDmsFile f;
  f.PutSlot(3, pPal);  // freed with the file
  CBoxRecorder boxes;
  EXPECT_EQ(nullptr, CDmsFile::LoadPalette("none.pal"));
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("Palette File Read Error", boxes.m_vBoxes[0].s_strCaption);
}

TEST_F(SpriteFiles, FrameSoundIsLoadedFromTheSetsFolder) {
  Write("set\\boom.wav", MakePcmWave(1, 22050, 8, SquareSamples(2205)));
  SDmsDesc d = Set(eDmsRgb565, "loud.dms", 1, 0);
  d.s_strSound = "boom.wav";
  Write("set\\loud.dms", WriteDms(d));
  CHiddenWindow window;
  CDxSound sound;
  // Load is given no sound device, so the player has to be up before the set is loaded.
  ASSERT_TRUE(sound.Init(window.m_hWnd));
  CDmsFile f;
  ASSERT_EQ(1, f.Load("loud.dms", "set\\"));
  EXPECT_NE(nullptr, f.Sound());
  // The set gives up its buffer while the device that made it still exists.
  f.Release();
  sound.ShutDown();
}

TEST_F(SpriteFiles, AnimationStepsThreeFramesAndWraps) {
  Write("set\\run.dms", WriteDms(Set(eDmsRgb565, "run.dms", 3, 0)));
  CSpriteAni a;
  ASSERT_EQ(1, a.Load("run.dms", "set\\", nullptr, nullptr));
  // With zero ticks the first call stays on frame 0, and the wrapping call returns to frame 0. The
  // following call shows it again, which makes a period of four calls for three frames.
  const int kFrames[] = {0, 1, 2, 0, 0, 1, 2, 0};
  for (int i = 0; i < 8; ++i) {
    const bool bWrapped = a.Advance();
    EXPECT_EQ(kFrames[i], a.GetFrameNo()) << i;
    EXPECT_EQ(i == 3 || i == 7, bWrapped) << i;
  }
}

TEST_F(SpriteFiles, OneFrameSetWrapsEveryTPlusTwoCalls) {
  Write("set\\idle.dms", WriteDms(Set(eDmsRgb565, "idle.dms", 1, 2)));
  CSpriteAni a;
  ASSERT_EQ(1, a.Load("idle.dms", "set\\", nullptr, nullptr));
  std::string s;
  for (int i = 0; i < 12; ++i) s += a.Advance() ? 'W' : '.';
  // For T = 2 the wraps fall on calls 4, 8 and 12.
  EXPECT_EQ("...W...W...W", s);  // first wrap after T + 1 calls, then every T + 2
  EXPECT_EQ(0, a.GetFrameNo());
}

TEST_F(SpriteFiles, FrameSoundPlaysAfterTheDelayOfEachLoop) {
  SDmsDesc d = Set(eDmsRgb565, "shot.dms", 2, 0);
  // This wave does not exist. The set must load all the same, and the fake buffer then takes the
  // place of the sound.
  d.s_strSound = "absent.wav";
  d.s_nSoundDelay = 1;
  Write("set\\shot.dms", WriteDms(d));
  CDmsFile f;
  ASSERT_EQ(1, f.Load("shot.dms", "set\\"));
  CFakeBuffer buffer;
  f.AdoptSound(&buffer);
  CFakeSoundDevice device;
  CDxSound sound;
  sound.AttachDevice(&device, nullptr);
  CSpriteAni a;
  a.Share(nullptr, &sound);
  a.Attach(&f);
  std::string s;
  for (int i = 0; i < 10; ++i) {
    // Compared with the count after Advance to see whether this very call started the sound.
    const int nBefore = buffer.m_nPlays;
    const bool bWrapped = a.Advance();
    // Ends the sound at once. A buffer still marked as playing would make the next start go
    // elsewhere, and m_nPlays would miss it.
    buffer.m_nStatus = 0;
    // A sound start wins over a wrap in the trace. With delay 1 the starts fall on calls 2, 5 and
    // 8 and the wraps on 3, 6 and 9.
    s += buffer.m_nPlays > nBefore ? 'S' : (bWrapped ? 'W' : '.');
  }
  // A loop of 3 calls (the wrapping call starts the next one); the sound delay + 1 calls
  // after the attach and after each wrap.
  EXPECT_EQ(".SW.SW.SW.", s);
  // The fake buffer is declared after f and destroyed before it, so f has to let go of the pointer
  // first.
  f.AdoptSound(nullptr);
}

TEST_F(SpriteFiles, PaletteLockKeepsTheSwappedPalette) {
  Write("set\\a.dms", WriteDms(Set(eDmsPal8, "a.dms", 1, 0)));
  Write("set\\b.dms", WriteDms(Set(eDmsPal8, "b.dms", 1, 0)));
  CDmsFile fa, fb;
  ASSERT_EQ(1, fa.Load("a.dms", "set\\"));
  ASSERT_EQ(1, fb.Load("b.dms", "set\\"));
  uint16_t aMine[256] = {};
  CSpriteAni a;
  a.Share(nullptr, nullptr);
  a.Attach(&fa);
  a.SetPalette(aMine);
  // While locked, attaching another set keeps the caller's palette in place of the set's own.
  a.SetPaletteLock(1);
  a.Attach(&fb);
  EXPECT_EQ(aMine, a.GetPalette());
  // RestorePalette goes to the palette of the set now attached, even with the lock on.
  EXPECT_EQ(fb.Palette(), a.RestorePalette());
  a.SetPaletteLock(0);
  // With the lock off, attaching takes over the new set's palette again.
  a.Attach(&fa);
  EXPECT_EQ(fa.Palette(), a.GetPalette());
}

TEST_F(SpriteFiles, MirroredQueriesUseTheMirroredGeometry) {
  SDmsDesc d = Set(eDmsRgb565, "box.dms", 1, 0);
  d.s_vFrames[0].s_nOriginY = 20;
  d.s_vFrames[0].s_Bound = SDmsBox{-2, 0, 10, 20};
  Write("set\\box.dms", WriteDms(d));
  CSpriteAni a;
  ASSERT_EQ(1, a.Load("box.dms", "set\\", nullptr, nullptr));
  SAniRect r;
  a.GetBound(r, 1);
  // Mirroring turns the box around the origin at x = 3: the right side 10 becomes 3 - 10 = -7, and
  // the left side -2 becomes 3 + 2 = 5. Vertically the origin at 20 is just subtracted, giving -20
  // and 0.
  EXPECT_EQ(-7, r.left);
  EXPECT_EQ(-20, r.top);
  EXPECT_EQ(5, r.right);
  EXPECT_EQ(0, r.bottom);
  SAniPoint o;
  a.GetOrigin(o, 1);
  EXPECT_EQ(6, o.x);
}

TEST_F(SpriteFiles, LoadQueueTakesTheLastPushedFirstWithinItsSlice) {
  for (const char* p : {"qa.dms", "qb.dms", "qc.dms"}) Write(std::string("set\\") + p, WriteDms(Set(eDmsRgb565, p, 1, 0)));
  CLoadQueue q;
  q.SetTarget(nullptr, nullptr);
  // A pump that finds the queue empty returns 1. One that did some loading returns 0, even if it
  // took the last entry.
  EXPECT_EQ(1, q.Pump());
  EXPECT_EQ(0, q.GetCount());
  CDmsFile a, b, c;
  ASSERT_EQ(1, q.PushDms(&a, "qa.dms", "set\\"));
  ASSERT_EQ(1, q.PushDms(&b, "qb.dms", "set\\"));
  ASSERT_EQ(1, q.PushDms(&c, "qc.dms", "set\\"));
  // A null target, a name of 30 characters and a folder of 50 are refused on pushing, so the count
  // stays at 3.
  EXPECT_EQ(0, q.PushDms(nullptr, "qa.dms", "set\\"));
  EXPECT_EQ(0, q.PushDms(&a, std::string(30, 'n').c_str(), "set\\"));
  EXPECT_EQ(0, q.PushDms(&a, "qa.dms", std::string(50, 'f').c_str()));
  EXPECT_EQ(3, q.GetCount());
  {
    // At this pace one load uses up the time slice, so each pump takes a single entry: c, then b.
    CFakeClock clock(1000, 30);  // every load takes 30 ms
    EXPECT_EQ(0, q.Pump());
    EXPECT_EQ(1u, c.FrameCount());
    EXPECT_EQ(0u, b.FrameCount());
    EXPECT_EQ(0, q.Pump());
    EXPECT_EQ(1u, b.FrameCount());
    EXPECT_EQ(0u, a.FrameCount());
    // Faster loads don't change the result for the last entry: this pump loads a and returns 0,
    // and the next reports the empty queue.
    clock.SetStep(1);
    EXPECT_EQ(0, q.Pump());
    EXPECT_EQ(1u, a.FrameCount());
    EXPECT_EQ(1, q.Pump());
  }
  EXPECT_EQ(3, q.GetDone());
}

TEST_F(SpriteFiles, LoadQueueRetriesAFailedLoadFirst) {
  Write("set\\ok.dms", WriteDms(Set(eDmsRgb565, "ok.dms", 1, 0)));
  // A late.dms left by an earlier run would make the first attempts succeed.
  DeleteFileA("kor\\set\\late.dms");
  CLoadQueue q;
  CSpriteAni a;
  CDmsFile f;
  q.PushDms(&f, "ok.dms", "set\\");
  // Pushed last, so it is tried first and stands in front of ok.dms.
  q.PushAni(&a, "late.dms", "set\\");
  CBoxRecorder boxes;
  // A pump returns 2 on a failed load and keeps the entry in front. Each attempt shows its box
  // again, hence two boxes after two pumps, and ok.dms is not reached.
  EXPECT_EQ(2, q.Pump());
  EXPECT_EQ(2, q.Pump());
  EXPECT_EQ(0, q.GetDone());
  EXPECT_EQ(0u, f.FrameCount());
  EXPECT_EQ(2u, boxes.m_vBoxes.size());
  Write("set\\late.dms", WriteDms(Set(eDmsRgb565, "late.dms", 1, 0)));
  // Once the file exists, the same pump loads it and goes on to ok.dms.
  EXPECT_EQ(0, q.Pump());
  EXPECT_EQ(2, q.GetDone());
  EXPECT_EQ(1, a.GetFrameCount());
}

TEST_F(SpriteFiles, StageHeaderChecksItsNameAndGivesStartPoints) {
  CreateDirectoryA("kor\\data", nullptr);
  CreateDirectoryA("kor\\data\\map", nullptr);
  CreateDirectoryA("kor\\data\\map\\ice", nullptr);
  CreateDirectoryA("kor\\data\\map\\toy", nullptr);
  std::vector<SDmsPoint> starts(16);
  for (int i = 0; i < 16; ++i) starts[size_t(i)] = SDmsPoint{100 + i, 200 + i};
  CDmsBytes b = WriteSmp("ICE.smp", starts);
  // The stored name begins at byte 1; overwriting seven characters keeps the length unchanged.
  std::memcpy(&b[1], "ICE.SMP", 7);  // stored name in another letter case
  Write("data\\map\\ice\\ice.smp", b);
  // The toy stage gets a header with the ice stage's name, so its load must fail on the name
  // check.
  Write("data\\map\\toy\\toy.smp", WriteSmp("ice.smp", starts));
  CMapHeader h;
  CBoxRecorder boxes;
  ASSERT_EQ(1, h.Load(1));
  POINT p;
  h.GetStartPos(p, 15);
  EXPECT_EQ(115, p.x);
  EXPECT_EQ(215, p.y);
  // The header holds 16 points, so 15 is the last index; beyond it the answer is 0, 0 and not the
  // memory behind the table.
  h.GetStartPos(p, 16);
  EXPECT_EQ(0, p.x);
  EXPECT_EQ(0, p.y);
  EXPECT_EQ(0, h.Load(6));
  EXPECT_EQ(0, h.Load(0));
  EXPECT_EQ(0, h.Load(12));
  // Three refused loads give three boxes; the good load of stage 1 added none.
  ASSERT_EQ(3u, boxes.m_vBoxes.size());
  EXPECT_EQ("SMP File Name Error!", boxes.m_vBoxes[0].s_strCaption);
  EXPECT_EQ("kor\\data\\map\\toy\\toy.smp", boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("SMP File Read Error!", boxes.m_vBoxes[1].s_strCaption);
}

namespace {

struct STextCase {
  const char* s_pName;
  int32_t s_nWidth;
  const char* s_pText;
};

class TextSprite : public SpriteFiles, public ::testing::WithParamInterface<STextCase> {};

// Bitmap rows are padded to 4 bytes. At 2 bytes a pixel, width 29 takes 58 bytes and is padded to
// 60, while 30 and 32 need no padding.
const STextCase kText[] = {
    {"WidthOfFour", 32, "Hi"},
    {"OddWidth", 29, "Hi"},
    {"TextWiderThanBackground", 30, "a long line of text that does not fit"},
    {"EmptyText", 31, ""},
};

}  // namespace

TEST_P(TextSprite, BuildsOneRunPerRowOverTheBackground) {
  const STextCase& c = GetParam();
  const uint16_t kBack = (4 << 11) | (8 << 5) | 12;
  SDmsDesc d = Set(eDmsRgb565, "scroll_back.dms", 1, 0);
  d.s_vFrames[0].s_nWidth = c.s_nWidth;
  d.s_vFrames[0].s_nHeight = 16;
  // Filled after the new size is set, since the pixels made for 10x4 no longer fit the frame.
  FillRect(d.s_vFrames[0], kBack);
  Write("set\\scroll_back.dms", WriteDms(d));
  CHiddenWindow window;
  // The background file is RGB565 while this engine packs RGB555, so the test also shows that the
  // colours are converted.
  CSpeedEngineManager engine;  // never created: only its colour packing is used (RGB555 default)
  CTextSprite t;
  ASSERT_EQ(1, t.Init("scroll_back.dms", "set\\", nullptr, &engine, window.m_hWnd, "Arial"));
  t.SetText(c.s_pText, RGB(255, 255, 255));
  ASSERT_NE(nullptr, t.GetBuilt());
  ASSERT_NE(nullptr, t.GetAni());
  const SDmsFrame& f = t.GetBuilt()->Frame(0);
  // Counted in 16-bit words: three run words and the pixels for each of 16 rows, so width 32 gives
  // 35 * 16 = 560.
  EXPECT_EQ(uint32_t((3 + c.s_nWidth) * 16), f.s_Rec.s_nDataSize);
  EXPECT_EQ(24, f.s_Rec.s_nReserved0);
  EXPECT_STREQ("temp.dms", t.GetBuilt()->Header().s_szName);
  // Six pixels a character, not cut to the background: "Hi" gives 12, and the long line gives 222
  // on a background of 30.
  EXPECT_EQ(6 * int32_t(std::strlen(c.s_pText)), t.GetTextWidth());
  // Background in the engine's packing: 8-bit channels 32, 32, 96 from the RGB565 source.
  const uint16_t nBack = engine.MakeColor(4 << 3, 8 << 2, 12 << 3);
  // The text (at y 2, 12 high, smoothed by GDI) leaves the top and bottom rows and, for a
  // short text, the right edge as background; a wrong row stride would shear them.
  int nChanged = 0;
  // At width 29 the text "Hi" needs 12 of the 21 pixels allowed and counts as short. The long line
  // does not, so its right edge is left unchecked.
  const bool bShort = 6 * std::strlen(c.s_pText) < size_t(c.s_nWidth) - 8;
  for (int32_t y = 0; y < 16; ++y) {
    const uint16_t* row = f.s_pPixels16 + size_t(y) * size_t(3 + c.s_nWidth);
    // One run, nothing skipped, the full width: the background is opaque, so no row needs a second
    // run.
    ASSERT_EQ(1, row[0]);
    ASSERT_EQ(0, row[1]);
    ASSERT_EQ(c.s_nWidth, row[2]);
    for (int32_t x = 0; x < c.s_nWidth; ++x) {
      const bool bEdge = y == 0 || y == 15 || (bShort && x == c.s_nWidth - 1);
      if (bEdge) {
        EXPECT_EQ(nBack, row[3 + x]) << x << "," << y;
      }
      if (row[3 + x] != nBack) ++nChanged;
    }
  }
  // Smoothing makes the number of touched pixels vary, so a text just has to change more than a
  // few. An empty text must change none.
  if (c.s_pText[0]) EXPECT_GT(nChanged, 4);
  else EXPECT_EQ(0, nChanged);
}

INSTANTIATE_TEST_SUITE_P(Widths, TextSprite, ::testing::ValuesIn(kText),
                         [](const ::testing::TestParamInfo<STextCase>& i) { return i.param.s_pName; });
