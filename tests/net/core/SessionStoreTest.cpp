/*
 * Checks a table of numbered integer slots and the session object layered over it. The session
 * reaches the table only once Reset has bound a store; its typed accessors then add a group's
 * first slot to a bounded index. Other session fields live in a raw record, which the tests fill
 * with marker bytes to see exactly what a reset or setter writes. Each test builds its own
 * objects, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "SessionData.h"
#include "ValueStore.h"

namespace {

TEST(ValueStore, StartsAtZeroAndSeeds) {
  CValueStore store;
  for (uint32_t i = 0; i < CValueStore::kSlotCount; ++i) ASSERT_EQ(0, store.Get(i));
  store.Seed();
  EXPECT_EQ(50000, store.Get(123));
  EXPECT_EQ(8000, store.Get(100));
  EXPECT_EQ(14000, store.Get(52));
  EXPECT_EQ(2000, store.Get(50));
  EXPECT_EQ(14000, store.Get(73));
  EXPECT_EQ(20, store.Get(20));
  EXPECT_EQ(60, store.Get(23));
  // Slots 24, 74 and 124 directly follow the seeded 23, 73 and 123, so a seeding range that runs
  // one too far shows up here.
  EXPECT_EQ(0, store.Get(24));
  EXPECT_EQ(0, store.Get(74));
  EXPECT_EQ(0, store.Get(124));
}

TEST(ValueStore, SlotsOutsideTheStore) {
  CValueStore store;
  store.Set(399, 7);
  store.Set(400, 8);
  // Slot 399 is the last one. 0xFFFFFFFF is -1 seen as unsigned, so a signed bounds check would
  // let it through.
  store.Set(0xFFFFFFFFu, 9);
  EXPECT_EQ(7, store.Get(399));
  EXPECT_EQ(0, store.Get(400));
  EXPECT_EQ(0, store.Get(0xFFFFFFFFu));
}

TEST(SessionData, TypedSlotGroups) {
  CValueStore store;
  CSessionData session;
  session.Reset(&store);
  // Stats begin at slot 150, so index 12 lands in 162.
  session.SetStat(12, 5);
  EXPECT_EQ(5, store.Get(162));
  EXPECT_EQ(5, session.GetStat(12));
  session.SetGroup200(3, 1);
  session.SetGroup261(3, 2);
  session.SetGroup320(3, 3);
  session.SetGroup370(29, 4);
  session.SetSlot200(10);
  session.SetSlot201(11);
  EXPECT_EQ(1, store.Get(203));
  EXPECT_EQ(2, store.Get(264));
  EXPECT_EQ(3, store.Get(323));
  EXPECT_EQ(4, store.Get(399));
  EXPECT_EQ(10, session.GetSlot200());
  EXPECT_EQ(11, session.GetSlot201());
  // Slot 200 is also index 0 of its group, so both accessors must see the same 10.
  EXPECT_EQ(10, session.GetGroup200(0));
}

TEST(SessionData, AccessorsStayInsideTheirSlots) {
  CValueStore store;
  CSessionData session;
  session.Reset(&store);
  // Each index here equals its group's size, the first value that must be refused rather than
  // spill into the next group.
  session.SetStat(50, 1);          // would be slot 200
  session.SetGroup200(61, 1);      // would be 261
  session.SetGroup261(59, 1);      // would be 320
  session.SetGroup320(50, 1);      // would be 370
  session.SetGroup370(30, 1);      // would be 400
  // 150 + 0xFFFFFFFF wraps to 149, a valid slot, so the index has to be checked before the base is
  // added.
  session.SetStat(0xFFFFFFFFu, 1);
  for (uint32_t i = 0; i < CValueStore::kSlotCount; ++i) ASSERT_EQ(0, store.Get(i)) << i;
  // A nonzero neighbour makes a stray read visible: an unchecked GetStat(50) would return 6.
  store.Set(200, 6);
  EXPECT_EQ(0, session.GetStat(50));
  EXPECT_EQ(0, session.GetGroup370(0xFFFFFFFFu));
  EXPECT_EQ(nullptr, session.GetFriend(20));
  EXPECT_EQ(nullptr, session.GetGuild(100));
  EXPECT_EQ(nullptr, session.GetIgnore(20));
  EXPECT_EQ(nullptr, session.GetChatMacro(8));
  // Never reset, so it has no store: the write is dropped and the read gives 0.
  CSessionData unbound;
  unbound.SetStat(0, 1);
  EXPECT_EQ(0, unbound.GetStat(0));
}

bool All(const void* p, size_t n, uint8_t v) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) {
    if (b[i] != v) return false;
  }
  return true;
}

TEST(SessionData, ResetClearsSomeFieldsAndKeepsTheRest) {
  CValueStore store;
  CSessionData s;
  // After this fill, a byte still reading 0xAB was left alone by Reset.
  std::memset(&s.Record(), 0xAB, sizeof(CSessionData::SRecord));
  s.Reset(&store);
  const CSessionData::SRecord& r = s.Record();
  EXPECT_EQ(&store, s.GetStore());
  EXPECT_TRUE(All(r.s_szLaunchUserId, 4, 0));
  EXPECT_TRUE(All(r.s_szLaunchUserId + 4, 9, 0xAB));
  // Only the first byte is cleared, which is enough to make the string empty.
  EXPECT_EQ(0, r.s_szUserId[0]);
  EXPECT_TRUE(All(r.s_szUserId + 1, 12, 0xAB));
  EXPECT_TRUE(All(r.s_aKeep0, 2, 0xAB));
  EXPECT_TRUE(All(r.s_aZero0, 4, 0));
  EXPECT_EQ(0, r.s_nOwnSlot);
  EXPECT_TRUE(All(r.s_aszChatMacro, sizeof(r.s_aszChatMacro), 0));
  EXPECT_TRUE(All(r.s_aKeep1, 3, 0xAB));
  EXPECT_EQ(0xABABABABu, r.s_bMusicOn);
  EXPECT_EQ(0xABABABABu, r.s_nSoundVolume);
  EXPECT_TRUE(All(r.s_anValue, sizeof(r.s_anValue), 0));
  EXPECT_EQ(0u, r.s_nCreatureLine);
  EXPECT_TRUE(All(r.s_anStageFlag, sizeof(r.s_anStageFlag), 0));
  EXPECT_EQ(-1, r.s_nServerNo);
  EXPECT_TRUE(All(r.s_szServerName, 4, 0));
  EXPECT_TRUE(All(r.s_szServerName + 4, 28, 0xAB));
  EXPECT_EQ(0u, r.s_bFriendListReceived);
  EXPECT_EQ(0, r.s_aTicket[0]);
  EXPECT_TRUE(All(r.s_aTicket + 1, 12, 0xAB));
  EXPECT_TRUE(All(r.s_aKeep2, 3, 0xAB));
  EXPECT_TRUE(All(r.s_aZero3, 12, 0));
  EXPECT_TRUE(All(r.s_aKeep3, 4, 0xAB));
  // Ignore names are emptied by their first byte alone, while the friend and guild arrays below
  // are zeroed whole.
  for (uint32_t i = 0; i < CSessionData::kIgnoreMax; ++i) {
    EXPECT_EQ(0, r.s_aszIgnore[i][0]);
    EXPECT_TRUE(All(r.s_aszIgnore[i] + 1, 12, 0xAB));
  }
  EXPECT_TRUE(All(r.s_aKeep4, 4, 0xAB));
  EXPECT_EQ(0u, r.s_nFriendCount);
  EXPECT_EQ(0u, r.s_nGuildCount);
  EXPECT_TRUE(All(r.s_aFriend, sizeof(r.s_aFriend), 0));
  EXPECT_TRUE(All(r.s_aGuild, sizeof(r.s_aGuild), 0));
  EXPECT_TRUE(All(r.s_aKeep5, 20, 0xAB));
  EXPECT_EQ(0xABABABABu, r.s_nStartFlagA);
  EXPECT_EQ(0u, r.s_nLaunchMode);
  EXPECT_EQ(0xABABABABu, r.s_bTicketValid);
  EXPECT_EQ(0u, r.s_nValue2);
  EXPECT_EQ(0xABABABABu, r.s_nStartFlagB);
  EXPECT_TRUE(All(&r.s_Login, sizeof(r.s_Login), 0));
  EXPECT_TRUE(All(r.s_aZero4, sizeof(r.s_aZero4), 0));
  EXPECT_TRUE(All(r.s_aZero5, 708, 0));
  EXPECT_TRUE(All(r.s_aZero6, 236, 0));
  EXPECT_EQ(0u, r.s_nValue3);
}

TEST(SessionData, TicketIsTwelveBinaryBytes) {
  // The zeros inside the ticket, even at its start, would end a string copy early.
  const uint8_t aTicket[12] = {0x00, 0x11, 0x00, 0x22, 0, 0, 0, 0, 0x33, 0, 0x44, 0};
  CSessionData s;
  // The filler proves that the setter itself writes the zero in the 13th byte.
  std::memset(s.Record().s_aTicket, 0xEE, 13);
  s.SetLoginTicket(aTicket);
  EXPECT_EQ(0, std::memcmp(aTicket, s.GetLoginTicket(), 12));
  EXPECT_EQ(0, s.Record().s_aTicket[12]);
}

TEST(SessionData, UserIdsAreCutToTwelve) {
  CSessionData s;
  s.SetUserId("abcdefghijklmnop");
  s.SetLaunchUserId("launch");
  EXPECT_STREQ("abcdefghijkl", s.GetUserId());
  EXPECT_STREQ("launch", s.GetLaunchUserId());
  s.SetUserId(nullptr);
  EXPECT_STREQ("", s.GetUserId());
}

}  // namespace
