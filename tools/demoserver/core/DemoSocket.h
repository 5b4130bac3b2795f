// The few socket calls the demo server needs, over Winsock in Windows builds and BSD
// sockets in the host build, so the same server runs under Wine and natively under the
// sanitizers. Handles are plain numbers owned by the caller, closed with Close.
// Addresses are numbers (0x7F000001 for 127.0.0.1), ports in host order.
#ifndef Q7_DEMOSERVER_DEMOSOCKET_H
#define Q7_DEMOSERVER_DEMOSOCKET_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DemoSocket {

typedef uintptr_t Handle;
const Handle kInvalid = ~static_cast<Handle>(0);
// At most this many handles are waited on at once.
const size_t kMaxWait = 200;

// Once per process before the first socket; false when the platform has no sockets.
bool Startup();
// A stream socket listening on the address (port 0: one the system picks); *pPort gets
// the bound port. kInvalid when it cannot be bound.
Handle Listen(uint32_t nAddress, uint16_t nPort, uint16_t* pPort);
// A datagram socket bound to the address, sharing the port with the client's own;
// *pPort (when given) gets the bound port.
Handle Bind(uint32_t nAddress, uint16_t nPort, uint16_t* pPort = 0);
Handle Accept(Handle hListen);
// A stream connected to the address (the tests' and the benchmark's client side).
Handle Connect(uint32_t nAddress, uint16_t nPort);
// Bytes received (at most nLen), 0 when the peer closed, -1 on an error.
int Receive(Handle h, uint8_t* p, size_t nLen);
bool SendAll(Handle h, const uint8_t* p, size_t nLen);
// One datagram: its length, or -1 on an error that ends the socket, -2 on one that
// does not (a peer's port unreachable, a datagram cut short).
int ReceiveFrom(Handle h, uint8_t* p, size_t nLen, uint32_t* pAddress, uint16_t* pPort);
bool SendTo(Handle h, const uint8_t* p, size_t nLen, uint32_t nAddress, uint16_t nPort);
void Close(Handle* pHandle);
// Waits up to nMs for the handles (at most kMaxWait) to have something to read;
// vReady[i] tells which. False on an error.
bool Wait(const std::vector<Handle>& vHandles, uint32_t nMs, std::vector<bool>* pReady);

}  // namespace DemoSocket

#endif
