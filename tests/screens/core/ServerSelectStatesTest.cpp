// The server select scene's state table: names, and the changes that it allows.
#include <gtest/gtest.h>

#include "ServerSelectStates.h"

namespace {

// Asks the server select table which changes it allows and whether each state has its row. The
// changes follow a login from the list over the connection and the login box to the acceptance,
// together with the ways back to the list. Once accepted, a late refusal is turned down, and from
// the leaving state neither the list nor a refusal can be reached.
TEST(ServerSelectStates, Changes) {
  struct {
    int32_t nFrom, nTo;
    bool bAllowed;
  } const aCase[] = {
      {eSelList, eSelConnecting, true},       {eSelList, eSelList, true},             // refresh
      {eSelConnecting, eSelConnected, true},  {eSelConnecting, eSelAccepted, true},   // re-login on a change
      {eSelConnected, eSelCoverOpening, true}, {eSelConnected, eSelWaiting, true},    // ticket
      {eSelCoverOpening, eSelLoginBox, true}, {eSelLoginBox, eSelWaiting, true},
      {eSelLoginBox, eSelCoverClosing, true}, {eSelCoverClosing, eSelList, true},
      {eSelWaiting, eSelAccepted, true},      {eSelWaiting, eSelRefused, true},
      {eSelWaiting, eSelCoverOpening, true},  {eSelRefused, eSelList, true},
      {eSelAccepted, eSelLeaving, true},      {eSelWaiting, eSelLeaving, true},
      {eSelAccepted, eSelRefused, false},     // a late refusal after the acceptance
      {eSelLeaving, eSelList, false},         {eSelLeaving, eSelRefused, false},
      {eSelList, eSelAccepted, false},        {eSelLoginBox, eSelAccepted, false},
      {eSelList, 10, false},                  {-1, eSelList, false},
  };
  // The numbers 10 and -1 have no row and must give false instead of being used as an index.
  for (const auto& c : aCase) EXPECT_EQ(c.bAllowed, ServerSelectStates::IsAllowed(c.nFrom, c.nTo)) << c.nFrom << "->" << c.nTo;
}

TEST(ServerSelectStates, EveryStateHasItsRow) {
  for (int32_t n = 0; n < kSelStates; ++n) {
    const SServerSelectState* p = ServerSelectStates::Find(n);
    // An ASSERT, because p is read in the next lines.
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(n, p->s_nNumber);
    EXPECT_NE('\0', p->s_pName[0]);
  }
  // One past the last state gives null, so a caller has to test the result of Find for numbers it
  // does not control.
  EXPECT_EQ(nullptr, ServerSelectStates::Find(kSelStates));
  EXPECT_STREQ("login box", ServerSelectStates::Find(eSelLoginBox)->s_pName);
}

}  // namespace
