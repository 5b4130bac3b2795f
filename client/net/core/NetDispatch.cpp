/*
 * Applies arriving messages to the identity, the peer list and the awaited reply, and prepares
 * outgoing ones. Dispatch picks a handler by the message id; the handler updates the state and
 * says whether the message goes on, and Notify then delivers a copy or frees it. For sending,
 * StampSend fills in the sequence byte and own address, arms the wait and picks the route, and
 * CollectTargets turns a peer route into addresses. The sequence byte stamped there is what the
 * reply handlers later hand to TakeReply. m_IdLock guards the identity alone; the peer list has no
 * lock and belongs to the network thread.
 */
#include "NetDispatch.h"

#include <cstring>

#include "MsgLayout.h"
#include "NetBytes.h"
#include "NetErrorList.h"

using NetBytes::GetU16;
using NetBytes::GetU32;
using NetBytes::PutText;
using NetBytes::PutU32;

namespace {

const uint32_t kNameField = sizeof(SPeerInfo::s_szName);

// Copies the block out, so the payload needs no alignment, and ends the name with a NUL whatever
// was sent.
SPeerInfo ReadInfo(const uint8_t* p) {
  SPeerInfo info;
  std::memcpy(&info, p, sizeof(info));
  info.s_szName[kNameField - 1] = 0;
  return info;
}

SNetAdr ReadAdr(const uint8_t* p) {
  SNetAdr adr;
  std::memcpy(&adr, p, sizeof(adr));
  return adr;
}

bool SameName(const char* a, const char* b) { return std::strncmp(a, b, kNameField) == 0; }

// Family, port and IPv4 address of two socket addresses (the rest of a sockaddr is padding).
bool SameSockAddr(const SNetAdr& a, const SNetAdr& b) { return std::memcmp(a.s_aSockAddr, b.s_aSockAddr, 8) == 0; }

uint8_t WithoutAdr(uint8_t nFlags) { return static_cast<uint8_t>(nFlags & ~kPeerAdrKnown); }

// Allocates at least one byte, so an empty message still has a block to own. The block goes to
// Notify, which frees it or passes it on.
uint8_t* Copy(const uint8_t* p, uint32_t nLen) {
  uint8_t* pCopy = new uint8_t[nLen > 0 ? nLen : 1];
  if (nLen > 0) std::memcpy(pCopy, p, nLen);
  return pCopy;
}

}  // namespace

CNetDispatch::CNetDispatch(const CPacketTable& table)
    : m_bConnected(false),
      m_bCallbackActive(false),
      m_Table(table),
      m_pDelivery(0),
      m_OwnAdr(),
      m_nReplyTimeout(8000),
      m_Wait(),
      m_nFriendListKind(0),
      m_bRaw(false),
      m_nHeldBack(0),
      m_nForged(0),
      m_nPeersDropped(0),
      m_Identity(),
      m_vPeers() {
  // Room for the full list is taken once, so adding a peer does not move the others and pointers
  // to them stay good. Removing one still shifts those behind it.
  m_vPeers.reserve(kReservedPeers);
}

void CNetDispatch::Reset() {
  m_bConnected = false;
  m_bCallbackActive = false;
  m_Wait = CReplyWait();
  m_nFriendListKind = 0;
  m_bRaw = false;
  m_nHeldBack = 0;
  m_nForged = 0;
  m_nPeersDropped = 0;
  {
    std::lock_guard<std::mutex> lock(m_IdLock);
    std::memset(&m_Identity, 0, sizeof(m_Identity));
  }
  m_vPeers.clear();
}

// Returns a copy, so the caller reads one consistent state after the lock is gone. The mutex is
// not recursive: code holding m_IdLock must not call this, SetOwnName or IsOwnName.
SPeerInfo CNetDispatch::GetIdentity() const {
  std::lock_guard<std::mutex> lock(m_IdLock);
  return m_Identity;
}

void CNetDispatch::SetOwnName(const char* pName) {
  std::lock_guard<std::mutex> lock(m_IdLock);
  PutText(reinterpret_cast<uint8_t*>(m_Identity.s_szName), 0, kIdWidth, pName);
  // The name field is wider than an ID, so its tail is cleared separately.
  std::memset(m_Identity.s_szName + kIdWidth, 0, sizeof(m_Identity.s_szName) - kIdWidth);
}

bool CNetDispatch::IsOwnName(const char* pName) const {
  std::lock_guard<std::mutex> lock(m_IdLock);
  return SameName(pName, m_Identity.s_szName);
}

void CNetDispatch::ClearIdentity() {
  {
    std::lock_guard<std::mutex> lock(m_IdLock);
    m_Identity.s_nFlags = 0;
    m_Identity.s_nStatus = 0;
    m_Identity.s_nGroup = 0;
    m_Identity.s_nValue = 0;
    m_Identity.s_szName[0] = 0;
  }
  m_vPeers.clear();
}

SPeer* CNetDispatch::FindPeer(const char* pName) {
  for (size_t i = 0; i < m_vPeers.size(); ++i)
    if (SameName(m_vPeers[i].s_Info.s_szName, pName)) return &m_vPeers[i];
  return 0;
}

const SPeer* CNetDispatch::FindPeer(const char* pName) const {
  return const_cast<CNetDispatch*>(this)->FindPeer(pName);
}

// Peers behind the removed one move down a place, so a pointer from FindPeer must not be used
// after this call.
void CNetDispatch::RemovePeer(const char* pName) {
  for (size_t i = 0; i < m_vPeers.size(); ++i) {
    if (SameName(m_vPeers[i].s_Info.s_szName, pName)) {
      m_vPeers.erase(m_vPeers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

SPeer* CNetDispatch::AddPeer(const SPeerInfo& info, uint32_t nFriend) {
  if (m_vPeers.size() >= kMaxPeers) {
    ++m_nPeersDropped;
    return 0;
  }
  SPeer peer;
  std::memset(&peer, 0, sizeof(peer));
  peer.s_Info = info;
  peer.s_nFriend = nFriend;
  m_vPeers.push_back(peer);
  return &m_vPeers.back();
}

void CNetDispatch::Dispatch(const uint8_t* p, uint32_t nLen, ERecvFrom eFrom, const SNetAdr* pFrom) {
  // In raw mode stream bytes have no message head, so this must come before p[0] is read as an id.
  // Datagrams are still handled as messages.
  if (m_bRaw && eFrom == RECV_FROM_STREAM) {
    DispatchRaw(p, nLen);
    return;
  }
  const uint32_t nId = p[0];
  // An id missing from the table is dropped without being counted as held back.
  if (m_Table.FindPacketDef(nId) == 0) return;
  // Only later stream data is raw; this message itself still goes through the switch and Notify.
  if (nId == MSG_RAW_MODE_NTF && eFrom == RECV_FROM_STREAM) m_bRaw = true;
  bool bPass = true;
  switch (nId) {
    case MSG_SERVER_LIST_ACK: bPass = m_Wait.TakeReply(p[ServerListAck::kSeq]); break;
    case MSG_LOGIN_ACK: bPass = OnLoginAck(p); break;
    case MSG_FIND_USER_ACK: bPass = OnFindUserAck(p); break;
    case MSG_CHAT: bPass = OnChat(p, eFrom, pFrom); break;
    case MSG_FRIEND_STATE_NTF: OnFriendState(p); break;
    case MSG_FRIEND_LIST_ACK: bPass = OnFriendListAck(p); break;
    case MSG_PEER_LIST_ACK: bPass = OnPeerListAck(p); break;
    default: break;
  }
  // The handler has already run, so a held-back message may still have changed the peer list.
  if (!bPass) {
    ++m_nHeldBack;
    return;
  }
  Notify(nId, Copy(p, nLen), nLen);
}

void CNetDispatch::DispatchRaw(const uint8_t* pData, uint32_t nLen) { Notify(MSG_RAW_EVT, Copy(pData, nLen), nLen); }

bool CNetDispatch::OnLoginAck(const uint8_t* p) {
  {
    std::lock_guard<std::mutex> lock(m_IdLock);
    m_Identity = ReadInfo(p + LoginAck::kSelf);
  }
  // The count is as the server sent it; no more blocks than the reply holds are read.
  const uint32_t nSent = p[LoginAck::kFriendCount];
  // A sent count of 25 is cut to 20; the last block then starts at 660 + 28 * 19 = 1192.
  const uint32_t nCount = nSent > LoginAck::kFriendMax ? LoginAck::kFriendMax : nSent;
  for (uint32_t i = 0; i < nCount; ++i) {
    SPeerInfo info = ReadInfo(p + LoginAck::kFriends + kPeerInfoSize * i);
    // The address comes later from the list server.
    info.s_nFlags = WithoutAdr(info.s_nFlags);
    SPeer* pPeer = FindPeer(info.s_szName);
    if (pPeer == 0) pPeer = AddPeer(info, 1);
    // The list is full, but later blocks may name peers already in it, so the loop goes on.
    if (pPeer == 0) continue;
    pPeer->s_Info = info;
    pPeer->s_nFriend = 1;
    std::memset(&pPeer->s_Adr, 0, sizeof(pPeer->s_Adr));
  }
  return true;
}

// The peer is brought up to date even when the sequence byte does not match the awaited one; the
// match only decides whether the message is delivered.
bool CNetDispatch::OnFindUserAck(const uint8_t* p) {
  const bool bPass = m_Wait.TakeReply(p[FindUserAck::kSeq]);
  SPeer* pPeer = FindPeer(reinterpret_cast<const char*>(p + FindUserAck::kName));
  if (pPeer != 0) {
    if ((p[FindUserAck::kFlags] & FindUserAck::kFlagNoAdr) == 0) {
      pPeer->s_Info.s_nFlags |= kPeerAdrKnown;
      pPeer->s_Info.s_nValue = GetU16(p, FindUserAck::kValue);
      pPeer->s_Adr = ReadAdr(p + FindUserAck::kAdr);
    } else {
      pPeer->s_Info.s_nFlags = WithoutAdr(pPeer->s_Info.s_nFlags);
    }
  }
  return bPass;
}

bool CNetDispatch::OnChat(const uint8_t* p, ERecvFrom eFrom, const SNetAdr* pFrom) {
  const SPeerInfo sender = ReadInfo(p + ChatRec::kSender);
  // The user's own chat counts only when the game server sends it back; a datagram bearing the own
  // name is held back.
  if (IsOwnName(sender.s_szName)) return eFrom == RECV_FROM_STREAM;
  if (eFrom != RECV_FROM_STREAM) return OnPeerChat(sender, pFrom);
  // Relayed by the game server: it may introduce, move and drop peers.
  const uint32_t nOwnGroup = GetIdentity().s_nGroup;
  const bool bTakeAdr = (sender.s_nFlags & kPeerAdrKnown) != 0;
  const uint8_t nRoute = p[ChatRec::kRoute];
  SPeer* pPeer = FindPeer(sender.s_szName);
  if (pPeer == 0) {
    // Group 0 counts as no group, so two users who both have 0 do not become peers through it.
    if (nOwnGroup != 0 && sender.s_nGroup == nOwnGroup) {
      SPeer* pAdded = AddPeer(sender, 0);
      if (pAdded != 0) {
        if (bTakeAdr)
          pAdded->s_Adr = ReadAdr(p + ChatRec::kAdr);
        else
          pAdded->s_Info.s_nFlags = WithoutAdr(pAdded->s_Info.s_nFlags);
      }
      return true;
    }
    // A stranger outside the group is heard on the game-server routes 0..2, but not on the friends
    // or group route.
    return nRoute != ChatRec::kRouteFriends && nRoute != ChatRec::kRouteGroup;
  }
  // Someone met in the group has left it. The peer goes, yet this last message is still delivered;
  // a friend stays listed whatever the group.
  if (pPeer->s_nFriend == 0 && sender.s_nGroup != nOwnGroup) {
    RemovePeer(sender.s_szName);
    return true;
  }
  // The sender's block replaces the stored one, so the known-address bit is saved first. Without
  // that, a chat record carrying no address would make the address from an earlier message
  // unusable.
  const uint8_t nKnown = pPeer->s_Info.s_nFlags & kPeerAdrKnown;
  pPeer->s_Info = sender;
  if (bTakeAdr) {
    pPeer->s_Adr = ReadAdr(p + ChatRec::kAdr);
  } else {
    pPeer->s_Info.s_nFlags = static_cast<uint8_t>(WithoutAdr(pPeer->s_Info.s_nFlags) | nKnown);
  }
  return true;
}

bool CNetDispatch::OnPeerChat(const SPeerInfo& sender, const SNetAdr* pFrom) {
  // A datagram is vouched for by no one: it never adds or removes a peer, never moves an
  // address, and updates a peer only when it comes from the address the server gave.
  SPeer* pPeer = FindPeer(sender.s_szName);
  if (pPeer == 0) {
    const uint32_t nOwnGroup = GetIdentity().s_nGroup;
    // A stranger's datagram is delivered on a claim of the own group alone, but leaves the list as
    // it was.
    return nOwnGroup != 0 && sender.s_nGroup == nOwnGroup;
  }
  // With no address to compare against, the chat is delivered but none of its fields are stored.
  if ((pPeer->s_Info.s_nFlags & kPeerAdrKnown) == 0) return true;
  if (pFrom == 0 || !SameSockAddr(*pFrom, pPeer->s_Adr)) {
    // Returning false also makes Dispatch count the message as held back, so both counters rise.
    ++m_nForged;
    return false;
  }
  // Flags and name are left out, so a datagram cannot change whether the address counts as known.
  pPeer->s_Info.s_nStatus = sender.s_nStatus;
  pPeer->s_Info.s_nGroup = sender.s_nGroup;
  pPeer->s_Info.s_nValue = sender.s_nValue;
  return true;
}

void CNetDispatch::OnFriendState(const uint8_t* p) {
  // A nonzero gate leaves the peers untouched, though Dispatch still delivers the message.
  if (GetU32(p, FriendStateNtf::kGate) != 0) return;
  const char* pName = reinterpret_cast<const char*>(p + FriendStateNtf::kName);
  SPeer* pPeer = FindPeer(pName);
  if (pPeer != 0 && (p[FriendStateNtf::kFlags] & FriendStateNtf::kFlagPresent) == 0) {
    RemovePeer(pName);
    return;
  }
  SPeerInfo info;
  std::memset(&info, 0, sizeof(info));
  info.s_nFlags = kPeerValid;
  info.s_nStatus = p[FriendStateNtf::kStatus];
  info.s_nGroup = GetU32(p, FriendStateNtf::kGroup);
  std::memcpy(info.s_szName, pName, kIdWidth);
  if (pPeer == 0) pPeer = AddPeer(info, 1);
  if (pPeer == 0) return;
  pPeer->s_Info = info;
  pPeer->s_nFriend = 1;
}

// Updates peers already listed and skips unknown names, so this reply never adds one. As with the
// peer list reply, the entries are applied before the sequence byte is tested, and a stale reply
// is held back only from the callback.
bool CNetDispatch::OnFriendListAck(const uint8_t* p) {
  for (uint32_t i = 0, n = GetU16(p, CountedAck::kCount); i < n; ++i) {
    const uint8_t* e = p + CountedAck::kFirst + FriendEntry::kSize * i;
    SPeer* pPeer = FindPeer(reinterpret_cast<const char*>(e + FriendEntry::kName));
    if (pPeer == 0) continue;
    if (e[FriendEntry::kFlags] & FriendEntry::kFlagAdrKnown) {
      pPeer->s_Info.s_nFlags |= kPeerAdrKnown;
      pPeer->s_Info.s_nValue = GetU16(e, FriendEntry::kValue);
      pPeer->s_Adr = ReadAdr(e + FriendEntry::kAdr);
    } else {
      pPeer->s_Info.s_nFlags = WithoutAdr(pPeer->s_Info.s_nFlags);
      pPeer->s_Info.s_nValue = 0;
    }
  }
  return m_Wait.TakeReply(p[CountedAck::kSeq]);
}

bool CNetDispatch::OnPeerListAck(const uint8_t* p) {
  // The reply replaces everyone met in the group, while friends stay. Going backwards keeps the
  // indexes still to be visited valid after an erase.
  for (size_t i = m_vPeers.size(); i-- > 0;)
    if (m_vPeers[i].s_nFriend == 0) m_vPeers.erase(m_vPeers.begin() + static_cast<std::ptrdiff_t>(i));
  for (uint32_t i = 0, n = GetU16(p, CountedAck::kCount); i < n; ++i) {
    const uint8_t* e = p + CountedAck::kFirst + PeerEntry::kSize * i;
    const SPeerInfo info = ReadInfo(e + PeerEntry::kInfo);
    SPeer* pPeer = FindPeer(info.s_szName);
    if (pPeer == 0) pPeer = AddPeer(info, 0);
    if (pPeer == 0) continue;
    // Only the block is replaced; s_nFriend stays, so a friend who is also in the group remains a
    // friend.
    pPeer->s_Info = info;
    if (info.s_nFlags & kPeerAdrKnown) pPeer->s_Adr = ReadAdr(e + PeerEntry::kAdr);
  }
  return m_Wait.TakeReply(p[CountedAck::kSeq]);
}

// Takes over pData in every case. Delivery needs a callback, and then either flag set or the early
// notice id; otherwise the block is freed here.
void CNetDispatch::Notify(uint32_t nId, uint8_t* pData, uint32_t nLen) {
  if (m_pDelivery == 0 || (!m_bCallbackActive.load() && !m_bConnected.load() && nId != MSG_EARLY_NOTICE_NTF)) {
    delete[] pData;
    return;
  }
  // The identity and peers are cleared before the callback runs, so it already finds them empty. A
  // message stopped by the test above clears nothing.
  if (nId == MSG_CLOSE_EVT || nId == MSG_SESSION_END_NTF) ClearIdentity();
  m_pDelivery->Deliver(nId, pData, nLen);
}

void CNetDispatch::CheckDeadline(uint32_t nNow) {
  uint32_t nWaited = 0;
  if (!m_Wait.Expire(nNow, nWaited)) return;
  // The event is built like a received payload, with the id in byte 0 and the check value at 4,
  // and goes through the same Notify rules.
  uint8_t* p = new uint8_t[TimeoutEvt::kSize];
  std::memset(p, 0, TimeoutEvt::kSize);
  p[0] = MSG_TIMEOUT_EVT;
  PutU32(p, 4, kPayloadCheck);
  PutU32(p, TimeoutEvt::kWaitedId, nWaited);
  PutU32(p, TimeoutEvt::kListKind, m_nFriendListKind);
  Notify(MSG_TIMEOUT_EVT, p, TimeoutEvt::kSize);
}

uint32_t CNetDispatch::StampSend(uint8_t* p, uint32_t nLen, uint32_t nNow, uint32_t& nRoute, char* pTarget13) {
  const uint32_t nCheck = m_Table.CheckSend(p, nLen);
  // On a refusal nRoute and pTarget13 are left unset, so the caller must look at the result first.
  if (nCheck != eNetOk) return nCheck;
  pTarget13[0] = 0;
  const uint32_t nId = p[0];
  switch (nId) {
    case MSG_SERVER_LIST_REQ:
    case MSG_FRIEND_LIST_REQ:
    case MSG_PEER_LIST_REQ:
      p[SeqReq::kSeq] = m_Wait.GetSeq();
      std::memcpy(p + SeqReq::kAdr, &m_OwnAdr, sizeof(m_OwnAdr));
      m_Wait.Arm(nId, m_nReplyTimeout, nNow);
      // Kept because the time-out event reports which kind of list was being awaited.
      if (nId == MSG_FRIEND_LIST_REQ) m_nFriendListKind = p[FriendListReq::kKind];
      break;
    case MSG_FIND_USER_REQ:
      p[FindUserReq::kSeq] = m_Wait.GetSeq();
      std::memcpy(p + FindUserReq::kAdr, &m_OwnAdr, sizeof(m_OwnAdr));
      // Finding a user gets twice the usual time: 16000 with the initial 8000.
      m_Wait.Arm(nId, 2 * m_nReplyTimeout, nNow);
      break;
    case MSG_CHAT: {
      // Takes 12 bytes and adds the NUL itself, so a target field filled to its end still gives a
      // proper string.
      std::memcpy(pTarget13, p + ChatRec::kTarget, kIdWidth - 1);
      pTarget13[kIdWidth - 1] = 0;
      p[ChatRec::kZero] = 0;
      std::memcpy(p + ChatRec::kAdr, &m_OwnAdr, sizeof(m_OwnAdr));
      const uint8_t nKind = p[ChatRec::kRoute];
      if (nKind < ChatRec::kRouteFriends) nRoute = ROUTE_STREAM;
      else if (nKind == ChatRec::kRouteFriends) nRoute = ROUTE_FRIENDS;
      else if (nKind == ChatRec::kRouteGroup) nRoute = ROUTE_GROUP;
      else return eNetCmdBadRoute;
      return eNetOk;
    }
    default: break;
  }
  nRoute = MsgDir(nId) == PACKET_DIR_REQUEST ? ROUTE_STREAM : ROUTE_LIST;
  return eNetOk;
}

void CNetDispatch::CollectTargets(uint32_t nRoute, const char* pTarget, std::vector<SNetAdr>& vOut) const {
  vOut.clear();
  if (nRoute != ROUTE_GROUP && nRoute != ROUTE_FRIENDS) return;
  // A named target takes precedence over the group and friend tests: any listed peer of that name
  // with a known address is used, and otherwise vOut stays empty.
  if (pTarget != 0 && pTarget[0] != 0) {
    const SPeer* pPeer = FindPeer(pTarget);
    if (pPeer != 0 && (pPeer->s_Info.s_nFlags & kPeerAdrKnown)) vOut.push_back(pPeer->s_Adr);
    return;
  }
  // Read once before the loop, so the lock is taken a single time and all peers are compared with
  // the same group.
  const uint32_t nGroup = GetIdentity().s_nGroup;
  for (const SPeer& peer : m_vPeers) {
    if ((peer.s_Info.s_nFlags & kPeerAdrKnown) == 0) continue;
    if (nRoute == ROUTE_FRIENDS ? peer.s_nFriend != 0 : peer.s_Info.s_nGroup == nGroup) vOut.push_back(peer.s_Adr);
  }
}
