/*
 * Pins the contents of CPacketTable and the verdicts of its send check. Two hand-typed lists, one
 * of ids and one of full rows, are compared with the table and with each other, so a slip in any
 * one of them shows up. Further tests cover the names, which also exist for a few ids without a
 * table entry, the lengths that CheckSend accepts or refuses, and the messages that must stay out
 * of the log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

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
  // A set drops duplicates, so the count of 111 also proves that no id was typed twice.
  std::set<uint32_t> ids(kTableIds, kTableIds + sizeof(kTableIds) / sizeof(kTableIds[0]));
  ASSERT_EQ(111u, ids.size());
  EXPECT_EQ(111u, table.GetCount());
  // Runs well past 131, the highest listed id, and past 255, so an id cut to one byte would be
  // found by mistake: 256 would match 0.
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

// Every row of the protocol's message table (id, size with 0 for any length, direction,
// flag), typed in apart from the list the table is built from. The notice-board request
// 30 is sent at exactly 2116 bytes.
const SDefRow kDefRows[] = {
    {0, 16, 1, 1}, {1, 40, 0, 1}, {2, 0, 2, 1}, {3, 44, 1, 0}, {4, 1492, 2, 1}, {5, 24, 1, 1},
    {6, 24, 2, 1}, {7, 56, 1, 1}, {8, 56, 2, 1}, {10, 16, 1, 0}, {11, 24, 1, 0}, {12, 12, 2, 1},
    {16, 8, 1, 1}, {17, 0, 2, 1}, {18, 0, 1, 0}, {20, 8, 1, 1}, {21, 412, 2, 1}, {22, 412, 1, 0},
    {24, 32, 1, 0}, {25, 0, 2, 1}, {26, 12, 1, 0}, {27, 0, 2, 1}, {28, 12, 1, 0}, {29, 0, 2, 1},
    {30, 2116, 1, 0}, {31, 32, 2, 1}, {32, 0, 1, 1}, {33, 0, 2, 1}, {34, 280, 1, 1}, {35, 208, 1, 1},
    {36, 28, 1, 0}, {37, 12, 2, 1}, {38, 16, 2, 1}, {39, 24, 1, 0}, {40, 0, 2, 1}, {41, 580, 1, 1},
    {42, 16, 1, 1}, {43, 24, 1, 1}, {44, 24, 1, 0}, {45, 36, 2, 1}, {46, 332, 0, 0}, {47, 0, 2, 1},
    {48, 68, 0, 0}, {49, 0, 2, 1}, {50, 8, 1, 1}, {51, 12, 2, 1}, {52, 48, 1, 1}, {53, 12, 2, 1},
    {54, 8, 1, 1}, {55, 8, 1, 1}, {56, 0, 2, 1}, {57, 12, 1, 1}, {58, 0, 2, 1}, {59, 52, 1, 1},
    {60, 12, 2, 1}, {61, 68, 2, 1}, {62, 12, 1, 1}, {63, 172, 2, 1}, {64, 32, 2, 1}, {65, 28, 2, 1},
    {66, 12, 1, 1}, {67, 12, 2, 1}, {68, 12, 2, 1}, {69, 12, 1, 1}, {70, 12, 2, 1}, {71, 12, 1, 1},
    {72, 12, 2, 1}, {73, 36, 1, 1}, {74, 36, 2, 1}, {75, 36, 2, 1}, {76, 8, 1, 1}, {77, 12, 2, 1},
    {78, 8, 1, 1}, {79, 12, 2, 1}, {80, 28, 1, 1}, {81, 76, 2, 1}, {82, 12, 2, 1}, {83, 16, 1, 1},
    {84, 12, 2, 1}, {85, 20, 1, 1}, {86, 16, 1, 1}, {87, 124, 2, 1}, {88, 12, 1, 1}, {89, 12, 2, 1},
    {90, 12, 2, 1}, {91, 20, 1, 1}, {92, 12, 2, 1}, {93, 12, 2, 1}, {95, 8, 1, 1}, {96, 12, 2, 1},
    {97, 20, 2, 1}, {98, 12, 1, 1}, {99, 8, 2, 1}, {100, 16, 1, 0}, {101, 8, 2, 1}, {102, 8, 1, 0},
    {103, 60, 2, 1}, {104, 16, 1, 1}, {105, 0, 2, 1}, {106, 52, 1, 1}, {107, 12, 2, 1}, {113, 216, 2, 1},
    {123, 24, 1, 0}, {124, 12, 2, 1}, {125, 28, 0, 0}, {126, 16, 1, 1}, {127, 52, 1, 1}, {128, 12, 1, 1},
    {129, 28, 2, 1}, {130, 8, 1, 1}, {131, 44, 2, 1},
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
  // The builders' and checks' compile-time view agrees with the table.
  EXPECT_EQ(r.s_nSize, MsgSize(r.s_nId));
  EXPECT_EQ(r.s_nDir, MsgDir(r.s_nId));
  EXPECT_NE(nullptr, CPacketTable::GetName(r.s_nId));
}

INSTANTIATE_TEST_SUITE_P(Table, PacketDefRows, ::testing::ValuesIn(kDefRows),
                         [](const ::testing::TestParamInfo<SDefRow>& info) {
                           // Makes names such as Id34, which stay unique as long as no id is
                           // repeated in kDefRows.
                           return "Id" + std::to_string(info.param.s_nId);
                         });

// insert() reports false in its second member for an id already seen, which catches a repeated
// row. The last check ties the rows to kTableIds, so a new message must be added to both lists.
TEST(PacketTable, RowsCoverEveryIdOnce) {
  std::set<uint32_t> ids;
  for (const SDefRow& r : kDefRows) EXPECT_TRUE(ids.insert(r.s_nId).second) << r.s_nId;
  EXPECT_EQ(111u, ids.size());
  EXPECT_EQ(std::set<uint32_t>(kTableIds, kTableIds + sizeof(kTableIds) / sizeof(kTableIds[0])), ids);
}

TEST(PacketTable, EveryNameIsUniqueAndNamesItsId) {
  std::set<std::string> names;
  for (const SDefRow& r : kDefRows) {
    const char* pName = CPacketTable::GetName(r.s_nId);
    ASSERT_NE(nullptr, pName) << r.s_nId;
    EXPECT_EQ(0, std::strncmp(pName, "MSG_", 4)) << pName;
    EXPECT_TRUE(names.insert(pName).second) << pName;
  }
  // These four have names but no table entries. Adding them to the same set proves that they don't
  // reuse the name of a table message.
  for (uint32_t id : {108u, 109u, 110u, 111u}) EXPECT_TRUE(names.insert(CPacketTable::GetName(id)).second) << id;
  for (uint32_t id : {9u, 94u, 112u, 132u, 200u}) EXPECT_EQ(nullptr, CPacketTable::GetName(id)) << id;
}

// FindPacketDef must return null for 108 to 111 even though GetName knows them, so a name is no
// proof of an entry.
TEST(PacketTable, InternalEventsHaveNoEntries) {
  CPacketTable table;
  for (uint32_t id : {108u, 109u, 110u, 111u, 132u}) EXPECT_EQ(nullptr, table.FindPacketDef(id)) << id;
}

uint32_t Check(const CPacketTable& table, uint8_t nId, uint32_t nLen) {
  // At least 8 bytes are allocated even for a shorter nLen, while CheckSend still gets nLen
  // itself. A short length can thus be tested without leaving CheckSend a buffer smaller than 8
  // bytes.
  std::vector<uint8_t> v(nLen < 8 ? 8 : nLen, 0);
  v[0] = nId;
  return table.CheckSend(v.data(), nLen);
}

// The expected results are 0 for accepted, 2 for a wrong length and 3 for a payload that can't be
// matched to an entry. Message 32 has size 0 in the table, so 24, 44 and 999 bytes all pass, but
// one byte over kMaxPayload is still refused. Message 30 has a fixed size, so 2115 and 2117 both
// fail around 2116.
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
  // Message 16 is in the table with size 8, yet 4 bytes give 3 and not 2, so a payload this short
  // is turned down before its size is compared.
  EXPECT_EQ(3u, Check(table, 16, 4));
  EXPECT_EQ(2u, Check(table, 32, kMaxPayload + 1));
  EXPECT_EQ(3u, table.CheckSend(nullptr, 8));
}

// Ties the constants to their numbers as well as their names, since the number is what goes out in
// byte 0 of a payload.
TEST(PacketTable, SharedNames) {
  EXPECT_STREQ("MSG_LOGIN_REQ", CPacketTable::GetName(MSG_LOGIN_REQ));
  EXPECT_STREQ("MSG_LOGIN_ACK", CPacketTable::GetName(4));
  EXPECT_STREQ("MSG_CHAT", CPacketTable::GetName(34));
  EXPECT_STREQ("MSG_CLOSE_EVT", CPacketTable::GetName(MSG_CLOSE_EVT));
  EXPECT_STREQ("MSG_ROOM_CREATE_REQ", CPacketTable::GetName(59));
  EXPECT_EQ(110, MSG_CLOSE_EVT);
  EXPECT_EQ(34, MSG_CHAT);
  EXPECT_EQ(3, MSG_LOGIN_REQ);
  EXPECT_EQ(4, MSG_LOGIN_ACK);
  EXPECT_EQ(0, MSG_ERROR_NTF);
  EXPECT_EQ(96, MSG_PLAYER_LEFT_NTF);
}

// The login request carries the user id and the password or ticket, so logging it would write them
// out.
TEST(PacketTable, LoginPayloadsAreNeverLogged) {
  EXPECT_FALSE(CPacketTable::IsLoggable(3));
  EXPECT_FALSE(CPacketTable::IsLoggable(4));
  EXPECT_TRUE(CPacketTable::IsLoggable(34));
}

}  // namespace
