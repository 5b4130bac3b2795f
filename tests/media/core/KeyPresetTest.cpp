// Key presets A to D and the swapped-keys status.
#include <gtest/gtest.h>

#include "FakeInput.h"

namespace {

// A preset number, counted from 1 as SelectKeyPreset takes it, and the scan codes of its four
// arrows.
struct SPresetCase {
  int nPreset;
  uint8_t nLeft, nRight, nUp, nDown;
};

class PresetTable : public ::testing::TestWithParam<SPresetCase> {};

TEST_P(PresetTable, FillsTheMap) {
  const SPresetCase& c = GetParam();
  SFakeInputMgr in;
  in.mgr.SelectKeyPreset(c.nPreset);
  EXPECT_EQ(in.mgr.GetKeyPreset(), c.nPreset);
  // Only entries 4, 5, 7 and 8 differ between presets. An entry's index is not its channel code:
  // Left is entry 4 but reports 3, Down is entry 8 but reports 7.
  const uint8_t want[kKeyMapSize] = {0, 29, 28, 15, c.nLeft, c.nRight, 1, c.nUp, c.nDown, 57};
  for (int i = 0; i < kKeyMapSize; ++i) EXPECT_EQ(in.mgr.GetMappedKey(i), want[i]) << "entry " << i;
  // The arrows of the layout drive the channels.
  in.Tick({c.nLeft, c.nDown});
  EXPECT_EQ(in.mgr.GetHorzKey(), 3);
  EXPECT_EQ(in.mgr.GetVertKey(), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetTable,
                         ::testing::Values(SPresetCase{1, 203, 205, 200, 208}, SPresetCase{2, 75, 77, 72, 80},
                                           SPresetCase{3, 30, 32, 17, 31}, SPresetCase{4, 36, 38, 23, 37}));

// SelectKeyPreset counts from 1 and stores its number even when no such preset exists, so 7 is
// kept while the map stays that of preset 3. SetKeyPreset counts from 0 and stores nothing: 4 is
// already past the end, and 1 loads the same map as SelectKeyPreset(2).
TEST(KeyPreset, OutOfRangeChangesNothingButIsStored) {
  SFakeInputMgr in;
  in.mgr.SelectKeyPreset(3);
  in.mgr.SelectKeyPreset(7);
  EXPECT_EQ(in.mgr.GetKeyPreset(), 7);
  EXPECT_EQ(in.mgr.GetMappedKey(kMapLeft), 30);
  in.mgr.SetKeyPreset(4);
  EXPECT_EQ(in.mgr.GetMappedKey(kMapLeft), 30);
  in.mgr.SetKeyPreset(1);  // preset B, the stored number unchanged
  EXPECT_EQ(in.mgr.GetMappedKey(kMapLeft), 75);
  EXPECT_EQ(in.mgr.GetKeyPreset(), 7);
}

// The swap exchanges map entries and leaves the codes alone, so the Space key now reports 1 and
// Ctrl reports 9. Being a pure exchange, it is its own inverse.
TEST(KeyPreset, SwapKeysExchangesSpaceWithCtrlAndTheArrows) {
  SFakeInputMgr in;
  in.mgr.SwapKeys();
  in.Tick({kScanSpace});
  EXPECT_EQ(in.mgr.GetCmdKey(), 1);
  EXPECT_EQ(in.mgr.GetEditKey(), 0);
  in.Tick({kScanLCtrl});
  EXPECT_EQ(in.mgr.GetEditKey(), 9);
  in.Tick({kScanLeft, kScanUp});
  EXPECT_EQ(in.mgr.GetHorzKey(), 4);
  EXPECT_EQ(in.mgr.GetVertKey(), 7);

  in.mgr.SwapKeys();  // twice restores
  EXPECT_EQ(in.mgr.GetMappedKey(kMapCmd1), kScanLCtrl);
  EXPECT_EQ(in.mgr.GetMappedKey(kMapSpace), kScanSpace);
  EXPECT_EQ(in.mgr.GetMappedKey(kMapLeft), kScanLeft);
  EXPECT_EQ(in.mgr.GetMappedKey(kMapUp), kScanUp);
}

// Applying refills the map from the stored number 2, so Left returns to 75 from the 77 that the
// swap had put there.
TEST(KeyPreset, ApplyUndoesASwap) {
  SFakeInputMgr in;
  in.mgr.SelectKeyPreset(2);
  in.mgr.SwapKeys();
  in.mgr.ApplyKeyPreset();
  EXPECT_EQ(in.mgr.GetMappedKey(kMapLeft), 75);
  EXPECT_EQ(in.mgr.GetMappedKey(kMapSpace), kScanSpace);
}

}  // namespace
