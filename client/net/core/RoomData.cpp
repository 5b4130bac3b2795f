/*
 * Holds one room record, with three ways of emptying it and read access to its slots by index.
 * Reset, which the constructor also runs, and Clear leave different starting values: capacity 0
 * and slot states 1 against capacity 8 and slot states 0. The getters take any index and return a
 * fixed value beyond the last slot.
 */
#include "RoomData.h"

#include <cstring>

CRoomData::CRoomData() {
  // Reset skips some fields, such as s_anWordD and s_aMapByte[0], so the whole record is zeroed
  // first.
  std::memset(&m_Rec, 0, sizeof(m_Rec));
  Reset();
}

void CRoomData::Reset() {
  SRecord& r = m_Rec;
  r.s_szText[0] = 0;
  r.s_szText2[0] = 0;
  r.s_aRoomValue[0] = 0;
  std::memset(r.s_aRoomValue + 8, 0, 8);
  std::memset(r.s_aRoomValue + 16, 0, 4);
  r.s_nCapacity = 0;
  for (uint32_t i = 0; i < kSlotCount; ++i) {
    r.s_anWordA[i] = 0;
    r.s_anState[i] = 1;
    r.s_anWordC[i] = 0;
    std::memset(&r.s_aSlot[i], 0, sizeof(SSlot));
    // Must follow the memset, which would turn the -1 back into 0.
    r.s_aSlot[i].s_nId = -1;
  }
  r.s_nMapId = 0;
  r.s_aMapByte[1] = 0;
  std::memset(r.s_aRoomPre, 0, 4);
  r.s_nRoomNo = 0;
  r.s_nRoomKind = 0;
  std::memset(r.s_aRoomPost, 0, sizeof(r.s_aRoomPost));
}

// Leaves the slot states and s_anWordC alone and sets slot ids to 0, not -1; the result is always
// 1.
int CRoomData::ClearSlots() {
  for (uint32_t i = 0; i < kSlotCount; ++i) {
    m_Rec.s_anWordA[i] = 0;
    std::memset(&m_Rec.s_aSlot[i], 0, sizeof(SSlot));
  }
  m_Rec.s_nMapId = 0;
  return 1;
}

void CRoomData::Clear() {
  SRecord& r = m_Rec;
  r.s_szText[0] = 0;
  r.s_szText2[0] = 0;
  std::memset(r.s_aRoomValue, 0, sizeof(r.s_aRoomValue));
  r.s_nCapacity = 8;
  for (uint32_t i = 0; i < kSlotCount; ++i) {
    r.s_anWordA[i] = 0;
    r.s_anWordC[i] = 0;
    r.s_anWordD[i] = 0;
    r.s_anState[i] = 0;
    std::memset(&r.s_aSlot[i], 0, sizeof(SSlot));
    r.s_aSlot[i].s_nId = -1;
  }
  r.s_nMapId = 0;
  r.s_aMapByte[0] = 0;
  r.s_aMapByte[1] = 0;
  std::memset(r.s_aRoomPre, 0, sizeof(r.s_aRoomPre));
  r.s_nRoomNo = 0;
  r.s_nRoomKind = 0;
}

int32_t CRoomData::GetSlotTeam(uint32_t i) const {
  // A stored 0 gives -1 and a stored 1 gives 0, which is also the answer for an index out of
  // range.
  return i < kSlotCount ? static_cast<int32_t>(m_Rec.s_aSlot[i].s_nTeam - 1u) : 0;
}
uint32_t CRoomData::GetSlotValue(uint32_t i) const { return i < kSlotCount ? m_Rec.s_aSlot[i].s_nValue : 0; }
uint32_t CRoomData::GetSlotChar(uint32_t i) const { return i < kSlotCount ? m_Rec.s_aSlot[i].s_nChar : 0; }
uint8_t CRoomData::GetSlotFlag(uint32_t i) const { return i < kSlotCount ? m_Rec.s_aSlot[i].s_nFlag : 0; }
uint32_t CRoomData::GetSlotWord(uint32_t i) const { return i < kSlotCount ? m_Rec.s_aSlot[i].s_nWord : 0; }
int8_t CRoomData::GetSlotByte(uint32_t i) const { return i < kSlotCount ? m_Rec.s_aSlot[i].s_nByte : 0; }
int32_t CRoomData::GetSlotId(uint32_t i) const { return i < kSlotCount ? m_Rec.s_aSlot[i].s_nId : -1; }
