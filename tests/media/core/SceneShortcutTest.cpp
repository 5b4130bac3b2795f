// Scene shortcuts: one code per press, per screen kind.
#include <gtest/gtest.h>

#include <vector>

#include "FakeInput.h"
#include "SceneShortcut.h"

namespace {

// Keyboard scan codes, the same numbering as the kScan constants, so a tick list can mix both.
enum : uint8_t { Q = 16, E = 18, R = 19, I = 23, O = 24, A = 30, S = 31, D = 32, F = 33, H = 35, X = 45,
                 N = 49 };
const uint8_t C = kScanLCtrl;

// ticks[i] lists all the keys down in tick i, not just the new ones, and codes[i] is what Poll
// must return then, with 0 for no shortcut. Both lists must have the same length.
struct SShortcutCase {
  const char* pName;
  int nKind;
  std::vector<std::vector<uint8_t>> ticks;
  std::vector<int> codes;
};

void PrintTo(const SShortcutCase& c, std::ostream* os) { *os << c.pName; }

class ShortcutTable : public ::testing::TestWithParam<SShortcutCase> {};

TEST_P(ShortcutTable, TickSequence) {
  const SShortcutCase& c = GetParam();
  ASSERT_EQ(c.ticks.size(), c.codes.size());
  SFakeInputMgr in;
  // One object lives through the whole row, so what it remembers of held keys carries from tick to
  // tick.
  CSceneShortcut shortcut;
  shortcut.Init(&in.mgr);
  shortcut.SetScene(c.nKind);
  for (size_t i = 0; i < c.ticks.size(); ++i) {
    in.Tick(c.ticks[i]);
    EXPECT_EQ(shortcut.Poll(), c.codes[i]) << "tick " << i;
  }
}

// Kind 6 with Ctrl, R and F held gives 6, then 7, then 0: one code per poll, the second key
// waiting its turn. Letting go of the letter alone rearms kind 6 but not kind 7, where 11 comes
// again only after a tick without Ctrl.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutTable,
    ::testing::Values(
        SShortcutCase{"ServerSelect", 3, {{C, R}, {}, {C, N}, {}, {kScanRCtrl, X}, {X}}, {1, 0, 2, 0, 32, 0}},
        SShortcutCase{"Information", 4, {{C, N}, {C, R}, {C, O}, {C, X}}, {3, 4, 5, 32}},
        SShortcutCase{"WaitingRoomHeldGivesOnce", 6, {{C, R}, {C, R}, {C, R}}, {6, 0, 0}},
        SShortcutCase{"WaitingRoomLetterAloneReleases", 6, {{C, R}, {C}, {C, R}}, {6, 0, 6}},
        SShortcutCase{"WaitingRoomTwoTogether", 6, {{C, R, F}, {C, R, F}, {C, R, F}}, {6, 7, 0}},
        SShortcutCase{"WaitingRoomQAndI", 6, {{C, Q}, {C, I}, {C, X}}, {8, 9, 32}},
        SShortcutCase{"RoomNeedsCtrlReleased", 7, {{C, A}, {C}, {C, A}, {}, {C, A}}, {11, 0, 0, 0, 11}},
        SShortcutCase{"RoomLetters", 7, {{C, D}, {C, E}, {C, H}, {C, S}, {C, I}}, {14, 15, 18, 20, 9}},
        SShortcutCase{"LetterWithoutCtrlGivesNothing", 6, {{R}, {R, C}}, {0, 6}},
        SShortcutCase{"BattleFunctionKeys", 8, {{kScanF1 + 2}, {kScanF1 + 2}, {kScanF12}, {kScanF1 + 6}},
                      {21, 0, 29, 24}},
        SShortcutCase{"BattleF5WithSpaceAloneGivesNothing", 8, {{kScanSpace, kScanF1 + 4}, {kScanF1 + 4}}, {0, 23}},
        SShortcutCase{"BattleEscOncePerPress", 8, {{kScanEsc}, {kScanEsc}, {}, {kScanEsc}}, {31, 0, 0, 31}},
        SShortcutCase{"BattleAlt", 8, {{kScanLAlt}, {kScanRAlt}, {}, {kScanRAlt}}, {30, 0, 0, 30}},
        SShortcutCase{"OtherKindsHaveNoShortcuts", 5, {{C, R}}, {0}}),
    [](const ::testing::TestParamInfo<SShortcutCase>& i) { return std::string(i.param.pName); });

TEST(SceneShortcut, ScreenWithoutShortcutsKeepsTheOneBefore) {
  SFakeInputMgr in;
  CSceneShortcut shortcut;
  shortcut.Init(&in.mgr);
  shortcut.SetScene(6);
  shortcut.SetScene(12);  // options reached from the waiting room
  // Kind 12 brings no shortcuts of its own, so Ctrl+Q still gives kind 6's code 8.
  in.Tick({C, Q});
  EXPECT_EQ(shortcut.Poll(), 8);
}

// Without Init there is no input to read, and Poll must return 0 whether or not a scene is set.
TEST(SceneShortcut, NothingBeforeBinding) {
  CSceneShortcut shortcut;
  EXPECT_EQ(shortcut.Poll(), 0);
  shortcut.SetScene(3);
  EXPECT_EQ(shortcut.Poll(), 0);
}

}  // namespace
