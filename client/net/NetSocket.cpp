#include "NetSocket.h"

#include <mstcpip.h>

#ifndef SIO_UDP_CONNRESET
#define SIO_UDP_CONNRESET _WSAIOW(IOC_VENDOR, 12)
#endif

namespace {

DWORD PostResult(int nResult) {
  if (nResult == 0) return 0;
  const DWORD nErr = static_cast<DWORD>(WSAGetLastError());
  return nErr == WSA_IO_PENDING || nErr == WSAEWOULDBLOCK || nErr == WSAEMSGSIZE ? 0 : nErr;
}

}  // namespace

CNetSocket::CNetSocket()
    : m_hSocket(INVALID_SOCKET), m_bStream(0), m_bEstablish(0), m_pSnd(0), m_pRcv(0), m_nFromLen(0) {}

CNetSocket::~CNetSocket() { Close(0, 0, 0); }

DWORD CNetSocket::Open(const Kestal::CAdr& adr, int bOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE pSnd,
                       LPWSAOVERLAPPED_COMPLETION_ROUTINE pRcv) {
  if (m_hSocket != INVALID_SOCKET) return 901;
  if ((pSnd == 0) != (pRcv == 0) || (pSnd != 0 && !bOverlapped)) return 902;
  m_hSocket = WSASocketA(adr.GetFamily(), adr.GetType(), adr.GetProtocol(), 0, 0, bOverlapped ? WSA_FLAG_OVERLAPPED : 0);
  if (m_hSocket == INVALID_SOCKET) return static_cast<DWORD>(WSAGetLastError());
  m_bStream = adr.GetType() == SOCK_STREAM;
  m_pSnd = pSnd;
  m_pRcv = pRcv;
  return 0;
}

DWORD CNetSocket::Connect(const Kestal::CAdr& adr) {
  if (m_hSocket == INVALID_SOCKET) return 901;
  if (WSAConnect(m_hSocket, adr, static_cast<int>(static_cast<unsigned long>(adr)), 0, 0, 0, 0) != 0)
    return static_cast<DWORD>(WSAGetLastError());
  m_bEstablish = 1;
  return 0;
}

DWORD CNetSocket::Listen(const Kestal::CAdr& adr, int nBacklog) {
  if (m_hSocket == INVALID_SOCKET) return 901;
  // Address reuse before the bind, so the client's datagram port may be shared with a
  // server of the same port on this machine.
  BOOL bOn = TRUE;
  setsockopt(m_hSocket, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&bOn), sizeof(bOn));
  if (bind(m_hSocket, adr, static_cast<int>(static_cast<unsigned long>(adr))) != 0)
    return static_cast<DWORD>(WSAGetLastError());
  if (m_bStream && listen(m_hSocket, nBacklog) != 0) return static_cast<DWORD>(WSAGetLastError());
  return 0;
}

DWORD CNetSocket::Rcv(Kestal::CWsaBuf& buf, Kestal::CWsaOverlapped* pRcd, Kestal::CAdr* pFrom) {
  if (buf.GetWsaBuf()->len == 0) return 901;
  if (pRcd == 0) return 903;
  DWORD nFlags = 0;
  int nResult;
  if (pFrom != 0) {
    m_nFromLen = sizeof(sockaddr);
    nResult = WSARecvFrom(m_hSocket, buf.GetWsaBuf(), 1, 0, &nFlags, *pFrom, &m_nFromLen, pRcd, m_pRcv);
  } else {
    nResult = WSARecv(m_hSocket, buf.GetWsaBuf(), 1, 0, &nFlags, pRcd, m_pRcv);
  }
  const DWORD nErr = PostResult(nResult);
  if (!m_bStream && (nErr == ERROR_HOST_UNREACHABLE || nErr == ERROR_PORT_UNREACHABLE)) return WSAECONNRESET;
  return nErr;
}

DWORD CNetSocket::Snd(Kestal::CWsaBuf& buf, Kestal::CWsaOverlapped* pRcd, const Kestal::CAdr* pTo) {
  if (buf.GetWsaBuf()->len == 0 || pRcd == 0) return 902;
  int nResult;
  if (pTo != 0)
    nResult = WSASendTo(m_hSocket, buf.GetWsaBuf(), 1, 0, 0, *pTo, static_cast<int>(static_cast<unsigned long>(*pTo)),
                        pRcd, m_pSnd);
  else
    nResult = WSASend(m_hSocket, buf.GetWsaBuf(), 1, 0, 0, pRcd, m_pSnd);
  return PostResult(nResult);
}

DWORD CNetSocket::DisableConnReset() {
  if (m_hSocket == INVALID_SOCKET || m_bStream) return 901;
  BOOL bOff = FALSE;
  DWORD nBytes = 0;
  if (WSAIoctl(m_hSocket, SIO_UDP_CONNRESET, &bOff, sizeof(bOff), 0, 0, &nBytes, 0, 0) != 0)
    return static_cast<DWORD>(WSAGetLastError());
  return 0;
}

DWORD CNetSocket::Close(int nLinger, int bReuse, Kestal::CWsaOverlapped*) {
  if (m_hSocket == INVALID_SOCKET) return 0;
  if (m_bStream && m_bEstablish) {
    shutdown(m_hSocket, SD_SEND);
    if (nLinger >= 0) {
      linger l;
      l.l_onoff = 1;
      l.l_linger = static_cast<u_short>(nLinger);
      setsockopt(m_hSocket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof(l));
    }
    m_bEstablish = 0;
  }
  if (bReuse) return 120;
  if (closesocket(m_hSocket) != 0) return static_cast<DWORD>(WSAGetLastError());
  m_hSocket = INVALID_SOCKET;
  m_pSnd = m_pRcv = 0;
  return 0;
}
