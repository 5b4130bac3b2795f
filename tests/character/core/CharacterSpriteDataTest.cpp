// The frame player over parsed sprite files, alone and under a character: the frame clock's
// steps on the test creature's falling body (delays 1, 2, 3), geometry by mirror and the
// angle byte read from the file's records, and a character reset onto those files.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterDoubles.h"
#include "CreatureSet.h"
#include "DmsFramePlayer.h"

namespace {

std::vector<int32_t> V(const SStageRect& r) { return {r.s_nLeft, r.s_nTop, r.s_nRight, r.s_nBottom}; }

// The test creature parsed, with the frame player on every non-body slot.
class CParsedCreature : public CCreatureSet<CDmsData> {
 public:
  CParsedCreature() {
    m_bGood = Load([](CDmsData& d, const CDmsBytes& v) { return d.Parse(v.data(), v.size(), 1) == eDmsOk; },
                   [] { return new CDmsFramePlayer; });
  }
  CDmsFramePlayer* Player(int32_t n) { return static_cast<CDmsFramePlayer*>(GetPlayer(n)); }
  bool m_bGood;
};

TEST(DmsFramePlayer, StepsGeometryAndAngleFromTheFile) {
  CParsedCreature set;
  ASSERT_TRUE(set.m_bGood);
  CDmsFramePlayer p;
  EXPECT_EQ(0, p.GetFrameCount());
  EXPECT_FALSE(p.Advance());
  EXPECT_EQ(0, p.GetSize().s_nX);
  p.Draw(0, 0, 0, 0, 32);
  EXPECT_EQ(0, p.GetDrawCount());
  p.Attach(set.GetSprite(eCreatureFallSlot));
  ASSERT_EQ(3, p.GetFrameCount());
  EXPECT_EQ(2, p.GetFrameDelay(1));
  EXPECT_EQ(0, p.GetFrameDelay(3));
  // Frame n stays for its delay + 1 calls, frame 0 after the wrap for one more.
  const int32_t aFrames[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 1};
  for (size_t i = 0; i < sizeof aFrames / sizeof aFrames[0]; ++i) {
    const bool bWrapped = p.Advance();
    EXPECT_EQ(aFrames[i], p.GetFrameNo()) << "call " << i + 1;
    EXPECT_EQ(i == 9, bWrapped) << "call " << i + 1;
  }
  EXPECT_EQ(11, p.GetAngle());
  p.SetFrame(0);
  EXPECT_EQ(0, p.GetTick());
  EXPECT_EQ(10, p.GetAngle());
  p.SetFrame(3);  // outside the file: kept
  EXPECT_EQ(0, p.GetFrameNo());
  // Frame 0 of a body: origin (12, 31); box B spans columns 0..10 of rows 8..18.
  const SStageRect b = p.GetBoxB(0), m = p.GetBoxB(1);
  EXPECT_EQ((std::vector<int32_t>{-12, -23, -2, -13}), V(b));
  EXPECT_EQ((std::vector<int32_t>{2, -23, 12, -13}), V(m));
  EXPECT_EQ(-10, p.GetPointB(0).s_nX);
  EXPECT_EQ(10, p.GetPointB(1).s_nX);
  EXPECT_EQ(-19, p.GetPointB(1).s_nY);
  EXPECT_EQ(eCreatureWidth, p.GetSize().s_nX);
  // An empty handle keeps the file.
  p.Attach(nullptr);
  EXPECT_EQ(set.GetSprite(eCreatureFallSlot), p.GetSprite());
}

class CParsedScene : public CFakeCharScene {
 public:
  IFramePlayer* CreatePlayer() override { return new CDmsFramePlayer; }
};

class CParsedLine : public CCharacter {
 public:
  int CreateSprites() override {
    m_pSprites = &m_Set;
    return m_Set.m_bGood;
  }
  CParsedCreature m_Set;
};

TEST(DmsFramePlayer, CharacterRunsOnTheCreaturesFiles) {
  CParsedScene scene;
  scene.m_Table.s_aRecord[0].s_MaxHp = 1000;
  CParsedLine ch;
  ASSERT_EQ(1, ch.Init(&scene, "parsed", 1, 0, 3, 0, 0, 200, 180, 1));
  ch.Reset();
  ASSERT_NE(nullptr, ch.GetBody());
  EXPECT_EQ(ch.m_Set.GetSprite(eCreatureFallSlot), ch.GetBody()->GetSprite());
  EXPECT_EQ(3, ch.m_Set.GetPlayer(eSlotRankIcon)->GetFrameNo());
  // Facing right: the strike point mirrored to the right of the origin.
  EXPECT_EQ(10, ch.GetStrikePoint().s_nX);
  EXPECT_EQ(10, ch.GetAimRadius());
  const SStageRect r = ch.GetWorldRect();
  EXPECT_EQ((std::vector<int32_t>{189, 153, 211, 181}), V(r));
  for (int i = 0; i < 3; ++i) ch.GetBody()->Advance();
  EXPECT_EQ(11, ch.GetAimRadius());
  // Half HP fills the bar 20 of its 40 columns: the frame and the fill are drawn.
  ch.SetHP(500);
  ch.UpdateScreenPos();
  ch.DrawHpBar();
  EXPECT_EQ(1, ch.m_Set.Player(eSlotHpFrame)->GetDrawCount());
  EXPECT_EQ(1, ch.m_Set.Player(eSlotHpBar)->GetDrawCount());
  EXPECT_EQ(0, ch.m_Set.Player(eSlotHpBar)->GetFrameNo());
}

}  // namespace
