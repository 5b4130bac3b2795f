// The server list's rows from list replies: matching against the known game servers,
// order, limits, closed servers and the load level.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "NetBytes.h"
#include "ServerRows.h"

namespace {

// Builds list replies in memory and checks the rows that CServerRows makes of them. Known fills
// the rows with the servers the client knows, and ApplyReply then matches a reply's entries to
// them by id, sorts them and returns the number of rows shown. The static helpers LoadLevel and
// ReadReply are also tested directly, the latter with replies cut at various lengths.
struct SEntry {
  uint32_t nId, nCapacity, nUsers;
};

// A reply 2 with the given entries; nCount is the count byte (defaults to the entries).
std::vector<uint8_t> Reply(const std::vector<SEntry>& v, int nCount = -1) {
  // A head of 10 bytes, then 6 for each entry: id, capacity and users as 16-bit numbers. Two
  // entries make 22 bytes.
  std::vector<uint8_t> m(10 + 6 * v.size(), 0);
  m[0] = 2;
  // An explicit count changes this byte only and not the length of the message, which lets a test
  // make the two disagree.
  m[9] = static_cast<uint8_t>(nCount < 0 ? v.size() : nCount);
  for (size_t k = 0; k < v.size(); ++k) {
    NetBytes::PutU16(m.data(), 10 + 6 * k, v[k].nId);
    NetBytes::PutU16(m.data(), 12 + 6 * k, v[k].nCapacity);
    NetBytes::PutU16(m.data(), 14 + 6 * k, v[k].nUsers);
  }
  return m;
}

CServerRows Known(uint32_t nFirst, uint32_t nCount) {
  std::vector<SKnownServer> v(nCount);
  for (uint32_t i = 0; i < nCount; ++i) {
    // Known(11, 6) gives 16, 15 and so on down to 11.
    v[i].s_nId = nFirst + nCount - 1 - i;  // given backwards: the rows sort them
    std::snprintf(v[i].s_szName, sizeof v[i].s_szName, "srv%u", v[i].s_nId);
  }
  CServerRows rows;
  rows.Build(v.data(), nCount);
  return rows;
}

// The expected levels fit users * 10 / capacity, rounded down and held to 1..10: 9 of 19 gives 90
// / 19 = 4, an empty server 1 and an overfull one 10. A capacity of 0 gives level 0 and must not
// be divided by.
TEST(ServerRows, LoadLevels) {
  struct {
    uint32_t nUsers, nCapacity, nLoad;
  } const aCase[] = {{150, 300, 5}, {0, 300, 1}, {400, 300, 10}, {9, 19, 4}, {5, 5, 10}, {1, 9, 1}, {9, 9, 10},
                     {65535, 1, 10}, {7, 0, 0}};
  for (const auto& c : aCase)
    EXPECT_EQ(c.nLoad, ServerRows::LoadLevel(c.nUsers, c.nCapacity)) << c.nUsers << "/" << c.nCapacity;
}

TEST(ServerRows, RowsFromReplies) {
  struct SCase {
    const char* pName;
    std::vector<SEntry> vEntries;
    int nCount;  // count byte; -1: the entries'
    std::vector<uint32_t> vIds;  // the rows' ids
  } const aCase[] = {
      {"out of order", {{13, 300, 9}, {11, 300, 0}, {12, 300, 150}}, -1, {11, 12, 13}},
      {"unknown id skipped", {{11, 300, 1}, {99, 300, 1}, {12, 300, 1}}, -1, {11, 12}},
      {"repeated id once", {{12, 300, 1}, {12, 300, 200}, {11, 300, 1}}, -1, {11, 12}},
      {"count beyond the length", {{11, 300, 1}, {12, 300, 1}}, 200, {11, 12}},
      {"count below the entries", {{11, 300, 1}, {12, 300, 1}}, 1, {11}},
      {"empty", {}, -1, {}},
  };
  for (const SCase& c : aCase) {
    CServerRows rows = Known(11, 6);
    const std::vector<uint8_t> m = Reply(c.vEntries, c.nCount);
    // Both the count byte and the length limit the entries: a count of 200 in a 22-byte message
    // still gives two, and a count of 1 hides the second entry.
    EXPECT_EQ(c.vIds.size(), rows.ApplyReply(m.data(), static_cast<uint32_t>(m.size()))) << c.pName;
    for (size_t i = 0; i < c.vIds.size(); ++i) EXPECT_EQ(c.vIds[i], rows.Row(i).s_nId) << c.pName << " row " << i;
  }
}

TEST(ServerRows, RepeatedIdKeepsTheFirstEntry) {
  CServerRows rows = Known(11, 2);
  const std::vector<uint8_t> m = Reply({{12, 300, 30}, {12, 300, 300}});
  rows.ApplyReply(m.data(), static_cast<uint32_t>(m.size()));
  // 30 of 300 is level 1; had the second entry for id 12 won, 300 of 300 would give 10.
  EXPECT_EQ(1u, rows.Row(0).s_nLoad);
}

TEST(ServerRows, ElevenServersShowTen) {
  // The servers come in as 11 down to 1, so they have to be sorted before the cut to ten; cutting
  // first would lose id 1 instead of 11.
  CServerRows rows = Known(1, 11);
  EXPECT_EQ(10u, rows.GetCount());
  EXPECT_EQ(10u, rows.Row(9).s_nId);
  std::vector<SEntry> v;
  // The id is unsigned and the loop ends when it reaches 0, before it could wrap. Server 11 comes
  // first in the reply but has no row, so it must not use up one of the ten.
  for (uint32_t id = 11; id >= 1; --id) v.push_back({id, 300, 150});
  const std::vector<uint8_t> m = Reply(v);
  EXPECT_EQ(10u, rows.ApplyReply(m.data(), static_cast<uint32_t>(m.size())));
  EXPECT_EQ(1u, rows.Row(0).s_nId);
  EXPECT_EQ(10u, rows.Row(9).s_nId);
  EXPECT_STREQ("srv10", rows.Row(9).s_szName);
  EXPECT_EQ(0u, rows.Row(10).s_nId);  // outside: a cleared row
}

TEST(ServerRows, ClosedAndOpenRows) {
  CServerRows rows = Known(11, 6);
  // Sorted by id these become rows 11, 14 and 15. A capacity of 0 means closed: that row stays in
  // the list with capacity 1, and its 77 users are dropped.
  const std::vector<uint8_t> m = Reply({{11, 300, 30}, {15, 0, 77}, {14, 300, 300}});
  ASSERT_EQ(3u, rows.ApplyReply(m.data(), static_cast<uint32_t>(m.size())));
  const SServerRow& open = rows.Row(0);
  EXPECT_EQ(1u, open.s_bOpen);
  EXPECT_EQ(300u, open.s_nCapacity);
  EXPECT_EQ(30u, open.s_nUsers);
  EXPECT_EQ(1u, open.s_nLoad);
  EXPECT_STREQ("srv11", open.s_szName);
  EXPECT_EQ(10u, rows.Row(1).s_nLoad);
  const SServerRow& closed = rows.Row(2);
  EXPECT_EQ(15u, closed.s_nId);
  EXPECT_EQ(0u, closed.s_bOpen);
  EXPECT_EQ(1u, closed.s_nCapacity);
  EXPECT_EQ(0u, closed.s_nUsers);
  EXPECT_EQ(0u, closed.s_nLoad);
}

TEST(ServerRows, EntriesOnlyWithinTheLength) {
  // The count byte promises three entries but there are bytes for two. An entry counts only when
  // all its 6 bytes are there, so 15 bytes give none and 16 give one.
  const std::vector<uint8_t> m = Reply({{11, 300, 1}, {12, 300, 1}}, 3);  // 22 bytes
  SListEntry a[4];
  const struct {
    uint32_t nLen, nEntries;
  } aCase[] = {{0, 0}, {9, 0}, {10, 0}, {15, 0}, {16, 1}, {21, 1}, {22, 2}};
  for (const auto& c : aCase) EXPECT_EQ(c.nEntries, ServerRows::ReadReply(m.data(), c.nLen, a, 4)) << c.nLen;
  EXPECT_EQ(0u, ServerRows::ReadReply(nullptr, 100, a, 4));
}

}  // namespace
