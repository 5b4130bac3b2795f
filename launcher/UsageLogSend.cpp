/*
 * Keeps the process's single usage log and sends it as one TCP message. AddUsageLog records events
 * in the log that UsageLog returns, and ReadLogServer fetches the address text that SendUsageLog
 * splits into host and port. Sending seals the log, resolves the host, connects through
 * ConnectBounded and reports whether the whole buffer was taken. Winsock must have been started
 * before the send.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "UsageLogSend.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "InstallProbes.h"

namespace {

const DWORD kConnectWaitMs = 3000;

// Connects within the wait; the socket is left blocking again.
bool ConnectBounded(SOCKET s, const sockaddr_in& addr) {
  u_long nNonBlocking = 1;
  ioctlsocket(s, FIONBIO, &nNonBlocking);
  int n = connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
  // A non-blocking connect normally reports WSAEWOULDBLOCK, meaning still under way; another error
  // is final.
  if (n == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) return false;
  if (n == SOCKET_ERROR) {
    fd_set wr, ex;
    FD_ZERO(&wr);
    FD_ZERO(&ex);
    FD_SET(s, &wr);
    FD_SET(s, &ex);
    timeval tv = {static_cast<long>(kConnectWaitMs / 1000), static_cast<long>(kConnectWaitMs % 1000) * 1000};
    // Winsock reports a made connection in the write set and a failed one in the exception set. A
    // select result of 0 is the timeout.
    if (select(0, 0, &wr, &ex, &tv) <= 0 || FD_ISSET(s, &ex) || !FD_ISSET(s, &wr)) return false;
  }
  nNonBlocking = 0;
  ioctlsocket(s, FIONBIO, &nNonBlocking);
  return true;
}

}  // namespace

SUsageLog& UsageLog() {
  static SUsageLog s_log = {{SUsageLog::eMarker}, 2};
  return s_log;
}

char* ReadLogServer(char* pBuffer) {
  HANDLE h = OpenBesideProgram("logsvr.cfg");
  if (h == INVALID_HANDLE_VALUE) return 0;
  DWORD nRead = 0;
  // At most 64 bytes are read, so the terminator lands at index 64 at the latest, the last byte of
  // the buffer.
  BOOL bOk = ReadFile(h, pBuffer, 64, &nRead, 0);
  CloseHandle(h);
  if (!bOk) return 0;
  pBuffer[nRead] = 0;
  return pBuffer;
}

SUsageLog* AddUsageLog(uint16_t nEvent) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  UsageLog().Add(nEvent, st.wHour);
  return &UsageLog();
}

int SendUsageLog(const char* pAddress) {
  std::string strHost;
  uint16_t nPort = 0;
  if (!SplitLogServer(pAddress, strHost, nPort)) return 0;
  SUsageLog& log = UsageLog();
  // Sealed only after the address has been split, so a malformed address leaves the log as it was.
  log.Seal();
  sockaddr_in addr = sockaddr_in();
  addr.sin_family = AF_INET;
  addr.sin_port = htons(nPort);
  addr.sin_addr.s_addr = inet_addr(strHost.c_str());
  // inet_addr takes dotted numbers only; a host name gives INADDR_NONE and is looked up instead.
  if (addr.sin_addr.s_addr == INADDR_NONE) {
    hostent* pHost = gethostbyname(strHost.c_str());
    if (!pHost || pHost->h_addrtype != AF_INET || !pHost->h_addr_list[0]) return 0;
    memcpy(&addr.sin_addr, pHost->h_addr_list[0], sizeof(addr.sin_addr));
  }
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return 0;
  int nResult = 0;
  if (ConnectBounded(s, addr)) {
    int nSent = send(s, reinterpret_cast<const char*>(log.s_aBuffer), log.s_nLength, 0);
    nResult = nSent == log.s_nLength ? 1 : 0;
  }
  closesocket(s);
  return nResult;
}
