/*
 * Runs each transfer as an overlapped operation that is posted and then waited for, which gives
 * every call its own time limit. Send and Recv clear their event, post one buffer and leave the
 * waiting and the result to Finish. Create must succeed before Connect, and Connect before a
 * transfer; Create can be called again because it closes the previous socket first.
 */
#include "UpdateSocket.h"

#include <cstring>

CInetAddr::CInetAddr() : m_Addr() { m_Addr.sin_family = AF_INET; }

void CInetAddr::Set(const char* pHost, uint16_t nPort) {
  std::memset(&m_Addr, 0, sizeof(m_Addr));
  m_Addr.sin_family = AF_INET;
  m_Addr.sin_port = htons(nPort);
  // Host names are not looked up here: text that is not a dotted address, or a null pointer, ends
  // as 0.0.0.0.
  const unsigned long n = pHost != nullptr ? inet_addr(pHost) : INADDR_NONE;
  m_Addr.sin_addr.s_addr = n == INADDR_NONE ? 0 : n;
}

CUpdateSocket::CUpdateSocket(const CInetAddr& addr) : m_hSocket(INVALID_SOCKET), m_SendOv(), m_RecvOv(), m_Addr(addr) {
  m_SendOv.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  m_RecvOv.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

CUpdateSocket::~CUpdateSocket() {
  Close();
  if (m_SendOv.hEvent != nullptr) CloseHandle(m_SendOv.hEvent);
  if (m_RecvOv.hEvent != nullptr) CloseHandle(m_RecvOv.hEvent);
}

int32_t CUpdateSocket::Create(uint32_t nSendTimeOut, uint32_t nRecvTimeOut) {
  Close();
  if (m_SendOv.hEvent == nullptr || m_RecvOv.hEvent == nullptr) return int32_t(GetLastError());
  m_hSocket = WSASocketA(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
  if (m_hSocket == INVALID_SOCKET) return WSAGetLastError();
  const DWORD nRecv = nRecvTimeOut, nSend = nSendTimeOut;
  if (setsockopt(m_hSocket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&nRecv), sizeof(nRecv)) != 0 ||
      setsockopt(m_hSocket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&nSend), sizeof(nSend)) != 0) {
    // The error is saved before Close, because closesocket can overwrite the thread's last Winsock
    // error.
    const int32_t n = WSAGetLastError();
    Close();
    return n;
  }
  return 0;
}

int32_t CUpdateSocket::Connect() {
  if (m_hSocket == INVALID_SOCKET || m_hSocket == 0) return eUpdateNoSocket;
  const sockaddr_in& a = m_Addr.Get();
  // The socket is in blocking mode, so this returns only once the connection is made or has
  // failed; the overlapped flag does not change that.
  if (WSAConnect(m_hSocket, reinterpret_cast<const sockaddr*>(&a), sizeof(a), nullptr, nullptr, nullptr, nullptr) != 0)
    return eUpdateNoConnect;
  return 0;
}

IUpdateLink::EResult CUpdateSocket::Finish(WSAOVERLAPPED* pOv, uint32_t nWaitMs, int32_t* pMoved, int32_t* pError) {
  DWORD nMoved = 0, nFlags = 0;
  if (WaitForSingleObject(pOv->hEvent, nWaitMs) != WAIT_OBJECT_0) {
    // CancelIo affects only operations posted by the calling thread, so the wait must run on the
    // thread that posted. The TRUE in the next call waits until the system has let go of the
    // buffer and the OVERLAPPED; *pMoved stays 0.
    CancelIo(reinterpret_cast<HANDLE>(m_hSocket));
    WSAGetOverlappedResult(m_hSocket, pOv, &nMoved, TRUE, &nFlags);
    return eTimeOut;
  }
  // No wait is asked for here, since the signalled event already showed that the operation has
  // ended.
  if (!WSAGetOverlappedResult(m_hSocket, pOv, &nMoved, FALSE, &nFlags)) {
    *pError = WSAGetLastError();
    return eSocketError;
  }
  *pMoved = int32_t(nMoved);
  return eDone;
}

IUpdateLink::EResult CUpdateSocket::Send(const uint8_t* p, int32_t n, uint32_t nWaitMs, int32_t* pMoved,
                                         int32_t* pError) {
  *pMoved = 0;
  WSABUF buf;
  buf.len = ULONG(n);
  buf.buf = reinterpret_cast<char*>(const_cast<uint8_t*>(p));
  DWORD nSent = 0;
  // Removes a signal left by an earlier operation, which would otherwise end the next wait too
  // early.
  ResetEvent(m_SendOv.hEvent);
  // Immediate completion and a pending operation take the same way on, since the event is
  // signalled in both cases.
  if (WSASend(m_hSocket, &buf, 1, &nSent, 0, &m_SendOv, nullptr) != 0 && WSAGetLastError() != WSA_IO_PENDING) {
    *pError = WSAGetLastError();
    return eSocketError;
  }
  return Finish(&m_SendOv, nWaitMs, pMoved, pError);
}

IUpdateLink::EResult CUpdateSocket::Recv(uint8_t* p, int32_t n, uint32_t nWaitMs, int32_t* pMoved, int32_t* pError) {
  *pMoved = 0;
  WSABUF buf;
  buf.len = ULONG(n);
  buf.buf = reinterpret_cast<char*>(p);
  DWORD nRecv = 0, nFlags = 0;
  ResetEvent(m_RecvOv.hEvent);
  if (WSARecv(m_hSocket, &buf, 1, &nRecv, &nFlags, &m_RecvOv, nullptr) != 0 && WSAGetLastError() != WSA_IO_PENDING) {
    *pError = WSAGetLastError();
    return eSocketError;
  }
  // A result of eDone with 0 bytes moved for a nonzero n means that the server has closed its
  // sending side.
  return Finish(&m_RecvOv, nWaitMs, pMoved, pError);
}

int32_t CUpdateSocket::GetRecvBufferSize() {
  int nSize = 0;
  int nLen = sizeof(nSize);
  if (m_hSocket == INVALID_SOCKET ||
      getsockopt(m_hSocket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&nSize), &nLen) != 0)
    return -1;
  return nSize;
}

// Can be called repeatedly: the handle is reset after closing, so Create, its error path and the
// destructor can all call it.
void CUpdateSocket::Close() {
  if (m_hSocket != INVALID_SOCKET) {
    closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
  }
}
