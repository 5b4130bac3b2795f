/*
 * Sends a text request to a server over a TCP connection of its own and reads the length-headed
 * reply into the caller's buffer. InitTransport must succeed first: it starts Winsock, allocates
 * the buffers on a private heap and reads the server addresses from the registry; until then
 * SendProcRequest answers -1. A call picks its address by the request's group, then connects,
 * sends and receives under one deadline kept by WaitFor. SendProcRequest writes to shared buffers
 * and takes no lock itself, so calls must not overlap each other or ShutdownTransport.
 */
#include "ProcTransport.h"

#include <cstring>

#include "PortalSys.h"

namespace {
const char kSettingsKey[] = "SOFTWARE\\Q7DAVEDA\\Q7External";
const char* const kRankValues[2] = {"RankServer1", "RankServer2"};
const char* const kListValues[3] = {"ListServer1", "ListServer2", "ListServer3"};

// The milliseconds left of a call begun at nStart (0: passed).
uint32_t Left(uint32_t nStart, uint32_t nLimit) {
  // Unsigned subtraction stays right when the millisecond counter wraps: start 0xFFFFFFF0 and now
  // 0x10 give 32 spent.
  const uint32_t nSpent = PortalSys::NowMs() - nStart;
  return nSpent >= nLimit ? 0 : nLimit - nSpent;
}

// Waits until s is readable (or writable) within what is left of the call: false when the
// deadline passes first.
bool WaitFor(SOCKET s, bool bWrite, uint32_t nStart, uint32_t nLimit) {
  const uint32_t nLeft = Left(nStart, nLimit);
  if (nLeft == 0) return false;
  fd_set set, err;
  FD_ZERO(&set);
  FD_ZERO(&err);
  FD_SET(s, &set);
  // Winsock reports a failed non-blocking connect in the exception set, so select returns at once
  // and the FD_ISSET test gives false, instead of the wait lasting to the deadline.
  FD_SET(s, &err);
  // timeval takes seconds and microseconds: 2500 ms left become 2 and 500000.
  timeval tv = {static_cast<long>(nLeft / 1000), static_cast<long>((nLeft % 1000) * 1000)};
  return select(0, bWrite ? 0 : &set, bWrite ? &set : 0, &err, &tv) > 0 && FD_ISSET(s, &set) != 0;
}

// A dotted address from the settings key; the default stays when it is missing or not one.
void ReadAddress(HKEY hKey, const char* pName, char* pOut) {
  char sz[16] = {0};
  DWORD nType = 0, nSize = sizeof(sz) - 1;
  if (RegQueryValueExA(hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(sz), &nSize) != ERROR_SUCCESS ||
      nType != REG_SZ)
    return;
  sz[sizeof(sz) - 1] = 0;
  if (inet_addr(sz) == INADDR_NONE) return;
  std::strcpy(pOut, sz);
}
}  // namespace

CProcTransport::CProcTransport()
    : m_nReady(0), m_bWinsock(false), m_hHeap(0), m_pRequest(0), m_pEscaped(0), m_pLine(0), m_pReply(0) {
  InitializeCriticalSection(&m_lock);
  DefaultServers(&m_Servers);
}

CProcTransport::~CProcTransport() {
  ShutdownTransport();
  DeleteCriticalSection(&m_lock);
}

CProcTransport& CProcTransport::Module() {
  static CProcTransport s_transport;
  return s_transport;
}

void CProcTransport::DefaultServers(SServers* p) {
  // Deployments set their own; the defaults keep every call on this machine.
  std::memset(p, 0, sizeof(*p));
  std::strcpy(p->s_szDefault, "127.0.0.1");
  std::strcpy(p->s_aszRank[0], "127.0.0.2");
  std::strcpy(p->s_aszRank[1], "127.0.0.3");
  std::strcpy(p->s_aszList[0], "127.0.0.1");
  std::strcpy(p->s_aszList[1], "127.0.0.2");
  std::strcpy(p->s_aszList[2], "127.0.0.3");
}

void CProcTransport::ReadServers() {
  // Starting from the defaults again means that a missing key or value gives the default, not an
  // address from an earlier read.
  DefaultServers(&m_Servers);
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) return;
  ReadAddress(hKey, "DefaultServer", m_Servers.s_szDefault);
  for (int i = 0; i < 2; ++i) ReadAddress(hKey, kRankValues[i], m_Servers.s_aszRank[i]);
  for (int i = 0; i < 3; ++i) ReadAddress(hKey, kListValues[i], m_Servers.s_aszList[i]);
  RegCloseKey(hKey);
}

int CProcTransport::InitTransport() {
  if (m_nReady) return 1;
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 0;
  // WSAStartup can succeed with a lower version than asked for; that start must still be balanced
  // by WSACleanup.
  if (wsa.wVersion != MAKEWORD(2, 2)) {
    WSACleanup();
    return 0;
  }
  m_bWinsock = true;
  m_hHeap = HeapCreate(0, 2 * 1024 * 1024, 0);
  if (m_hHeap) {
    m_pRequest = static_cast<char*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, ProcRequest::kBufferSize));
    m_pEscaped = static_cast<char*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, ProcRequest::kBufferSize));
    m_pLine = static_cast<char*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, ProcRequest::kBufferSize));
    m_pReply = static_cast<uint8_t*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, ProcRequest::kBufferSize));
  }
  // This also catches a failed HeapCreate, which leaves the pointers null. FreeBuffers undoes the
  // partial set-up, so InitTransport can be tried again.
  if (!m_pRequest || !m_pEscaped || !m_pLine || !m_pReply) {
    FreeBuffers();
    return 0;
  }
  ReadServers();
  InterlockedExchange(&m_nReady, 1);
  return 1;
}

void CProcTransport::FreeBuffers() {
  if (m_hHeap) HeapDestroy(m_hHeap);  // the four buffers go with it
  m_hHeap = 0;
  m_pRequest = m_pEscaped = m_pLine = 0;
  m_pReply = 0;
  if (m_bWinsock) WSACleanup();
  m_bWinsock = false;
}

void CProcTransport::ShutdownTransport() {
  Lock();
  FreeBuffers();
  InterlockedExchange(&m_nReady, 0);
  Unlock();
}

const char* CProcTransport::PickServer(ProcRequest::EGroup eGroup, int* pIndex) const {
  *pIndex = 0;
  switch (eGroup) {
    case ProcRequest::eGroupRank:
      *pIndex = m_FailOver.Choose(PortalSys::NowMs());
      return m_Servers.s_aszRank[*pIndex];
    case ProcRequest::eGroupList:
      *pIndex = ProcRequest::ListServer(PortalSys::NowMs());
      return m_Servers.s_aszList[*pIndex];
    default:
      return m_Servers.s_szDefault;
  }
}

// The result is 0 for an empty reply, so only -1 means failure. pReply needs room for the longest
// reply that ReadReplyHead accepts, as no size is passed along.
int32_t CProcTransport::SendProcRequest(const char* pText, uint8_t* pReply) {
  if (!m_nReady) return -1;
  ProcRequest::EGroup eGroup = ProcRequest::ChooseGroup(pText);
  // A cut query would ask for a different call: refused rather than sent.
  if (!ProcRequest::EscapeUrl(pText, m_pEscaped, ProcRequest::kBufferSize)) return -1;
  size_t nLine = 0;
  if (!ProcRequest::FormatRequestLine(m_pEscaped, m_pLine, ProcRequest::kBufferSize, &nLine)) return -1;
  SOCKET s = WSASocketA(AF_INET, SOCK_STREAM, IPPROTO_TCP, 0, 0, WSA_FLAG_OVERLAPPED);
  if (s == INVALID_SOCKET) return -1;
  // One deadline for the whole call: a server that drips its reply meets it too.
  const uint32_t nLimit = PortalSys::Timeout(PortalSys::eTimeoutProcedure);
  const uint32_t nStart = PortalSys::NowMs();
  int nIndex = 0;
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_port = htons(ProcRequest::kServerPort);
  a.sin_addr.s_addr = inet_addr(PickServer(eGroup, &nIndex));
  uint32_t nLength = 0;
  u_long nNonBlocking = 1;
  // A blocking connect could outlast the deadline. On a non-blocking socket it returns with
  // WSAEWOULDBLOCK, and WaitFor waits for the socket to turn writable, which marks the connection
  // as made.
  bool bDone = ioctlsocket(s, FIONBIO, &nNonBlocking) == 0;
  if (bDone && connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0)
    bDone = WSAGetLastError() == WSAEWOULDBLOCK && WaitFor(s, true, nStart, nLimit);
  bDone = bDone && SendAll(s, m_pLine, static_cast<int>(nLine + 1), nStart, nLimit) &&
          RecvReply(s, pReply, &nLength, nStart, nLimit);
  closesocket(s);
  if (!bDone) {
    // Only the rank group keeps a fail-over record, which PickServer consults through Choose.
    // Requests refused before the socket was opened have already returned, so bad text is not held
    // against a server.
    if (eGroup == ProcRequest::eGroupRank) MarkServerFailed(true, nIndex);
    return -1;
  }
  return static_cast<int32_t>(nLength);
}

int CProcTransport::SendAll(SOCKET s, const char* p, int nCount, uint32_t nStart, uint32_t nLimit) {
  while (nCount > 0) {
    if (!WaitFor(s, true, nStart, nLimit)) return 0;
    // send may take fewer bytes than offered: if 60 of 100 go out, p moves on by 60 and 40 remain
    // for the next round.
    int n = send(s, p, nCount, 0);
    if (n <= 0) return 0;
    p += n;
    nCount -= n;
  }
  return 1;
}

namespace {
// Reads until nWant bytes are in p; false on an error, an early close or the deadline.
bool RecvExactly(SOCKET s, uint8_t* p, uint32_t nWant, uint32_t nStart, uint32_t nLimit) {
  uint32_t nHave = 0;
  while (nHave < nWant) {
    if (!WaitFor(s, false, nStart, nLimit)) return false;
    // Each recv asks for the missing bytes only, at most 65536: with 100000 wanted and 65536 read,
    // the next one asks for 34464.
    int nChunk = nWant - nHave > 65536 ? 65536 : static_cast<int>(nWant - nHave);
    int n = recv(s, reinterpret_cast<char*>(p + nHave), nChunk, 0);
    if (n <= 0) return false;
    nHave += static_cast<uint32_t>(n);
  }
  return true;
}
}  // namespace

int CProcTransport::RecvReply(SOCKET s, uint8_t* pBuffer, uint32_t* pLength, uint32_t nStart, uint32_t nLimit) {
  *pLength = 0;
  if (!RecvExactly(s, pBuffer, 4, nStart, nLimit)) return 0;
  uint32_t nTotal = 0;
  switch (ProcRequest::ReadReplyHead(pBuffer, &nTotal)) {
    case ProcRequest::eHeadEmpty:
      return 1;
    case ProcRequest::eHeadShort:
      *pLength = nTotal;
      return 1;
    case ProcRequest::eHeadLength:
      // nTotal counts the four head bytes: 100 means 96 more, stored behind them. A total below 4
      // would wrap the unsigned subtraction, so eHeadLength must stand for 4 or more.
      if (!RecvExactly(s, pBuffer + 4, nTotal - 4, nStart, nLimit)) return 0;
      *pLength = nTotal;
      return 1;
    default:  // error marker, or longer than the buffer
      return 0;
  }
}

void CProcTransport::MarkServerFailed(bool bRankGroup, int nIndex) {
  if (bRankGroup) m_FailOver.MarkFailed(nIndex);
}
