// One overlapped Winsock socket with completion routines, with the calls and results of
// the base library's socket class (Open, Connect, Listen, Rcv, Snd, Close), so the
// network thread can move to that class unchanged. Owned by CThdNetwork; every call
// and every completion happens on the network thread. The destructor closes.
#ifndef Q7_NET_NETSOCKET_H
#define Q7_NET_NETSOCKET_H

#include <winsock2.h>
#include <windows.h>

#include "Adr.h"
#include "WsaBuf.h"
#include "WsaOverlapped.h"

class CNetSocket {
 public:
  CNetSocket();
  ~CNetSocket();

  // Creates the socket for adr's family, type and protocol. 0; 901 open already; 902
  // exactly one routine, or routines without bOverlapped; else the Winsock error.
  DWORD Open(const Kestal::CAdr& adr, int bOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE pSnd,
             LPWSAOVERLAPPED_COMPLETION_ROUTINE pRcv);
  // Connects a stream socket, waiting for the answer; 0 or the Winsock error.
  DWORD Connect(const Kestal::CAdr& adr);
  // Binds (a stream socket also listens); 0 or the Winsock error.
  DWORD Listen(const Kestal::CAdr& adr, int nBacklog);
  // Posts a receive into the buffer's window; with pFrom a receive-from that stores the
  // sender there (it must live until the completion). 0 when completed or pending.
  DWORD Rcv(Kestal::CWsaBuf& buf, Kestal::CWsaOverlapped* pRcd, Kestal::CAdr* pFrom);
  // Posts a send of the buffer's window (to pTo when given); 0 when completed or pending.
  DWORD Snd(Kestal::CWsaBuf& buf, Kestal::CWsaOverlapped* pRcd, const Kestal::CAdr* pTo);
  // Stops ICMP "port unreachable" answers from failing later receives of a datagram socket.
  DWORD DisableConnReset();
  // Closes (linger seconds when 0 or more, else left alone); reuse is not provided (120).
  DWORD Close(int nLinger, int bReuse, Kestal::CWsaOverlapped* pRcd);

  int IsEstablish() const { return m_bEstablish; }
  SOCKET GetSocket() const { return m_hSocket; }

 private:
  CNetSocket(const CNetSocket&);
  CNetSocket& operator=(const CNetSocket&);

  SOCKET m_hSocket;
  int m_bStream;
  int m_bEstablish;
  LPWSAOVERLAPPED_COMPLETION_ROUTINE m_pSnd;
  LPWSAOVERLAPPED_COMPLETION_ROUTINE m_pRcv;
  INT m_nFromLen;
};

#endif
