// The creature lines' sprite sets on the load queue: the jobs each line queues, the read
// order, a queue that refuses a job, the two idle copies, the power palettes, a missing
// palette, and sets destroyed before the queue read them or never loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App.h"
#include "AppLineSprites.h"
#include "CharacterSprites.h"
#include "LineSpritesDisk.h"
#include "SpriteAni.h"

namespace {

using namespace LineSprites;

// Loads the creature lines' sprite sets and checks what each slot holds before and after the queue
// runs. Load() creates the file and animation objects and pushes one job for each, while the
// palettes are read on the spot; the data of the jobs arrives only when the queue is pumped.
// Destroying a set has to withdraw its waiting jobs, since they would otherwise point at freed
// files. The fixture hides files to provoke failures and collects the message boxes that result.
TEST_F(LineSpritesDisk, EachLineQueuesItsJobsIntoTheSlotsOfItsTable) {
  const int32_t anJobs[kLines] = {61, 60, 60, 58, 78, 78, 64, 60};
  const int32_t anSlots[kLines] = {94, 93, 93, 91, 111, 111, 97, 93};
  for (int32_t n = 0; n < kLines; ++n) {
    SCOPED_TRACE(n);
    CLoadQueue queue;
    std::unique_ptr<CCharacterSprites> pSet(CreateCharacterSprites(n, &queue, nullptr));
    ASSERT_TRUE(pSet);
    EXPECT_EQ(n, pSet->GetLine());
    EXPECT_EQ(anSlots[n], pSet->GetSlotCount());
    ASSERT_EQ(1, pSet->Load());
    EXPECT_EQ(anJobs[n], queue.GetCount());
    // The range starts at -1 so that a slot below the table is looked up as well and has to give
    // null.
    for (int32_t s = -1; s <= kMaxSlots; ++s) {
      const int32_t nKind = SlotKind(n, s);
      // A palette slot has a file but no sprite, so GetFile() and GetSprite() differ exactly
      // there.
      EXPECT_EQ(nKind == eKindFile || nKind == eKindPalettes, pSet->GetFile(s) != nullptr) << s;
      EXPECT_EQ(nKind == eKindAni, pSet->GetAni(s) != nullptr) << s;
      EXPECT_EQ(nKind == eKindFile, pSet->GetSprite(s) != nullptr) << s;
      EXPECT_EQ(nullptr, pSet->GetPlayer(s)) << s;  // nothing read yet
    }
    // The set goes while its jobs are still waiting; an idle pump shows that none was left behind.
    pSet.reset();
    EXPECT_EQ(0, queue.GetWaiting());
    EXPECT_EQ(CLoadQueue::ePumpIdle, queue.Pump());
  }
  // The valid lines are 0 to 7, so both neighbours of the range give null.
  EXPECT_EQ(nullptr, CreateCharacterSprites(8, nullptr, nullptr));
  EXPECT_EQ(nullptr, CreateCharacterSprites(-1, nullptr, nullptr));
}

TEST_F(LineSpritesDisk, TheLastSetsCommonAnimationsAreReadFirst) {
  // The last set's last job before its common ones is missing: the queue reads the five
  // common animations, then stops there.
  Hide("kor/data/zeppik/zep_iattack_end.dms");
  CLoadQueue queue;
  CCharacter6Sprites first(&queue, nullptr);
  CCharacter3Sprites last(&queue, nullptr);
  ASSERT_EQ(1, first.Load());
  // The queue reads the newest jobs first, so the set loaded last is served before the other one,
  // which must still be unread when the queue stops.
  ASSERT_EQ(1, last.Load());
  EXPECT_EQ(CLoadQueue::ePumpFailed, PumpAll(queue));
  EXPECT_EQ(kCommonCount, queue.GetDone());
  for (int32_t i = 0; i < kCommonCount; ++i) {
    const int32_t s = Common()[i].s_nSlot;
    EXPECT_NE(nullptr, last.GetAni(s)->GetDms()) << s;
    EXPECT_NE(nullptr, last.GetPlayer(s)) << s;
    EXPECT_EQ(nullptr, first.GetAni(s)->GetDms()) << s;
    EXPECT_EQ(nullptr, first.GetPlayer(s)) << s;
  }
  ASSERT_EQ(1u, m_Boxes.m_vBoxes.size());
  // The box shows the name as the loader asked for it, with backslashes and capitals, while Hide()
  // takes the lower-case path on the disk.
  EXPECT_EQ("File Open Error - data\\zeppik\\Zep_IAttack_End.dms", m_Boxes.m_vBoxes[0].s_strText);
}

TEST_F(LineSpritesDisk, AQueueRefusingTheThirdJobLeavesThreeSlotsAndNoJob) {
  CLoadQueue queue;
  queue.InjectPushLimit(2);  // the third job is refused
  std::unique_ptr<CCharacterSprites> pSet(new CCharacter6Sprites(&queue, nullptr));
  EXPECT_EQ(0, pSet->Load());
  EXPECT_EQ(2, queue.GetCount());
  for (int32_t s = 0; s < pSet->GetSlotCount(); ++s) {
    // The file is put in its slot before its job is pushed, so slot 2 is filled although its job
    // was refused. Loading stops there, before any animation is made.
    EXPECT_EQ(s <= 2, pSet->GetFile(s) != nullptr) << s;
    EXPECT_EQ(nullptr, pSet->GetAni(s)) << s;
  }
  pSet.reset();
  EXPECT_EQ(0, queue.GetWaiting());
  queue.InjectPushLimit(-1);
  EXPECT_EQ(CLoadQueue::ePumpIdle, queue.Pump());
}

TEST_F(LineSpritesDisk, LoadersOnTwoQueuesLeaveNoJobOnEither) {
  CLoadQueue a, b;
  std::unique_ptr<CCharacterSprites> pSet(new CCharacter4Sprites(&a, nullptr));
  ASSERT_EQ(1, pSet->LoadBody(&a));
  ASSERT_EQ(1, pSet->LoadExtra(&b));
  // Loading the body again replaces its files, so the jobs of the old ones must leave queue a
  // before those files are freed.
  ASSERT_EQ(1, pSet->LoadBody(&b));  // the body again: its jobs on a go with the old files
  EXPECT_EQ(0, a.GetWaiting());
  EXPECT_EQ(39 + 20, b.GetWaiting());
  pSet.reset();
  EXPECT_EQ(0, b.GetWaiting());
}

TEST_F(LineSpritesDisk, TheTwoIdleSlotsAreApartAndEveryFileReads) {
  CLoadQueue queue;
  CCharacter3Sprites set(&queue, nullptr);
  ASSERT_EQ(1, set.Load());
  EXPECT_EQ(CLoadQueue::ePumpIdle, PumpAll(queue));
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
  CDmsFile* p1 = set.GetFile(1);
  CDmsFile* p2 = set.GetFile(2);
  ASSERT_NE(p1, p2);
  ASSERT_GT(p2->FrameCount(), 0u);
  const uint32_t nFrames = p2->FrameCount();
  // Both idle slots show the same animation but own separate copies, so releasing one must not
  // empty the other.
  p1->Release();
  EXPECT_EQ(nFrames, p2->FrameCount());
  EXPECT_STREQ("zep_idle_01.dms", p2->Header().s_szName);
  // Zeppik has no extra slots; a slot it lacks reads null.
  EXPECT_EQ(91, set.GetSlotCount());
  EXPECT_EQ(nullptr, set.GetSprite(91));
  EXPECT_EQ(nullptr, set.GetSprite(93));
  // The animations play their own files.
  IFramePlayer* pArrow = set.GetPlayer(eSlotArrow);
  ASSERT_NE(nullptr, pArrow);
  EXPECT_EQ(13, pArrow->GetFrameCount());
  // Asking again returns the same player, not a new one. Slot 0 holds a plain file and therefore
  // has no player.
  EXPECT_EQ(pArrow, set.GetPlayer(eSlotArrow));
  EXPECT_EQ(nullptr, set.GetPlayer(0));
}

TEST_F(LineSpritesDisk, OnlyGorroxHasThePowerPalettes) {
  for (int32_t n = 0; n < kLines; ++n) {
    SCOPED_TRACE(n);
    CLoadQueue queue;
    std::unique_ptr<CCharacterSprites> pSet(CreateCharacterSprites(n, &queue, nullptr));
    ASSERT_EQ(1, pSet->Load());
    // No pump is needed here because Load() reads the palettes itself. The fire slot has one
    // palette, the curse slot two.
    EXPECT_NE(nullptr, pSet->GetPalette(eFireSlot, 0));
    EXPECT_EQ(nullptr, pSet->GetPalette(eFireSlot, 1));
    EXPECT_NE(nullptr, pSet->GetPalette(eCurseSlot, 0));
    EXPECT_NE(nullptr, pSet->GetPalette(eCurseSlot, 1));
    EXPECT_NE(pSet->GetPalette(eCurseSlot, 0)[1], pSet->GetPalette(eCurseSlot, 1)[1]);
    EXPECT_EQ(n == 0, pSet->GetFile(ePowerSlot) != nullptr);
    EXPECT_EQ(n == 0, pSet->GetPalette(ePowerSlot, 0) != nullptr);
    EXPECT_EQ(n == 0, pSet->GetPalette(ePowerSlot, 1) != nullptr);
    EXPECT_EQ(nullptr, pSet->GetPalette(0, 0));
    EXPECT_EQ(nullptr, pSet->GetSprite(eFireSlot));
  }
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
}

TEST_F(LineSpritesDisk, AMissingPaletteStaysNullAndLoadingGoesOn) {
  Hide("kor/data/gorrox/pal_data/gorr_curse_02.pal");
  CLoadQueue queue;
  CCharacter0Sprites set(&queue, nullptr);
  // A missing palette does not fail the load: all 61 jobs are queued, and the palettes after the
  // missing one are read too.
  EXPECT_EQ(1, set.Load());
  EXPECT_EQ(61, queue.GetCount());
  ASSERT_EQ(1u, m_Boxes.m_vBoxes.size());
  EXPECT_EQ("data\\gorrox\\pal_data\\Gorr_Curse_02.pal", m_Boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("Palette File Read Error", m_Boxes.m_vBoxes[0].s_strCaption);
  EXPECT_NE(nullptr, set.GetPalette(eCurseSlot, 0));
  EXPECT_EQ(nullptr, set.GetPalette(eCurseSlot, 1));
  EXPECT_NE(nullptr, set.GetPalette(ePowerSlot, 1));
}

TEST_F(LineSpritesDisk, ASetNeverLoadedOrWithoutQueueHoldsNothing) {
  CLoadQueue queue;
  for (int32_t n = 0; n < kLines; ++n) {
    std::unique_ptr<CCharacterSprites> pSet(CreateCharacterSprites(n, &queue, nullptr));
    for (int32_t s = 0; s < pSet->GetSlotCount(); ++s) {
      EXPECT_EQ(nullptr, pSet->GetFile(s));
      EXPECT_EQ(nullptr, pSet->GetAni(s));
      EXPECT_EQ(nullptr, pSet->GetPalette(s, 0));
    }
  }
  CCharacter1Sprites orphan(nullptr, nullptr);
  // Without a queue Load() fails at once and shows no box.
  EXPECT_EQ(0, orphan.Load());
  EXPECT_EQ(0, queue.GetCount());
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
}

TEST_F(LineSpritesDisk, TheApplicationsSetsQueueOnItsQueue) {
  CApp app;  // not started: only its queue is set
  // Without a queue in the application no set is created, even for a valid line.
  EXPECT_EQ(nullptr, CreateAppLineSprites(app, 4));
  CLoadQueue queue;
  app.m_pLoadQueue = &queue;
  std::unique_ptr<ILineSprites> pSet(CreateAppLineSprites(app, 4));
  ASSERT_NE(nullptr, pSet);
  ASSERT_EQ(1, pSet->Load());
  EXPECT_EQ(78, queue.GetCount());
  EXPECT_EQ(nullptr, CreateAppLineSprites(app, 8));
  pSet.reset();
  EXPECT_EQ(0, queue.GetWaiting());
  // The queue was declared after app and is destroyed first, so the pointer is cleared to keep app
  // from holding a dangling one.
  app.m_pLoadQueue = nullptr;
}

}  // namespace
