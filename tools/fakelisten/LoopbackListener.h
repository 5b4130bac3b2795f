// CLoopbackListener: the accept loop of the project's fake TCP servers: listens on
// 127.0.0.1 (a given or any free port) and hands each connection, one at a time, to
// Serve on its own thread, closing it afterwards. Open, use, Close; a derived class
// calls Close in its destructor (the thread calls Serve, which must not run after it).
#ifndef Q7_TOOLS_LOOPBACKLISTENER_H
#define Q7_TOOLS_LOOPBACKLISTENER_H

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

class CLoopbackListener {
 public:
  CLoopbackListener();
  virtual ~CLoopbackListener();

  // Listens on 127.0.0.1:nPort (0: any free port) and serves; false when it cannot.
  bool Open(uint16_t nPort);
  // Listens on another loopback address (host order, such as 127.0.0.2) and a fixed port,
  // reusing the port of connections still closing (a fake stopped and started again).
  bool OpenOn(uint32_t nAddress, uint16_t nPort);
  void Close();
  uint16_t GetPort() const { return m_nPort; }
  // The client has closed its end of s (it gave up): a fake stops sending to it.
  static bool PeerClosed(SOCKET s);

 protected:
  // One connection, on the listener's thread; the socket is closed after it returns.
  virtual void Serve(SOCKET s) = 0;
  bool IsStopping() const { return m_bStop.load(); }

 private:
  bool Listen(uint32_t nAddress, uint16_t nPort, bool bReuse);
  void Run();

  SOCKET m_hListen;
  uint16_t m_nPort;
  std::thread m_Thread;
  std::atomic<bool> m_bStop;
};

#endif
