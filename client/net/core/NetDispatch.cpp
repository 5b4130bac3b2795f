#include "NetDispatch.h"

#include <cstring>

#include "NetBytes.h"

using NetBytes::GetU16;
using NetBytes::GetU32;
using NetBytes::PutU32;

namespace {

const uint32_t kNameField = sizeof(SPeerInfo::s_szName);
const uint32_t kChatRoute = 9, kChatTarget = 203, kChatSender = 220, kChatAdr = 248;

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
      m_Identity(),
      m_vPeers() {
  m_vPeers.reserve(kReservedPeers);
}

SPeerInfo CNetDispatch::GetIdentity() const {
  std::lock_guard<std::mutex> lock(m_IdLock);
  return m_Identity;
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

void CNetDispatch::RemovePeer(const char* pName) {
  for (size_t i = 0; i < m_vPeers.size(); ++i) {
    if (SameName(m_vPeers[i].s_Info.s_szName, pName)) {
      m_vPeers.erase(m_vPeers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

SPeer& CNetDispatch::AddPeer(const SPeerInfo& info, uint32_t nFriend) {
  SPeer peer;
  std::memset(&peer, 0, sizeof(peer));
  peer.s_Info = info;
  peer.s_nFriend = nFriend;
  m_vPeers.push_back(peer);
  return m_vPeers.back();
}

void CNetDispatch::Dispatch(const uint8_t* p, uint32_t nLen, ERecvFrom eFrom) {
  if (m_bRaw && eFrom == RECV_FROM_STREAM) {
    DispatchRaw(p, nLen);
    return;
  }
  const uint32_t nId = p[0];
  if (m_Table.FindPacketDef(nId) == 0) return;
  if (nId == 107 && eFrom == RECV_FROM_STREAM) m_bRaw = true;
  bool bPass = true;
  switch (nId) {
    case MSG_SERVER_LIST_ACK: bPass = m_Wait.TakeReply(p[8]); break;
    case MSG_LOGIN_ACK: bPass = OnLoginAck(p); break;
    case MSG_FIND_USER_ACK: bPass = OnFindUserAck(p); break;
    case MSG_CHAT: bPass = OnChat(p, eFrom); break;
    case 45: OnFriendState(p); break;
    case MSG_FRIEND_LIST_ACK: bPass = OnFriendListAck(p); break;
    case 49: bPass = OnPeerListAck(p); break;
    default: break;
  }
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
    m_Identity = ReadInfo(p + kLoginAckSelf);
  }
  const uint32_t nCount = p[kLoginAckCount] > kMaxFriends ? kMaxFriends : p[kLoginAckCount];
  for (uint32_t i = 0; i < nCount; ++i) {
    SPeerInfo info = ReadInfo(p + kLoginAckFriends + sizeof(SPeerInfo) * i);
    // The address comes later from the list server.
    info.s_nFlags = static_cast<uint8_t>(info.s_nFlags & ~kPeerAdrKnown);
    SPeer* pPeer = FindPeer(info.s_szName);
    if (pPeer == 0) pPeer = &AddPeer(info, 1);
    pPeer->s_Info = info;
    pPeer->s_nFriend = 1;
    std::memset(&pPeer->s_Adr, 0, sizeof(pPeer->s_Adr));
  }
  return true;
}

bool CNetDispatch::OnFindUserAck(const uint8_t* p) {
  const bool bPass = m_Wait.TakeReply(p[8]);
  SPeer* pPeer = FindPeer(reinterpret_cast<const char*>(p + 14));
  if (pPeer != 0) {
    if ((p[9] & 1) == 0) {
      pPeer->s_Info.s_nFlags |= kPeerAdrKnown;
      pPeer->s_Info.s_nValue = GetU16(p, 10);
      pPeer->s_Adr = ReadAdr(p + 28);
    } else {
      pPeer->s_Info.s_nFlags = static_cast<uint8_t>(pPeer->s_Info.s_nFlags & ~kPeerAdrKnown);
    }
  }
  return bPass;
}

bool CNetDispatch::OnChat(const uint8_t* p, ERecvFrom eFrom) {
  const SPeerInfo sender = ReadInfo(p + kChatSender);
  if (IsOwnName(sender.s_szName)) return eFrom == RECV_FROM_STREAM;
  const uint32_t nOwnGroup = GetIdentity().s_nGroup;
  // Only the servers vouch for an address; a datagram cannot move a peer elsewhere.
  const bool bTakeAdr = eFrom == RECV_FROM_STREAM && (sender.s_nFlags & kPeerAdrKnown) != 0;
  SPeer* pPeer = FindPeer(sender.s_szName);
  if (pPeer == 0) {
    if (nOwnGroup != 0 && sender.s_nGroup == nOwnGroup) {
      SPeer& added = AddPeer(sender, 0);
      if (bTakeAdr)
        added.s_Adr = ReadAdr(p + kChatAdr);
      else
        added.s_Info.s_nFlags = static_cast<uint8_t>(added.s_Info.s_nFlags & ~kPeerAdrKnown);
      return true;
    }
    return p[kChatRoute] != 3 && p[kChatRoute] != 4;
  }
  if (pPeer->s_nFriend == 0 && sender.s_nGroup != nOwnGroup) {
    RemovePeer(sender.s_szName);
    return true;
  }
  const uint8_t nKnown = pPeer->s_Info.s_nFlags & kPeerAdrKnown;
  pPeer->s_Info = sender;
  if (bTakeAdr) {
    pPeer->s_Adr = ReadAdr(p + kChatAdr);
  } else {
    pPeer->s_Info.s_nFlags = static_cast<uint8_t>((pPeer->s_Info.s_nFlags & ~kPeerAdrKnown) | nKnown);
  }
  return true;
}

void CNetDispatch::OnFriendState(const uint8_t* p) {
  if (GetU32(p, 12) != 0) return;
  const char* pName = reinterpret_cast<const char*>(p + 18);
  SPeer* pPeer = FindPeer(pName);
  if (pPeer != 0 && (p[8] & 1) == 0) {
    RemovePeer(pName);
    return;
  }
  SPeerInfo info;
  std::memset(&info, 0, sizeof(info));
  info.s_nFlags = kPeerValid;
  info.s_nStatus = p[31];
  info.s_nGroup = GetU32(p, 32);
  std::memcpy(info.s_szName, pName, 13);
  if (pPeer == 0) pPeer = &AddPeer(info, 1);
  pPeer->s_Info = info;
  pPeer->s_nFriend = 1;
}

bool CNetDispatch::OnFriendListAck(const uint8_t* p) {
  for (uint32_t i = 0, n = GetU16(p, 10); i < n; ++i) {
    const uint8_t* e = p + kCountedFirst + kFriendAckEntry * i;
    SPeer* pPeer = FindPeer(reinterpret_cast<const char*>(e + 1));
    if (pPeer == 0) continue;
    if (e[0] & 1) {
      pPeer->s_Info.s_nFlags |= kPeerAdrKnown;
      pPeer->s_Info.s_nValue = GetU16(e, 14);
      pPeer->s_Adr = ReadAdr(e + 16);
    } else {
      pPeer->s_Info.s_nFlags = static_cast<uint8_t>(pPeer->s_Info.s_nFlags & ~kPeerAdrKnown);
      pPeer->s_Info.s_nValue = 0;
    }
  }
  return m_Wait.TakeReply(p[8]);
}

bool CNetDispatch::OnPeerListAck(const uint8_t* p) {
  for (size_t i = m_vPeers.size(); i-- > 0;)
    if (m_vPeers[i].s_nFriend == 0) m_vPeers.erase(m_vPeers.begin() + static_cast<std::ptrdiff_t>(i));
  for (uint32_t i = 0, n = GetU16(p, 10); i < n; ++i) {
    const uint8_t* e = p + kCountedFirst + kPeerAckEntry * i;
    const SPeerInfo info = ReadInfo(e);
    SPeer* pPeer = FindPeer(info.s_szName);
    if (pPeer == 0) pPeer = &AddPeer(info, 0);
    pPeer->s_Info = info;
    if (info.s_nFlags & kPeerAdrKnown) pPeer->s_Adr = ReadAdr(e + sizeof(SPeerInfo));
  }
  return m_Wait.TakeReply(p[8]);
}

void CNetDispatch::Notify(uint32_t nId, uint8_t* pData, uint32_t nLen) {
  if (m_pDelivery == 0 || (!m_bCallbackActive.load() && !m_bConnected.load() && nId != 113)) {
    delete[] pData;
    return;
  }
  if (nId == MSG_CLOSE_EVT || nId == 12) ClearIdentity();
  m_pDelivery->Deliver(nId, pData, nLen);
}

void CNetDispatch::CheckDeadline(uint32_t nNow) {
  uint32_t nWaited = 0;
  if (!m_Wait.Expire(nNow, nWaited)) return;
  uint8_t* p = new uint8_t[16];
  std::memset(p, 0, 16);
  p[0] = MSG_TIMEOUT_EVT;
  PutU32(p, 4, kPayloadCheck);
  PutU32(p, 8, nWaited);
  PutU32(p, 12, m_nFriendListKind);
  Notify(MSG_TIMEOUT_EVT, p, 16);
}

uint32_t CNetDispatch::StampSend(uint8_t* p, uint32_t nLen, uint32_t nNow, uint32_t& nRoute, char* pTarget13) {
  const uint32_t nCheck = m_Table.CheckSend(p, nLen);
  if (nCheck != 0) return nCheck;
  pTarget13[0] = 0;
  const uint32_t nId = p[0];
  switch (nId) {
    case MSG_SERVER_LIST_REQ:
    case MSG_FRIEND_LIST_REQ:
    case 48:
      p[8] = m_Wait.GetSeq();
      std::memcpy(p + 12, &m_OwnAdr, sizeof(m_OwnAdr));
      m_Wait.Arm(nId, m_nReplyTimeout, nNow);
      if (nId == MSG_FRIEND_LIST_REQ) m_nFriendListKind = p[68];
      break;
    case MSG_FIND_USER_REQ:
      p[21] = m_Wait.GetSeq();
      std::memcpy(p + 24, &m_OwnAdr, sizeof(m_OwnAdr));
      m_Wait.Arm(nId, 2 * m_nReplyTimeout, nNow);
      break;
    case MSG_CHAT: {
      std::memcpy(pTarget13, p + kChatTarget, 12);
      pTarget13[12] = 0;
      p[8] = 0;
      std::memcpy(p + kChatAdr, &m_OwnAdr, sizeof(m_OwnAdr));
      const uint8_t nKind = p[kChatRoute];
      if (nKind <= 2) nRoute = ROUTE_STREAM;
      else if (nKind == 3) nRoute = ROUTE_FRIENDS;
      else if (nKind == 4) nRoute = ROUTE_GROUP;
      else return 5;
      return 0;
    }
    default: break;
  }
  nRoute = m_Table.FindPacketDef(nId)->s_nDir == PACKET_DIR_REQUEST ? ROUTE_STREAM : ROUTE_LIST;
  return 0;
}

void CNetDispatch::CollectTargets(uint32_t nRoute, const char* pTarget, std::vector<SNetAdr>& vOut) const {
  vOut.clear();
  if (nRoute != ROUTE_GROUP && nRoute != ROUTE_FRIENDS) return;
  if (pTarget != 0 && pTarget[0] != 0) {
    const SPeer* pPeer = FindPeer(pTarget);
    if (pPeer != 0 && (pPeer->s_Info.s_nFlags & kPeerAdrKnown)) vOut.push_back(pPeer->s_Adr);
    return;
  }
  const uint32_t nGroup = GetIdentity().s_nGroup;
  for (const SPeer& peer : m_vPeers) {
    if ((peer.s_Info.s_nFlags & kPeerAdrKnown) == 0) continue;
    if (nRoute == ROUTE_FRIENDS ? peer.s_nFriend != 0 : peer.s_Info.s_nGroup == nGroup) vOut.push_back(peer.s_Adr);
  }
}
