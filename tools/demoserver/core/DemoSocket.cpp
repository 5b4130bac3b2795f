/*
 * Puts Winsock and POSIX sockets behind one Handle type, for IPv4 streams and datagrams. Callers
 * give and get addresses and ports in host order; the conversion to network order and back happens
 * here. On Windows, Startup must succeed before any other call. The sockets stay in blocking mode,
 * so a thread that serves several of them asks Wait which are ready before it accepts or receives,
 * and gives each one up through Close.
 */
#include "DemoSocket.h"

#ifdef _WIN32
// Has to come before winsock2.h, which sizes fd_set by it and would otherwise allow 64 sockets.
#define FD_SETSIZE 256
#include <winsock2.h>
typedef int SockLen;
const int kSendFlags = 0;
#else
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
typedef int SOCKET;
typedef socklen_t SockLen;
const SOCKET INVALID_SOCKET = -1;
#define closesocket close
// A peer that closed while it is sent to ends the send with an error, not the process.
const int kSendFlags = MSG_NOSIGNAL;
#endif

#include <cstring>

namespace DemoSocket {

namespace {

SOCKET Raw(Handle h) { return static_cast<SOCKET>(h); }

sockaddr_in Address(uint32_t nAddress, uint16_t nPort) {
  sockaddr_in sa;
  std::memset(&sa, 0, sizeof(sa));
  sa.sin_family = AF_INET;
  sa.sin_port = htons(nPort);
  sa.sin_addr.s_addr = htonl(nAddress);
  return sa;
}

void ReuseAddress(SOCKET s) {
  int nOn = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&nOn), sizeof(nOn));
}

}  // namespace

bool Startup() {
#ifdef _WIN32
  WSADATA data;
  return WSAStartup(MAKEWORD(2, 2), &data) == 0;
#else
  return true;
#endif
}

// With port 0 the system picks one, and getsockname then reads the real number back into sa. pPort
// must not be null here, whereas Bind accepts null.
Handle Listen(uint32_t nAddress, uint16_t nPort, uint16_t* pPort) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kInvalid;
#ifndef _WIN32
  // Windows lets a second listener take a reused port; elsewhere it only spares the wait.
  ReuseAddress(s);
#endif
  sockaddr_in sa = Address(nAddress, nPort);
  SockLen nLen = sizeof(sa);
  if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || listen(s, 8) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&sa), &nLen) != 0) {
    closesocket(s);
    return kInvalid;
  }
  *pPort = ntohs(sa.sin_port);
  return static_cast<Handle>(s);
}

Handle Bind(uint32_t nAddress, uint16_t nPort, uint16_t* pPort) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) return kInvalid;
  ReuseAddress(s);
  sockaddr_in sa = Address(nAddress, nPort);
  SockLen nLen = sizeof(sa);
  if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&sa), &nLen) != 0) {
    closesocket(s);
    return kInvalid;
  }
  if (pPort) *pPort = ntohs(sa.sin_port);
  return static_cast<Handle>(s);
}

Handle Accept(Handle hListen) {
  const SOCKET s = accept(Raw(hListen), 0, 0);
  return s == INVALID_SOCKET ? kInvalid : static_cast<Handle>(s);
}

Handle Connect(uint32_t nAddress, uint16_t nPort) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kInvalid;
  sockaddr_in sa = Address(nAddress, nPort);
  if (connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0) {
    closesocket(s);
    return kInvalid;
  }
  return static_cast<Handle>(s);
}

// On a stream, 0 means the peer has closed its side and -1 is an error.
int Receive(Handle h, uint8_t* p, size_t nLen) {
  const int n = recv(Raw(h), reinterpret_cast<char*>(p), static_cast<int>(nLen), 0);
  return n < 0 ? -1 : n;
}

bool SendAll(Handle h, const uint8_t* p, size_t nLen) {
  size_t nSent = 0;
  while (nSent < nLen) {
    // send may take only part of the data: if 600 of 1000 bytes go, the next turn sends 400 from p
    // + 600. After a failure some bytes may already be out, so the message cannot simply be sent
    // again on that stream.
    const int n = send(Raw(h), reinterpret_cast<const char*>(p + nSent), static_cast<int>(nLen - nSent), kSendFlags);
    if (n <= 0) return false;
    nSent += static_cast<size_t>(n);
  }
  return true;
}

int ReceiveFrom(Handle h, uint8_t* p, size_t nLen, uint32_t* pAddress, uint16_t* pPort) {
  sockaddr_in from;
  SockLen nFrom = sizeof(from);
  const int n = recvfrom(Raw(h), reinterpret_cast<char*>(p), static_cast<int>(nLen), 0,
                         reinterpret_cast<sockaddr*>(&from), &nFrom);
  // -2 marks errors that leave the socket usable, such as an earlier datagram that found no
  // receiver, and -1 the rest. Address and port are not written in either case.
  if (n < 0) {
#ifdef _WIN32
    const int nError = WSAGetLastError();
    return nError == WSAECONNRESET || nError == WSAEMSGSIZE ? -2 : -1;
#else
    return errno == ECONNREFUSED || errno == EINTR ? -2 : -1;
#endif
  }
  *pAddress = ntohl(from.sin_addr.s_addr);
  *pPort = ntohs(from.sin_port);
  return n;
}

bool SendTo(Handle h, const uint8_t* p, size_t nLen, uint32_t nAddress, uint16_t nPort) {
  sockaddr_in to = Address(nAddress, nPort);
  return sendto(Raw(h), reinterpret_cast<const char*>(p), static_cast<int>(nLen), kSendFlags, reinterpret_cast<sockaddr*>(&to),
                sizeof(to)) == static_cast<int>(nLen);
}

void Close(Handle* pHandle) {
  // The handle is set to kInvalid at the end, so closing it again does nothing.
  if (*pHandle == kInvalid) return;
#ifdef _WIN32
  shutdown(Raw(*pHandle), SD_BOTH);
#else
  shutdown(Raw(*pHandle), SHUT_RDWR);
#endif
  closesocket(Raw(*pHandle));
  *pHandle = kInvalid;
}

// True with no flag set means the time ran out; false means the wait itself failed.
bool Wait(const std::vector<Handle>& vHandles, uint32_t nMs, std::vector<bool>* pReady) {
  pReady->assign(vHandles.size(), false);
  if (vHandles.size() > kMaxWait) return false;
  fd_set set;
  FD_ZERO(&set);
  int nTop = 0;
  for (Handle h : vHandles) {
#ifndef _WIN32
    // POSIX fd_set is a bit array indexed by descriptor, so a larger number would write outside
    // it. Winsock keeps a list, where only the count matters.
    if (Raw(h) >= FD_SETSIZE) return false;
#endif
    FD_SET(Raw(h), &set);
    if (static_cast<int>(Raw(h)) + 1 > nTop) nTop = static_cast<int>(Raw(h)) + 1;
  }
  timeval tv;
  tv.tv_sec = static_cast<long>(nMs / 1000);
  // The remainder goes in as microseconds: 1500 ms is 1 s and 500000 us.
  tv.tv_usec = static_cast<long>((nMs % 1000) * 1000);
  const int n = select(nTop, &set, 0, 0, &tv);
  if (n < 0) {
#ifndef _WIN32
    // An interrupted wait passes for a timeout, with all flags still false.
    if (errno == EINTR) return true;
#endif
    return false;
  }
  for (size_t i = 0; i < vHandles.size(); ++i) (*pReady)[i] = FD_ISSET(Raw(vHandles[i]), &set) != 0;
  return true;
}

}  // namespace DemoSocket
