// The receive ring: 1024 slots of (message id, heap payload, length) between the network
// thread and the screens. Writers (the network thread; the main thread for a refused
// send's close event) are serialised by a lock; the one reader (main thread) takes none:
// a slot's data is stored before its id is published, and freed before its id is cleared.
#ifndef Q7_NET_RECVRING_H
#define Q7_NET_RECVRING_H

#include <atomic>
#include <cstdint>
#include <mutex>

class CRecvRing {
 public:
  static constexpr uint32_t kSlots = 1024;
  static constexpr int32_t kEmpty = -1;

  // Results of Push.
  enum EPush {
    ePushStored = 0,   // stored
    ePushFilled = 1,   // stored, and it took the last free slot
    ePushDropped = 2   // every slot was taken: the data was freed
  };

  CRecvRing();
  // Frees the data of every slot.
  ~CRecvRing();

  // Stores a message whose data (new[] block, may be null) the ring owns from now on.
  EPush Push(uint32_t nId, uint8_t* pData, uint32_t nLen);

  // Reader side (one thread).
  bool IsMsg() const { return m_aSlot[m_nRead].s_nId.load(std::memory_order_acquire) != kEmpty; }
  // Id, data and length of the slot at the read index (id -1, null, 0 when empty).
  uint32_t GetId() const;
  uint8_t* GetData() const;
  uint32_t GetLen() const;
  // Frees the front message and advances; nothing when the ring is empty.
  void Pop();
  // Number of messages held (reader's view).
  uint32_t Count() const;
  // Frees every message; only while no writer runs.
  void Clear();

 private:
  struct SSlot {
    std::atomic<int32_t> s_nId;
    uint8_t* s_pData;
    uint32_t s_nLen;
  };

  SSlot m_aSlot[kSlots];
  std::mutex m_WriteLock;
  uint32_t m_nWrite;   // under m_WriteLock
  uint32_t m_nRead;    // reader only

  CRecvRing(const CRecvRing&);
  CRecvRing& operator=(const CRecvRing&);
};

#endif
