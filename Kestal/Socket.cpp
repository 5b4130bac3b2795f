/*
 * Opens, connects, binds, reads, writes and closes one Winsock socket, with the bits in _nFlags
 * deciding which calls are allowed. Open sets the stream, overlapped, routine and IPv4 bits,
 * Connect and Listen add theirs, and Close clears them once the handle is gone. Rcv and Snd hand
 * one buffer window to the system and pass the outcome through __Posted, which counts a pending
 * operation as success.
 */
#include "Socket.h"

#include "ErrorList.h"

namespace Kestal {

namespace {
// These equal Winsock's SOCK_STREAM, SOCK_DGRAM and AF_INET; they must, because Open passes the
// address's type and family to the system unchanged.
const int kTypeStream = 1;
const int kTypeDgram = 2;
const int kFamilyIpV4 = 2;
// The address field every call hands the system.
const int kAdrLng = 16;
// A peer address of another family than IPv4.
const int kAdrLngOther = 28;

DWORD LastError() { return static_cast<DWORD>(WSAGetLastError()); }
}  // namespace

const unsigned long CSocket::_cFlagClear;
const unsigned long CSocket::_cFlagIsStream;
const unsigned long CSocket::_cFlagIsListen;
const unsigned long CSocket::_cFlagIsOverlap;
const unsigned long CSocket::_cFlagIsCmpRtn;
const unsigned long CSocket::_cFlagIsEstablish;
const unsigned long CSocket::_cFlagIsIpV4;

CSocket::CSocket() : _hSocket(INVALID_SOCKET), _nFlags(_cFlagClear), _pSndRtn(0), _pRcvRtn(0), _nFromLng(0) {}

CSocket::~CSocket() { Close(0, 0, 0); }

DWORD CSocket::Open(const CAdr& adr, int bOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE pSndRtn,
                    LPWSAOVERLAPPED_COMPLETION_ROUTINE pRcvRtn) {
  if (_hSocket != INVALID_SOCKET) return eErrArg1;
  const bool bRtn = pSndRtn != 0;
  if (bRtn != (pRcvRtn != 0) || (bRtn && !bOverlapped)) return eErrArg2;
  _nFlags = (adr.GetType() == kTypeStream ? _cFlagIsStream : 0) | (bOverlapped ? _cFlagIsOverlap : 0);
  _hSocket = WSASocketA(adr.GetFamily(), adr.GetType(), adr.GetProtocol(), NULL, 0,
                        bOverlapped ? WSA_FLAG_OVERLAPPED : 0);
  if (_hSocket == INVALID_SOCKET) {
    _nFlags = _cFlagClear;
    return LastError();
  }
  if (adr.GetFamily() == kFamilyIpV4) _nFlags |= _cFlagIsIpV4;
  if (bRtn) {
    _nFlags |= _cFlagIsCmpRtn;
    _pSndRtn = pSndRtn;
    _pRcvRtn = pRcvRtn;
  }
  return 0;
}

DWORD CSocket::Connect(const CAdr& adr) {
  if (_nFlags & _cFlagIsStream) {
    if (adr.GetType() != kTypeStream) return eErrArg2;
  } else if (adr.GetType() != kTypeDgram) {
    return eErrArg3;
  }
  if (WSAConnect(_hSocket, adr, kAdrLng, NULL, NULL, NULL, NULL) != 0) return LastError();
  // Shutdown and the orderly part of Close depend on this bit.
  _nFlags |= _cFlagIsEstablish;
  return 0;
}

DWORD CSocket::Listen(const CAdr& adr, int nBacklog) {
  if (bind(_hSocket, adr, kAdrLng) != 0) return LastError();
  _ReuseAddr(1);  // only a help for the next bind; a failure changes nothing here
  if (!(_nFlags & _cFlagIsStream)) return 0;
  if (listen(_hSocket, nBacklog) != 0) return LastError();
  _nFlags |= _cFlagIsListen;
  return 0;
}

DWORD CSocket::Accept(CSocket& out, sockaddr* pPeer, CWsaOverlapped* pRcd) {
  if (pRcd) {
    // Only the stream and connected bits of out count here. Flags 0x05 (stream, overlapped) mask
    // to 0x01 and pass; 0x15 (connected as well) masks to 0x11 and gives 902.
    const unsigned long nOut = out._nFlags & (_cFlagIsStream | _cFlagIsEstablish);
    const bool bOutReady = out._hSocket != INVALID_SOCKET && nOut == _cFlagIsStream;
    return bOutReady && (_nFlags & _cFlagIsOverlap) ? eErrNotImplemented : eErrArg2;
  }
  // Accepting over an open socket would lose it.
  if (out._hSocket != INVALID_SOCKET) return eErrArg2;
  // Tells the system how much room pPeer has: the caller must supply at least 16 bytes when this
  // socket is IPv4 and 28 otherwise.
  INT nLng = (_nFlags & _cFlagIsIpV4) ? kAdrLng : kAdrLngOther;
  out._hSocket = WSAAccept(_hSocket, pPeer, pPeer ? &nLng : NULL, NULL, 0);
  if (out._hSocket == INVALID_SOCKET) return LastError();
  _KeepAlive(1);
  return 0;
}

// Must run directly after the posting call, because another Winsock call could replace the
// thread's last error. A pending operation returns -1 with WSA_IO_PENDING and becomes 0 here,
// since its real outcome arrives with the completion.
DWORD CSocket::__Posted(int nRet, int bRcv) const {
  if (nRet == 0) return 0;
  const DWORD nErr = LastError();
  switch (nErr) {
    case WSA_IO_PENDING:
    case WSAEWOULDBLOCK:
    case WSAEMSGSIZE:
      return 0;
    case ERROR_HOST_UNREACHABLE:
    case ERROR_PORT_UNREACHABLE:
      // Only a datagram receive is translated; a stream, or any send, keeps the original code.
      return bRcv && !(_nFlags & _cFlagIsStream) ? static_cast<DWORD>(eErrConnReset) : nErr;
    default:
      return nErr;
  }
}

DWORD CSocket::Rcv(CWsaBuf& buf, CWsaOverlapped* pRcd, CAdr* pFrom) {
  WSABUF* pWsaBuf = buf.GetWsaBuf();
  if (pWsaBuf->len == 0) return eErrArg1;
  if ((_nFlags & _cFlagIsOverlap) && !pRcd) return eErrArg3;
  DWORD nBytes = 0, nFlags = 0;
  // A blocking receive-from finishes inside the call; a posted one writes the length later.
  INT nFromLngNow = kAdrLng;
  INT* pFromLng = 0;
  if (pFrom) {
    // The member outlives this call, as a posted receive-from needs. It also ties the object to
    // the operation: the socket object must stay alive, and no second receive-from may be posted,
    // until the first has completed.
    pFromLng = pRcd ? &_nFromLng : &nFromLngNow;
    *pFromLng = kAdrLng;
  }
  int nRet = pFrom ? WSARecvFrom(_hSocket, pWsaBuf, 1, &nBytes, &nFlags, *pFrom, pFromLng, pRcd, _pRcvRtn)
                   : WSARecv(_hSocket, pWsaBuf, 1, &nBytes, &nFlags, pRcd, _pRcvRtn);
  // With a record the byte count belongs to the completion, even when the call finishes at once,
  // so buf is advanced only for a blocking receive.
  if (nRet == 0 && !pRcd) buf.PlusLng(nBytes);
  return __Posted(nRet, 1);
}

DWORD CSocket::Snd(CWsaBuf& buf, CWsaOverlapped* pRcd, CAdr* pTo) {
  WSABUF* pWsaBuf = buf.GetWsaBuf();
  // A buffer carrying a file never gets past this block, so the window checks below concern memory
  // buffers only.
  if (buf.IsFile()) {
    if (!(_nFlags & _cFlagIsStream)) return eErrArg3;
    if (!pRcd) return eErrArg4;
    if (!(_nFlags & _cFlagIsOverlap)) return eErrArg5;
    return pWsaBuf->len ? eErrNotImplemented : eErrArg6;
  }
  if (pWsaBuf->len == 0) return eErrArg2;
  if ((_nFlags & _cFlagIsOverlap) && !pRcd) return eErrArg2;
  DWORD nBytes = 0;
  int nRet = pTo ? WSASendTo(_hSocket, pWsaBuf, 1, &nBytes, 0, *pTo, kAdrLng, pRcd, _pSndRtn)
                 : WSASend(_hSocket, pWsaBuf, 1, &nBytes, 0, pRcd, _pSndRtn);
  return __Posted(nRet, 0);
}

DWORD CSocket::Shutdown(int nHow) {
  if (nHow != SD_RECEIVE && nHow != SD_SEND && nHow != SD_BOTH) return eErrArg1;
  // A socket filled by Accept has clear flags and is refused here until SetEstablish is called.
  if (!(_nFlags & _cFlagIsEstablish)) return eErrArg2;
  return shutdown(_hSocket, nHow) == 0 ? 0 : LastError();
}

DWORD CSocket::DisableConnReset() { return (_nFlags & _cFlagIsStream) ? eErrArg1 : eErrNotImplemented; }

DWORD CSocket::Close(int nLinger, int bReuse, CWsaOverlapped* /*pRcd*/) {
  if (_hSocket == INVALID_SOCKET) return 0;
  if ((_nFlags & _cFlagIsStream) && (_nFlags & _cFlagIsEstablish)) {
    shutdown(_hSocket, SD_SEND);  // a peer already gone changes nothing
    // Linger has to be set before closesocket, which acts on it: 0 drops the connection with a
    // reset, 5 allows up to five seconds for unsent data, and a negative nLinger leaves the option
    // as it was.
    if (nLinger >= 0) Linger(1, nLinger);
    _nFlags &= ~_cFlagIsEstablish;
  }
  if (bReuse) return eErrNotImplemented;
  if (closesocket(_hSocket) != 0) return LastError();
  // State is reset only after a successful close, so after a failure the handle is still there for
  // another Close.
  _hSocket = INVALID_SOCKET;
  _nFlags = _cFlagClear;
  _pSndRtn = 0;
  _pRcvRtn = 0;
  return 0;
}

DWORD CSocket::Linger(int bOn, int nSeconds) {
  linger l;
  l.l_onoff = static_cast<u_short>(bOn);
  // The field is 16 bits wide, so 65535 is the longest time it can hold.
  l.l_linger = static_cast<u_short>(nSeconds);
  return _SetOpt(SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof(l));
}

DWORD CSocket::BoradCast(int bOn) { return __SetBool(SO_BROADCAST, bOn); }

DWORD CSocket::_KeepAlive(int bOn) { return __SetBool(SO_KEEPALIVE, bOn); }

DWORD CSocket::_ReuseAddr(int bOn) { return __SetBool(SO_REUSEADDR, bOn); }

DWORD CSocket::__SetBool(int nOption, int bOn) {
  BOOL b = bOn ? TRUE : FALSE;
  return _SetOpt(SOL_SOCKET, nOption, reinterpret_cast<const char*>(&b), sizeof(b));
}

DWORD CSocket::_SetOpt(int nLevel, int nOption, const char* pValue, int nLength) {
  return setsockopt(_hSocket, nLevel, nOption, pValue, nLength) == 0 ? 0 : LastError();
}

}  // namespace Kestal
