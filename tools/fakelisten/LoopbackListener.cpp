/*
 * Runs a TCP accept loop on a thread of its own and passes each connection to the derived class's
 * Serve. Listen prepares the socket before it starts Run, and Close ends the thread through
 * m_bStop. Connections are served one after another, so a long Serve delays both the next client
 * and Close.
 */
#include "LoopbackListener.h"

CLoopbackListener::CLoopbackListener() : m_hListen(INVALID_SOCKET), m_nPort(0), m_Thread(), m_bStop(false) {}

CLoopbackListener::~CLoopbackListener() { Close(); }

bool CLoopbackListener::Open(uint16_t nPort) { return Listen(INADDR_LOOPBACK, nPort, false); }

bool CLoopbackListener::OpenOn(uint32_t nAddress, uint16_t nPort) { return Listen(nAddress, nPort, true); }

bool CLoopbackListener::Listen(uint32_t nAddress, uint16_t nPort, bool bReuse) {
  Close();
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
  m_hListen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (m_hListen == INVALID_SOCKET) return false;
  BOOL bOn = TRUE;
  if (bReuse) setsockopt(m_hListen, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&bOn), sizeof(bOn));
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_port = htons(nPort);
  a.sin_addr.s_addr = htonl(nAddress);
  int nLen = sizeof(a);
  // getsockname replaces a requested port 0 by the one the system chose, which m_nPort then
  // reports.
  if (bind(m_hListen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(m_hListen, 8) != 0 ||
      getsockname(m_hListen, reinterpret_cast<sockaddr*>(&a), &nLen) != 0) {
    closesocket(m_hListen);
    m_hListen = INVALID_SOCKET;
    return false;
  }
  m_nPort = ntohs(a.sin_port);
  m_bStop = false;
  m_Thread = std::thread(&CLoopbackListener::Run, this);
  return true;
}

void CLoopbackListener::Close() {
  m_bStop = true;
  // Joined before the socket is closed, so Run does not use a closed handle. An idle Run sees the
  // stop within its 50 ms select timeout.
  if (m_Thread.joinable()) m_Thread.join();
  if (m_hListen != INVALID_SOCKET) {
    closesocket(m_hListen);
    m_hListen = INVALID_SOCKET;
  }
  m_nPort = 0;
}

bool CLoopbackListener::PeerClosed(SOCKET s) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval tv = {0, 0};
  if (select(0, &set, nullptr, nullptr, &tv) <= 0) return false;
  char c;
  // Readable with nothing to read means the peer closed or reset; MSG_PEEK leaves real data in the
  // queue.
  return recv(s, &c, 1, MSG_PEEK) <= 0;
}

void CLoopbackListener::Run() {
  while (!m_bStop) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(m_hListen, &set);
    timeval tv = {0, 50000};
    if (select(0, &set, nullptr, nullptr, &tv) <= 0) continue;
    SOCKET s = accept(m_hListen, nullptr, nullptr);
    if (s == INVALID_SOCKET) continue;
    Serve(s);
    closesocket(s);
  }
}
