/*
 * Passes messages from locked writers to one lock-free reader through a circle of slots. A slot's
 * id doubles as its full or empty flag: Push fills the empty slot at m_nWrite, Pop empties the one
 * at m_nRead, and the index used then moves on, so messages leave in the order they were stored.
 */
#include "RecvRing.h"

CRecvRing::CRecvRing() : m_nWrite(0), m_nRead(0) {
  for (uint32_t i = 0; i < kSlots; ++i) {
    m_aSlot[i].s_nId.store(kEmpty, std::memory_order_relaxed);
    m_aSlot[i].s_pData = 0;
    m_aSlot[i].s_nLen = 0;
  }
}

CRecvRing::~CRecvRing() { Clear(); }

CRecvRing::EPush CRecvRing::Push(uint32_t nId, uint8_t* pData, uint32_t nLen) {
  std::lock_guard<std::mutex> lock(m_WriteLock);
  SSlot& slot = m_aSlot[m_nWrite];
  if (slot.s_nId.load(std::memory_order_acquire) != kEmpty) {
    delete[] pData;
    return ePushDropped;
  }
  slot.s_pData = pData;
  slot.s_nLen = nLen;
  // Published last: this release store pairs with the reader's acquire load, so a reader that sees
  // the id also sees the data and length.
  slot.s_nId.store(static_cast<int32_t>(nId), std::memory_order_release);
  m_nWrite = (m_nWrite + 1) % kSlots;
  // The next slot still taken means the writer has caught up with the reader.
  return m_aSlot[m_nWrite].s_nId.load(std::memory_order_acquire) != kEmpty ? ePushFilled : ePushStored;
}

uint32_t CRecvRing::GetId() const {
  return static_cast<uint32_t>(m_aSlot[m_nRead].s_nId.load(std::memory_order_acquire));
}

uint8_t* CRecvRing::GetData() const { return IsMsg() ? m_aSlot[m_nRead].s_pData : 0; }

uint32_t CRecvRing::GetLen() const { return IsMsg() ? m_aSlot[m_nRead].s_nLen : 0; }

void CRecvRing::Pop() {
  SSlot& slot = m_aSlot[m_nRead];
  if (slot.s_nId.load(std::memory_order_acquire) == kEmpty) return;
  delete[] slot.s_pData;
  slot.s_pData = 0;
  slot.s_nLen = 0;
  // Clearing the id hands the slot back to Push, so its fields must not be touched afterwards.
  slot.s_nId.store(kEmpty, std::memory_order_release);
  m_nRead = (m_nRead + 1) % kSlots;
}

uint32_t CRecvRing::Count() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < kSlots; ++i)
    if (m_aSlot[i].s_nId.load(std::memory_order_acquire) != kEmpty) ++n;
  return n;
}

void CRecvRing::Clear() {
  for (uint32_t i = 0; i < kSlots; ++i) {
    delete[] m_aSlot[i].s_pData;
    m_aSlot[i].s_pData = 0;
    m_aSlot[i].s_nLen = 0;
    m_aSlot[i].s_nId.store(kEmpty, std::memory_order_release);
  }
  // Both indexes must restart at the same slot, or the reader would miss the next message.
  m_nRead = 0;
  std::lock_guard<std::mutex> lock(m_WriteLock);
  m_nWrite = 0;
}
