// The click rules of every button kind, on a scripted pointer, tick by tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonCore.h"
#include "ScriptedInput.h"

namespace {

// A button at (100, 100) whose box is 0..20 by 0..10, stepped as CButton::Update does.
struct SProbe {
  SProbe(CButtonCore::ELooks e, CButtonCore::EHit h = CButtonCore::eHitBox) : eLooks(e), eHit(h) {}
  void Update(CInputMgr& input) {
    // Publish has to come first. It replaces the visible state with the pending one, so after
    // React it would wipe out a click made in this very tick.
    core.Publish();
    SPoint pt;
    input.GetMousePos(&pt);
    bool bOn = CButtonCore::InBox(SUiBox{0, 0, 20, 10}, 100, 100, pt.s_nX, pt.s_nY);
    int32_t n = core.React(&input, eLooks, eHit, bOn);
    // kLookSame means no change, so nLook keeps the look of an earlier tick, as a button on screen
    // would.
    if (n != CButtonCore::kLookSame) nLook = n;
    // GetSounds gives a set of bits, so each sound is tested on its own and both may be set in one
    // tick.
    if (core.GetSounds() & CButtonCore::kSoundHover) ++nHovers;
    if (core.GetSounds() & CButtonCore::kSoundClick) ++nClickSounds;
  }
  CButtonCore core;
  CButtonCore::ELooks eLooks;
  CButtonCore::EHit eHit;
  int32_t nLook = 0;
  int nHovers = 0;
  int nClickSounds = 0;
};

// 'i' pointer on the button, 'o' off it; upper case with the button down.
struct SScriptRow {
  const char* pName;
  CButtonCore::ELooks eLooks;
  const char* pScript;
  const char* pClicks;  // state per tick
  const char* pLooks;   // look per tick
};

// The strings run in parallel, one character per tick. In the first row the press leaves the
// button in tick 3 and is released outside in tick 4, which is no click; only the new press in
// tick 6, released on the button in tick 7, gives one. Moving off and back while held, as in the
// second row, keeps the press alive. A press that began outside gives neither a look nor a click
// when dragged on, and the hover look returns only with the release.
const SScriptRow kRows[] = {
    {"PressDragOffReleaseOff", CButtonCore::eLooksHover, "iIOoiIi", "0000001", "1200122"},
    {"OffAndBackOnReleaseOn", CButtonCore::eLooksHover, "iIOIi", "00001", "12022"},
    {"PressStartingOutside", CButtonCore::eLooksHover, "OIIi", "0000", "0001"},
    {"PressKindLooks", CButtonCore::eLooksPress, "iIi", "001", "011"},
    {"ClickKindKeepsItsLook", CButtonCore::eLooksNone, "iIi", "001", "000"},
    {"HeldOnTheButtonIsNoClick", CButtonCore::eLooksHover, "iIII", "0000", "1222"},
};

class ButtonScript : public ::testing::TestWithParam<SScriptRow> {};

TEST_P(ButtonScript, ClicksAndLooksPerTick) {
  const SScriptRow& r = GetParam();
  SScriptedInput in;
  SProbe b(r.eLooks);
  std::string clicks, looks;
  for (const char* p = r.pScript; *p; ++p) {
    bool bOn = *p == 'i' || *p == 'I', bDown = *p == 'I' || *p == 'O';
    // (110, 105) is the middle of the probe's box, and (50, 50) lies well outside it.
    in.Tick(bOn ? 110 : 50, bOn ? 105 : 50, bDown);
    b.Update(in.mgr);
    // Each value becomes one character, so the comparison only works for states and looks from 0
    // to 9.
    clicks += char('0' + b.core.GetState());
    looks += char('0' + b.nLook);
  }
  EXPECT_EQ(r.pClicks, clicks);
  EXPECT_EQ(r.pLooks, looks);
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonScript, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SScriptRow>& i) { return std::string(i.param.pName); });

TEST(ButtonCore, BoxEdgesBelongToTheButton) {
  const SUiBox box = {-3, -2, 10, 4};
  // The box is relative to the button's position and both ends count: x runs from 100 - 3 = 97 to
  // 100 + 10 = 110, y from 98 to 104.
  EXPECT_TRUE(CButtonCore::InBox(box, 100, 100, 97, 98));
  EXPECT_TRUE(CButtonCore::InBox(box, 100, 100, 110, 104));
  EXPECT_FALSE(CButtonCore::InBox(box, 100, 100, 96, 98));
  EXPECT_FALSE(CButtonCore::InBox(box, 100, 100, 110, 105));
  // Position plus box edge goes beyond 32 bits here and must still come out as a plain miss.
  EXPECT_FALSE(CButtonCore::InBox(SUiBox{INT32_MAX - 1, 0, INT32_MAX, 0}, INT32_MAX, 0, 0, 0));
}

TEST(ButtonCore, HoverSoundOncePerEntry) {
  SScriptedInput in;
  SProbe b(CButtonCore::eLooksHover);
  // The third point is still on the button, so it adds no sound. The last one is the box's far
  // corner, 100 + 20 and 100 + 10, and counts as a second entry.
  const int32_t kPath[][2] = {{50, 50}, {101, 101}, {115, 108}, {50, 50}, {120, 110}};
  const int kHoversAfter[] = {0, 1, 1, 1, 2};
  for (int i = 0; i < 5; ++i) {
    in.Tick(kPath[i][0], kPath[i][1], false);
    b.Update(in.mgr);
    EXPECT_EQ(kHoversAfter[i], b.nHovers) << "tick " << i;
  }
}

TEST(ButtonCore, ClickSoundInTheReleaseTick) {
  SScriptedInput in;
  SProbe b(CButtonCore::eLooksHover);
  in.Tick(110, 105, true);
  b.Update(in.mgr);
  EXPECT_EQ(0, b.nClickSounds);
  in.Tick(110, 105, false);
  b.Update(in.mgr);
  EXPECT_EQ(1, b.nClickSounds);
}

TEST(ButtonCore, OnlyTheFirstOfOverlappingButtonsTakesTheToken) {
  SScriptedInput in;
  SProbe a(CButtonCore::eLooksHover), b(CButtonCore::eLooksHover);
  // The button updated first takes the token, already in the tick that only hovers. The other one
  // must then show neither a look nor a click, although the pointer is on it as well.
  for (bool bDown : {false, true, false}) {
    in.Tick(110, 105, bDown);
    a.Update(in.mgr);
    b.Update(in.mgr);
    EXPECT_EQ(0, in.mgr.IsClickReady());
    EXPECT_EQ(0, b.nLook);
    EXPECT_EQ(0, b.core.GetState());
  }
  EXPECT_EQ(1, a.core.GetState());
}

TEST(ButtonCore, PendingStateIsPublishedByTheNextUpdate) {
  SScriptedInput in;
  SProbe b(CButtonCore::eLooksNone);
  b.core.SetPending(1);
  EXPECT_EQ(0, b.core.GetState());
  in.Tick(0, 0, false);
  b.Update(in.mgr);
  EXPECT_EQ(1, b.core.GetState());
  in.Tick(0, 0, false);
  b.Update(in.mgr);
  EXPECT_EQ(0, b.core.GetState());
}

TEST(ButtonCore, RegionHitIgnoresATakenToken) {
  SScriptedInput in;
  SProbe b(CButtonCore::eLooksHover, CButtonCore::eHitRegion);
  for (bool bDown : {true, false}) {
    in.Tick(110, 105, bDown);
    // This has to follow Tick and precede Update, so that React finds the token gone in the press
    // tick and in the release tick. A box hit would get nothing here, while the region still
    // clicks.
    in.mgr.SetClickReady(0);  // a window or an earlier button took it
    b.Update(in.mgr);
  }
  EXPECT_EQ(1, b.core.GetState());
  EXPECT_EQ(0, in.mgr.IsClickReady());
}

TEST(ButtonCore, RegionPathsToTheNormalLooksClearASetState) {
  SScriptedInput in;
  SProbe b(CButtonCore::eLooksHover, CButtonCore::eHitRegion);
  in.Tick(50, 50, false);
  b.core.SetState(7);
  // React is called directly because Update would run Publish first, which would replace the 7
  // before React could be seen clearing it.
  b.core.React(&in.mgr, b.eLooks, b.eHit, false);
  EXPECT_EQ(0, b.core.GetState());
}

}  // namespace
