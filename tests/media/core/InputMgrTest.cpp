// The input manager's tick: channels, latches, the Space rule, double click, the click
// token, lock and enable, on a fake key array and pointer.
#include <gtest/gtest.h>

#include <vector>

#include "FakeInput.h"

namespace {

enum : uint8_t { kNone = 0 };

// One tick of a case: the scan codes held down, then the five codes the manager must report after
// it, in the order command, horizontal, vertical, edit, function key. The rows fill it by
// position, so a changed order here silently changes what each row means.
struct STick {
  std::vector<uint8_t> keys;
  uint8_t nCmd, nHorz, nVert, nEdit, nFKey;
};

struct SChannelCase {
  const char* pName;
  std::vector<STick> ticks;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of dumping
// the bytes of the struct.
void PrintTo(const SChannelCase& c, std::ostream* os) { *os << c.pName; }

std::vector<STick> Repeat(const STick& t, int n) { return std::vector<STick>(n, t); }

// Flattens several lists into one, so that a case can mix a long repeated stretch with single
// ticks.
std::vector<STick> Join(std::initializer_list<std::vector<STick>> parts) {
  std::vector<STick> all;
  for (const std::vector<STick>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class ChannelTable : public ::testing::TestWithParam<SChannelCase> {};

// One manager lives through the whole case, so latches and kept codes carry from tick to tick and
// the order of the ticks matters. The trace counts ticks from 0. GetFuncKey stays 0 in each row,
// also in those with a function key down.
TEST_P(ChannelTable, TickSequence) {
  SFakeInputMgr in;
  int n = 0;
  for (const STick& t : GetParam().ticks) {
    in.Tick(t.keys);
    SCOPED_TRACE(::testing::Message() << "tick " << n++);
    EXPECT_EQ(in.mgr.GetCmdKey(), t.nCmd);
    EXPECT_EQ(in.mgr.GetHorzKey(), t.nHorz);
    EXPECT_EQ(in.mgr.GetVertKey(), t.nVert);
    EXPECT_EQ(in.mgr.GetEditKey(), t.nEdit);
    EXPECT_EQ(in.mgr.GetFKey(), t.nFKey);
    EXPECT_EQ(in.mgr.GetFuncKey(), 0);
  }
}

// Nothing held and all codes 0. Between two presses it lets the latch of the command channel go.
const STick kIdle{{}, 0, 0, 0, 0, 0};

// The command channel gives a code only on the first tick of a press and stays latched until its
// keys are all up: Ctrl gives 1, Enter added gives 0, Enter left alone still gives 0, and after an
// idle tick Tab gives 8. The arrows have no latch and repeat each tick. The function key code
// outlives the release: F12 gives 62 and the empty tick after it still reads 62, so a nonzero code
// does not mean that the key is down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelTable,
    ::testing::Values(
        SChannelCase{"EnterHeldTenTicksGivesItsCodeOnce",
                     Join({{STick{{kScanEnter}, 2, 0, 0, 0, 0}}, Repeat(STick{{kScanEnter}, 0, 0, 0, 0, 0}, 9),
                           {kIdle, STick{{kScanEnter}, 2, 0, 0, 0, 0}}})},
        SChannelCase{"CtrlThenEnterWhileHeldGivesNothingMore",
                     {STick{{kScanLCtrl}, 1, 0, 0, 0, 0}, STick{{kScanLCtrl, kScanEnter}, 0, 0, 0, 0, 0},
                      STick{{kScanEnter}, 0, 0, 0, 0, 0}, kIdle, STick{{kScanTab}, 8, 0, 0, 0, 0}}},
        SChannelCase{"CommandKeysTogetherFirstWins", {STick{{kScanTab, kScanEnter}, 2, 0, 0, 0, 0}}},
        SChannelCase{"RightHeldRepeatsEveryTick", Repeat(STick{{kScanRight}, 0, 4, 0, 0, 0}, 3)},
        SChannelCase{"LeftAndRightRightWins", {STick{{kScanLeft, kScanRight}, 0, 4, 0, 0, 0}}},
        SChannelCase{"VerticalLastDownWins",
                     {STick{{kScanEsc, kScanUp}, 0, 0, 6, 0, 0}, STick{{kScanEsc, kScanUp, kScanDown}, 0, 0, 7, 0, 0},
                      STick{{kScanEsc}, 0, 0, 5, 0, 0}}},
        SChannelCase{"SpaceAloneGivesNine", Repeat(STick{{kScanSpace}, 0, 0, 0, 9, 0}, 2)},
        SChannelCase{"SpaceWithArrowGivesNoEditCode",
                     {STick{{kScanSpace, kScanLeft}, 0, 3, 0, 0, 0}, STick{{kScanSpace, kScanDown}, 0, 0, 7, 0, 0}}},
        SChannelCase{"DeleteThenBackspaceLaterWins",
                     {STick{{kScanDelete}, 0, 0, 0, 10, 0}, STick{{kScanSpace, kScanDelete, kScanBack}, 0, 0, 0, 11, 0}}},
        SChannelCase{"FKeysLastDownWinsAndTheCodeStays",
                     {STick{{kScanF1}, 0, 0, 0, 0, 51}, STick{{kScanF1, 68}, 0, 0, 0, 0, 60},
                      STick{{kScanF11}, 0, 0, 0, 0, 61}, STick{{kScanF12}, 0, 0, 0, 0, 62}, STick{{}, 0, 0, 0, 0, 62}}}),
    [](const ::testing::TestParamInfo<SChannelCase>& i) { return std::string(i.param.pName); });

// While Space is held without an arrow, F5 reads as up although it is down; adding Left makes both
// IsSpaceFree and IsF5 read 1 in the same tick. A function key number past 12 reads 0.
TEST(InputMgr, SpaceFreeGatesTheFunctionKeys) {
  SFakeInputMgr in;
  in.Tick({kScanSpace, kScanF1 + 4});
  EXPECT_EQ(in.mgr.IsSpaceFree(), 0);
  EXPECT_EQ(in.mgr.IsF5(), 0);
  in.Tick({kScanSpace, kScanLeft, kScanF1 + 4});  // Space with an arrow is not Space alone
  EXPECT_EQ(in.mgr.IsSpaceFree(), 1);
  EXPECT_EQ(in.mgr.IsF5(), 1);
  in.Tick({kScanF12});
  EXPECT_EQ(in.mgr.IsF12(), 1);
  EXPECT_EQ(in.mgr.IsFKey(13), 0);
  EXPECT_EQ(in.mgr.IsCtrl(), 0);
  in.Tick({kScanRCtrl});
  EXPECT_EQ(in.mgr.IsCtrl(), 1);
  EXPECT_EQ(in.mgr.IsAnyKey(), 1);
}

// The first press is at (100, 200). nUpTicks counts the ticks with the button up, and nDx and nDy
// shift the second press from the first.
struct SDoubleClickCase {
  int nUpTicks;
  int32_t nDx, nDy;
  int bWant;
};

class DoubleClickTable : public ::testing::TestWithParam<SDoubleClickCase> {};

// The button stays down for two ticks first, which must count as one press: a second press needs a
// release seen by a tick in between.
TEST_P(DoubleClickTable, SecondPress) {
  const SDoubleClickCase& c = GetParam();
  SFakeInputMgr in;
  in.pDevice->Pointer(100, 200, true);
  in.Tick({});
  in.Tick({});  // still the first press
  EXPECT_EQ(in.mgr.IsDoubleClick(), 0);
  in.pDevice->Pointer(100, 200, false);
  for (int i = 0; i < c.nUpTicks; ++i) in.Tick({});
  in.pDevice->Pointer(100 + c.nDx, 200 + c.nDy, true);
  in.Tick({});
  EXPECT_EQ(in.mgr.IsDoubleClick(), c.bWant);
  in.Tick({});  // the flag lasts one tick
  EXPECT_EQ(in.mgr.IsDoubleClick(), 0);
}

// Both limits from each side: 15 ticks up still pair the presses and 16 do not; a shift of 9
// passes in either direction, while 10 on a single axis is enough to fail.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTable,
                         ::testing::Values(SDoubleClickCase{15, 9, 9, 1}, SDoubleClickCase{16, 0, 0, 0},
                                           SDoubleClickCase{1, -9, -9, 1}, SDoubleClickCase{15, 10, 0, 0},
                                           SDoubleClickCase{15, 0, -10, 0}));

// After 20 ticks up the press at (50, 50) only closes the old click. The next tick, with the
// button still down, opens the new one, so the press at (52, 52) after one tick up completes a
// double click.
TEST(InputMgr, LateSecondPressStartsANewClick) {
  SFakeInputMgr in;
  in.pDevice->Pointer(0, 0, true);
  in.Tick({});
  in.pDevice->Pointer(0, 0, false);
  for (int i = 0; i < 20; ++i) in.Tick({});
  in.pDevice->Pointer(50, 50, true);
  in.Tick({});  // too late: ends the pending click
  in.Tick({});  // still down: a new click starts here
  in.pDevice->Pointer(52, 52, false);
  in.Tick({});
  in.pDevice->Pointer(52, 52, true);
  in.Tick({});
  EXPECT_EQ(in.mgr.IsDoubleClick(), 1);
}

// While locked, the position still follows the device, but buttons and codes read 0 and the
// keyboard is not even read, hence the count of 0. The held buttons come through on the first tick
// after Unlock without a new press.
TEST(InputMgr, LockPassesOnlyThePointer) {
  SFakeInputMgr in;
  in.mgr.Lock();
  in.pDevice->Pointer(30, 40, true, true);
  in.Tick({kScanEnter, kScanRight, kScanSpace});
  SPoint pt;
  in.mgr.GetMousePos(&pt);
  EXPECT_EQ(pt.s_nX, 30);
  EXPECT_EQ(pt.s_nY, 40);
  EXPECT_EQ(in.mgr.IsLButton(), 0);
  EXPECT_EQ(in.mgr.IsRButton(), 0);
  EXPECT_EQ(in.mgr.GetCmdKey(), 0);
  EXPECT_EQ(in.mgr.GetHorzKey(), 0);
  EXPECT_EQ(in.mgr.IsAnyKey(), 0);
  EXPECT_EQ(in.pDevice->m_nKeyboardReads, 0);
  EXPECT_EQ(in.mgr.IsDoubleClick(), 0);

  in.mgr.Unlock();
  in.Tick({kScanEnter, kScanRight});
  EXPECT_EQ(in.mgr.IsLButton(), 1);
  EXPECT_EQ(in.mgr.IsRButton(), 1);
  EXPECT_EQ(in.mgr.GetCmdKey(), 2);
  EXPECT_EQ(in.mgr.GetHorzKey(), 4);
}

// Unlike a lock, which reads as zero, disabling freezes the state: Right is released, yet its code
// 4 stays, and the click token taken before is not handed out again. The read count stays at 1
// from the first tick. Enable itself refreshes nothing here; the next tick does.
TEST(InputMgr, DisabledKeepsTheLastCodesAndReadsNothing) {
  SFakeInputMgr in;
  in.Tick({kScanRight});
  in.mgr.SetClickReady(0);
  in.mgr.Disable();
  in.pDevice->Pointer(7, 7, true);
  in.Tick({});
  EXPECT_EQ(in.mgr.GetHorzKey(), 4);
  EXPECT_EQ(in.mgr.IsClickReady(), 0);
  EXPECT_EQ(in.mgr.IsLButton(), 0);
  EXPECT_EQ(in.pDevice->m_nKeyboardReads, 1);
  in.mgr.Enable();
  in.Tick({});
  EXPECT_EQ(in.mgr.GetHorzKey(), 0);
  EXPECT_EQ(in.mgr.IsLButton(), 1);
}

// Three controls ask in turn. The first clears the token, so the other two find it gone, and the
// next tick sets it again. A control that acts without clearing it would let the ones after it act
// on the same click.
TEST(InputMgr, ClickTokenIsTakenOnceATick) {
  SFakeInputMgr in;
  in.Tick({});
  int nTaken = 0;
  for (int nControl = 0; nControl < 3; ++nControl) {
    if (in.mgr.IsClickReady()) {
      in.mgr.SetClickReady(0);
      ++nTaken;
    }
  }
  EXPECT_EQ(nTaken, 1);
  in.Tick({});
  EXPECT_EQ(in.mgr.IsClickReady(), 1);
}

// Only the physical right button is down. The swap must reach the value behind GetLButtonPtr as
// well as the getters, or readers of the pointer would see another button.
TEST(InputMgr, SwappedButtonsMakeTheRightOnePrimary) {
  SFakeInputMgr in;
  in.mgr.SetSwap(1);
  in.pDevice->Pointer(0, 0, false, true);
  in.Tick({});
  EXPECT_EQ(in.mgr.IsLButton(), 1);
  EXPECT_EQ(in.mgr.IsRButton(), 0);
  EXPECT_EQ(*in.mgr.GetLButtonPtr(), 1u);
}

// No tick runs between Reset and the checks, so the zeros come from Reset itself. This matters
// most for the function key code, which a mere release would leave standing.
TEST(InputMgr, ResetClearsCodesKeysAndButtons) {
  SFakeInputMgr in;
  in.pDevice->Pointer(0, 0, true);
  in.Tick({kScanF1, kScanEnter});
  in.mgr.Reset();
  EXPECT_EQ(in.mgr.GetFKey(), 0);
  EXPECT_EQ(in.mgr.GetCmdKey(), 0);
  EXPECT_EQ(in.mgr.IsAnyKey(), 0);
  EXPECT_EQ(in.mgr.IsLButton(), 0);
}

// Poll, Lock and Unlock must survive a manager that has no device. GetLButtonPtr gives null then,
// so a caller has to test it before reading through it.
TEST(InputMgr, WithoutADeviceEverythingReadsZero) {
  CInputMgr mgr;
  mgr.Poll();
  EXPECT_EQ(mgr.Attach(0), 0);
  EXPECT_EQ(mgr.IsKey(kScanEnter), 0);
  EXPECT_EQ(mgr.IsLButton(), 0);
  EXPECT_EQ(mgr.GetLButtonPtr(), nullptr);
  mgr.Lock();
  mgr.Unlock();
}

}  // namespace
