/*
 * Measures one gateway by a single ICMP echo on a raw socket. Start, on the caller's thread,
 * prepares socket, address, request and stop event, then hands them to a new thread that runs
 * Measure. That thread sends the request, reads replies until the deadline and reports through the
 * sink, so the sink is called on the measuring thread. Bind must come before Start, because
 * Measure uses the sink unchecked. Close signals the stop event and joins the thread before any
 * handle they share is released.
 */
#include <winsock2.h>

#include "IcmpSocket.h"

#include <process.h>
#include <string.h>

#include "GatewayRules.h"
#include "PortalSys.h"

using namespace GatewayRules;

namespace {

// Our identifier: the low 16 bits of the process id.
uint16_t Identifier() { return static_cast<uint16_t>(GetCurrentProcessId() & 0xFFFF); }

// The pause after a row's end before its thread ends (the next row is already measuring).
const DWORD kAfterRowMs = 500;

}  // namespace

CIcmpSocket::CIcmpSocket()
    : m_hSocket(INVALID_SOCKET),
      m_pSink(0),
      m_hThread(0),
      m_nThreadId(0),
      m_nWaitMs(1000),
      m_nRow(0),
      m_nSequence(0),
      m_nRequestLength(0),
      m_nDestination(0),
      m_hStop(0),
      m_bWinsock(false) {
  memset(m_aRequest, 0, sizeof(m_aRequest));
  memset(m_aReceive, 0, sizeof(m_aReceive));
}

CIcmpSocket::~CIcmpSocket() { Close(); }

void CIcmpSocket::Bind(IPingSink* pSink, int32_t nRow) {
  m_pSink = pSink;
  m_nRow = nRow;
}

int32_t CIcmpSocket::Start(const char* pAddress, int32_t nPayload, DWORD nSocketTimeoutMs) {
  // A previous thread must be gone before the socket, buffers and stop event are set up again.
  Close();
  WSADATA wsa;
  if (WSAStartup(0x0202, &wsa) != 0) return eStartNoSocket;
  m_bWinsock = true;
  m_hSocket = WSASocketA(AF_INET, SOCK_RAW, IPPROTO_ICMP, 0, 0, WSA_FLAG_OVERLAPPED);
  if (m_hSocket == INVALID_SOCKET) {
    CloseSocket();
    return eStartNoSocket;
  }
  DWORD nTimeout = nSocketTimeoutMs;
  const char* pTimeout = reinterpret_cast<const char*>(&nTimeout);
  if (setsockopt(m_hSocket, SOL_SOCKET, SO_RCVTIMEO, pTimeout, sizeof(nTimeout)) != 0) {
    CloseSocket();
    return eStartReceiveTimeout;
  }
  if (setsockopt(m_hSocket, SOL_SOCKET, SO_SNDTIMEO, pTimeout, sizeof(nTimeout)) != 0) {
    CloseSocket();
    return eStartSendTimeout;
  }
  // An empty address is a gateway without its setting: never looked up (an empty host
  // name would resolve to this machine).
  unsigned long nAddress = pAddress && pAddress[0] ? inet_addr(pAddress) : INADDR_NONE;
  if (nAddress == INADDR_NONE && pAddress && pAddress[0] && strcmp(pAddress, "255.255.255.255") != 0) {
    hostent* pHost = gethostbyname(pAddress);
    if (pHost && pHost->h_addrtype == AF_INET && pHost->h_addr_list && pHost->h_addr_list[0])
      memcpy(&nAddress, pHost->h_addr_list[0], sizeof(nAddress));
  }
  if (nAddress == INADDR_NONE) {
    CloseSocket();
    return eStartNotResolved;
  }
  m_nDestination = static_cast<uint32_t>(nAddress);
  int32_t nLength = nPayload + eEchoHeader;
  // The request keeps at least its header and at most the buffer: a payload of 32 gives 32 + 12 =
  // 44 bytes, a payload of 1000 gives 1012 and is held to 1000.
  m_nRequestLength = nLength < eEchoHeader ? eEchoHeader : (nLength > eBufferSize ? eBufferSize : nLength);
  BuildEchoRequest(m_aRequest, static_cast<size_t>(m_nRequestLength), Identifier());
  m_nWaitMs = PortalSys::Timeout(PortalSys::eTimeoutIcmp);
  m_hStop = CreateEventA(0, TRUE, FALSE, 0);
  unsigned nId = 0;
  // The thread may run before this call returns, so everything Measure reads is set above. Without
  // a stop event no thread is started, as Close could not end it.
  if (m_hStop) m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(0, 0, &CIcmpSocket::ThreadProc, this, 0, &nId));
  if (!m_hThread) {
    CloseSocket();
    return eStartNoThread;
  }
  m_nThreadId = nId;
  return eStarted;
}

void CIcmpSocket::Close() {
  if (m_hThread) {
    SetEvent(m_hStop);
    // Waits without limit, so a sink method must not itself wait for the thread that calls Close.
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = 0;
  }
  CloseSocket();
}

void CIcmpSocket::CloseSocket() {
  if (m_hSocket != INVALID_SOCKET) {
    linger l = {1, 0};
    setsockopt(m_hSocket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof(l));
    closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
  }
  if (m_hStop) {
    CloseHandle(m_hStop);
    m_hStop = 0;
  }
  if (m_bWinsock) {
    WSACleanup();
    m_bWinsock = false;
  }
}

unsigned __stdcall CIcmpSocket::ThreadProc(void* pArg) {
  static_cast<CIcmpSocket*>(pArg)->Measure();
  return 0;
}

void CIcmpSocket::Measure() {
  // WSAEventSelect also makes the socket non-blocking, which lets ReadReplies drain it without
  // getting stuck in recvfrom.
  WSAEVENT hNet = WSACreateEvent();
  if (hNet == WSA_INVALID_EVENT || WSAEventSelect(m_hSocket, hNet, FD_READ) != 0) {
    m_pSink->OnSendResult(m_nRow, eSendError);
  } else {
    int32_t nSent = SendEchoRequest();
    m_pSink->OnSendResult(m_nRow, nSent);
    // Replies are read until the deadline; anything not ours is passed over.
    uint32_t nSendTime = PortalSys::NowMs();
    bool bStopped = false;
    while (nSent == eSendWhole) {
      // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
      // With a wait of 1000 ms and 300 gone, 700 are left; at 0 the wait is skipped and counts as
      // timed out.
      uint32_t nElapsed = PortalSys::NowMs() - nSendTime;
      DWORD nLeft = nElapsed >= m_nWaitMs ? 0 : m_nWaitMs - nElapsed;
      HANDLE ah[2] = {hNet, m_hStop};
      DWORD nWait = nLeft ? WaitForMultipleObjects(2, ah, FALSE, nLeft) : WAIT_TIMEOUT;
      if (nWait == WAIT_OBJECT_0 + 1) {
        bStopped = true;
        break;
      }
      if (nWait == WAIT_OBJECT_0 && ReadReplies(hNet)) break;
      if (nWait != WAIT_OBJECT_0) {
        m_pSink->OnPingFailed(m_nRow);
        break;
      }
    }
    // A stop request cuts this pause short, so Close need not sit it out.
    if (!bStopped) WaitForSingleObject(m_hStop, kAfterRowMs);
  }
  if (hNet != WSA_INVALID_EVENT) {
    WSAEventSelect(m_hSocket, 0, 0);
    WSACloseEvent(hNet);
  }
}

int32_t CIcmpSocket::SendEchoRequest() {
  // The counter moves on after its value is taken, so ReadReplies expects m_nSequence - 1: the
  // first request carries 0 and leaves the counter at 1.
  uint16_t nSequence = static_cast<uint16_t>(m_nSequence++);
  CompleteEchoRequest(m_aRequest, static_cast<size_t>(m_nRequestLength), nSequence, PortalSys::NowMs());
  sockaddr_in to;
  memset(&to, 0, sizeof(to));
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = m_nDestination;
  int n = sendto(m_hSocket, reinterpret_cast<const char*>(m_aRequest), m_nRequestLength, 0,
                 reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  if (n == SOCKET_ERROR) {
    int nError = WSAGetLastError();
    // No way to the gateway is the gateway not answering, not a fault of this machine.
    if (nError == WSAETIMEDOUT || nError == WSAENETUNREACH || nError == WSAEHOSTUNREACH) return eSendNoWay;
    return eSendError;
  }
  return n < m_nRequestLength ? eSendShort : eSendWhole;
}

bool CIcmpSocket::ReadReplies(HANDLE hNet) {
  WSANETWORKEVENTS events;
  // Reset before reading: a packet that arrives during the loop sets the event again and is not
  // missed.
  WSAEnumNetworkEvents(m_hSocket, hNet, &events);  // resets the event
  uint16_t nSequence = static_cast<uint16_t>(m_nSequence - 1);
  for (;;) {
    sockaddr_in from;
    int nFrom = sizeof(from);
    memset(&from, 0, sizeof(from));
    int n = recvfrom(m_hSocket, reinterpret_cast<char*>(m_aReceive), sizeof(m_aReceive), 0,
                     reinterpret_cast<sockaddr*>(&from), &nFrom);
    if (n == SOCKET_ERROR) return false;  // nothing more now (or an error): wait on
    // A raw ICMP socket also receives packets meant for other programs and rows, so sender,
    // identifier and sequence must all match.
    if (MatchEchoReply(m_aReceive, static_cast<size_t>(n), from.sin_addr.s_addr, m_nDestination,
                       Identifier(), nSequence) == eEchoOurs) {
      m_pSink->OnEchoReply(m_nRow, m_aReceive, n, from);
      return true;
    }
  }
}
