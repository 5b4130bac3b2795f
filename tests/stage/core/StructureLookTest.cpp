// The look of a structure under fog and time stop: draw mode, level and whether it is
// drawn, for the copy, blend and additive kinds, the shadows, the monsters, the cloud
// shadow and kind 42.
#include <gtest/gtest.h>

#include <string>

#include "StructureDoubles.h"

namespace {

struct SLookRow {
  int32_t nKind, nStage;
  const char* pOps;  // f fog, c clear fog, z freeze, t thaw
  int bDrawn;
  int32_t nMode, nLevel;  // fog level 11, dark level 22
};

TEST(StructureLook, ModesAndLevelsUnderFogAndTimeStop) {
  const SLookRow rows[] = {
      {30, 7, "", 1, 0, 11},   {30, 7, "f", 1, 6, 11},  {30, 7, "z", 1, 4, 22},  {30, 7, "fzt", 1, 6, 22},
      {30, 7, "zt", 1, 0, 22}, {30, 7, "fztcf", 1, 6, 11}, {22, 7, "f", 1, 3, 11}, {22, 7, "z", 1, 3, 22},
      {22, 7, "fzt", 1, 3, 22}, {23, 7, "", 1, 1, 11},  {24, 7, "f", 0, 0, 0},   {23, 7, "z", 0, 0, 0},
      {24, 7, "fzt", 0, 0, 0}, {23, 7, "zt", 1, 1, 22}, {25, 7, "f", 1, 6, 11},  {26, 7, "z", 1, 0, 11},
      {25, 7, "fz", 1, 0, 11}, {26, 7, "fzt", 1, 6, 11}, {25, 7, "zt", 1, 0, 11}, {31, 7, "", 0, 0, 0},
      {31, 7, "f", 0, 0, 0},   {42, 9, "", 1, 1, 32},   {42, 9, "f", 1, 1, 20},  {42, 9, "z", 1, 1, 32},
      {42, 9, "fzt", 1, 1, 20}, {42, 9, "zt", 1, 1, 32},
  };
  for (const SLookRow& r : rows) {
    SStructureWorld w(r.nStage);
    w.m_Scene.m_nViewX = 100;
    w.m_Scene.m_nViewY = 50;
    CStructureBase* p = w.Make(r.nKind, 300, 200);
    for (const char* c = r.pOps; *c; ++c) {
      if (*c == 'f') p->SetFog();
      if (*c == 'c') p->ClearFog();
      if (*c == 'z') p->Freeze();
      if (*c == 't') p->Thaw();
    }
    p->Draw();
    const std::vector<SDrawCall>& v = SStructureWorld::Player(p)->m_vDraws;
    const std::string what = std::to_string(r.nKind) + " " + r.pOps;
    ASSERT_EQ(v.size(), size_t(r.bDrawn)) << what;
    if (!r.bDrawn) continue;
    EXPECT_EQ(v[0].nMode, r.nMode) << what;
    EXPECT_EQ(v[0].nLevel, r.nLevel) << what;
    EXPECT_EQ(v[0].x, 200);
    EXPECT_EQ(v[0].y, 150);
  }
}

TEST(StructureLook, MirrorIsDrawnAndAKindWithoutSpriteIsNot) {
  SStructureWorld w(6);
  CStructureBase* p = w.Make(18, 300, 200, 0, 1);
  p->Draw();
  ASSERT_EQ(SStructureWorld::Player(p)->m_vDraws.size(), 1u);
  EXPECT_EQ(SStructureWorld::Player(p)->m_vDraws[0].bMirror, 1);
  w.m_Sprites.m_abAbsent[33] = true;  // this stage has no tower sprite
  CStructureBase* q = w.Make(20, 300, 200);
  q->Draw();
  EXPECT_TRUE(SStructureWorld::Player(q)->m_vDraws.empty());
  EXPECT_FALSE(q->HasPicture());
  EXPECT_EQ(q->ContainsPoint(300, 200), 0);
  const SStageRect r = q->GetFrameRect();
  EXPECT_GT(r.s_nLeft, r.s_nRight);
}

TEST(StructureLook, TreasureBlockHidesOnceInactive) {
  SStructureWorld w(2);
  CStructureBase* p = w.Make(2, 300, 200);
  p->SetActive(0);
  p->Draw();
  EXPECT_TRUE(SStructureWorld::Player(p)->m_vDraws.empty());
}

}  // namespace
