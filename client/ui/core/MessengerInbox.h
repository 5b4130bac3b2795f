// CMessengerInbox: the messenger's receive filter and the queue from the network thread
// to the main thread. Take runs on the network thread inside the receive callback: it
// decides from the message's bytes (and the friend-list flag the main thread last
// published) whether the messenger takes it, and copies what it keeps into a bounded
// event. Drain runs on the main thread once a tick and hands the events over in order.
// Owns the queue; one lock guards it; never touches window or session state.
#ifndef Q7_UI_CORE_MESSENGERINBOX_H
#define Q7_UI_CORE_MESSENGERINBOX_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "NetDispatch.h"
#include "SessionData.h"

// One taken message, copied and bounded.
struct SMessengerEvent {
  static constexpr uint32_t kTextSize = 180;   // 179 bytes and the zero
  static constexpr uint32_t kNameSize = 13;    // 12 bytes and the zero

  uint32_t s_nId;         // 8, 34, 45 or 47
  // 8: flags, server id, room field
  uint32_t s_nFlags;
  uint32_t s_nServerId;
  uint32_t s_nRoom;
  // 45: the result
  uint32_t s_nResult;
  // 45 (the friend peers, result 0) and 47 (the list's entries): at most 20 records
  uint32_t s_nCount;
  CSessionData::SFriend s_aFriend[CSessionData::kFriendMax];
  // 34: route kind, text and sender
  uint32_t s_nRoute;
  char s_szText[kTextSize];
  char s_szSender[kNameSize];
};

class CMessengerInbox {
 public:
  // Events waiting at most; memos are held back earlier so that replies still find room.
  static constexpr uint32_t kCapacity = 80;
  static constexpr uint32_t kMemoCapacity = 60;

  CMessengerInbox();

  // The filter (network thread): non-zero when the messenger takes the message (the
  // caller frees it); pPeers is the network thread's peer list (read for reply 45).
  int Take(uint32_t nId, const uint8_t* pData, uint32_t nLen, const SPeer* pPeers, uint32_t nPeers);
  // The events taken since the last call, oldest first, moved into vOut (main thread).
  void Drain(std::vector<SMessengerEvent>& vOut);
  // The user data's friend-list-received flag as the main thread last saw it.
  void SetFriendListReceived(bool bReceived) { m_bFriendListReceived = bReceived; }
  // Messages taken but not queued (the queue was full); any thread.
  uint32_t GetDropped() const { return m_nDropped.load(); }

  // The decision alone: would Take take this message (bFriendListReceived as published)?
  static bool IsMessengers(uint32_t nId, const uint8_t* pData, uint32_t nLen, bool bFriendListReceived);
  // Reply 47's entries within its nLen bytes, at most 20, into pOut (state flag, value,
  // name); the count read.
  static uint32_t ReadFriendList(const uint8_t* pData, uint32_t nLen, CSessionData::SFriend* pOut);

 private:
  void Push(const SMessengerEvent& ev);

  std::mutex m_Lock;
  std::vector<SMessengerEvent> m_vQueue;  // under m_Lock
  uint32_t m_nMemos;                      // memos in m_vQueue, under m_Lock
  std::atomic<bool> m_bFriendListReceived;
  std::atomic<uint32_t> m_nDropped;
};

#endif
