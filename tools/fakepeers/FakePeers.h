// Fake servers of the game for tests and the demo: a list server (UDP: server list 1 -> 2,
// friend list 46 -> 47, quit 125 recorded) and a game server (TCP: login 3 -> 4 or the
// refusal 0, notice 16 -> 17, chat 34 echoed, scripted replies). Frames and cipher come
// from the independent peer codec. Each fake runs its own thread on 127.0.0.1; tests
// Open it, script it and read what it received from their own thread; Close or destroy.
#ifndef Q7_TOOLS_FAKEPEERS_H
#define Q7_TOOLS_FAKEPEERS_H

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PeerCodec.h"
#include "PeerPayload.h"

namespace FakePeers {

// The payload helpers are the peer codec's (shared with the demo server).
using PeerCodec::Bytes;
using PeerCodec::Frame;
using PeerCodec::GetU32;
using PeerCodec::kCheck;
using PeerCodec::kKey;
using PeerCodec::MakePayload;
using PeerCodec::PutU32;

// An address record (family 2, datagram) of ip:port.
void PutAdr(uint8_t* p, const char* pIp, uint16_t nPort);
// 127.0.0.1:nPort, where every fake listens and sends from.
sockaddr_in Loopback(uint16_t nPort);

}  // namespace FakePeers

class CFakeGameServer {
 public:
  CFakeGameServer();
  ~CFakeGameServer();

  // Listens on 127.0.0.1:nPort and starts serving; false when it cannot.
  bool Open(uint16_t nPort);
  void Close();

  // The login reply's own block gets this group; bRefuse answers login with message 0.
  void SetLogin(uint32_t nGroup, bool bRefuse);
  // Friends listed in the login reply.
  void SetFriends(const std::vector<std::string>& vNames);
  // Answers a request id with these payloads instead of the built-in reply.
  void SetReply(uint8_t nRequestId, const std::vector<FakePeers::Bytes>& vReplies);
  // Writes bytes as they stand to the connected client; false without one.
  bool SendBytes(const FakePeers::Bytes& v);
  bool SendPayload(const FakePeers::Bytes& payload) { return SendBytes(FakePeers::Frame(payload)); }
  // Closes the client's connection.
  void DropClient();

  bool WaitClient(DWORD nMs);
  // Waits until nCount payloads arrived in all.
  bool WaitReceived(size_t nCount, DWORD nMs);
  // Deciphered payloads received so far.
  std::vector<FakePeers::Bytes> Received();
  // True when the client's stream broke (bad frame) or closed.
  bool ClientGone() const { return m_bClientGone.load(); }

 private:
  void Serve();
  void Answer(const FakePeers::Bytes& payload);

  SOCKET m_hListen;
  SOCKET m_hClient;
  std::thread m_Thread;
  std::mutex m_Lock;
  std::vector<FakePeers::Bytes> m_vReceived;
  std::map<uint8_t, std::vector<FakePeers::Bytes> > m_mReplies;
  std::vector<std::string> m_vFriends;
  uint32_t m_nGroup;
  bool m_bRefuse;
  std::atomic<bool> m_bClientGone;
  std::atomic<bool> m_bHasClient;
};

class CFakeListServer {
 public:
  // A friend's address that the friend-list reply reports.
  struct SFriendAdr {
    std::string s_strName;
    std::string s_strIp;
    uint16_t s_nPort;
  };

  CFakeListServer();
  ~CFakeListServer();

  // Binds 127.0.0.1:nPort and starts serving; false when it cannot.
  bool Open(uint16_t nPort) { return OpenAt("127.0.0.1", nPort); }
  // The same on another address of the namespace (127.0.0.2: a peer beside the client).
  bool OpenAt(const char* pIp, uint16_t nPort);
  void Close();

  // Silent: records datagrams but answers none (a plain peer, or a server that times out).
  void SetSilent(bool bSilent) { m_bSilent = bSilent; }
  void SetFriendAdrs(const std::vector<SFriendAdr>& v);
  // Sends bytes as they stand to the last sender; false when nobody has sent yet.
  bool SendToLast(const FakePeers::Bytes& v);

  bool WaitReceived(size_t nCount, DWORD nMs);
  // Deciphered payloads received so far (datagrams that were not one whole frame are
  // recorded empty).
  std::vector<FakePeers::Bytes> Received();

 private:
  void Serve();
  void Answer(const FakePeers::Bytes& payload, const sockaddr_in& from);

  SOCKET m_hSocket;
  std::thread m_Thread;
  std::mutex m_Lock;
  std::vector<FakePeers::Bytes> m_vReceived;
  std::vector<SFriendAdr> m_vFriends;
  sockaddr_in m_Last;
  bool m_bHasLast;
  std::atomic<bool> m_bSilent;
};

#endif
