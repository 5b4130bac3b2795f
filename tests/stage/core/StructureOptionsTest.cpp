// The options and the word mission: the aiming solver's rows, a motion pattern's legs,
// elliptic regions against rectangles, random placement on a narrow map, the word list's
// refusals, the double letter and the rows of missing letters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "AimSolver.h"
#include "StageWriter.h"
#include "StructureDoubles.h"
#include "WordMission.h"

namespace {

// The speed is 0 where no arc within 60 to 80 degrees can reach the target, yet angle and facing
// must still be usable. For (110, 100) from (100, 300) the target lies 10 across and 200 up, about
// 87 degrees, beyond the largest angle of 80.
TEST(AimSolver, RowsAreFiniteAndLevelTargetAt300Gives70) {
  struct {
    int32_t tx, ty, sx, sy, nWind;
    bool bZero;
    double dAngle;  // < 0: any
    int32_t nFacing;
  } rows[] = {
      {100, 0, 100, 300, 0, true, 80, 0},    // straight above
      {100, 600, 100, 300, 0, true, 80, 0},  // straight below
      {100, 300, 100, 300, 0, true, 80, 0},  // at the source
      {400, 300, 100, 300, 0, false, 70, 1}, // level at 300
      {-200, 300, 100, 300, 0, false, 70, 0},
      {110, 100, 100, 300, 0, true, 80, 1},  // steeper than the largest angle
      {400, 300, 100, 300, 30, false, -1, -1},  // the wind turns the shot round
      {400, 300, 100, 300, -30, false, -1, 1},
      {400, 500, 100, 300, 21, false, -1, -1},
  };
  for (const auto& r : rows) {
    // Both outputs start at -1, so a solver that left one unset would fail the checks on range or
    // facing.
    double dAngle = -1;
    int32_t nFacing = -1;
    const double s = SolveAim(r.tx, r.ty, r.sx, r.sy, &dAngle, &nFacing, 60, 80, r.nWind, 20);
    EXPECT_TRUE(std::isfinite(s));
    EXPECT_TRUE(std::isfinite(dAngle));
    EXPECT_EQ(s == 0, r.bZero) << r.tx << "," << r.ty;
    if (r.dAngle >= 0) {
      EXPECT_NEAR(dAngle, r.dAngle, 1e-6) << r.tx << "," << r.ty;
    }
    EXPECT_GE(dAngle, 0);
    EXPECT_LE(dAngle, 90);
    // A row with facing -1 skips this check; under wind the side depends on the wind's strength as
    // well as on the target.
    if (r.nFacing >= 0) {
      EXPECT_EQ(nFacing, r.nFacing) << r.tx << "," << r.ty;
    }
  }
}

// The last argument is the gravity. With 0 no falling arc exists, so the solver has to return 0
// instead of dividing its way to an infinite speed or angle.
TEST(AimSolver, NoGravityGivesSpeedZero) {
  double dAngle = 0;
  int32_t nFacing = 0;
  EXPECT_EQ(SolveAim(400, 300, 100, 300, &dAngle, &nFacing, 60, 80, 0, 0), 0);
  EXPECT_TRUE(std::isfinite(dAngle));
}

// A draw function that returns the caller's number unchanged each time, so a test chooses the
// outcome of all draws at once. The pointer must refer to a uint32_t.
uint32_t Fixed(void* p) { return *static_cast<uint32_t*>(p); }

TEST(StructureOptions, PatternZeroMovesTwoPixelsATickOutAndBack) {
  SStructureWorld w(0, 1600, 800);
  uint32_t nDraw = 0;
  // Links built by hand, because this structure is not made through the set: it gets the set and
  // the fixed draw, and no effects, shots or fires.
  SStructureLinks l = {&w.m_Scene, &w.m_Grid, nullptr, nullptr, nullptr, &w.m_Set, nullptr, nullptr, nullptr,
                       &Fixed, &nDraw};
  CTestStructure s;
  s.Init(3, l, 100, 50, &w.m_Sprites, w.m_Set.GetFront(), 0, SStructureOptions{0, 1, 0, 0, 2, 0});
  EXPECT_EQ(s.GetMotionSpeed(), 2);
  EXPECT_EQ(s.GetMotionReach(), 200);
  // A reach of 200 at 2 pixels a tick takes 100 ticks: x runs from 100 to 300, then the next 100
  // ticks bring it back to 100.
  for (int t = 1; t <= 100; ++t) {
    s.StepMotion();
    ASSERT_EQ(s.GetX(), 100 + 2 * t);
  }
  for (int t = 1; t <= 100; ++t) {
    s.StepMotion();
    ASSERT_EQ(s.GetX(), 300 - 2 * t);
  }
  // Tick 201 starts the outward leg again, so x is 102; y has not moved through the whole cycle.
  s.StepMotion();  // a new cycle
  EXPECT_EQ(s.GetX(), 102);
  EXPECT_EQ(s.GetY(), 50);
}

TEST(StructureOptions, RandomSettingsAndPatternsBeyondSevenDoNothing) {
  SStructureWorld w(0);
  uint32_t nDraw = 4;
  SStructureLinks l = {&w.m_Scene, &w.m_Grid, nullptr, nullptr, nullptr, &w.m_Set, nullptr, nullptr, nullptr,
                       &Fixed, &nDraw};
  CTestStructure a, b;
  // With each draw fixed at 4, the settings 7, 3 and 3 resolve to pattern 4, reach 100 and speed
  // 5.
  a.Init(3, l, 100, 50, &w.m_Sprites, w.m_Set.GetFront(), 0, SStructureOptions{0, 1, 7, 3, 3, 0});
  EXPECT_EQ(a.GetMotionPattern(), 4);
  EXPECT_EQ(a.GetMotionReach(), 100);
  EXPECT_EQ(a.GetMotionSpeed(), 5);
  // Pattern 9 has no motion of its own, and ten steps must leave the position as it was.
  b.Init(3, l, 100, 50, &w.m_Sprites, w.m_Set.GetFront(), 0, SStructureOptions{0, 1, 9, 0, 0, 0});
  for (int i = 0; i < 10; ++i) b.StepMotion();
  EXPECT_EQ(b.GetX(), 100);
  EXPECT_EQ(b.GetY(), 50);
}

// What counts is the nearest point of the character's rectangle, not its position. For (350, 370)
// that is the corner (340, 340), 40 away on both axes: 1600 + 1600 = 3200 exceeds 50 squared,
// 2500, so it is outside. At (360, 330) the left edge is exactly 50 away, and the limit itself
// counts as inside.
TEST(StructureOptions, RegionEllipseMeetsRectanglesByTheirArea) {
  SStructureWorld w(0);
  CTestStructure s;
  SStructureLinks l = {&w.m_Scene, &w.m_Grid, nullptr, nullptr, nullptr, &w.m_Set, nullptr, nullptr, nullptr,
                       nullptr, nullptr};
  s.Init(3, l, 300, 300, &w.m_Sprites, w.m_Set.GetFront(), 0, SStructureOptions{8, 0, 0, 0, 0, 0});
  struct {
    int32_t x, y;
    int bIn;
  } rows[] = {
      {300, 300, 1},  // the centre
      {345, 330, 1},  // rectangle x 335..355, y 300..330: its corner (335, 300) lies 35 away
      {350, 370, 0},  // nearest corner (340, 340): inside the ellipse's box, outside the ellipse
      {360, 330, 1},  // the left edge at 350 reaches it
      {361, 330, 0},
  };
  for (const auto& r : rows) {
    // A new character for each row, so the number of logged calls belongs to this row alone: one
    // when inside, none when outside.
    CFakeCharacter c(r.x, r.y);
    s.RegionTestCharacter(2, &c);  // radius 50
    EXPECT_EQ(s.IsInRegion(), r.bIn) << r.x << "," << r.y;
    EXPECT_EQ(c.m_vCalls.size(), size_t(r.bIn));
  }
}

// A width of 64 holds no whole hundred, so a draw taken modulo that count would divide by zero.
// The result is not held to the map: 77 lies past its right edge and -170 above its top.
TEST(StructureOptions, PlaceRandomlyOnANarrowMapUsesNoHundreds) {
  SStructureWorld w(0, 64, 64, 4);
  uint32_t nDraw = 57;
  SStructureLinks l = {&w.m_Scene, &w.m_Grid, nullptr, nullptr, nullptr, &w.m_Set, nullptr, nullptr, nullptr,
                       &Fixed, &nDraw};
  CTestStructure s;
  s.Init(3, l, 0, 0, &w.m_Sprites, w.m_Set.GetFront(), 0, SStructureOptions());
  s.PlaceRandomly();
  EXPECT_EQ(s.GetX(), 77);
  EXPECT_EQ(s.GetY(), -170);
}

TEST(WordMission, DoubleLetterIsStruckOffInTurn) {
  CWordMission m;
  m.SetWords("apple", "kiwi");
  m.SetWordCount(2);
  m.StartWord();
  // Letters are numbered from a = 0, so 15 is p. A hit strikes off the first p still present by
  // writing '0' over it; the third hit finds none and returns 0.
  EXPECT_EQ(m.OnLetterHit(15), 1);
  EXPECT_STREQ(m.GetWord(0), "a0ple");
  EXPECT_EQ(m.OnLetterHit(15), 1);
  EXPECT_STREQ(m.GetWord(0), "a00le");
  EXPECT_EQ(m.OnLetterHit(15), 0);
  EXPECT_EQ(m.IsWordDone(), 0);
  // The remaining a, l and e; their order in the word does not matter.
  for (int32_t c : {0, 11, 4}) EXPECT_EQ(m.OnLetterHit(c), 1);
  EXPECT_EQ(m.IsWordDone(), 1);
  EXPECT_EQ(m.IsWordComplete(), 1);
}

TEST(WordMission, ThirteenMissingLettersInRows) {
  CWordMission m;
  m.SetWords("abcdefghijklmnopq", "x");
  m.SetWordCount(1);
  m.StartWord();
  m.OnLetterHit(0);
  m.OnLetterHit(3);
  m.OnLetterHit(7);
  m.OnLetterHit(16);  // 13 left: b c e f g i j k l m n o p
  std::vector<SLetterPlace> vLetters, vSeparators;
  m.LayOut(1, &vLetters, &vSeparators);
  ASSERT_EQ(vLetters.size(), 13u);
  EXPECT_TRUE(vSeparators.empty());
  for (size_t k = 0; k < 13; ++k) {
    // Ten letters to a row, 23 pixels apart, with the second row 36 higher. Letter 12 is the third
    // of its row: x 556 + 46 = 602, y 461.
    EXPECT_EQ(vLetters[k].s_nX, 556 + 23 * int32_t(k % 10));
    EXPECT_EQ(vLetters[k].s_nY, k < 10 ? 497 : 461);
  }
  EXPECT_EQ(vLetters[0].s_nFrame, 1);
  EXPECT_EQ(vLetters[12].s_nFrame, 15);
  // The same 13 letters are missing, but with 0 as first argument just ten are placed.
  m.LayOut(0, &vLetters, &vSeparators);
  EXPECT_EQ(vLetters.size(), 10u);
  // Index 1 equals the word count, so no word is left. The vector still held ten letters, which
  // shows that LayOut empties it.
  m.SetWordIndex(1);
  m.LayOut(1, &vLetters, &vSeparators);  // all words done: nothing
  EXPECT_TRUE(vLetters.empty());
}

TEST(WordMission, RefusedListsLeaveTheWords) {
  std::vector<std::string> vGood = MakeDemoWords();
  ASSERT_EQ(vGood.size(), 246u);
  std::vector<std::string> vLong = vGood, vUpper = vGood, vShort = vGood;
  vLong[100] = "abcdefghijklmnopqrst";  // 20 letters
  vUpper[3] = "Word";
  vShort.pop_back();
  // Each list breaks a single rule: a word of 20 letters, a capital, or 245 entries instead of
  // 246. A refusal must leave both earlier words, and no draw is needed, hence the null function.
  for (const auto* pList : {&vLong, &vUpper, &vShort}) {
    const std::vector<uint8_t> v = WriteWordList(*pList);
    CWordMission m;
    m.SetWords("keep", "these");
    EXPECT_EQ(m.LoadWordList(v.data(), v.size(), nullptr, nullptr), 0);
    EXPECT_STREQ(m.GetWord(0), "keep");
    EXPECT_STREQ(m.GetWord(1), "these");
  }
  const std::vector<uint8_t> v = WriteWordList(vGood);
  uint32_t nDraw = 245;
  CWordMission m;
  ASSERT_EQ(m.LoadWordList(v.data(), v.size(), &Fixed, &nDraw), 1);
  // 245 mod 246 takes the last word, then 245 mod 245 the first.
  EXPECT_EQ(std::string(m.GetWord(0)), vGood[245]);
  EXPECT_EQ(std::string(m.GetWord(1)), vGood[0]);
}

// Five are asked for but three exist. With each draw 1: 1 mod 3 takes 8, 1 mod 2 takes 9 from 7
// and 9, and 1 mod 1 takes the 7 left. The fourth output keeps its 0.
TEST(WordMission, PickDistinctTakesAtMostTheEntries) {
  const int32_t anIn[3] = {7, 8, 9};
  int32_t anOut[5] = {};
  uint32_t nDraw = 1;
  EXPECT_EQ(PickDistinct(anOut, anIn, 5, 3, &Fixed, &nDraw), 3u);
  EXPECT_EQ(anOut[0], 8);
  EXPECT_EQ(anOut[1], 9);
  EXPECT_EQ(anOut[2], 7);
  EXPECT_EQ(anOut[3], 0);
}

}  // namespace
