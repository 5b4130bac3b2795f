#include <gtest/gtest.h>

#include <set>

#include "NetRecords.h"
#include "PacketTable.h"

namespace {

// The ids of the protocol's message table, typed in apart from the list the table is
// built from.
const uint32_t kTableIds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  11,  12,  16,  17,  18,  20,  21,  22,
                              24, 25, 26, 27, 28, 29, 30, 31, 32, 33,  34,  35,  36,  37,  38,  39,  40,  41,
                              42, 43, 44, 45, 46, 47, 48, 49, 50, 51,  52,  53,  54,  55,  56,  57,  58,  59,
                              60, 61, 62, 63, 64, 65, 66, 67, 68, 69,  70,  71,  72,  73,  74,  75,  76,  77,
                              78, 79, 80, 81, 82, 83, 84, 85, 86, 87,  88,  89,  90,  91,  92,  93,  95,  96,
                              97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 113, 123, 124, 125, 126, 127, 128,
                              129, 130, 131};

TEST(PacketTable, FindsExactlyTheListedIds) {
  CPacketTable table;
  std::set<uint32_t> ids(kTableIds, kTableIds + sizeof(kTableIds) / sizeof(kTableIds[0]));
  ASSERT_EQ(111u, ids.size());
  EXPECT_EQ(111u, table.GetCount());
  for (uint32_t id = 0; id < 300; ++id) {
    const SPacketDef* pDef = table.FindPacketDef(id);
    if (ids.count(id) != 0) {
      ASSERT_NE(nullptr, pDef) << id;
      EXPECT_EQ(id, pDef->s_nId);
    } else {
      EXPECT_EQ(nullptr, pDef) << id;
    }
  }
  EXPECT_EQ(nullptr, table.FindPacketDef(0xFFFFFFFFu));
}

struct SDefRow {
  uint32_t s_nId, s_nSize, s_nDir, s_nFlag;
};

class PacketDefRows : public ::testing::TestWithParam<SDefRow> {};

TEST_P(PacketDefRows, EntryHoldsSizeDirectionAndFlag) {
  CPacketTable table;
  const SDefRow& r = GetParam();
  const SPacketDef* pDef = table.FindPacketDef(r.s_nId);
  ASSERT_NE(nullptr, pDef);
  EXPECT_EQ(r.s_nSize, pDef->s_nSize);
  EXPECT_EQ(r.s_nDir, pDef->s_nDir);
  EXPECT_EQ(r.s_nFlag, pDef->s_nFlag);
}

INSTANTIATE_TEST_SUITE_P(Table, PacketDefRows,
                         ::testing::Values(SDefRow{0, 16, 1, 1}, SDefRow{1, 40, 0, 1}, SDefRow{2, 0, 2, 1},
                                           SDefRow{3, 44, 1, 0}, SDefRow{4, 1492, 2, 1}, SDefRow{30, 2116, 1, 0},
                                           SDefRow{32, 0, 1, 1}, SDefRow{34, 280, 1, 1}, SDefRow{46, 332, 0, 0},
                                           SDefRow{113, 216, 2, 1}, SDefRow{125, 28, 0, 0},
                                           SDefRow{131, 44, 2, 1}));

TEST(PacketTable, InternalEventsHaveNoEntries) {
  CPacketTable table;
  for (uint32_t id : {108u, 109u, 110u, 111u, 132u}) EXPECT_EQ(nullptr, table.FindPacketDef(id)) << id;
}

uint32_t Check(const CPacketTable& table, uint8_t nId, uint32_t nLen) {
  std::vector<uint8_t> v(nLen < 8 ? 8 : nLen, 0);
  v[0] = nId;
  return table.CheckSend(v.data(), nLen);
}

TEST(PacketTable, SendCheckBySize) {
  CPacketTable table;
  EXPECT_EQ(0u, Check(table, 32, 24));
  EXPECT_EQ(0u, Check(table, 32, 44));
  EXPECT_EQ(0u, Check(table, 32, 999));
  EXPECT_EQ(0u, Check(table, 30, 2116));
  EXPECT_EQ(2u, Check(table, 30, 2115));
  EXPECT_EQ(2u, Check(table, 30, 2117));
  EXPECT_EQ(2u, Check(table, 3, 43));
  EXPECT_EQ(0u, Check(table, 3, 44));
  EXPECT_EQ(3u, Check(table, 9, 8));
  EXPECT_EQ(3u, Check(table, 110, 8));
  EXPECT_EQ(3u, Check(table, 16, 4));
  EXPECT_EQ(2u, Check(table, 32, kMaxPayload + 1));
  EXPECT_EQ(3u, table.CheckSend(nullptr, 8));
}

TEST(PacketTable, SharedNames) {
  EXPECT_STREQ("MSG_LOGIN_REQ", CPacketTable::GetName(MSG_LOGIN_REQ));
  EXPECT_STREQ("MSG_LOGIN_ACK", CPacketTable::GetName(4));
  EXPECT_STREQ("MSG_CHAT", CPacketTable::GetName(34));
  EXPECT_STREQ("MSG_CLOSE_EVT", CPacketTable::GetName(MSG_CLOSE_EVT));
  EXPECT_EQ(110, MSG_CLOSE_EVT);
  EXPECT_EQ(34, MSG_CHAT);
  EXPECT_EQ(nullptr, CPacketTable::GetName(5));
}

TEST(PacketTable, LoginPayloadsAreNeverLogged) {
  EXPECT_FALSE(CPacketTable::IsLoggable(3));
  EXPECT_FALSE(CPacketTable::IsLoggable(4));
  EXPECT_TRUE(CPacketTable::IsLoggable(34));
}

}  // namespace
