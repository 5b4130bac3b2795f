// The state tables of the main menu and the disconnect scene: every row filled in order
// with a unique name, and the changes each state allows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SceneStates.h"

namespace {

// Checks the two state tables from outside, through SceneStates. The parameterized suite runs the
// same row checks on each STable, whose getter returns the rows and writes their count through its
// reference parameter. The two plain tests then ask CanGo about single changes, with kNone
// standing for the time before a first state is entered, and Name about the printed text.
struct STable {
  const char* s_pName;
  const SSceneState* (*s_pGet)(uint32_t&);
  uint32_t s_nRows;
};

class StateTable : public ::testing::TestWithParam<STable> {};

TEST_P(StateTable, RowsInOrderWithUniqueNames) {
  uint32_t n = 0;
  const SSceneState* p = GetParam().s_pGet(n);
  // An ASSERT, since n bounds the loop below: with a wrong count it would index past the rows or
  // skip some.
  ASSERT_EQ(GetParam().s_nRows, n);
  std::set<std::string> names;
  for (uint32_t i = 0; i < n; ++i) {
    EXPECT_EQ(static_cast<int32_t>(i), p[i].s_nNumber);
    ASSERT_NE(nullptr, p[i].s_pName);
    EXPECT_TRUE(names.insert(p[i].s_pName).second) << p[i].s_pName;
    // s_nNext is a bit mask with one bit for each state that may follow. In a table of 3 rows
    // 0b111 >> 3 is 0, while a stray bit 3 would leave 1.
    EXPECT_EQ(0u, p[i].s_nNext >> n) << "a next state outside the table";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StateTable,
                         ::testing::Values(STable{"Information", &SceneStates::Info, eInfoStateCount},
                                           STable{"Disconnect", &SceneStates::Disconnect, eDisconnectStateCount}),
                         [](const ::testing::TestParamInfo<STable>& i) { return i.param.s_pName; });

struct SChange {
  uint32_t s_nFrom;
  uint32_t s_nTo;
  bool s_bAllowed;
};

TEST(InformationStates, Changes) {
  uint32_t n = 0;
  const SSceneState* p = SceneStates::Info(n);
  const std::vector<SChange> changes = {
      {SceneStates::kNone, eInfoMenu, true},  {eInfoMenu, eInfoMenu, true},       // a server error re-enables
      {eInfoMenu, eInfoNickname, true},       {eInfoMenu, eInfoLeaving, true},
      {eInfoNickname, eInfoMenu, true},       {eInfoNickname, eInfoLeaving, true},
      {eInfoNickname, eInfoNickname, false},  {eInfoLeaving, eInfoMenu, false},   // leaving is final
      {eInfoLeaving, eInfoNickname, false},   {eInfoMenu, 3, false},
      {7, eInfoMenu, false},
  };
  // Numbers without a row, here 3 and 7, must be refused on either side of a change.
  for (const SChange& c : changes)
    EXPECT_EQ(c.s_bAllowed, SceneStates::CanGo(p, n, c.s_nFrom, c.s_nTo)) << c.s_nFrom << " -> " << c.s_nTo;
  EXPECT_STREQ("nickname dialog", SceneStates::Name(p, n, eInfoNickname));
  EXPECT_STREQ("none", SceneStates::Name(p, n, SceneStates::kNone));
  EXPECT_STREQ("?", SceneStates::Name(p, n, 5));
}

TEST(DisconnectStates, OnlyTheFirstStateIsEverEntered) {
  uint32_t n = 0;
  const SSceneState* p = SceneStates::Disconnect(n);
  EXPECT_TRUE(SceneStates::CanGo(p, n, SceneStates::kNone, eDisconnectExit));
  // Once entered, the exit state allows neither the idle state nor itself, so it cannot be entered
  // twice.
  EXPECT_FALSE(SceneStates::CanGo(p, n, eDisconnectExit, eDisconnectIdle));
  EXPECT_FALSE(SceneStates::CanGo(p, n, eDisconnectExit, eDisconnectExit));
}

}  // namespace
