// Kestal::CSocket: one Winsock socket for overlapped I/O whose completions run a routine on
// the posting thread while it waits alertably (CIocpEx::CmpRtn, then CIocpEx::Pop). Owns
// the socket; no lock: one thread opens, posts, waits and closes. Open, Connect or Listen,
// Rcv/Snd of CWsaBuf windows (one receive and one send pending at most), Close (the
// destructor closes with linger 0).
#ifndef KESTAL_SOCKET_H
#define KESTAL_SOCKET_H

#include <winsock2.h>
#include <windows.h>

#include "Adr.h"
#include "KestalApi.h"
#include "WsaBuf.h"
#include "WsaOverlapped.h"

namespace Kestal {

class KESTAL_API CSocket {
 public:
  static const unsigned long _cFlagClear = 0;
  static const unsigned long _cFlagIsStream = 0x01;
  static const unsigned long _cFlagIsListen = 0x02;
  static const unsigned long _cFlagIsOverlap = 0x04;
  static const unsigned long _cFlagIsCmpRtn = 0x08;
  static const unsigned long _cFlagIsEstablish = 0x10;
  static const unsigned long _cFlagIsIpV4 = 0x20;

  CSocket();
  // Close(0, 0, null): a still-connected stream is reset, not drained.
  ~CSocket();

  // A socket of adr's family, type and protocol; pSndRtn serves every send, pRcvRtn every
  // receive. 0; 901 open already; 902 only one routine, or routines without bOverlapped;
  // else the Winsock error (closed, flags 0).
  DWORD Open(const CAdr& adr, int bOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE pSndRtn,
             LPWSAOVERLAPPED_COMPLETION_ROUTINE pRcvRtn);
  // Connects and waits for the answer. 0; 902 stream socket and adr not a stream; 903
  // datagram socket and adr not a datagram; else the Winsock error.
  DWORD Connect(const CAdr& adr);
  // Binds to adr, switches address reuse on; a stream then listens. 0 or the Winsock error.
  DWORD Listen(const CAdr& adr, int nBacklog);
  // Waits for the next connection into out (its flags stay clear); pPeer (may be null)
  // gets the peer's address. 0; with pRcd 120 (not provided) or 902; 902 out open already;
  // else the Winsock error with out closed.
  DWORD Accept(CSocket& out, sockaddr* pPeer, CWsaOverlapped* pRcd);
  // Posts one receive into buf's window; with pFrom a receive-from that fills *pFrom (it
  // must outlive the receive). The completion routine reports the bytes; without pRcd the
  // call blocks and counts them into buf (PlusLng). 0 done or pending (also would-block
  // and a truncated datagram); 901 empty window; 903 overlapped socket without pRcd;
  // host or port unreachable as 10054 on a datagram socket; else the Winsock error.
  DWORD Rcv(CWsaBuf& buf, CWsaOverlapped* pRcd, CAdr* pFrom);
  // Posts one send of buf's window, to pTo when given. 0 done or pending (also
  // would-block and a datagram too long); 902 empty window or overlapped socket without
  // pRcd; a buffer carrying a file (not provided): 903 datagram socket, 904 no pRcd, 905
  // socket not overlapped, 120 window not empty, else 906; else the Winsock error.
  DWORD Snd(CWsaBuf& buf, CWsaOverlapped* pRcd, CAdr* pTo);
  // nHow 0 receive, 1 send, 2 both. 0; 901 other nHow; 902 not connected; else Winsock's.
  DWORD Shutdown(int nHow);
  // Not provided: connection resets stay reported. 120 datagram socket, 901 stream socket.
  DWORD DisableConnReset();
  // 0 when nothing is open. A connected stream is shut down for sending, given nLinger
  // seconds of linger when nLinger >= 0, and is no longer connected; bReuse non-zero: 120
  // (not provided), the socket stays open. Else closes: 0 (flags 0) or the Winsock error
  // with the socket kept. pRcd is not used.
  DWORD Close(int nLinger, int bReuse, CWsaOverlapped* pRcd);

  // The linger option (on, seconds); 0 or the Winsock error.
  DWORD Linger(int bOn, int nSeconds);
  // The broadcast option; 0 or the Winsock error.
  DWORD BoradCast(int bOn);

  void SetEstablish() { _nFlags |= _cFlagIsEstablish; }
  int IsEstablish() const { return (_nFlags & _cFlagIsEstablish) != 0; }
  int IsIpV4() const { return (_nFlags & _cFlagIsIpV4) != 0; }
  SOCKET GetSocket() const { return _hSocket; }
  unsigned long GetFlags() const { return _nFlags; }

 protected:
  // The keep-alive option; 0 or the Winsock error.
  DWORD _KeepAlive(int bOn);
  // The address-reuse option; 0 or the Winsock error.
  DWORD _ReuseAddr(int bOn);
  // A socket-level option of nLength bytes at pValue; 0 or the Winsock error.
  DWORD _SetOpt(int nLevel, int nOption, const char* pValue, int nLength);

 private:
  CSocket(const CSocket&);
  CSocket& operator=(const CSocket&);
  // The result of a posted operation: pending and the would-block codes are success.
  DWORD __Posted(int nRet, int bRcv) const;
  // A 4-byte on/off socket-level option.
  DWORD __SetBool(int nOption, int bOn);

  SOCKET _hSocket;
  unsigned long _nFlags;
  LPWSAOVERLAPPED_COMPLETION_ROUTINE _pSndRtn;
  LPWSAOVERLAPPED_COMPLETION_ROUTINE _pRcvRtn;
  // The system writes the sender's address length when a receive-from completes.
  INT _nFromLng;
};

}  // namespace Kestal

#endif
