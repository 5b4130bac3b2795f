// The hit arithmetic: the whole square root against the truncated sqrt, the impact table's
// strength clamp, impact and crash damage, the direct attack's split, and the results
// kept within i32 where the products leave it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "CharacterRecord.h"
#include "HitRules.h"

namespace {

TEST(HitRules, IntSqrtIsTheTruncatedRoot) {
  const uint64_t aEdges[] = {0, 1, 2, 3, 4, 15, 16, 17, 24, 25, 144, 145, 0xFFFFFFFFull, 0x100000000ull,
                             0xFFFFFFFE00000001ull, 0xFFFFFFFFFFFFFFFFull};
  for (uint64_t n : aEdges) {
    const uint64_t r = HitRules::IntSqrt(n);
    EXPECT_LE(r * r, n) << n;
    EXPECT_TRUE(r == 0xFFFFFFFFull || (r + 1) * (r + 1) > n) << n;
  }
  // Over the moves a character makes, the same as the truncated sqrt of the double.
  std::mt19937 gen(7);
  std::uniform_int_distribution<int32_t> d(-(1 << 20), 1 << 20);
  for (int i = 0; i < 10000; ++i) {
    const int32_t dx = i < 200 ? i - 100 : d(gen), dy = i < 200 ? 7 : d(gen);
    const double s = std::sqrt(double(dx) * dx + double(dy) * dy);
    EXPECT_EQ(int32_t(s), HitRules::CrashSpeed(dx, dy)) << dx << " " << dy;
  }
  EXPECT_EQ(46340, HitRules::CrashSpeed(32768, 32768));
  // sqrt(2^63) is beyond i32: kept at its edge.
  EXPECT_EQ(INT32_MAX, HitRules::CrashSpeed(INT32_MIN, INT32_MIN));
}

TEST(HitRules, ImpactCoefficientClampsTheStrength) {
  const struct {
    int32_t s_nStrength, s_nCoefficient;
  } aCases[] = {{-1, 80}, {0, 80}, {1, 80}, {2, 100}, {3, 120}, {4, 150}, {5, 150}, {40, 150}, {INT32_MIN, 80}};
  for (const auto& c : aCases) EXPECT_EQ(c.s_nCoefficient, HitRules::ImpactCoefficient(c.s_nStrength)) << c.s_nStrength;
}

TEST(HitRules, ImpactAndCrashDamage) {
  SCharacterData a{}, b{};
  a.s_CrashSpeed = 10;
  a.s_Defence = 20;
  a.s_CrashScale = 50;
  b.s_CrashSpeed = 3;
  b.s_Defence = 5;
  b.s_CrashScale = 7;
  const struct {
    const char* s_pName;
    int32_t s_nDamage, s_nExpected;
  } aCases[] = {
      {"(12 x 10 - 20) x 50 x 150 / 10000", HitRules::ImpactDamage(a, 12, 150), 75},
      {"below 1 is 0", HitRules::ImpactDamage(a, 2, 150), 0},
      {"negative is 0", HitRules::ImpactDamage(a, 0, 150), 0},
      // The flier's scale, the other's speed and defence, coefficient 80.
      {"(12 x 3 - 5) x 50 x 80 / 10000", HitRules::CrashDamage(a, b, 12), 12},
      {"(12 x 10 - 20) x 7 x 80 / 10000", HitRules::CrashDamage(b, a, 12), 5},
  };
  for (const auto& c : aCases) EXPECT_EQ(c.s_nExpected, c.s_nDamage) << c.s_pName;
  // Products beyond i32 stay exact in 64 bits; results beyond i32 are kept at its edge.
  a.s_CrashScale = 100000;
  EXPECT_EQ(int32_t((int64_t(30000) * 10 - 20) * 100000 * 150 / 10000), HitRules::ImpactDamage(a, 30000, 150));
  a.s_CrashSpeed = INT32_MAX;
  a.s_CrashScale = INT32_MAX;
  EXPECT_EQ(INT32_MAX, HitRules::ImpactDamage(a, INT32_MAX, 150));
  a.s_CrashScale = INT32_MIN;
  EXPECT_EQ(0, HitRules::ImpactDamage(a, INT32_MAX, 150));
}

TEST(HitRules, DirectAttackSplitsIntoSwingsAndTheLastBlow) {
  const struct {
    int32_t s_nDamage, s_nDefence, s_nPower, s_nScale;
    int32_t s_nSwings;
    int32_t s_nTotal, s_nSwing, s_nLast;
  } aCases[] = {
      {120, 20, 100, 100, 3, 100, 25, 25},     {121, 20, 100, 100, 3, 101, 25, 26},
      {120, 20, 55, 100, 3, 55, 13, 16},       {20, 120, 100, 100, 3, -100, -25, -25},
      {120, 20, 100, 100, 0, 100, 100, 100},   {INT32_MAX, INT32_MIN, 100, 100, 3, INT32_MAX, 536870911, 536870914},
      {INT32_MAX, 0, INT32_MAX, INT32_MAX, 5, INT32_MAX, 357913941, 357913942},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nDamage);
    const int32_t t = HitRules::DAttackTotal(c.s_nDamage, c.s_nDefence, c.s_nPower, c.s_nScale);
    EXPECT_EQ(c.s_nTotal, t);
    EXPECT_EQ(c.s_nSwing, HitRules::DAttackSwing(t, c.s_nSwings));
    EXPECT_EQ(c.s_nLast, HitRules::DAttackLast(t, c.s_nSwings));
  }
}

TEST(HitRules, StrikableActions) {
  for (int32_t n = -1; n < 1400; ++n) {
    const bool bPlain = n == 0 || n == 99 || n == 2 || n == 3 || n == 12 || n == 200;
    EXPECT_EQ(bPlain || n == 102, HitRules::IsStrikable(n, false)) << n;
    EXPECT_EQ(bPlain, HitRules::IsStrikable(n, true)) << n;
    EXPECT_EQ((n >= 14 && n <= 22) || (n >= 27 && n <= 29), HitRules::IsFlyingDamage(n)) << n;
  }
}

}  // namespace
