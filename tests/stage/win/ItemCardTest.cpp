// Item cards over the scene's double: the shared sprite read through the load queue and
// freed with a job still queued; no ground below, the burst, the camera following the fall
// to the landing; two takers and the local player's item; the structure card's item and
// stillness; past 870; frozen at creation.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Display.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "FakeStageScene.h"
#include "ItemCard.h"
#include "ItemCardEffectMgr.h"
#include "ItemCardSprites.h"
#include "LoadQueue.h"
#include "MapImage.h"
#include "StageDiskFixture.h"
#include "StageScreen.h"
#include "SpeedEngineManager.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

namespace {

const char kCardPath[] = "kor\\data\\Ceffect\\item\\item_card.dms";

// Two frames 20 x 26 with their bound -10, -20 .. 9, 5 around the origin.
std::vector<uint8_t> CardSprite() {
  SDmsDesc d;
  d.s_strName = "item_card.dms";
  for (int i = 0; i < 2; ++i) {
    SDmsFrameDesc f;
    f.s_nWidth = 20;
    f.s_nHeight = 26;
    f.s_nOriginX = 10;
    f.s_nOriginY = 20;
    f.s_Bound = {0, 0, 19, 25};  // in the frame; read back around the origin
    f.s_nTicks = 2;
    f.s_vPixels.assign(20 * 26, 0x1234);
    d.s_vFrames.push_back(f);
  }
  return WriteDms(d);
}

class ItemCards : public MapOnDisk {
 protected:
  void SetUp() override {
    MapOnDisk::SetUp();
    CDmsFile::SetTarget(nullptr, 1);
    CreateDirectoryA("kor\\data\\Ceffect", nullptr);
    CreateDirectoryA("kor\\data\\Ceffect\\item", nullptr);
    const std::vector<uint8_t> v = CardSprite();
    FILE* f = std::fopen(kCardPath, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
    ASSERT_EQ(m_Sprites.Load(&m_Queue), 1);
    for (int i = 0; i < 10 && m_Queue.Pump() != CLoadQueue::ePumpIdle; ++i) {
    }
    ASSERT_EQ(m_Sprites.GetSprite()->FrameCount(), 2u);
    MakeField();
  }
  void TearDown() override {
    m_Sprites.Release();
    CDmsFile::SetTarget(nullptr, -1);
    DeleteFileA(kCardPath);
    RemoveDirectoryA("kor\\data\\Ceffect\\item");
    RemoveDirectoryA("kor\\data\\Ceffect");
    MapOnDisk::TearDown();
  }
  // 256 x 880: ground from row 100 (y 800) in columns 0..15 only (x < 128).
  void MakeField() {
    SStageMapDesc d = {};
    d.s_nVersion = d.s_nTileVersion = 18;
    d.s_nMode = 16;
    d.s_strName = "seoul.map";
    d.s_nWidth = 256;
    d.s_nHeight = 880;
    d.s_nSheetWidth = 8;
    d.s_nSheetHeight = 8;
    d.s_vTiles.push_back(MakeOpaqueTile(1, 5, 1));
    d.s_vTileNum.assign(32 * 110, 0);
    for (int r = 100; r < 110; ++r)
      for (int c = 0; c < 16; ++c) d.s_vTileNum[r * 32 + c] = 1;
    const std::vector<uint8_t> v = WriteStageMap(d);
    ASSERT_EQ(m_Image.Read(v.data(), v.size(), 0, 1), eMapOk);
    ASSERT_EQ(m_Grid.Init(m_Image, 0, nullptr), 1);
  }
  int Make(CItemCard& card, int32_t x, int32_t y, int32_t nItem, int bFrozen = 0) {
    return card.Create(&m_Scene, m_Services, &m_Grid, &m_Sprites, x, y, nItem, bFrozen);
  }

  CLoadQueue m_Queue;
  CItemCardSprites m_Sprites;
  CMapImage m_Image;
  CTerrainGrid m_Grid;
  CFakeStageScene m_Scene;
};

TEST_F(ItemCards, TurnCardNeedsGroundBelowAndBurstsAtTheTop) {
  CItemCardTurn none;
  EXPECT_EQ(Make(none, 200, 0, 7), 0);
  CItemCardTurn noItem;
  EXPECT_EQ(Make(noItem, 60, 0, 0), 0);
  EXPECT_TRUE(m_Scene.m_vBursts.empty());
  CItemCardTurn card;
  ASSERT_EQ(Make(card, 60, 0, 7), 1);
  ASSERT_EQ(m_Scene.m_vBursts.size(), 1u);
  EXPECT_EQ(m_Scene.m_vBursts[0], std::make_pair(60, 0));
  const SStageRect r = card.GetRect();
  EXPECT_EQ(r.s_nLeft, 50);
  EXPECT_EQ(r.s_nBottom, 5);
  EXPECT_EQ(card.IsSettled(), 0);
}

TEST_F(ItemCards, CameraFollowsTheFallUntilTheCardLands) {
  CItemCardTurn card;
  ASSERT_EQ(Make(card, 60, 0, 3), 1);
  int t = 0;
  for (; t < 200 && !card.IsSettled(); ++t) ASSERT_EQ(card.Update(), 1);
  ASSERT_EQ(card.IsSettled(), 1);
  EXPECT_EQ(card.GetRect().s_nBottom, 799);
  ASSERT_FALSE(m_Scene.m_vFocus.empty());
  EXPECT_EQ(m_Scene.m_vFocus.size(), size_t(t - 1));  // every tick but the settling one
  EXPECT_EQ(m_Scene.m_vFocus.back(), std::make_pair(60, card.GetY()));
  const size_t n = m_Scene.m_vFocus.size();
  EXPECT_EQ(card.Update(), 1);
  EXPECT_EQ(m_Scene.m_vFocus.size(), n);
}

struct STakerRow {
  int s_nLocal;  // index of the local player's character, -1 none
  bool s_bFirstAlive;
  bool s_bAdded;
};

class ItemCardTakers : public ItemCards, public ::testing::WithParamInterface<STakerRow> {};

TEST_P(ItemCardTakers, FirstAliveOverlappingCharacterTakesIt) {
  const STakerRow& row = GetParam();
  CItemCardTurn card;
  ASSERT_EQ(Make(card, 60, 100, 9), 1);  // rect 50..69 x 80..105
  CFakeStageCharacter away({0, 0, 10, 10}, 1), first({69, 105, 90, 120}, row.s_bFirstAlive ? 1 : 0),
      second({40, 90, 55, 95}, 1);
  m_Scene.m_vCharacters = {&away, &first, &second};
  IStageCharacter* aAll[] = {&away, &first, &second};
  m_Scene.m_pLocal = row.s_nLocal >= 0 ? aAll[row.s_nLocal] : nullptr;
  EXPECT_EQ(card.Update(), 0);
  if (row.s_bAdded) {
    ASSERT_EQ(m_Scene.m_vItems.size(), 1u);
    EXPECT_EQ(m_Scene.m_vItems[0], 9);
  } else {
    EXPECT_TRUE(m_Scene.m_vItems.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemCardTakers,
                         ::testing::Values(STakerRow{1, true, true},    // local and first: its item
                                           STakerRow{2, true, false},   // the first one takes it, not local
                                           STakerRow{2, false, true},   // the first is dead: the second
                                           STakerRow{0, true, false},   // local away from the card
                                           STakerRow{-1, true, false}));

TEST_F(ItemCards, NobodyTouchingLeavesTheCard) {
  CItemCardTurn card;
  ASSERT_EQ(Make(card, 60, 100, 9), 1);
  CFakeStageCharacter away({0, 0, 10, 10}, 1);
  m_Scene.m_vCharacters = {&away};
  m_Scene.m_pLocal = &away;
  EXPECT_EQ(card.Update(), 1);
  EXPECT_TRUE(m_Scene.m_vItems.empty());
}

TEST_F(ItemCards, StructureCardHasItsOwnItemAndNeverMoves) {
  for (int i = 0; i < 50; ++i) {
    CItemCardStructure card;
    ASSERT_EQ(Make(card, 60, 300, 0), 1);
    EXPECT_GE(card.GetItem(), 1);
    EXPECT_LE(card.GetItem(), 23);
    EXPECT_EQ(card.IsSettled(), 1);
    for (int t = 0; t < 5; ++t) EXPECT_EQ(card.Update(), 1);
    EXPECT_EQ(card.GetY(), 300);
  }
  EXPECT_TRUE(m_Scene.m_vFocus.empty());
}

TEST_F(ItemCards, TurnCardFallingPast870IsRemoved) {
  CItemCardTurn card;
  ASSERT_EQ(Make(card, 60, 700, 3), 1);
  // The ground under it carved away after it was placed.
  for (int r = 100; r < 110; ++r)
    for (int c = 5; c < 10; ++c) m_Grid.DestroyCell(c, r);
  int t = 0;
  for (; t < 500 && card.Update() == 1; ++t) EXPECT_EQ(card.IsSettled(), 0);
  ASSERT_LT(t, 500);
  EXPECT_GT(card.GetY(), 870);
}

TEST_F(ItemCards, CardMadeDuringTheTimeStopStartsFrozen) {
  CItemCardTurn card;
  ASSERT_EQ(Make(card, 60, 0, 3, 1), 1);
  EXPECT_EQ(card.IsFrozen(), 1);
  EXPECT_EQ(card.GetMode(), 4);
  card.Draw();  // no blitter: nothing drawn, nothing breaks
  card.Thaw();
  EXPECT_EQ(card.IsFrozen(), 0);
  EXPECT_EQ(card.GetMode(), 0);
}

TEST_F(ItemCards, ManagerIsIdleOnceEveryCardSettledAndDropsTakenCards) {
  CItemCardEffectMgr mgr;
  ASSERT_EQ(mgr.Init(&m_Scene, m_Services, &m_Grid, &m_Sprites), 1);
  EXPECT_EQ(mgr.SpawnCard(5, 200), 0);  // no ground below: deleted at once
  EXPECT_EQ(mgr.SpawnCard(0, 60), 0);
  ASSERT_EQ(mgr.SpawnCard(5, 60), 1);
  ASSERT_EQ(mgr.SpawnStructureCard(100, 300), 1);
  EXPECT_EQ(mgr.GetCount(), 2u);
  EXPECT_EQ(mgr.IsIdle(), 0);  // the turn card still falls
  int t = 0;
  for (; t < 200 && !mgr.IsIdle(); ++t) mgr.Update();
  ASSERT_EQ(mgr.IsIdle(), 1);
  EXPECT_EQ(mgr.GetCard(0)->GetRect().s_nBottom, 799);
  CFakeStageCharacter taker({55, 790, 65, 799}, 1);
  m_Scene.m_vCharacters = {&taker};
  m_Scene.m_pLocal = &taker;
  mgr.Update();
  ASSERT_EQ(mgr.GetCount(), 1u);
  EXPECT_EQ(mgr.GetCard(0)->GetY(), 300);  // the structure card is left
  ASSERT_EQ(m_Scene.m_vItems.size(), 1u);
  EXPECT_EQ(m_Scene.m_vItems[0], 5);
  mgr.Release();
  EXPECT_EQ(mgr.GetCount(), 0u);
  mgr.Release();
}

TEST_F(ItemCards, ManagerRemovesACardFallingPast870) {
  CItemCardEffectMgr mgr;
  ASSERT_EQ(mgr.Init(&m_Scene, m_Services, &m_Grid, &m_Sprites), 1);
  ASSERT_EQ(mgr.SpawnCard(5, 60), 1);
  for (int r = 100; r < 110; ++r)
    for (int c = 5; c < 10; ++c) m_Grid.DestroyCell(c, r);
  int t = 0;
  for (; t < 500 && mgr.GetCount() > 0; ++t) {
    EXPECT_EQ(mgr.IsIdle(), 0);  // the turn cannot end until it is gone
    mgr.Update();
  }
  EXPECT_EQ(mgr.GetCount(), 0u);
  EXPECT_EQ(mgr.IsIdle(), 1);
}

TEST_F(ItemCards, ManagerFreezesItsCardsAndTheNewOnes) {
  CItemCardEffectMgr mgr;
  ASSERT_EQ(mgr.Init(&m_Scene, m_Services, &m_Grid, &m_Sprites), 1);
  ASSERT_EQ(mgr.SpawnCard(5, 60), 1);
  mgr.Freeze();
  ASSERT_EQ(mgr.SpawnStructureCard(100, 300), 1);
  EXPECT_EQ(mgr.GetCard(0)->GetMode(), 4);
  EXPECT_EQ(mgr.GetCard(1)->GetMode(), 4);
  for (int t = 0; t < 10; ++t) mgr.Update();  // frozen cards still fall
  EXPECT_GT(mgr.GetCard(0)->GetY(), 0);
  mgr.Draw();
  mgr.Thaw();
  EXPECT_EQ(mgr.GetCard(0)->IsFrozen(), 0);
  EXPECT_EQ(mgr.GetCard(1)->GetMode(), 0);
}

TEST(ItemCardSprites, ReleaseDropsTheQueuedJob) {
  CLoadQueue q;
  CItemCardSprites s;
  EXPECT_EQ(s.Load(nullptr), 0);
  EXPECT_EQ(s.GetSprite(), nullptr);
  ASSERT_EQ(s.Load(&q), 1);
  ASSERT_NE(s.GetSprite(), nullptr);
  s.Release();
  EXPECT_EQ(s.GetSprite(), nullptr);
  EXPECT_EQ(q.Pump(), CLoadQueue::ePumpIdle);
  s.Release();  // twice is harmless
}

// The card's picture through a real blitter: its frame at the card's place less the view
// origin, whole at the card level; frozen, the same pixels in the freeze look.
class ItemCardPicture : public ItemCards {
 protected:
  void SetUp() override {
    ItemCards::SetUp();
    m_Screen.Open("Q7CardPictureTest");
    m_Services.s_pBlitter = &m_Engine;
  }
  void TearDown() override {
    m_Services.s_pBlitter = nullptr;
    m_Screen.Close();
    ItemCards::TearDown();
  }
  // Pixels of the 20 x 26 frame's place on the screen that hold nColor, and pixels around
  // it (one pixel out on every side) that are not 0.
  void Count(uint16_t nColor, int* pInside, int* pAround) {
    *pInside = *pAround = 0;
    for (int32_t y = 59; y <= 86; ++y)
      for (int32_t x = 39; x <= 60; ++x) {
        const bool bInside = x >= 40 && x <= 59 && y >= 60 && y <= 85;
        const uint16_t p = m_Engine.Row(y)[x];
        if (bInside) *pInside += p == nColor;
        else *pAround += p != 0;
      }
  }

  CStageScreen m_Screen;
  CSpeedEngineManager& m_Engine = m_Screen.m_Engine;
};

TEST_F(ItemCardPicture, DrawsItsFrameAtItsPlaceLessTheView) {
  m_Scene.m_nViewX = 10;
  m_Scene.m_nViewY = 20;
  CItemCardTurn card;
  ASSERT_EQ(Make(card, 60, 100, 9), 1);  // frame 50..69 x 80..105 on the map
  m_Engine.FillRect(0, 0, 799, 599, 0);
  card.Draw();
  int nInside = 0, nAround = 0;
  Count(0x1234, &nInside, &nAround);
  EXPECT_EQ(nInside, 20 * 26);
  EXPECT_EQ(nAround, 0);

  card.Freeze();
  m_Engine.FillRect(0, 0, 799, 599, 0);
  card.Draw();
  const uint16_t nFrozen = m_Engine.Row(60)[40];
  EXPECT_NE(nFrozen, 0x1234);
  Count(nFrozen, &nInside, &nAround);
  EXPECT_EQ(nInside, 20 * 26);
  EXPECT_EQ(nAround, 0);
}

}  // namespace
