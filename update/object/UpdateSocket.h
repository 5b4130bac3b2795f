// CUpdateSocket: the update session's link to the update server, an overlapped Winsock 2
// TCP socket whose sends and receives are posted and waited on with one auto-reset event
// each. Owns the socket and both events. Made by the session's host on the update job's
// worker thread and used only there: Create, Connect, Send/Recv pieces, Close; deleted by
// the session. CInetAddr holds the server's IPv4 address.
#ifndef Q7_UPDATE_UPDATESOCKET_H
#define Q7_UPDATE_UPDATESOCKET_H

#include <winsock2.h>
#include <windows.h>

#include "UpdateSession.h"

class CInetAddr {
 public:
  CInetAddr();
  virtual ~CInetAddr() {}
  // Family 2, the port in network order, the address from dotted text (none: 0.0.0.0).
  void Set(const char* pHost, uint16_t nPort);
  const sockaddr_in& Get() const { return m_Addr; }

 private:
  sockaddr_in m_Addr;
};

class CUpdateSocket : public IUpdateLink {
 public:
  explicit CUpdateSocket(const CInetAddr& addr);
  ~CUpdateSocket() override;

  int32_t Create(uint32_t nSendTimeOut, uint32_t nRecvTimeOut) override;
  int32_t Connect() override;
  EResult Send(const uint8_t* p, int32_t n, uint32_t nWaitMs, int32_t* pMoved, int32_t* pError) override;
  EResult Recv(uint8_t* p, int32_t n, uint32_t nWaitMs, int32_t* pMoved, int32_t* pError) override;
  int32_t GetRecvBufferSize() override;
  void Close() override;

 private:
  // Waits for the posted operation; on a time-out cancels it and waits for the
  // cancellation, so the buffer is never written after the call returns.
  EResult Finish(WSAOVERLAPPED* pOv, uint32_t nWaitMs, int32_t* pMoved, int32_t* pError);

  SOCKET m_hSocket;
  WSAOVERLAPPED m_SendOv;
  WSAOVERLAPPED m_RecvOv;
  CInetAddr m_Addr;

  CUpdateSocket(const CUpdateSocket&) = delete;
  CUpdateSocket& operator=(const CUpdateSocket&) = delete;
};

#endif
