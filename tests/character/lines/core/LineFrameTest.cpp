// The common frame of the creature lines: the factory by case, the sprite set made by the
// scene and queued at Init (refused, none, a second Init), and every line's base-form shot
// on the factory double: kind, the launch point mirrored by facing, the power bit-exact.
#include <gtest/gtest.h>

#include "LineWorld.h"

namespace {

TEST(LineFrame, FactoryMakesTheClassOfEachCase) {
  struct {
    int32_t s_nCase;
    bool s_bMade;
  } aCases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true},
                {-1, false}, {8, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nCase);
    std::unique_ptr<CCharacter> p(CreateLineCharacter(c.s_nCase));
    ASSERT_EQ(c.s_bMade, p != nullptr);
    if (p != nullptr) {
      EXPECT_EQ(c.s_nCase, static_cast<CLineCharacter*>(p.get())->GetLineCase());
    }
  }
}

TEST(LineFrame, InitCreatesAndQueuesTheLinesSet) {
  for (int32_t nLine : {0, 1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(nLine);
    CLineWorld w;
    CLineCharacter& ch = w.Add(nLine, 100);
    EXPECT_EQ(std::vector<int32_t>{nLine}, w.m_Scene.m_vLinesAsked);
    EXPECT_EQ(1, w.Set(0).m_nLoads);
    EXPECT_EQ(&w.Set(0), ch.GetLineSprites());
    EXPECT_EQ(nLine, LineField(ch, "m_nEvoId"));
    EXPECT_EQ(nLine, LineField(ch, "m_nEvoIdBase"));
    // The base reads the same set: the groggy and curse poses, the stand of Reset.
    ch.ShowGroggy();
    EXPECT_EQ(w.Set(0).Sprite(27), w.Body(ch).GetSprite());
    ch.ShowCursed();
    EXPECT_EQ(w.Set(0).Sprite(23), w.Body(ch).GetSprite());
  }
}

TEST(LineFrame, RefusedSetFailsInitAndGoesWithTheCharacter) {
  CLineScene scene;
  scene.m_nLoad = 0;
  std::unique_ptr<CCharacter> p(CreateLineCharacter(eLineOzzrik));
  EXPECT_EQ(0, p->Init(&scene, "m", 1, 0, 0, 0, eLineOzzrik, 100, 100, 0));
  EXPECT_EQ(nullptr, p->GetBody());
  EXPECT_EQ(0, scene.m_nSetsDeleted);
  p.reset();
  EXPECT_EQ(1, scene.m_nSetsDeleted);
}

TEST(LineFrame, SecondInitMakesAFreshSetAndNoSetsMeansNoSprites) {
  CLineScene scene;
  std::unique_ptr<CCharacter> p(CreateLineCharacter(eLineFennox));
  ASSERT_EQ(1, p->Init(&scene, "m", 1, 0, 0, 0, eLineFennox, 100, 100, 0));
  ASSERT_EQ(1, p->Init(&scene, "m", 1, 0, 0, 1, eLineFennox, 100, 100, 0));
  EXPECT_EQ(1, scene.m_nSetsDeleted);
  EXPECT_EQ((std::vector<int32_t>{eLineFennox, eLineFennox}), scene.m_vLinesAsked);
  EXPECT_EQ(1, scene.m_pLastSet->m_nLoads);
  EXPECT_EQ(scene.m_pLastSet, static_cast<CLineCharacter*>(p.get())->GetLineSprites());
  // A battle without sprites (tools) still makes its characters.
  scene.m_bNoSets = true;
  ASSERT_EQ(1, p->Init(&scene, "m", 1, 0, 0, 2, eLineFennox, 100, 100, 0));
  EXPECT_EQ(nullptr, static_cast<CLineCharacter*>(p.get())->GetLineSprites());
  p->Reset();
  p->SetAction(eActStand);
  p->Update();
  EXPECT_EQ(nullptr, p->GetBody()->GetSprite());
}

TEST(LineFrame, FireLaunchesTheLinesKindFromTheMirroredAimCentre) {
  struct {
    int32_t s_nLine, s_nKind;
  } aLines[] = {{eLineGorrox, 3}, {eLineHalvinder, 7}, {eLineZeppik, 4},
                {eLineJuxlan, 2}, {eLineOzzrik, 0},    {eLineFennox, 1}};
  for (const auto& l : aLines)
    for (uint8_t bFacing : {0, 1}) {
      SCOPED_TRACE(std::to_string(l.s_nLine) + " facing " + std::to_string(bFacing));
      CLineWorld w;
      w.AddPlain(300);
      CLineCharacter& ch = w.Add(l.s_nLine, 100, kLineStandY, bFacing);
      SCharacterForm& form = w.Record(l.s_nLine).s_aForm[0];
      form.s_SpeedScale = 77;
      form.s_ShotGravity = 9;
      w.m_Scene.m_nWind = -7;
      ch.SetAngleInt(40);
      CCharacterTestAccess::AngleD(ch) = 12.5;
      ch.SetPower(333);
      ch.SetAction(eActStand);
      ch.Fire();
      ASSERT_EQ(1u, w.m_Scene.m_Raw.m_vRaw.size());
      const CRawShots::SRaw& r = w.m_Scene.m_Raw.m_vRaw[0];
      EXPECT_EQ(l.s_nKind, r.s_nKind);
      EXPECT_EQ(2, r.s_nShooter);  // slot 1
      // The fake frame's point A (4, -20), mirrored facing right.
      EXPECT_EQ(bFacing ? 96 : 104, r.s_nX);
      EXPECT_EQ(kLineStandY - 20, r.s_nY);
      EXPECT_EQ(bFacing, r.s_bFacing);
      EXPECT_EQ(40.0, r.s_dAngle);
      EXPECT_EQ(40.0, CCharacterTestAccess::AngleD(ch));
      // 77 x 333.0 / 1000.0, the nearest double of 25.641.
      EXPECT_EQ(25.641, r.s_dPower);
      EXPECT_EQ(9, r.s_nGravity);
      EXPECT_EQ(-7, r.s_nWind);
      EXPECT_EQ("Ex " + std::to_string(l.s_nKind) + " 2 " + std::to_string(r.s_nX) +
                    " 99 " + std::to_string(bFacing) + " 40 25.641 9 -7 0 0 0 0 0 0",
                w.m_Scene.m_Raw.Lines()[0]);
    }
}

TEST(LineFrame, FireBeforeInitLaunchesNothing) {
  std::unique_ptr<CCharacter> p(CreateLineCharacter(eLineOzzrik));
  p->SetPower(500);
  p->Fire();
  EXPECT_EQ(nullptr, p->GetBody());
}

}  // namespace
