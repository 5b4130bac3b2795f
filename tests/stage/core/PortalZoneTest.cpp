// The portal pair's geometry: edges inside, the exit side by the speed's bit and its sign,
// the height offset kept, a second Activate ignored, a pair the file did not hold.
#include <gtest/gtest.h>

#include <vector>

#include "PortalZone.h"
#include "StageWriter.h"

namespace {

// Pairs: 0 at (100, 200) -> (1200, 180), 1 at (400, 120) -> (900, 300); bound -20..19 x -30..29.
CPortalZone Zone(int32_t nCount = 2) {
  // The count is written apart from the records, so a caller can make a file whose count disagrees
  // with the two pairs it carries.
  std::vector<SStageDfsPair> vPairs = {{100, 200, 1200, 180}, {400, 120, 900, 300}};
  const std::vector<uint8_t> v = WriteStageDfs(nCount, vPairs);
  SDigitalZoneFile f;
  ReadDigitalZoneFile(v.data(), v.size(), &f);
  CPortalZone z;
  z.Init(f, {-20, -30, 19, 29});
  return z;
}

TEST(PortalZone, ClosedZoneTeleportsNothing) {
  CPortalZone z = Zone();
  SPortalExit e;
  // The point is the middle of pair 0's first portal, so only the missing Activate keeps it from
  // being a hit.
  EXPECT_EQ(z.Teleport(100, 200, 64, &e), 0);
  EXPECT_EQ(z.Deactivate(), 0);
}

// One shot at pair 0. In a row with s_nHit 0 the exit fields are not compared.
struct SShot {
  const char* s_pWhat;
  int32_t s_nX, s_nY, s_nVx;
  int s_nHit;
  int32_t s_nExitX, s_nExitY, s_nExitVx;
};

class PortalShot : public ::testing::TestWithParam<SShot> {};

TEST_P(PortalShot, LeavesTheOtherPortal) {
  CPortalZone z = Zone();
  ASSERT_EQ(z.Activate(0), 1);
  const SShot& s = GetParam();
  SPortalExit e = {};
  ASSERT_EQ(z.Teleport(s.s_nX, s.s_nY, s.s_nVx, &e), s.s_nHit) << s.s_pWhat;
  if (!s.s_nHit) return;
  // The exit lies one pixel outside the other portal: 1219 + 1 = 1220 on the right, 1180 - 1 =
  // 1179 on the left. Bit 6 of the speed picks the side: 64 has it set, 300 (256 + 32 + 8 + 4) has
  // not.
  EXPECT_EQ(e.s_nX, s.s_nExitX) << s.s_pWhat;
  // The distance from the top edge carries over: 180 - 170 = 10 gives 150 + 10 = 160.
  EXPECT_EQ(e.s_nY, s.s_nExitY) << s.s_pWhat;
  // The size of the speed stays and its sign follows the exit side, so -64, with bit 6 set, leaves
  // as 64.
  EXPECT_EQ(e.s_nVx, s.s_nExitVx) << s.s_pWhat;
}

// First zone 80..119 x 170..229, second 1180..1219 x 150..209.
INSTANTIATE_TEST_SUITE_P(
    Shots, PortalShot,
    ::testing::Values(SShot{"right edge inside, bit 6 set: right", 119, 180, 64, 1, 1220, 160, 64},
                      SShot{"just past the right edge", 120, 180, 64, 0, 0, 0, 0},
                      SShot{"10 below the top keeps 10", 100, 180, 300, 1, 1179, 160, -300},
                      SShot{"bit 6 clear: left, negative", 80, 229, 128, 1, 1179, 209, -128},
                      SShot{"negative speed, bit 6 set: right, positive", 90, 170, -64, 1, 1220, 150, 64},
                      SShot{"negative speed, bit 6 clear", 90, 170, -128, 1, 1179, 150, -128},
                      SShot{"from the second to the first", 1219, 150, 192, 1, 120, 170, 192},
                      SShot{"bottom edge of the second", 1200, 209, -200, 1, 79, 229, -200}));

TEST(PortalZone, SecondActivateKeepsTheFirstPair) {
  CPortalZone z = Zone();
  ASSERT_EQ(z.Activate(0), 1);
  // The refused call must leave the open pair as it was: the left edge stays at 100 - 20 = 80.
  // Pair 1 can open only after Deactivate.
  EXPECT_EQ(z.Activate(1), 0);
  EXPECT_EQ(z.GetFirstRect().s_nLeft, 80);
  ASSERT_EQ(z.Deactivate(), 1);
  ASSERT_EQ(z.Activate(1), 1);
  EXPECT_EQ(z.GetFirstRect().s_nLeft, 380);
  EXPECT_EQ(z.GetSecondRect().s_nTop, 270);
}

TEST(PortalZone, PairTheFileDidNotHoldIsIgnored) {
  CPortalZone z = Zone();
  EXPECT_EQ(z.Activate(2), 0);
  EXPECT_EQ(z.Activate(5), 0);
  EXPECT_EQ(z.Activate(-1), 0);
  EXPECT_FALSE(z.IsActive());
  CPortalZone one = Zone(1);  // a count of 1 over 2 records
  EXPECT_EQ(one.GetPairCount(), 1);
  // The file's count sets the limit, even though a second record is present.
  EXPECT_EQ(one.Activate(1), 0);
}

}  // namespace
