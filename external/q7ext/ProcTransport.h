// CProcTransport: one procedure call at a time over a fresh TCP connection (HTTP/1.0 POST
// line out, length-prefixed reply in), the whole call (connect, send, reply) within the
// procedure time-out however the server paces it. Owns Winsock's start, a private heap with the four
// 204 800-byte buffers and the lock every call holds; server addresses come from HKLM
// "SOFTWARE\Q7DAVEDA\Q7External" at set-up. One per module, any thread: Lock,
// InitTransport when not ready, SendProcRequest, Unlock; ShutdownTransport when an object goes.
#ifndef Q7_EXT_PROCTRANSPORT_H
#define Q7_EXT_PROCTRANSPORT_H

#include <winsock2.h>
#include <windows.h>

#include <cstdint>

#include "ProcRequest.h"

class CProcTransport {
 public:
  // Dotted IPv4 addresses (no name resolution): the default server, the ranking group's
  // two and the list group's three.
  struct SServers {
    char s_szDefault[16];
    char s_aszRank[2][16];
    char s_aszList[3][16];
  };

  CProcTransport();
  ~CProcTransport();
  static CProcTransport& Module();

  void Lock() { EnterCriticalSection(&m_lock); }
  void Unlock() { LeaveCriticalSection(&m_lock); }

  // Under the lock. 1 when ready (Winsock 2.2 exactly, the heap and its four buffers),
  // 0 with everything it made undone.
  int InitTransport();
  // Takes the lock itself: frees the buffers and the heap, ends Winsock; not ready then.
  void ShutdownTransport();
  bool IsReady() const { return m_nReady != 0; }

  // The buffers (valid while ready, under the lock).
  char* GetRequestBuffer() { return m_pRequest; }
  uint8_t* GetReplyBuffer() { return m_pReply; }

  // Under the lock: T (> 0) with the reply in pReply, 0 for the empty reply, -1 for any
  // failure (a failure after the socket exists marks a ranking server failed).
  int32_t SendProcRequest(const char* pText, uint8_t* pReply);
  // Both within the call's deadline: nStart on the portal clock, nLimit milliseconds.
  static int SendAll(SOCKET s, const char* p, int nCount, uint32_t nStart, uint32_t nLimit);
  // 1 with *pLength the reply's length (0: empty reply), 0 on failure, error reply or
  // the deadline passed.
  static int RecvReply(SOCKET s, uint8_t* pBuffer, uint32_t* pLength, uint32_t nStart, uint32_t nLimit);
  void MarkServerFailed(bool bRankGroup, int nIndex);

  // The addresses in use; SetServers replaces them until the next set-up reads the
  // registry again (tests).
  const SServers& GetServers() const { return m_Servers; }
  void SetServers(const SServers& servers) { m_Servers = servers; }
  static void DefaultServers(SServers* p);
  ProcRequest::CFailOver& GetFailOver() { return m_FailOver; }

 private:
  void FreeBuffers();
  void ReadServers();
  // The address of the request's server; *pIndex the index within its group.
  const char* PickServer(ProcRequest::EGroup eGroup, int* pIndex) const;

  CRITICAL_SECTION m_lock;
  volatile LONG m_nReady;
  bool m_bWinsock;
  HANDLE m_hHeap;
  char* m_pRequest;
  char* m_pEscaped;
  char* m_pLine;
  uint8_t* m_pReply;
  SServers m_Servers;
  ProcRequest::CFailOver m_FailOver;

  CProcTransport(const CProcTransport&);
  CProcTransport& operator=(const CProcTransport&);
};

#endif
