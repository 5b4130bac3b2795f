// CIcmpSocket: one gateway row's echo measurement: a raw ICMP socket, its 44-byte request,
// a receive buffer and one receive thread per measurement, which sends the request, waits
// for our reply until the deadline and reports to the panel (IPingSink) on that thread.
// The panel's window thread calls Start and Close; Close stops and waits for the thread.
// IPingSink: what the receive thread reports; implemented by the gateway panels.
#ifndef Q7_LAUNCHER_ICMPSOCKET_H
#define Q7_LAUNCHER_ICMPSOCKET_H

#include <windows.h>

#include <stdint.h>

struct sockaddr_in;

class IPingSink {
 public:
  // No reply of ours came before the deadline.
  virtual void OnPingFailed(int32_t nRow) = 0;
  // Our echo reply (IPv4 header first), as received from the sender.
  virtual void OnEchoReply(int32_t nRow, const uint8_t* pPacket, int32_t nLength, const sockaddr_in& sender) = 0;
  // How the send ended (GatewayRules::ESendResult); anything but 0 ends the row.
  virtual void OnSendResult(int32_t nRow, int32_t nCode) = 0;

 protected:
  ~IPingSink() {}
};

class CIcmpSocket {
 public:
  enum EStart {
    eStarted = 0,
    eStartNoSocket = 1,
    eStartReceiveTimeout = 2,
    eStartSendTimeout = 3,
    eStartNotResolved = 4,
    eStartNoThread = 1
  };
  enum { eBufferSize = 1000 };

  CIcmpSocket();
  ~CIcmpSocket();
  // The row this socket measures and who hears it (not owned).
  void Bind(IPingSink* pSink, int32_t nRow);
  // Opens the socket for the dotted address (or a host name, its first address), builds
  // the request of nPayload + 12 bytes and starts the receive thread; EStart. A previous
  // measurement is closed first; on failure the socket is closed again.
  int32_t Start(const char* pAddress, int32_t nPayload, DWORD nSocketTimeoutMs);
  // Stops and waits for the receive thread, then closes the socket (linger on, time-out 0).
  // Idempotent; the destructor calls it.
  void Close();
  // The running or last receive thread's id (0 none); for tests.
  DWORD ThreadId() const { return m_nThreadId; }

  UINT_PTR m_hSocket;  // the SOCKET; INVALID_SOCKET (~0) when closed
  uint8_t m_aRequest[eBufferSize];
  uint8_t m_aReceive[eBufferSize];
  IPingSink* m_pSink;
  HANDLE m_hThread;
  DWORD m_nThreadId;
  DWORD m_nWaitMs;
  int32_t m_nRow;
  uint32_t m_nSequence;  // requests sent by this row; its low 16 bits go into each
  int32_t m_nRequestLength;
  uint32_t m_nDestination;  // the IPv4 address as stored in a socket address

 private:
  static unsigned __stdcall ThreadProc(void* pArg);
  void Measure();
  // 0 sent whole, else the row's send result (GatewayRules::ESendResult).
  int32_t SendEchoRequest();
  // Reads what arrived (the event reset first); true when our reply was among it (reported).
  bool ReadReplies(HANDLE hNet);
  void CloseSocket();
  HANDLE m_hStop;  // manual reset: set by Close, ends the thread's waits
  bool m_bWinsock;
};

#endif
