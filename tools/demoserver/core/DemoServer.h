// The demo server: the demo world's list server (datagrams) and game servers (streams),
// all on one port, answered by CDemoRules on one serving thread of its own, which also
// runs the rules' 33 ms clock (CDemoClock). Every answer's payloads go, in order, to
// the links of their destinations, each framed and enciphered for its link; one whose
// destination has gone is skipped and logged. Owns its sockets and that thread. Init
// binds, Start serves, Stop joins and closes (also from the destructor). Any thread may
// read the log, wait on it, ask for a link drop or read the clock.
#ifndef Q7_DEMOSERVER_DEMOSERVER_H
#define Q7_DEMOSERVER_DEMOSERVER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DemoClock.h"
#include "DemoRules.h"
#include "DemoSocket.h"
#include "DemoWorld.h"

// One received message as the log keeps it.
struct SDemoLogEntry {
  uint32_t s_nServer;          // id of the server that received it
  uint8_t s_nId;               // message id (0 for a payload without a head)
  PeerCodec::Bytes s_vPayload; // deciphered; a login's password field is zeroed
  std::string s_strText;       // the readable line, e.g. "11 3 login id=tester ... -> 4"
};

class CDemoServer {
 public:
  typedef void (*FLogSink)(const std::string& strLine, void* pContext);

  CDemoServer();
  ~CDemoServer();

  // Binds every server of the world on nPort (0: a port free on every address). 1, or 0
  // with nothing left open when a socket cannot be made; GetError says which.
  int Init(const SDemoWorld& world, uint16_t nPort);
  // Starts the serving thread; 1, or 0 before Init or when already running.
  int Start();
  // Ends the thread and closes every socket; idempotent.
  void Stop();
  uint16_t GetPort() const { return m_nPort; }
  const std::string& GetError() const { return m_strError; }

  // Called on the serving thread with every log line (before it is kept); set before Start.
  void SetLogSink(FLogSink pSink, void* pContext);
  std::vector<SDemoLogEntry> GetLog() const;
  // Waits until the log holds nCount entries; false after nMs.
  bool WaitLog(size_t nCount, uint32_t nMs) const;
  // Waits until a message with this id is logged at index nFrom or later; its index, or -1.
  int WaitMessage(uint8_t nId, uint32_t nMs, size_t nFrom = 0) const;
  // Closes the stream links of the game server with this id (0: every one) at the
  // serving thread's next turn, as a server that goes away does.
  void DropLinks(uint32_t nServerId);
  // The serving clock (its Milliseconds, DemoClock::TickHook); valid while it runs.
  const CDemoClock& GetClock() const { return m_Clock; }

 private:
  struct SLink {
    uint32_t s_nLink;  // the link's number for the rules, 1.. never reused
    DemoSocket::Handle s_hSocket;
    size_t s_nServer;  // index into the world's servers
    PeerCodec::CPeerReader* s_pReader;
  };
  struct SListener {
    DemoSocket::Handle s_hSocket;
    size_t s_nServer;
  };

  void Serve();
  void ServeDatagram();
  void ServeAccept(size_t nListener);
  // False when the link is to be closed.
  bool ServeLink(SLink& link);
  void Record(size_t nServer, PeerCodec::Bytes& plain, const CDemoRules::SAnswer& answer);
  // Sends the answer's payloads to their destinations' links (nAsker for the asking
  // one); a link whose send fails is marked for closing.
  void Route(const CDemoRules::SAnswer& answer, uint32_t nAsker);
  void Ticks();
  // Closes the link at index i, tells the rules and sends what they answer.
  void EndLink(size_t i, const char* pWhy);
  void CloseLink(SLink& link);
  void DropRequested();
  int Bind(uint16_t nPort);
  void Release();

  CDemoRules m_Rules;
  DemoSocket::Handle m_hDatagram;
  size_t m_nListServer;
  std::vector<SListener> m_vListeners;
  std::vector<SLink> m_vLinks;
  uint32_t m_nNextLink;
  std::vector<uint32_t> m_vFailed;  // links whose send failed in this turn
  CDemoClock m_Clock;
  uint16_t m_nPort;
  std::string m_strError;
  std::thread m_Thread;
  std::atomic<bool> m_bStop;
  std::atomic<uint32_t> m_nDrop;   // server id + 1 of a drop asked for, 0 none (~0: all)
  FLogSink m_pSink;
  void* m_pSinkContext;
  // The log and its waiters.
  mutable std::mutex m_Lock;
  mutable std::condition_variable m_Changed;
  std::vector<SDemoLogEntry> m_vLog;
};

#endif
