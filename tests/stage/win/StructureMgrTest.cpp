// The structure manager on disk: the placement file's name in any case, a foreign name's
// box, a stage without a file, and every demo stage loaded as a battle would (sprites read
// by the load queue, kinds set up, structures drawn on their CSpriteAni players).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "GameTileMgr.h"
#include "Map.h"
#include "StageTable.h"
#include "StageWriter.h"
#include "StructureDiskFixture.h"
#include "StructureMgr.h"

namespace {

// Runs the structure manager against placement files in the fixture's folder and checks its return
// values, its two lists and the boxes it shows. The tests that update structures go through Load,
// PumpAll and SetUpKinds in that order: Load queues the sprites, the pump reads them, and the
// kinds are set up on what was read. A box recorder stands before Load where boxes matter, so a
// box is recorded instead of waiting for a click.
TEST_F(StructureMgrOnDisk, StoredNameInCapitalsLoads) {
  // The record at 0,0 makes no structure, so three records give a count of 2. The second number
  // picks the list: 0 puts x 100 in front, 9 puts x 300 at the back.
  PutSeoul(WriteStageSds("SEOUL.SDS", 3, {{1, 0, 100, 200}, {2, 0, 0, 0}, {1, 9, 300, 200}}));
  CBoxRecorder boxes;
  CStructureMgr mgr;
  ASSERT_EQ(mgr.Load(m_Services, Links(), 0), 1);
  EXPECT_EQ(mgr.GetCount(), 2);
  // GetFront and GetBack return list heads, so the first structure is the one after the head.
  EXPECT_EQ(mgr.GetFront()->GetNext()->GetX(), 100);
  EXPECT_EQ(mgr.GetBack()->GetNext()->GetX(), 300);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST_F(StructureMgrOnDisk, ForeignNameShowsItsBoxAndFails) {
  PutSeoul(WriteStageSds("ice.sds", 1, {{1, 0, 100, 200}}));
  CBoxRecorder boxes;
  CStructureMgr mgr;
  EXPECT_EQ(mgr.Load(m_Services, Links(), 0), 0);
  ASSERT_EQ(boxes.m_vBoxes.size(), 1u);
  EXPECT_EQ(boxes.m_vBoxes[0].s_strText, "kor\\data\\map\\seoul\\seoul.sds");
  EXPECT_EQ(boxes.m_vBoxes[0].s_strCaption, "File Name Error");
  EXPECT_EQ(mgr.GetCount(), 0);
}

TEST_F(StructureMgrOnDisk, CountZeroAndNoFileGiveAStageWithoutStructures) {
  // The count passed is 0 although a placement is given; the count decides and no structure is
  // made.
  PutSeoul(WriteStageSds("seoul.sds", 0, {{1, 0, 100, 200}}));
  CBoxRecorder boxes;
  CStructureMgr a;
  EXPECT_EQ(a.Load(m_Services, Links(), 0), 1);
  EXPECT_EQ(a.GetCount(), 0);
  // A known stage without its file still loads with 1 and stays empty, while stage 10 below gives
  // 0.
  DeleteFileA("kor\\data\\map\\seoul\\seoul.sds");
  CStructureMgr b;
  EXPECT_EQ(b.Load(m_Services, Links(), 0), 1);
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  CStructureMgr c;
  EXPECT_EQ(c.Load(m_Services, Links(), 10), 0);
}

TEST_F(StructureMgrOnDisk, EveryDemoStageSetsUpItsStructuresOnTheirSprites) {
  CBoxRecorder boxes;
  for (int n = 0; n < kStageCount; ++n) {
    CGameTileMgr tiles;
    ASSERT_EQ(tiles.Create(), 1);
    POINT camera = {0, 0};
    CMap map;
    ASSERT_EQ(map.Load(m_Services, &tiles, &camera, n), 1) << n;
    SStructureLinks l = Links();
    // The links point into the map's grid, so the map is loaded first and, being declared earlier,
    // outlives the manager.
    l.s_pGrid = &map.GetGrid();
    CStructureMgr mgr;
    ASSERT_EQ(mgr.Load(m_Services, l, n), 1) << n;
    EXPECT_GE(mgr.GetCount(), 2) << n;
    PumpAll();
    mgr.SetUpKinds();
    int nHeld = 0;
    for (CStructureBase* list : {mgr.GetFront(), mgr.GetBack()}) {
      for (CStructureBase* p = list->GetNext(); p != nullptr; p = p->GetNext()) {
        EXPECT_TRUE(p->HasPicture()) << n << " kind " << p->GetKind();
        EXPECT_EQ(p->GetState(), 0);
        const SStageRect r = p->GetFrameRect();
        EXPECT_EQ(r.s_nBottom, p->GetY()) << n;
        // Cells are 8 pixels wide and high. Going up 4 from the foot line picks the cell above it:
        // y 200 gives 196 >> 3 = 24, not 25.
        nHeld += map.GetGrid().GetCell((p->GetX()) >> 3, (p->GetY() - 4) >> 3)->s_State != 0;
      }
    }
    if (n == 0 || n == 4 || n == 8) {
      EXPECT_GT(nHeld, 0) << n;
    }
    for (int t = 0; t < 50; ++t) mgr.Update();
    // The fixture sets no blitter, so both draw calls must get by without one.
    mgr.DrawBack();
    mgr.DrawFront();
    mgr.Release();
  }
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST_F(StructureMgrOnDisk, DemoNetStageChainsItsBlocks) {
  CGameTileMgr tiles;
  ASSERT_EQ(tiles.Create(), 1);
  POINT camera = {0, 0};
  CMap map;
  ASSERT_EQ(map.Load(m_Services, &tiles, &camera, 4), 1);
  SStructureLinks l = Links();
  l.s_pGrid = &map.GetGrid();
  CStructureMgr mgr;
  ASSERT_EQ(mgr.Load(m_Services, l, 4), 1);
  PumpAll();
  mgr.SetUpKinds();
  const int32_t nCount = mgr.GetCount();
  CStructureBase* pB = nullptr;
  for (CStructureBase* p = mgr.GetFront()->GetNext(); p != nullptr; p = p->GetNext())
    if (p->GetKind() == 9 && p->GetX() == 960) pB = p;  // the chain at 3/4 of 1280
  ASSERT_NE(pB, nullptr);
  pB->TakeDamage(300);
  // Damage to one block takes four structures away within 40 updates. pB may be gone by then, so
  // only the count is read.
  for (int t = 0; t < 40; ++t) mgr.Update();
  EXPECT_EQ(mgr.GetCount(), nCount - 4);
}

TEST_F(StructureMgrOnDisk, WordListOfTheDemoSetLoads) {
  CStructureMgr mgr;
  ASSERT_EQ(mgr.LoadWordList(), 1);
  EXPECT_GT(std::string(mgr.GetMission().GetWord(0)).size(), 2u);
  EXPECT_NE(std::string(mgr.GetMission().GetWord(0)), mgr.GetMission().GetWord(1));
}

}  // namespace
