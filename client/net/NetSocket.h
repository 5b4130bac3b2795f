// The network thread's socket: the base library's overlapped socket, plus the two things
// the client's datagram socket needs before and after its bind: address reuse switched on
// before the bind (the port may be shared with a server on this machine) and ICMP
// "port unreachable" answers kept from failing later receives. Network thread only.
#ifndef Q7_NET_NETSOCKET_H
#define Q7_NET_NETSOCKET_H

#include <winsock2.h>
#include <windows.h>

#include "Socket.h"

class CNetSocket : public Kestal::CSocket {
 public:
  // Switches address reuse on, then as Listen. 0 or the Winsock error.
  DWORD ListenShared(const Kestal::CAdr& adr, int nBacklog);
  // Datagram sockets: 0 or the Winsock error; 901 for a stream or closed socket.
  DWORD DisableConnReset();
};

#endif
