// The computer-controlled character plays an ozzrik's turn on a demo stage through the
// driver: it walks toward the target, aims, shoots and hands the turn back.
#include <gtest/gtest.h>

#include "AiDriver.h"
#include "LineWorld.h"
#include "StageWriter.h"

namespace {

// The demo stage's terrain in place of the world's picture.
void LoadDemoStage(CLineWorld* pWorld, int nStage) {
  const std::vector<uint8_t> v = WriteStageMap(MakeDemoMap(nStage, 640, 480, 16, 18));
  ASSERT_EQ(eMapOk, pWorld->m_Terrain.m_Image.Read(v.data(), v.size(), nStage, 1));
  ASSERT_TRUE(pWorld->m_Terrain.m_Grid.Init(pWorld->m_Terrain.m_Image, 0, nullptr));
  pWorld->m_Scene.m_nMapHeight = pWorld->m_Terrain.m_Grid.GetHeight();
  pWorld->m_Scene.m_nMapWidth = pWorld->m_Terrain.m_Grid.GetWidth();
  pWorld->m_Scene.m_nStage = nStage;
}

int32_t GroundY(const CTerrainGrid& g, int32_t x) {
  for (int32_t y = 0; y < g.GetHeight(); ++y)
    if (g.IsSolid(x, y)) return y - 1;
  return g.GetHeight() - 1;
}

TEST(AiDriver, PlaysAnOzzriksTurnToTheHandBack) {
  CLineWorld w;
  LoadDemoStage(&w, 4);
  const CTerrainGrid& g = w.m_Terrain.m_Grid;
  SCharacterForm& f = w.Record(eLineOzzrik).s_aForm[0];
  f.s_ShotGravity = 20;
  f.s_SpeedScale = 10;
  CLineCharacter& own = w.Add(eLineOzzrik, 200, GroundY(g, 200));
  CTestLine& target = w.AddPlain(420, GroundY(g, 420));
  own.SetTurn(1);
  CFakeClock clock(0);
  CAiCharacter ai;
  ai.SetScene(&w.m_Scene);
  ai.SetControlled(&own);
  CAiDriver driver(&ai, &target, &g);
  int nTicks = 0;
  for (; nTicks < 2000 && w.m_Scene.m_vStates.empty(); ++nTicks) {
    clock.Advance(33);
    driver.Tick();
    target.Update();
  }
  EXPECT_EQ(std::vector<int32_t>{int32_t(CAiCharacter::kStateTurnDone)}, w.m_Scene.m_vStates);
  EXPECT_FALSE(own.IsMyTurn());
  // Walked toward the target, on its leash of 60 pixels (and the step that crossed it).
  EXPECT_GT(own.GetX(), 200);
  EXPECT_LT(own.GetX(), 200 + 60 + 10);
  EXPECT_EQ(1, own.GetFacing());
  EXPECT_EQ(eActIAttackStart, own.GetAction());
  EXPECT_GT(ai.GetShotPower(), 0);
  EXPECT_EQ(ai.GetShotPower(), own.GetPower());
  EXPECT_EQ(13u, ai.GetSeconds());
}

}  // namespace
