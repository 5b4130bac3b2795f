// The shot sprite resources: the layouts by list length, refused pushes, the fixed lists of
// the derived classes, the gorrox shot's two masks (one failing), the black-form palettes,
// and resources destroyed before the queue read them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EvoAttackSprites.h"
#include "LineSpritesDisk.h"
#include "Map.h"
#include "TerrainCarver.h"

namespace {

// Checks how the shot resources turn a null-ended list of names into flight sprites and a crater
// mask. Init() picks the layout by the list's length alone, fills the flight slots in list order
// and pushes one job per file; a mask file belongs to a terrain carver instead of a slot. The
// derived classes bring fixed lists through LoadSprites(), and the black forms add a palette,
// which is read directly and not through the queue. Whatever was pushed must leave the queue when
// the resource is destroyed, also after a load that failed halfway.
const char* const kTen[] = {"s_a000.dms", "s_a225.dms", "s_a-225.dms", "s_a450.dms", "s_a-450.dms", "s_a675.dms",
                            "s_a-675.dms", "s_a900.dms", "s_a-900.dms", "s_crack.dms", nullptr};

// The list's last n names, null-ended.
std::vector<const char*> Last(int n) {
  // The range takes in the closing null: n = 9 drops only the first name, and n = 0 leaves the
  // null alone, an empty list.
  std::vector<const char*> v(kTen + 10 - n, kTen + 11);
  return v;
}

TEST_F(LineSpritesDisk, InitLaysOutTheListByItsLength) {
  struct SCase {
    std::vector<const char*> s_vNames;
    int32_t s_nSprites;  // flight slots 0 .. n - 1 filled
    bool s_bMask;
  };
  std::vector<const char*> vTen(kTen, kTen + 11);
  std::vector<const char*> vTwo = {"s_a000.dms", "s_crack.dms", nullptr};
  std::vector<const char*> vOne = {"s_a000.dms", nullptr};
  // Ten names give nine sprites and a mask, two give one and a mask, one gives a sprite alone.
  // Other lengths, here 9 and 0, load nothing, yet Init() still reports success.
  const SCase cases[] = {{vTen, 9, true}, {vTwo, 1, true}, {vOne, 1, false}, {Last(9), 0, false}, {Last(0), 0, false}};
  CMap map;
  for (const SCase& c : cases) {
    // The closing null is not counted in the traced length.
    SCOPED_TRACE(c.s_vNames.size() - 1);
    CLoadQueue queue;
    std::unique_ptr<CEvoAttackSprites> p(new CEvoAttackSprites);
    ASSERT_EQ(1, p->Init(c.s_vNames.data(), &map, &queue, "data\\shot\\ia_effect\\"));
    for (int32_t k = 0; k < 9; ++k) EXPECT_EQ(k < c.s_nSprites, p->GetSprite(k) != nullptr) << k;
    EXPECT_EQ(c.s_bMask, p->GetCarver() != nullptr);
    // One job per file: 9 + 1 for ten names, 1 + 1 for two, 1 for a single name.
    EXPECT_EQ(c.s_nSprites + (c.s_bMask ? 1 : 0), queue.GetCount());
    EXPECT_EQ(nullptr, p->GetPaletteHolder());
    EXPECT_EQ(1, p->LoadSprites(&map, &queue));
    p.reset();
    EXPECT_EQ(0, queue.GetWaiting());
  }
  CEvoAttackSprites empty;
  // A null list is accepted as an empty one, and then no queue is needed either.
  EXPECT_EQ(1, empty.Init(nullptr, &map, nullptr, "x\\"));
}

TEST_F(LineSpritesDisk, ARefusedPushFailsInitAndLeavesNoJob) {
  CMap map;
  // The limits refuse the first sprite, one in the middle and finally the mask, which is the tenth
  // job.
  for (int32_t nAccepted : {0, 4, 9}) {
    SCOPED_TRACE(nAccepted);
    CLoadQueue queue;
    queue.InjectPushLimit(nAccepted);
    std::unique_ptr<CEvoAttackSprites> p(new CEvoAttackSprites);
    EXPECT_EQ(0, p->Init(kTen, &map, &queue, "data\\shot\\ia_effect\\"));
    EXPECT_EQ(nAccepted, queue.GetCount());
    // The refused file stays in its slot; the mask's carver is left cleared.
    for (int32_t k = 0; k < 9; ++k) EXPECT_EQ(k <= nAccepted, p->GetSprite(k) != nullptr) << k;
    // The carver is made only once all nine sprites are queued, so it exists just in the last
    // case, without a mask file.
    EXPECT_EQ(nAccepted == 9, p->GetCarver() != nullptr);
    if (p->GetCarver() != nullptr) {
      EXPECT_EQ(nullptr, p->GetCarver()->GetMaskFile());
    }
    p.reset();
    EXPECT_EQ(0, queue.GetWaiting());
  }
}

TEST_F(LineSpritesDisk, FixedListsReadIntoTheirSlots) {
  CMap map;
  CLoadQueue queue;
  CEvoAttackSprites1 zimbrola;
  CEvoAttackSprites2 vaskorin;
  CEvoAttackSprites2B black;
  CEvoAttackSprites3 gate;
  ASSERT_EQ(1, zimbrola.LoadSprites(&map, &queue));
  EXPECT_EQ(8, queue.GetCount());
  ASSERT_EQ(1, vaskorin.LoadSprites(&map, &queue));
  ASSERT_EQ(1, black.LoadSprites(&map, &queue));
  ASSERT_EQ(1, gate.LoadSprites(&map, &queue));
  // Zimbrola has seven sprites and a mask, each vaskorin form nine sprites and two masks, the gate
  // two sprites and no mask.
  EXPECT_EQ(8 + 11 + 11 + 2, queue.GetCount());
  EXPECT_EQ(CLoadQueue::ePumpIdle, PumpAll(queue));
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
  for (int32_t k = 0; k < 9; ++k) {
    EXPECT_EQ(k < 7, zimbrola.GetSprite(k) != nullptr) << k;
    ASSERT_NE(nullptr, vaskorin.GetSprite(k));
    EXPECT_GT(vaskorin.GetSprite(k)->FrameCount(), 0u);
    EXPECT_EQ(k < 2, gate.GetSprite(k) != nullptr) << k;
  }
  // Slots follow the list's order of angles, 0 and then each angle with its negative, so slot 6
  // holds -675.
  EXPECT_STREQ("zimbrolabm_a-675.dms", zimbrola.GetSprite(6)->Header().s_szName);
  EXPECT_STREQ("zimbrolabm_crack.dms", zimbrola.GetCarver()->GetMaskFile()->Header().s_szName);
  EXPECT_STREQ("holyiska_gate_02.dms", gate.GetSprite(1)->Header().s_szName);
  EXPECT_EQ(nullptr, gate.GetCarver());
  // The crater mask is the large one; the black form reads its own masks and palette.
  EXPECT_EQ(vaskorin.GetLargeCarver(), vaskorin.GetCarver());
  EXPECT_STREQ("vaskl_crack.dms", vaskorin.GetCarver()->GetMaskFile()->Header().s_szName);
  EXPECT_STREQ("vasks_crack.dms", vaskorin.GetSmallCarver()->GetMaskFile()->Header().s_szName);
  EXPECT_EQ(black.GetLargeCarver(), black.GetCarver());
  EXPECT_STREQ("vaskbl_crack.dms", black.GetCarver()->GetMaskFile()->Header().s_szName);
  EXPECT_STREQ("vaskbs_crack.dms", black.GetSmallCarver()->GetMaskFile()->Header().s_szName);
  // The masks' sizes are known only after the pump has read their files.
  EXPECT_GT(black.GetCarver()->GetMask().s_nWidth, black.GetSmallCarver()->GetMask().s_nWidth);
  EXPECT_STREQ("vask_a-900.dms", black.GetSprite(8)->Header().s_szName);
  EXPECT_NE(nullptr, black.GetPalette());
  EXPECT_EQ(nullptr, vaskorin.GetPalette());
}

TEST_F(LineSpritesDisk, AFailedLargeMaskLeavesTheSmallOneToFreeOnce) {
  CMap map;
  CLoadQueue queue;
  queue.InjectPushLimit(10);  // nine flight sprites and the small mask
  std::unique_ptr<CEvoAttackSprites2> p(new CEvoAttackSprites2);
  // The eleventh job, the large mask, is the one refused.
  EXPECT_EQ(0, p->LoadSprites(&map, &queue));
  EXPECT_EQ(10, queue.GetCount());
  ASSERT_NE(nullptr, p->GetSmallCarver());
  EXPECT_NE(nullptr, p->GetSmallCarver()->GetMaskFile());
  ASSERT_NE(nullptr, p->GetLargeCarver());
  EXPECT_EQ(nullptr, p->GetLargeCarver()->GetMaskFile());
  // After a full load GetCarver() returns the large carver itself, a second name for one object.
  // After the failure it stays null, while the small and the large carver are still there to be
  // freed.
  EXPECT_EQ(nullptr, p->GetCarver());
  p.reset();
  EXPECT_EQ(0, queue.GetWaiting());
  // Destroyed right after construction: nothing to free.
  CEvoAttackSprites2B b;
  CEvoAttackSprites1 a;
}

TEST_F(LineSpritesDisk, BlackFormsReadThePaletteOfTheirFolder) {
  // Hidden before anything loads, so that only the gorrox black form meets the missing file.
  Hide("kor/data/gorrox/vaskorin/black/ia_effect.pal");
  CMap map;
  CLoadQueue queue;
  const char* const kOne[] = {"s_a000.dms", nullptr};
  CEvoAttackSprites4B yalvorin;
  CEvoAttackSprites5B kobbelan;
  CEvoAttackSprites6B ombrel;
  ASSERT_EQ(1, yalvorin.Init(kOne, &map, &queue, "data\\shot\\"));
  ASSERT_EQ(1, kobbelan.Init(kOne, &map, &queue, "data\\shot\\"));
  ASSERT_EQ(1, ombrel.Init(kOne, &map, &queue, "data\\shot\\"));
  // The queue is never pumped here, so these palettes were read during Init().
  ASSERT_NE(nullptr, yalvorin.GetPalette());
  ASSERT_NE(nullptr, kobbelan.GetPalette());
  ASSERT_NE(nullptr, ombrel.GetPalette());
  // Entry 5 differs between neighbours, which shows that each form read a file of its own and not
  // a shared one.
  EXPECT_NE(yalvorin.GetPalette()[5], kobbelan.GetPalette()[5]);
  EXPECT_NE(kobbelan.GetPalette()[5], ombrel.GetPalette()[5]);
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
  // The gorrox black form's palette is missing: its box, a null palette, loading goes on.
  CEvoAttackSprites2B black;
  // Reading the palette needs neither map nor queue. The holder is created even when the file is
  // missing, so callers have to test the palette itself.
  EXPECT_EQ(1, black.LoadPalette());
  EXPECT_NE(nullptr, black.GetPaletteHolder());
  EXPECT_EQ(nullptr, black.GetPalette());
  ASSERT_EQ(1u, m_Boxes.m_vBoxes.size());
  EXPECT_EQ("data\\gorrox\\vaskorin\\black\\ia_effect.pal", m_Boxes.m_vBoxes[0].s_strText);
  // The plain resource has no palette to read.
  CEvoAttackSprites plain;
  EXPECT_EQ(1, plain.LoadPalette());
  EXPECT_EQ(nullptr, plain.GetPaletteHolder());
}

}  // namespace
