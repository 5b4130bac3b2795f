// The network thread's protocol state and rules, platform-free: the user's identity
// block, the peer list, the awaited reply with its sequence byte, raw mode; dispatch of
// checked arriving payloads, delivery to the receive callback, stamping and routing of
// outgoing requests. Peers are added and removed only by what the servers send; a chat
// datagram may update a peer only from the address the server gave for it. Owned by
// CThdNetwork and used on its thread; the main thread only reads the identity copy and
// the two atomic flags.
#ifndef Q7_NET_NETDISPATCH_H
#define Q7_NET_NETDISPATCH_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "NetRecords.h"
#include "PacketTable.h"
#include "RecvCheck.h"
#include "ReplyWait.h"

// One known user: a friend or someone met in the user's group.
struct SPeer {
  SPeerInfo s_Info;
  uint32_t s_nFriend;   // 1 on the friend list, 0 met in the group
  SNetAdr s_Adr;        // valid when s_Info.s_nFlags has kPeerAdrKnown
};

// Where delivered messages go: the receive callback.
class INetDelivery {
 public:
  virtual ~INetDelivery() {}
  // The data (new[] block, or null for events 109 and 110) belongs to the callee; for
  // event 110 nLen is the close reason.
  virtual void Deliver(uint32_t nId, uint8_t* pData, uint32_t nLen) = 0;
};

// Close reasons of event 110.
enum ECloseReason {
  CLOSE_SEND_REFUSED = 1,
  CLOSE_FIRST_RECV = 2,
  CLOSE_CLOSED = 3,
  CLOSE_ERROR = 4
};

// Send routes.
enum ESendRoute {
  ROUTE_STREAM = 0,   // the game server
  ROUTE_LIST = 1,     // the list server
  ROUTE_GROUP = 2,    // datagrams to the user's group (or the named peer)
  ROUTE_FRIENDS = 3   // datagrams to friends (or the named friend)
};

class CNetDispatch {
 public:
  // The most peers kept: 20 friends and a full group fit with room to spare; past it a
  // new peer is not added (and counted), so forged names cannot grow the list.
  static constexpr uint32_t kMaxPeers = 64;
  static constexpr uint32_t kReservedPeers = kMaxPeers;

  explicit CNetDispatch(const CPacketTable& table);

  // Back to the state after construction (no identity, no peers, no wait, not raw, both
  // flags and all counters clear); the delivery, own address and time-out stay.
  void Reset();

  void SetDelivery(INetDelivery* pDelivery) { m_pDelivery = pDelivery; }
  void SetOwnAdr(const SNetAdr& adr) { m_OwnAdr = adr; }
  void SetReplyTimeout(uint32_t nMs) { m_nReplyTimeout = nMs; }

  // Receiving: a payload that passed RecvCheck (the caller checked the check value).
  // pFrom is a datagram's source address (null: unknown, which vouches for nothing).
  void Dispatch(const uint8_t* pPayload, uint32_t nLen, ERecvFrom eFrom, const SNetAdr* pFrom = 0);
  // Bytes of the stream in raw mode: event 108 with a copy.
  void DispatchRaw(const uint8_t* pData, uint32_t nLen);
  bool IsRaw() const { return m_bRaw; }
  // Hands a message to the receive callback (or frees it; see the gating rule).
  void Notify(uint32_t nId, uint8_t* pData, uint32_t nLen);
  // Raises event 111 when the awaited reply's deadline passed at nNow.
  void CheckDeadline(uint32_t nNow);
  // How long the thread may wait from nNow (CReplyWait::kInfinite when nothing is due).
  uint32_t WaitMs(uint32_t nNow) const { return m_Wait.WaitMs(nNow); }

  // Sending: checks a queued payload against the table and stamps it (sequence byte,
  // own address, armed wait); 0 with the route and target, 3 unknown id, 2 wrong size,
  // 5 a chat route kind above 4.
  uint32_t StampSend(uint8_t* pPayload, uint32_t nLen, uint32_t nNow, uint32_t& nRoute, char* pTarget13);
  // The datagram addresses of a peer route (2 or 3) to a target name (empty: everyone
  // eligible), in peer-list order.
  void CollectTargets(uint32_t nRoute, const char* pTarget, std::vector<SNetAdr>& vOut) const;

  // A consistent copy of the identity block; any thread.
  SPeerInfo GetIdentity() const;
  // Replaces the identity's name (a nickname change): at most 12 bytes, the rest of the
  // field zero; any thread.
  void SetOwnName(const char* pName);
  const std::vector<SPeer>& GetPeers() const { return m_vPeers; }
  const CReplyWait& GetWait() const { return m_Wait; }
  uint32_t GetFriendListKind() const { return m_nFriendListKind; }
  // Messages dropped by the dispatch rules (stale replies, refused chat, forged chat).
  uint32_t GetHeldBack() const { return m_nHeldBack; }
  // Chat datagrams that named a known peer but came from another address than the one
  // the server gave for it.
  uint32_t GetForged() const { return m_nForged; }
  // New peers not added because the list was full.
  uint32_t GetPeersDropped() const { return m_nPeersDropped; }

  // Set between a connect and the first close (network thread), read by the main thread.
  std::atomic<bool> m_bConnected;
  // Set by a connect or send request, cleared by a disconnect (main thread).
  std::atomic<bool> m_bCallbackActive;

 private:
  SPeer* FindPeer(const char* pName);
  const SPeer* FindPeer(const char* pName) const;
  void RemovePeer(const char* pName);
  // The new peer, or null (counted) when the list is full.
  SPeer* AddPeer(const SPeerInfo& info, uint32_t nFriend);
  bool IsOwnName(const char* pName) const;
  void ClearIdentity();
  // Each returns false when the message is held back.
  bool OnLoginAck(const uint8_t* p);
  bool OnFindUserAck(const uint8_t* p);
  bool OnChat(const uint8_t* p, ERecvFrom eFrom, const SNetAdr* pFrom);
  bool OnPeerChat(const SPeerInfo& sender, const SNetAdr* pFrom);
  void OnFriendState(const uint8_t* p);
  bool OnFriendListAck(const uint8_t* p);
  bool OnPeerListAck(const uint8_t* p);

  const CPacketTable& m_Table;
  INetDelivery* m_pDelivery;
  SNetAdr m_OwnAdr;
  uint32_t m_nReplyTimeout;
  CReplyWait m_Wait;
  uint32_t m_nFriendListKind;
  bool m_bRaw;
  uint32_t m_nHeldBack;
  uint32_t m_nForged;
  uint32_t m_nPeersDropped;
  mutable std::mutex m_IdLock;
  SPeerInfo m_Identity;   // written under m_IdLock
  std::vector<SPeer> m_vPeers;
};

#endif
