/*
 * Imitates the two servers a game client talks to: a TCP game server and a UDP list server. Each
 * has a thread that takes frames apart with CPeerReader, deciphers the payload, records it and
 * then lets Answer choose a reply by the payload's first byte. The test's thread sets names,
 * addresses and scripted replies, waits for traffic and reads what was received. m_Lock in each
 * server guards this shared state. Closing the socket is what ends a thread blocked on it, so
 * Close does that before it joins.
 */
#include "FakePeers.h"

#include <cstring>

namespace FakePeers {

void PutAdr(uint8_t* p, const char* pIp, uint16_t nPort) { PeerCodec::PutAdr(p, ntohl(inet_addr(pIp)), nPort); }

sockaddr_in Loopback(uint16_t nPort) {
  sockaddr_in sa;
  std::memset(&sa, 0, sizeof(sa));
  sa.sin_family = AF_INET;
  sa.sin_port = htons(nPort);
  sa.sin_addr.s_addr = inet_addr("127.0.0.1");
  return sa;
}

}  // namespace FakePeers

using namespace FakePeers;

namespace {

// Polls every 10 ms and takes the lock only for each look, so the serving thread can add entries
// meanwhile; the caller must not hold it. nCount is the total in the list, not the number of new
// entries. With nMs 0 it still looks once.
bool WaitFor(std::mutex& lock, const std::vector<Bytes>& v, size_t nCount, DWORD nMs) {
  for (DWORD nWaited = 0;; nWaited += 10) {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (v.size() >= nCount) return true;
    }
    if (nWaited >= nMs) return false;
    Sleep(10);
  }
}

using PeerCodec::Decipher;

void StartWinsock() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
}

}  // namespace

// --- game server ---

CFakeGameServer::CFakeGameServer()
    : m_hListen(INVALID_SOCKET), m_hClient(INVALID_SOCKET), m_nGroup(7), m_bRefuse(false), m_bClientGone(false),
      m_bHasClient(false) {}

CFakeGameServer::~CFakeGameServer() { Close(); }

bool CFakeGameServer::Open(uint16_t nPort) {
  StartWinsock();
  m_hListen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (m_hListen == INVALID_SOCKET) return false;
  BOOL bOn = TRUE;
  setsockopt(m_hListen, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&bOn), sizeof(bOn));
  sockaddr_in sa = Loopback(nPort);
  if (bind(m_hListen, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || listen(m_hListen, 4) != 0) {
    closesocket(m_hListen);
    m_hListen = INVALID_SOCKET;
    return false;
  }
  m_Thread = std::thread(&CFakeGameServer::Serve, this);
  return true;
}

void CFakeGameServer::Close() {
  if (m_hListen != INVALID_SOCKET) {
    closesocket(m_hListen);
    m_hListen = INVALID_SOCKET;
  }
  // With the listener already closed, dropping the client wakes a blocked recv and sends Serve
  // back to an accept that fails. Joining earlier could wait forever.
  DropClient();
  if (m_Thread.joinable()) m_Thread.join();
}

void CFakeGameServer::SetLogin(uint32_t nGroup, bool bRefuse) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_nGroup = nGroup;
  m_bRefuse = bRefuse;
}

void CFakeGameServer::SetFriends(const std::vector<std::string>& vNames) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_vFriends = vNames;
}

// A scripted list replaces the built-in answer to that request; an empty list makes the server
// stay silent on it.
void CFakeGameServer::SetReply(uint8_t nRequestId, const std::vector<Bytes>& vReplies) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_mReplies[nRequestId] = vReplies;
}

bool CFakeGameServer::SendBytes(const Bytes& v) {
  // Held over the whole loop, so bytes of two senders cannot mix in the stream and DropClient
  // cannot close the socket midway.
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_hClient == INVALID_SOCKET) return false;
  size_t nSent = 0;
  while (nSent < v.size()) {
    const int n = send(m_hClient, reinterpret_cast<const char*>(&v[nSent]), static_cast<int>(v.size() - nSent), 0);
    if (n <= 0) return false;
    nSent += static_cast<size_t>(n);
  }
  return true;
}

void CFakeGameServer::DropClient() {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Both Close and the end of a connection in Serve come here; the reset handle makes the second
  // call do nothing.
  if (m_hClient != INVALID_SOCKET) {
    shutdown(m_hClient, SD_BOTH);
    closesocket(m_hClient);
    m_hClient = INVALID_SOCKET;
  }
}

bool CFakeGameServer::WaitClient(DWORD nMs) {
  for (DWORD nWaited = 0; !m_bHasClient.load(); nWaited += 10) {
    if (nWaited >= nMs) return false;
    Sleep(10);
  }
  return true;
}

bool CFakeGameServer::WaitReceived(size_t nCount, DWORD nMs) { return WaitFor(m_Lock, m_vReceived, nCount, nMs); }

std::vector<Bytes> CFakeGameServer::Received() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_vReceived;
}

void CFakeGameServer::Serve() {
  for (;;) {
    SOCKET hClient = accept(m_hListen, 0, 0);
    if (hClient == INVALID_SOCKET) return;
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      m_hClient = hClient;
    }
    m_bClientGone = false;
    // Set after m_hClient is stored, so once WaitClient succeeds SendBytes finds the socket of the
    // new connection.
    m_bHasClient = true;
    // A new reader for each connection keeps a half-received frame of the last client out of this
    // one's stream.
    PeerCodec::CPeerReader reader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload);
    char aBuf[4096];
    for (;;) {
      const int n = recv(hClient, aBuf, sizeof(aBuf), 0);
      if (n <= 0) break;
      reader.Feed(reinterpret_cast<const uint8_t*>(aBuf), static_cast<size_t>(n));
      Bytes payload;
      PeerCodec::CPeerReader::EResult eResult;
      // One recv may bring several frames or only part of one, so frames are taken until none is
      // complete.
      while ((eResult = reader.Next(payload)) == PeerCodec::CPeerReader::eFrame) {
        const Bytes plain = Decipher(payload);
        {
          std::lock_guard<std::mutex> guard(m_Lock);
          // Recorded before it is answered: a test that has seen the reply also finds the request
          // in Received.
          m_vReceived.push_back(plain);
        }
        Answer(plain);
      }
      // A result other than "need more" means the stream cannot be followed further, and the
      // connection ends.
      if (eResult != PeerCodec::CPeerReader::eNeedMore) break;
    }
    m_bClientGone = true;
    m_bHasClient = false;
    DropClient();
  }
}

void CFakeGameServer::Answer(const Bytes& payload) {
  if (payload.size() < 8) return;
  std::vector<Bytes> vScript;
  bool bScripted = false;
  uint32_t nGroup;
  bool bRefuse;
  std::vector<std::string> vFriends;
  {
    // The settings are copied so that the lock is free again before replies go out; SendBytes
    // takes the same mutex.
    std::lock_guard<std::mutex> guard(m_Lock);
    std::map<uint8_t, std::vector<Bytes> >::const_iterator it = m_mReplies.find(payload[0]);
    if (it != m_mReplies.end()) {
      vScript = it->second;
      bScripted = true;
    }
    nGroup = m_nGroup;
    bRefuse = m_bRefuse;
    vFriends = m_vFriends;
  }
  if (bScripted) {
    for (const Bytes& reply : vScript) SendPayload(reply);
    return;
  }
  switch (payload[0]) {
    case 3: {
      if (bRefuse) {
        SendPayload(MakePayload(0, 16));
        return;
      }
      Bytes reply = MakePayload(4, 1492);
      reply[16] = 1;
      PutU32(&reply[20], nGroup);
      if (payload.size() >= 21) std::memcpy(&reply[28], &payload[8], 12);
      // Entries are 28 bytes from offset 660, so the third starts at 716. Twenty of them end at
      // 1220, inside the 1492 bytes.
      const size_t nFriends = vFriends.size() > 20 ? 20 : vFriends.size();
      reply[656] = static_cast<uint8_t>(nFriends);
      for (size_t i = 0; i < nFriends; ++i) {
        uint8_t* e = &reply[660 + 28 * i];
        e[0] = 1;
        std::strncpy(reinterpret_cast<char*>(e + 12), vFriends[i].c_str(), 12);
      }
      SendPayload(reply);
      return;
    }
    case 16: {
      Bytes reply = MakePayload(17, 8 + 16);
      std::memcpy(&reply[8], "notice of today", 15);
      SendPayload(reply);
      return;
    }
    // Sent back unchanged.
    case 34: SendPayload(payload); return;
    default: return;
  }
}

// --- list server ---

CFakeListServer::CFakeListServer() : m_hSocket(INVALID_SOCKET), m_Last(), m_bHasLast(false), m_bSilent(false) {}

CFakeListServer::~CFakeListServer() { Close(); }

bool CFakeListServer::OpenAt(const char* pIp, uint16_t nPort) {
  StartWinsock();
  m_hSocket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (m_hSocket == INVALID_SOCKET) return false;
  // Shares the port with a client whose own address Wine binds as "any" on its interface.
  BOOL bOn = TRUE;
  setsockopt(m_hSocket, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&bOn), sizeof(bOn));
  sockaddr_in sa = Loopback(nPort);
  sa.sin_addr.s_addr = inet_addr(pIp);
  if (bind(m_hSocket, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0) {
    closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
    return false;
  }
  m_Thread = std::thread(&CFakeListServer::Serve, this);
  return true;
}

void CFakeListServer::Close() {
  if (m_hSocket != INVALID_SOCKET) {
    closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
  }
  // The closed socket makes recvfrom fail with an error that Serve does not pass over, so the
  // thread returns and can be joined.
  if (m_Thread.joinable()) m_Thread.join();
}

void CFakeListServer::SetFriendAdrs(const std::vector<SFriendAdr>& v) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_vFriends = v;
}

bool CFakeListServer::SendToLast(const Bytes& v) {
  sockaddr_in to;
  {
    // Only the address is read under the lock. The bytes go out as given, without a frame being
    // added, so a test can send malformed ones.
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_bHasLast) return false;
    to = m_Last;
  }
  return sendto(m_hSocket, reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()), 0,
                reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == static_cast<int>(v.size());
}

bool CFakeListServer::WaitReceived(size_t nCount, DWORD nMs) { return WaitFor(m_Lock, m_vReceived, nCount, nMs); }

std::vector<Bytes> CFakeListServer::Received() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_vReceived;
}

void CFakeListServer::Serve() {
  static uint8_t aBuf[PeerCodec::kGameMaxPayload + PeerCodec::kFrameOverhead];
  for (;;) {
    sockaddr_in from;
    int nFrom = sizeof(from);
    const int n = recvfrom(m_hSocket, reinterpret_cast<char*>(aBuf), sizeof(aBuf), 0, reinterpret_cast<sockaddr*>(&from),
                           &nFrom);
    if (n < 0) {
      // Both errors concern a single datagram: an earlier reply that reached a closed port, or one
      // too large for the buffer. Other errors end the thread.
      if (WSAGetLastError() == WSAECONNRESET || WSAGetLastError() == WSAEMSGSIZE) continue;
      return;
    }
    // Each datagram must hold exactly one whole frame; nothing is carried over to the next, unlike
    // in the TCP stream.
    PeerCodec::CPeerReader reader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload);
    reader.Feed(aBuf, static_cast<size_t>(n));
    Bytes payload;
    const bool bFrame = reader.Next(payload) == PeerCodec::CPeerReader::eFrame && reader.Held() == 0;
    const Bytes plain = bFrame ? Decipher(payload) : Bytes();
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      // A datagram that is not one valid frame is recorded as an empty entry, so it still counts
      // for WaitReceived.
      m_vReceived.push_back(plain);
      m_Last = from;
      // The address takes 16 bytes from offset 24, hence the minimum of 40. It replaces the
      // sender's address as the target of SendToLast.
      if (plain.size() >= 40 && (plain[0] == 1 || plain[0] == 46) && GetU32(&plain[12]) == 2)
        std::memcpy(&m_Last, &plain[24], sizeof(m_Last));
      m_bHasLast = true;
    }
    // Answer reads the byte at offset 8, so 9 bytes are needed. A silent server still records what
    // arrives.
    if (!m_bSilent.load() && plain.size() >= 9) Answer(plain, from);
  }
}

void CFakeListServer::Answer(const Bytes& payload, const sockaddr_in& from) {
  Bytes reply;
  if (payload[0] == 1) {
    reply = MakePayload(2, 12);
    reply[8] = payload[8];
  } else if (payload[0] == 46) {
    std::vector<SFriendAdr> vFriends;
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      vFriends = m_vFriends;
    }
    // Twelve bytes come first, then 44 for each friend: two friends make 100 bytes, with the
    // second entry at 56. Inside an entry the name starts at 1 and the address at 16.
    reply = MakePayload(47, 12 + 44 * vFriends.size());
    reply[8] = payload[8];
    reply[9] = payload.size() > 68 ? payload[68] : 0;  // the request's list kind
    reply[10] = static_cast<uint8_t>(vFriends.size());
    for (size_t i = 0; i < vFriends.size(); ++i) {
      uint8_t* e = &reply[12 + 44 * i];
      e[0] = 1;
      std::strncpy(reinterpret_cast<char*>(e + 1), vFriends[i].s_strName.c_str(), 12);
      PutAdr(e + 16, vFriends[i].s_strIp.c_str(), vFriends[i].s_nPort);
    }
  } else {
    return;
  }
  // Requests 1 and 46 name the client's own address at +12: the reply goes there.
  sockaddr_in to = from;
  if (payload.size() >= 40 && GetU32(&payload[12]) == 2) std::memcpy(&to, &payload[24], sizeof(to));
  const Bytes frame = Frame(reply);
  sendto(m_hSocket, reinterpret_cast<const char*>(frame.data()), static_cast<int>(frame.size()), 0,
         reinterpret_cast<const sockaddr*>(&to), sizeof(to));
}
