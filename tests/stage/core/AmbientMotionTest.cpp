// Ambient objects: start lines of slots 0 and 107, the wind's drift, a respawn before the
// move, the butterflies' turn with the wind, and an animation without frames.
#include <gtest/gtest.h>

#include <vector>

#include "AmbientMotion.h"

namespace {

// Replays a fixed list of draws, then zeros.
struct SDraws {
  std::vector<uint32_t> s_v;
  size_t s_n = 0;
};
uint32_t Next(void* p) {
  SDraws* d = static_cast<SDraws*>(p);
  return d->s_n < d->s_v.size() ? d->s_v[d->s_n++] : 0;
}

struct SStart {
  int32_t s_nKind, s_nSlot;
  std::vector<uint32_t> s_vDraws;  // after the look's draw for kinds 5..7
  int32_t s_nX, s_nY, s_nSpeed;
};

class AmbientStart : public ::testing::TestWithParam<SStart> {};

TEST_P(AmbientStart, PlacesOnTheKindsLine) {
  SDraws d{GetParam().s_vDraws};
  CAmbientMotion m;
  m.Init(GetParam().s_nKind, GetParam().s_nSlot, nullptr, 864, &Next, &d);
  m.Respawn(5);
  EXPECT_EQ(m.GetX(), GetParam().s_nX);
  EXPECT_EQ(m.GetY(), GetParam().s_nY);
  EXPECT_EQ(m.GetSpeed(), GetParam().s_nSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, AmbientStart,
    ::testing::Values(SStart{0, 0, {0, 0, 0, 0}, -1900, 0, 1},          // falling, slot 0, lowest
                      SStart{0, 0, {9, 9, 3, 9}, -1801, -900, 4},       // falling, slot 0, highest
                      SStart{3, 107, {0, 0, 0, 0}, 8800, 864, 1},       // rising, slot 107
                      SStart{3, 107, {19, 29, 7, 9}, 8899, 1764, 4},    // draws taken modulo
                      SStart{6, 1, {2, 5, 5, 1, 2}, -1745, 1064, 2}));  // balloon 2, then the place

TEST(AmbientMotion, WindDriftsTwoPixelsEitherWay) {
  for (int32_t nWind : {25, -25, 9, 0}) {
    int32_t nW = nWind;
    SDraws d;
    CAmbientMotion m;
    m.Init(0, 40, &nW, 864, &Next, &d);
    m.Respawn(1);
    const int32_t x = m.GetX(), y = m.GetY();
    m.Step(1, nullptr);
    EXPECT_EQ(m.GetX() - x, nWind / 10) << nWind;
    EXPECT_EQ(m.GetY() - y, 1) << nWind;
  }
}

TEST(AmbientMotion, LeavingObjectIsPlacedAnewBeforeItMoves) {
  SDraws d{{0, 0, 0, 0, 0, 2, 2, 1, 3, 4}};  // the first place and frame, then the new ones
  CAmbientMotion m;
  m.Init(1, 2, nullptr, 864, &Next, &d);
  m.Respawn(6);
  m.SetPosition(10, 865);
  int32_t nFrame = -1;
  m.Step(6, &nFrame);
  EXPECT_EQ(m.GetX(), 100 - 1900 + 20 + 2);
  EXPECT_EQ(m.GetY(), -300 + 2);  // row 3, then the first move at speed 2
  EXPECT_EQ(nFrame, 4);
  // At the height exactly it has not left yet.
  m.SetPosition(0, 864);
  nFrame = -1;
  m.Step(6, &nFrame);
  EXPECT_EQ(nFrame, -1);
  EXPECT_EQ(m.GetY(), 866);
}

TEST(AmbientMotion, RisingKindsLeaveAtTheirLimits) {
  CAmbientMotion m;
  m.Init(4, 0, nullptr, 864, nullptr, nullptr);
  m.SetPosition(0, -1);
  EXPECT_TRUE(m.HasLeft());
  m.Init(9, 0, nullptr, 864, nullptr, nullptr);
  m.SetPosition(0, -115);
  EXPECT_FALSE(m.HasLeft());
  m.SetPosition(0, -116);
  EXPECT_TRUE(m.HasLeft());
}

TEST(AmbientMotion, ButterfliesTurnWithTheWind) {
  int32_t nWind = 0;
  SDraws d{{2}};
  CAmbientMotion m;
  m.Init(7, 3, &nWind, 864, &Next, &d);
  EXPECT_EQ(m.GetLook().s_nChoice, 2);
  EXPECT_EQ(m.Step(1, nullptr), 0);  // calm from the start
  nWind = -11;
  EXPECT_EQ(m.Step(1, nullptr), 1);
  EXPECT_TRUE(m.GetLook().s_bSide && m.GetLook().s_bMirror);
  nWind = 5;
  EXPECT_EQ(m.Step(1, nullptr), 0);
  EXPECT_TRUE(m.GetLook().s_bSide && m.GetLook().s_bMirror);  // kept
  nWind = 11;
  EXPECT_EQ(m.Step(1, nullptr), 1);
  EXPECT_TRUE(m.GetLook().s_bSide);
  EXPECT_FALSE(m.GetLook().s_bMirror);
  nWind = 0;
  EXPECT_EQ(m.Step(1, nullptr), 1);
  EXPECT_FALSE(m.GetLook().s_bSide || m.GetLook().s_bMirror);
  EXPECT_EQ(m.GetLook().s_nChoice, 2);
}

TEST(AmbientMotion, NoFramesGivesFrameZero) {
  SDraws d{{0, 0, 0, 0, 7}};
  CAmbientMotion m;
  m.Init(0, 0, nullptr, 864, &Next, &d);
  EXPECT_EQ(m.Respawn(0), 0);
}

}  // namespace
