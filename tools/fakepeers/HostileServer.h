// CHostileServer: a game server (TCP) and list server (UDP) on 127.0.0.1 that misbehave
// on purpose, for soaks of the client. Every accepted connection gets one episode drawn
// from a seeded generator; server-list requests get a valid, damaged or no answer; a
// third socket on the next port sends foreign datagrams when asked. Two threads of its
// own (stream, list); Open, run, read the plan and logs from any thread, Close.
#ifndef Q7_TOOLS_HOSTILESERVER_H
#define Q7_TOOLS_HOSTILESERVER_H

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "FakePeers.h"

class CHostileServer {
 public:
  // What one connection gets: a prefix of marked and refused frames (answers to notice
  // requests in between), then the episode's own ending.
  enum EEpisode {
    eEpValid = 0,         // nothing more; the client hangs up
    eEpSilent,            // no prefix, no answers: accepts and never sends
    eEpFlood,             // the prefix outgrows the client's receive ring
    eEpOversize,          // a length word above the client's maximum
    eEpBadSignature,      // a header that does not decode
    eEpBadCipher,         // a payload under another key
    eEpShortPayload,      // a payload shorter than its head
    eEpLyingLength,       // a length word that lies, more frames behind it
    eEpTruncatedClose,    // part of a frame, then a close
    eEpResetMidFrame,     // part of a frame, then a reset (linger 0)
    eEpCount
  };
  struct SPlan {
    uint32_t s_nIndex;     // connection number, from 0
    uint32_t s_nKind;      // EEpisode
    uint32_t s_nMarked;    // marked frames in the prefix, serials 0 .. s_nMarked - 1
    uint32_t s_nRefused;   // well-formed frames in the prefix that a client must refuse
  };
  struct SLog {
    SPlan s_Plan;
    uint32_t s_nRequests;  // whole frames that came from the client
    bool s_bClientBad;     // the client's bytes did not make frames
    bool s_bHostileSent;   // the episode's ending went out before the client hung up
    bool s_bServerClosed;  // the server ended the connection
  };
  // Counts of the list socket.
  struct SListCounts {
    uint32_t s_nRequests;  // server-list requests
    uint32_t s_nValid;     // answered with a valid reply
    uint32_t s_nBad;       // answered with a damaged or refused datagram
    uint32_t s_nSilent;    // not answered
  };
  // After the ending, the longest the server waits for the client to hang up.
  static const DWORD kHangUpMs = 1500;
  // The longest a connection without an ending stays up.
  static const DWORD kIdleLimitMs = 10000;

  CHostileServer();
  ~CHostileServer();

  // Listens on 127.0.0.1:nPort (TCP and UDP), binds the foreign socket on nPort + 1 and
  // starts both threads; the first eEpCount connections see every episode once, in a
  // seeded order. False when a socket cannot be had (nothing stays open).
  bool Open(uint16_t nPort, uint32_t nSeed);
  // Ends the threads and closes every socket; idempotent.
  void Close();

  // The plan of the connection the server waits for; false while one is being served.
  bool GetNextPlan(SPlan& plan);
  // True once the prefix of connection nIndex went out whole.
  bool IsPrefixSent(uint32_t nIndex) const { return m_nPrefixSent.load() > nIndex; }
  // Finished connections, in order.
  std::vector<SLog> GetLogs();
  SListCounts GetListCounts() const;

  // Sends nCount datagrams to pIp:nPort from the foreign socket, each damaged or one
  // that the client takes from nobody there; the number sendto took. Caller's thread.
  uint32_t SendForeign(uint32_t nCount, const char* pIp, uint16_t nPort);

 private:
  class CConn;

  void ServeStream();
  SPlan DrawPlan(uint32_t nIndex);
  void RunEpisode(SOCKET hClient, const SPlan& plan, SLog& log);
  bool SendPrefix(CConn& conn, const SPlan& plan);
  void SendEnding(CConn& conn, const SPlan& plan, SLog& log);
  void ServeList();
  void AnswerList(const FakePeers::Bytes& request, const sockaddr_in& from);

  SOCKET m_hListen;
  SOCKET m_hList;
  SOCKET m_hForeign;
  std::thread m_StreamThread;
  std::thread m_ListThread;
  std::atomic<bool> m_bStop;
  std::mt19937 m_StreamRng;    // stream thread
  std::mt19937 m_ListRng;      // list thread
  std::mt19937 m_ForeignRng;   // SendForeign's caller
  std::vector<uint32_t> m_vFirstKinds;
  mutable std::mutex m_Lock;   // guards what follows
  SPlan m_NextPlan;
  bool m_bWaiting;
  std::vector<SLog> m_vLogs;
  SListCounts m_ListCounts;
  std::atomic<uint32_t> m_nPrefixSent;  // index + 1 of the last whole prefix
};

#endif
