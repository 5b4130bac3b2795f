// The application's one record of the game room the player is in: eight player slots,
// the map and the room values. Created by the application (ClearSlots right after),
// filled by the room screens, read by the battle; main thread only.
#ifndef Q7_NET_ROOMDATA_H
#define Q7_NET_ROOMDATA_H

#include <cstdint>

class CRoomData {
 public:
  static constexpr uint32_t kSlotCount = 8;

  // One player slot; the screen-data blocks belong to the screens.
  struct SSlot {
    uint8_t s_aScreen0[16];
    uint32_t s_nTeam;
    uint32_t s_nValue;
    uint8_t s_aScreen1[4];
    uint32_t s_nChar;
    uint8_t s_nFlag;       // non-zero: occupied
    uint8_t s_aScreen2[3];
    uint32_t s_nWord;
    uint8_t s_aScreen3[4];
    int8_t s_nByte;
    uint8_t s_aScreen4[19];
    int32_t s_nId;         // -1 = empty slot
  };

  // The room fields in their order.
  struct SRecord {
    char s_szText[50];
    char s_szText2[50];
    uint8_t s_aRoomValue[20];
    uint32_t s_nCapacity;
    uint32_t s_anWordA[kSlotCount];
    uint32_t s_anState[kSlotCount];
    uint32_t s_anWordC[kSlotCount];
    SSlot s_aSlot[kSlotCount];
    uint32_t s_anWordD[kSlotCount];
    uint8_t s_nMapId;
    uint8_t s_aMapByte[2];
    uint8_t s_nMapByte3;
    uint8_t s_aRoomPre[12];
    uint32_t s_nRoomNo;
    uint32_t s_nRoomKind;
    uint8_t s_aRoomPost[12];
  };

  CRoomData();

  // The construction state: every slot empty (id -1) with state 1, capacity 0.
  void Reset();
  // Clears word A and the whole record of every slot (ids become 0) and the map; 1.
  int ClearSlots();
  // Clears the room for a room being created or joined: slot ids -1, capacity 8.
  void Clear();

  // The record itself (the screens write into it).
  SRecord* GetData() { return &m_Rec; }
  // Slot record i, or null for an index outside 0..7.
  SSlot* GetSlot(uint32_t i) { return i < kSlotCount ? &m_Rec.s_aSlot[i] : 0; }
  const SSlot* GetSlot(uint32_t i) const { return i < kSlotCount ? &m_Rec.s_aSlot[i] : 0; }

  // Fields of slot i; an index outside 0..7 reads 0 (GetSlotId: -1).
  int32_t GetSlotTeam(uint32_t i) const;  // the team word minus 1
  uint32_t GetSlotValue(uint32_t i) const;
  uint32_t GetSlotChar(uint32_t i) const;
  uint8_t GetSlotFlag(uint32_t i) const;
  uint32_t GetSlotWord(uint32_t i) const;
  int8_t GetSlotByte(uint32_t i) const;
  int32_t GetSlotId(uint32_t i) const;
  uint32_t GetSlotState(uint32_t i) const { return i < kSlotCount ? m_Rec.s_anState[i] : 0; }

  uint8_t GetMapId() const { return m_Rec.s_nMapId; }
  uint32_t GetRoomNo() const { return m_Rec.s_nRoomNo; }
  uint32_t GetRoomKind() const { return m_Rec.s_nRoomKind; }
  uint32_t GetCapacity() const { return m_Rec.s_nCapacity; }

 private:
  SRecord m_Rec;
};

static_assert(sizeof(CRoomData::SSlot) == 68, "room slot is 68 bytes");

#endif
