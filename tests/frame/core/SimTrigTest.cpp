// The simulated sine and cosine: close to the true values, and the same bits in every
// build (the host and the Windows builds run this same table).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "SimTrig.h"

namespace {

TEST(SimTrig, FollowsTheTrueValuesClosely) {
  for (int32_t n = -400; n <= 400; ++n) {
    const double a = n;
    EXPECT_NEAR(std::sin(a), SimSin(a), 4e-16) << n;
    EXPECT_NEAR(std::cos(a), SimCos(a), 4e-16) << n;
  }
  for (double a : {0.5, 1e-9, 0.785398, 2.35619, 1e5 + 0.25, -123456.789}) {
    EXPECT_NEAR(std::sin(a), SimSin(a), 1e-12) << a;
    EXPECT_NEAR(std::cos(a), SimCos(a), 1e-12) << a;
  }
  EXPECT_EQ(0.0, SimSin(0.0));
  EXPECT_EQ(1.0, SimCos(0.0));
  EXPECT_EQ(0.0, SimSin(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(0.0, SimCos(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(0.0, SimSin(1e300));
}

TEST(SimTrig, GivesTheSameBitsInEveryBuild) {
  // FNV-1a over the bits of both functions at whole radians and whole degrees, -720..720.
  uint64_t h = 1469598103934665603ull;
  for (int32_t n = -720; n <= 720; ++n) {
    for (double a : {double(n), n * 0.01745329251994329577}) {
      for (double d : {SimSin(a), SimCos(a)}) {
        uint64_t u;
        std::memcpy(&u, &d, sizeof(u));
        for (int i = 0; i < 8; ++i) h = (h ^ ((u >> (8 * i)) & 0xFF)) * 1099511628211ull;
      }
    }
  }
  EXPECT_EQ(0x3f658230ba92e667ull, h);
}

}  // namespace
