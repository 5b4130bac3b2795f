/*
 * Checks the starting values and clearing rules of the room record, the initial fields of two
 * relay records, and the queue of lobby notices. The room tests fill the whole record with one
 * byte value first, so they see both what a clearing call writes and what it leaves alone. The
 * notice tests push and pop in turn to show order, wrapping and the limit.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LobbyTables.h"
#include "RelayRecord.h"
#include "RoomData.h"

namespace {

TEST(RoomData, ConstructionThenClearSlots) {
  CRoomData room;
  for (uint32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(-1, room.GetSlotId(i));
    EXPECT_EQ(1u, room.GetSlotState(i));
  }
  EXPECT_EQ(0u, room.GetCapacity());
  room.GetSlot(2)->s_nTeam = 3;
  room.GetData()->s_nMapId = 4;
  // ClearSlots sets the ids to 0, unlike the constructor, which sets them to -1. It clears the map
  // id too.
  EXPECT_EQ(1, room.ClearSlots());
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(0, room.GetSlotId(i));
  EXPECT_EQ(0u, room.GetSlotValue(2));
  EXPECT_EQ(0, room.GetMapId());
}

TEST(RoomData, ClearForANewRoom) {
  CRoomData room;
  CRoomData::SRecord* p = room.GetData();
  std::memset(p, 0x5C, sizeof(*p));
  room.Clear();
  for (uint32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(-1, room.GetSlotId(i));
    EXPECT_EQ(0u, room.GetSlotState(i));
    EXPECT_EQ(0u, p->s_anWordA[i]);
    EXPECT_EQ(0u, p->s_anWordD[i]);
    EXPECT_EQ(0, room.GetSlotFlag(i));
  }
  EXPECT_EQ(8u, room.GetCapacity());
  EXPECT_EQ(0u, room.GetRoomNo());
  EXPECT_EQ(0u, room.GetRoomKind());
  EXPECT_EQ(0, p->s_szText[0]);
  // Only the first character of the text is zeroed, which is enough to make it empty; the old
  // characters stay behind it.
  EXPECT_EQ(0x5C, p->s_szText[1]);
  EXPECT_EQ(0, p->s_aRoomValue[19]);
  EXPECT_EQ(0, p->s_aMapByte[0]);
  EXPECT_EQ(0x5C, p->s_nMapByte3);
  EXPECT_EQ(0x5C, p->s_aRoomPost[0]);
}

TEST(RoomData, ResetKeepsWhatItDoesNotName) {
  CRoomData room;
  CRoomData::SRecord* p = room.GetData();
  std::memset(p, 0x5C, sizeof(*p));
  // Reset differs from Clear: capacity becomes 0 instead of 8, slot states 1 instead of 0, and the
  // slots' s_anWordD values are left as they were.
  room.Reset();
  EXPECT_EQ(0, p->s_aRoomValue[0]);
  EXPECT_EQ(0x5C, p->s_aRoomValue[1]);
  EXPECT_EQ(0x5C, p->s_aRoomValue[7]);
  EXPECT_EQ(0, p->s_aRoomValue[8]);
  EXPECT_EQ(0, p->s_aRoomValue[19]);
  EXPECT_EQ(0u, room.GetCapacity());
  EXPECT_EQ(0x5C5C5C5Cu, p->s_anWordD[0]);
  EXPECT_EQ(0x5C, p->s_aMapByte[0]);
  EXPECT_EQ(0, p->s_aMapByte[1]);
  EXPECT_EQ(0, p->s_aRoomPre[3]);
  EXPECT_EQ(0x5C, p->s_aRoomPre[4]);
  EXPECT_EQ(0, p->s_aRoomPost[11]);
  EXPECT_EQ(1u, room.GetSlotState(7));
  EXPECT_EQ(-1, room.GetSlotId(7));
}

TEST(RoomData, SlotFieldsAndBounds) {
  CRoomData room;
  room.Clear();
  EXPECT_EQ(-1, room.GetSlotTeam(0));
  CRoomData::SSlot* s = room.GetSlot(5);
  s->s_nTeam = 2;
  s->s_nValue = 7;
  s->s_nChar = 3;
  s->s_nFlag = 1;
  s->s_nWord = 9;
  s->s_nByte = -6;
  // The team is stored one higher than it is read: 2 reads as 1, and the cleared 0 reads as -1.
  EXPECT_EQ(1, room.GetSlotTeam(5));
  EXPECT_EQ(7u, room.GetSlotValue(5));
  EXPECT_EQ(3u, room.GetSlotChar(5));
  EXPECT_EQ(1, room.GetSlotFlag(5));
  EXPECT_EQ(9u, room.GetSlotWord(5));
  EXPECT_EQ(-6, room.GetSlotByte(5));
  EXPECT_EQ(nullptr, room.GetSlot(8));
  EXPECT_EQ(-1, room.GetSlotId(8));
  EXPECT_EQ(0, room.GetSlotTeam(100));
  EXPECT_EQ(0u, room.GetSlotState(8));
}

TEST(RelayRecords, FirstFieldStartsAtMinusOne) {
  CRelayRecord0 r0;
  EXPECT_EQ(-1, r0.s_nField);
  EXPECT_EQ(0, r0.s_nLast);
  CRelayRecord7 r7;
  EXPECT_EQ(7u, r7.s_nSubKind);
  EXPECT_EQ(-1, r7.s_anField[0]);
  EXPECT_EQ(0, r7.s_anField[6]);
}

TEST(LobbyTables, NoticeRing) {
  CLobbyTables* p = new CLobbyTables;
  EXPECT_FALSE(p->IsNotice());
  // An empty queue gives 0, so a pushed 0 could not be told from it; the tests push from 1
  // upwards.
  EXPECT_EQ(0u, p->PopNotice());
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(0u, p->GetCount(i));
  EXPECT_TRUE(p->PushNotice(5));
  EXPECT_TRUE(p->PushNotice(6));
  EXPECT_TRUE(p->IsNotice());
  EXPECT_EQ(5u, p->PopNotice());
  p->Reset();
  EXPECT_FALSE(p->IsNotice());
  EXPECT_EQ(0u, p->PopNotice());
  delete p;
}

TEST(LobbyTables, NoticeRingWrapsAndRefusesWhenFull) {
  CLobbyTables* p = new CLobbyTables;
  uint32_t nPushed = 0;
  while (p->PushNotice(nPushed + 1)) ++nPushed;
  // The queue holds 999 notices and refuses the next. Popping one makes room for 1000, and the
  // loop then reads 2 to 1000 in order across the wrap.
  EXPECT_EQ(999u, nPushed);
  EXPECT_EQ(1u, p->PopNotice());
  EXPECT_TRUE(p->PushNotice(1000));
  for (uint32_t i = 2; i <= 1000; ++i) ASSERT_EQ(i, p->PopNotice());
  EXPECT_FALSE(p->IsNotice());
  EXPECT_EQ(0u, p->PopNotice());
  delete p;
}

}  // namespace
