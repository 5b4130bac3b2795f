// The program's platform-free parts: the argument table, the frame clock, the fixed tables,
// the session rules and the evolution libraries' file table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppArgs.h"
#include "AppSession.h"
#include "AppTables.h"
#include "EvolveFiles.h"
#include "SessionData.h"
#include "TickScheduler.h"
#include "ValueStore.h"

namespace {

// One row of the argument table: the words after the program name, then the value Parse returns
// and the fields it leaves in SAppArgs. An empty string in a row means that field must come back
// empty.
struct SArgsCase {
  std::vector<const char*> s_vArgs;  // after the program
  int s_nResult;
  const char* s_pMode;
  const char* s_pUser;
  const char* s_pTicket;
  int s_bTicketFlag;
  int s_bDeveloper;
};

TEST(AppArgs, TableByArgumentCount) {
  const char* kTicket = "0123456789abcdef01234567";
  // The first argument holds two words. The second decides the result: every row with "1" there
  // gives 1, while "0 2", "1 3", a lone "0" and no argument give 0. User and ticket are taken only
  // when the argument count fits. The developer switch is matched with its case, so "/VORBINEX"
  // leaves the user empty and the developer flag 0.
  const SArgsCase cases[] = {
      {{"1 1", "x", "player", "y", kTicket}, 1, "1", "player", kTicket, 1, 0},
      {{"0 2", "x", "player", "y", kTicket}, 0, "0", "", "", 0, 0},
      {{"0", "x", "player", "y", kTicket}, 0, "0", "", "", 0, 0},
      {{"1 1", "x", "dev", "y", kTicket, "/vorbinex"}, 1, "", "dev", kTicket, 0, 1},
      {{"1 1", "x", "dev", "y", kTicket, "/VORBINEX"}, 1, "1", "", "", 0, 0},
      {{"1 3", "x", "dev", "y", kTicket, "other"}, 0, "1", "", "", 0, 0},
      {{"0 1"}, 1, "0", "", "", 0, 0},
      {{}, 0, "", "", "", 0, 0},
  };
  for (const SArgsCase& c : cases) {
    std::vector<const char*> v = {"quorvel.exe"};
    // The program name stands in front as in a real argv, so the count given to Parse is one more
    // than the row's words: the row with only "0 1" is parsed with 2.
    v.insert(v.end(), c.s_vArgs.begin(), c.s_vArgs.end());
    SAppArgs a;
    SCOPED_TRACE(v.size());
    EXPECT_EQ(c.s_nResult, AppArgs::Parse(int32_t(v.size()), v.data(), a));
    EXPECT_STREQ(c.s_pMode, a.s_szMode);
    EXPECT_STREQ(c.s_pUser, a.s_szUserId);
    EXPECT_STREQ(c.s_pTicket, a.s_szTicket);
    EXPECT_EQ(c.s_bTicketFlag, a.s_bTicketFlag);
    EXPECT_EQ(c.s_bDeveloper, a.s_bDeveloper);
  }
}

TEST(AppArgs, OverlongWordsAreCutInsideTheirBuffers) {
  const std::string strLong(200, 'A');
  // The first word has 15 digits and is cut to 9, yet the "1" behind the space is still found, so
  // cutting must not shift where the second word starts. The two 200-character words keep 29
  // characters each.
  std::vector<const char*> v = {"q", "123456789012345 1", "x", strLong.c_str(), "y", strLong.c_str()};
  SAppArgs a;
  ASSERT_EQ(1, AppArgs::Parse(6, v.data(), a));
  EXPECT_STREQ("123456789", a.s_szMode);
  EXPECT_STREQ("1", a.s_szValid);
  EXPECT_EQ(29u, std::strlen(a.s_szUserId));
  EXPECT_EQ(29u, std::strlen(a.s_szTicket));
  EXPECT_EQ(0, AppArgs::TicketValid(a));  // not 24 characters
}

TEST(AppArgs, TicketFlagNeedsExactly24Characters) {
  // Lengths on both sides of 24 show that the test is for equality, not for a minimum. Parse
  // answers 1 for all three, so a caller learns of a wrong ticket length only from TicketValid.
  for (int n : {23, 24, 25}) {
    const std::string strTicket(size_t(n), 'a');
    std::vector<const char*> v = {"q", "1 1", "x", "u", "y", strTicket.c_str()};
    SAppArgs a;
    ASSERT_EQ(1, AppArgs::Parse(6, v.data(), a));
    EXPECT_EQ(n == 24 ? 1 : 0, AppArgs::TicketValid(a)) << n;
    EXPECT_EQ(1, AppArgs::LaunchMode(a));
  }
}

TEST(TickScheduler, CarriesTheRemainderAndCatchesUpAfterAStall) {
  CTickScheduler clock;
  clock.Reset(1000);
  // A call that yields no tick must leave the start at 1000. Then 1100 is 100 ms on, which gives
  // three ticks of 33 ms and moves the start to 1099, and 1132 is exactly 33 ms after that.
  EXPECT_EQ(0u, clock.Due(1032));   // 32 ms: nothing
  EXPECT_EQ(3u, clock.Due(1100));   // 100 ms: three ticks, 1 ms carried
  EXPECT_EQ(1099u, clock.GetLast());
  EXPECT_EQ(1u, clock.Due(1132));   // the carried 1 ms completes the next tick
  // From 1132 to 2132 is 1000 ms, and 30 ticks take 990 of them. Without the Reset below, the 10
  // ms left over and the whole gap up to 5000 would be paid out as ticks too.
  EXPECT_EQ(30u, clock.Due(2132));  // a one-second stall is made up at once
  clock.Reset(5000);                // after a scene creation: loading time is not made up
  EXPECT_EQ(0u, clock.Due(5010));
  EXPECT_EQ(1u, clock.Due(5033));
}

TEST(TickScheduler, WrapsWithTheClock) {
  CTickScheduler clock;
  clock.Reset(0xFFFFFFF0u);
  // Up to the wrap there are 16 ms and after it 54, together 70, which is two ticks. This holds
  // only while the elapsed time is an unsigned 32-bit difference; comparing the two times directly
  // would see the clock run backwards.
  EXPECT_EQ(2u, clock.Due(0x00000036u));  // 70 ms across the wrap
}

TEST(AppTables, WaveFramesHoldTheirShape) {
  const int32_t k0[] = {0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 24, 25, 26, 27, 27, 28, 28, 29, 29};
  const int32_t k19[] = {0, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 20, 21, 22, 23, 25, 26, 28};
  const int32_t k37[] = {0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 28, 28, 29, 29};
  EXPECT_EQ(0, std::memcmp(k0, AppTables::WaveFrame(0), sizeof k0));
  EXPECT_EQ(0, std::memcmp(k19, AppTables::WaveFrame(19), sizeof k19));
  EXPECT_EQ(0, std::memcmp(k37, AppTables::WaveFrame(37), sizeof k37));
  // The pointers are compared, not the contents: frame 38 must be the very row of frame 0, so a
  // running frame counter can be passed without reducing it first.
  EXPECT_EQ(AppTables::WaveFrame(0), AppTables::WaveFrame(38));
  for (uint32_t f = 0; f < AppTables::kWaveFrames; ++f) {
    const int32_t* p = AppTables::WaveFrame(f);
    // For the last f this asks for a frame past the end and relies on the wrap, so the step from
    // the last frame back to the first is held to the same limit as the others.
    const int32_t* q = AppTables::WaveFrame(f + 1);
    for (uint32_t r = 0; r < AppTables::kWaveRows; ++r) {
      EXPECT_GE(p[r], 0);
      EXPECT_LE(p[r], 29);
      if (r) {
        EXPECT_LE(p[r - 1], p[r]) << f << " " << r;
      }
      // No row may move by more than 2 from one frame to the next; an edited table with a bigger
      // step would make the wave jump.
      EXPECT_LE(std::abs(p[r] - q[r]), 2) << f << " " << r;
    }
  }
}

TEST(AppTables, ScreenshotNamesVolumesAndColours) {
  char sz[256];
  AppTables::ScreenshotName(7, sz, sizeof sz);
  // The number is padded to at least five digits but not cut to five: 7 becomes 00007, while
  // 123456 keeps its six.
  EXPECT_STREQ("screen_shot\\00007.bmp", sz);
  AppTables::ScreenshotName(123456, sz, sizeof sz);
  EXPECT_STREQ("screen_shot\\123456.bmp", sz);
  EXPECT_EQ(-1430, AppTables::MusicVolume(51));
  // The two scales differ, so the functions can't be swapped: the same setting of 51 gives -1430
  // for music and -1470 for sound.
  EXPECT_EQ(-1470, AppTables::SoundVolume(51));
  EXPECT_EQ(2000, AppTables::MusicVolume(100));
  EXPECT_EQ(-3000, AppTables::SoundVolume(0));
  EXPECT_EQ(0xD6C3FFu, AppTables::TeamColor(0));  // (255, 195, 214), red in the low byte
  EXPECT_EQ(0xDEBEA5u, AppTables::TeamColor(7));
  EXPECT_EQ(-15.0f, AppTables::Reverb(9).s_fMix);
  EXPECT_STREQ("stage10.mid", AppTables::MusicFile(8));
  // Past the last name the answer is null, so a caller has to test it before use.
  EXPECT_EQ(nullptr, AppTables::MusicFile(9));
  EXPECT_STREQ("GulimChe", AppTables::FontFace(7));
  EXPECT_STREQ("MS Gothic", AppTables::FontFace(2));
}

TEST(AppTables, TicketBytes) {
  uint8_t a[12];
  AppTables::ParseTicket("0A1b2C3d4E5f60718293A4B5", a);
  const uint8_t kWant[12] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71, 0x82, 0x93, 0xA4, 0xB5};
  EXPECT_EQ(0, std::memcmp(kWant, a, 12));
  // The array still holds the first ticket here. a[2] was 0x2C, so reading 0 afterwards proves
  // that ParseTicket clears the bytes it has no digits for. The later calls use the same trick:
  // "zz" must turn a[0] from 0x0A to 0, and null must turn a[1] from 0x1B to 0.
  AppTables::ParseTicket("0A1B", a);  // the missing bytes stay 0
  EXPECT_EQ(0x1B, a[1]);
  EXPECT_EQ(0, a[2]);
  AppTables::ParseTicket("zz1B", a);  // a pair that cannot be read stays 0
  EXPECT_EQ(0, a[0]);
  EXPECT_EQ(0x1B, a[1]);
  AppTables::ParseTicket(nullptr, a);
  EXPECT_EQ(0, a[1]);
}

TEST(AppSession, IgnoredNamesAndSlotLimits) {
  CValueStore store;
  CSessionData session;
  session.Reset(&store);
  // The name goes into slot 3 with the slots before it left alone, so the search may not stop at
  // an unused slot. An empty name must not match such a slot either.
  std::strcpy(session.GetIgnore(3), "Rival");
  EXPECT_EQ(1, AppSession::IsIgnored(session, "Rival"));
  EXPECT_EQ(0, AppSession::IsIgnored(session, "rival"));
  EXPECT_EQ(0, AppSession::IsIgnored(session, ""));
  EXPECT_EQ(0, AppSession::IsIgnored(session, nullptr));

  store.Seed();
  // 7000 equals the second limit exactly, so flags 0 and 1 are set and flag 2 is not: reaching a
  // limit counts.
  store.Set(30 + 2, 7000);  // line 2: limits 2500, 7000, 13000
  session.Record().s_nCreatureLine = 2;
  AppSession::CheckSlotLimits(session, 2);
  EXPECT_EQ(1u, session.Record().s_anStageFlag[0]);
  EXPECT_EQ(1u, session.Record().s_anStageFlag[1]);
  EXPECT_EQ(0u, session.Record().s_anStageFlag[2]);
  store.Set(30 + 3, 100000);
  session.Record().s_nCreatureLine = 3;  // the own line 3 never keeps flag 0
  // Flag 0 is still 1 from the call before, so the 0 below shows that the call clears flags as
  // well as setting them.
  AppSession::CheckSlotLimits(session, 3);
  EXPECT_EQ(0u, session.Record().s_anStageFlag[0]);
  EXPECT_EQ(1u, session.Record().s_anStageFlag[2]);
}

TEST(EvolveFiles, StagesQueueTheirFilesAndNameTheBlackLines) {
  EXPECT_EQ(66, EvolveFiles::FileCount(1));
  EXPECT_EQ(74, EvolveFiles::FileCount(2));
  EXPECT_EQ(69, EvolveFiles::FileCount(3));
  for (int32_t nStage = 1; nStage <= 3; ++nStage)
    for (int32_t nIndex = 0; nIndex < 3; ++nIndex) {
      // BlackSlot turns a line index into a slot number and Slot turns that into the entry, whose
      // evolution id must be the index again. If the table is reordered, both have to change
      // together.
      const EvolveFiles::SSlot* p = EvolveFiles::Slot(nStage, EvolveFiles::BlackSlot(nStage, nIndex));
      ASSERT_NE(nullptr, p);
      EXPECT_EQ(nIndex, p->s_nEvoId) << nStage;  // the caller passes its line id
      EXPECT_NE(nullptr, p->s_pBlackFolder) << nStage;
    }
  // An index out of range gives slot 0, not a negative number, so the result alone doesn't tell a
  // caller that the index was wrong. Slot itself answers null past its end.
  EXPECT_EQ(0, EvolveFiles::BlackSlot(1, 3));
  EXPECT_EQ(nullptr, EvolveFiles::Slot(1, 8));
  // Stage 3's zeppik line starts in two parts and leaves the plain start empty.
  const EvolveFiles::SSlot* pZep = EvolveFiles::Slot(3, 5);
  // The whole file list is scanned because the order of the members in it is not fixed by this
  // test.
  bool bStart = false, bStart1 = false;
  for (int32_t i = 0; i < pZep->s_nFiles; ++i) {
    bStart |= pZep->s_pFiles[i].s_nMember == EvolveFiles::eStart;
    bStart1 |= pZep->s_pFiles[i].s_nMember == EvolveFiles::eStart1;
  }
  EXPECT_FALSE(bStart);
  EXPECT_TRUE(bStart1);
  EXPECT_NE(nullptr, EvolveFiles::Slot(3, 3)->s_pWingFolder);
}

}  // namespace
