/*
 * Extends the base socket with a listen that shares its address and a switch for Windows' UDP
 * reset reports.
 */
#include "NetSocket.h"

#include <mstcpip.h>

#ifndef SIO_UDP_CONNRESET
#define SIO_UDP_CONNRESET _WSAIOW(IOC_VENDOR, 12)
#endif

DWORD CNetSocket::ListenShared(const Kestal::CAdr& adr, int nBacklog) {
  const DWORD nErr = _ReuseAddr(1);
  if (nErr != 0) return nErr;
  return Listen(adr, nBacklog);
}

DWORD CNetSocket::DisableConnReset() {
  if (GetSocket() == INVALID_SOCKET || (GetFlags() & _cFlagIsStream) != 0) return 901;
  // FALSE keeps an earlier send's unreachable port from failing receives with WSAECONNRESET.
  BOOL bOff = FALSE;
  DWORD nBytes = 0;
  if (WSAIoctl(GetSocket(), SIO_UDP_CONNRESET, &bOff, sizeof(bOff), 0, 0, &nBytes, 0, 0) != 0)
    return static_cast<DWORD>(WSAGetLastError());
  return 0;
}
