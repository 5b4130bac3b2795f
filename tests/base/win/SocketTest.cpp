// CSocket on 127.0.0.1: a TCP exchange with a peer thread whose completions come back
// through CIocpEx::Pop on the waiting thread (two in one wait, the wake-up event, the
// time-out, the close seen by the peer); a datagram to a closed port reported as a
// connection reset, which stays reported; the argument and state results of each call.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <thread>

#include "Adr.h"
#include "Iocp.h"
#include "Socket.h"
#include "WsaBuf.h"

namespace {

using Kestal::CAdr;
using Kestal::CIocpEx;
using Kestal::CSocket;
using Kestal::CWsaBuf;
using Kestal::CWsaOverlapped;

const int kStream = 1;
const int kDgram = 2;

// The thread the last completion routine ran on.
volatile DWORD g_nRtnThread = 0;

void CALLBACK RecordingRtn(DWORD nErr, DWORD nBytes, LPWSAOVERLAPPED pOverlapped, DWORD nFlags) {
  g_nRtnThread = GetCurrentThreadId();
  CIocpEx::CmpRtn(nErr, nBytes, pOverlapped, nFlags);
}

CAdr Loopback(int nType, WORD nPort) {
  CAdr adr(nType);
  EXPECT_EQ(adr.Set(nPort, "127.0.0.1", 1), 0u);
  return adr;
}

// The address a socket is bound to, of the socket's type.
CAdr BoundAdr(const CSocket& s, int nType) {
  CAdr adr(nType);
  EXPECT_EQ(adr.SetMeFromSock(s.GetSocket()), 0u);
  return adr;
}

// Fills buf with text and sends it (blocking without a record).
DWORD SendText(CSocket& s, CWsaBuf& buf, const char* pText, CWsaOverlapped* pRcd, CAdr* pTo = 0) {
  buf.Reset(0);
  const DWORD n = static_cast<DWORD>(strlen(pText));
  memcpy(buf.GetRawData(), pText, n);
  EXPECT_EQ(buf.SetHeader(n, INVALID_HANDLE_VALUE), 0u);
  if (pRcd) pRcd->SetCntRef(1);
  return s.Snd(buf, pRcd, pTo);
}

std::string Held(CWsaBuf& buf) {
  return std::string(reinterpret_cast<const char*>(buf.GetRawData()), buf.GetDataLng());
}

// Blocking receives until n bytes are held; false when the peer closed or a call failed.
bool ReadExactly(CSocket& s, CWsaBuf& buf, DWORD n) {
  buf.Reset(1);
  while (buf.GetDataLng() < n) {
    const DWORD nBefore = buf.GetDataLng();
    if (s.Rcv(buf, 0, 0) != 0 || buf.GetDataLng() == nBefore) return false;
  }
  return true;
}

class CSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_winSock.Open(2, 2), 0u);
    m_hWake = CreateEventA(NULL, FALSE, FALSE, NULL);
    ASSERT_EQ(m_iocp.Open(m_hWake), 0u);
    ASSERT_EQ(m_iocp.Attach(m_rcdRcv, 1), 0u);
    ASSERT_EQ(m_iocp.Attach(m_rcdSnd, 2), 0u);
  }
  void TearDown() override {
    // The queue is the process's: leave nothing queued for the next test.
    SleepEx(0, TRUE);
    EXPECT_EQ(Pop(0), 258u);
    EXPECT_EQ(m_pRcd, nullptr);
    EXPECT_EQ(m_iocp.Close(), 0u);
    CloseHandle(m_hWake);
    EXPECT_EQ(m_winSock.Close(), 0u);
  }
  DWORD Pop(DWORD nMs) {
    m_nBytes = 0;
    m_nKey = 0;
    return m_iocp.Pop(m_nBytes, m_pRcd, m_nKey, nMs);
  }

  Kestal::CWinSock m_winSock;
  HANDLE m_hWake = 0;
  CIocpEx m_iocp;
  CWsaOverlapped m_rcdRcv{0, CWsaOverlapped::eTypeRcv};
  CWsaOverlapped m_rcdSnd{0, CWsaOverlapped::eTypeSnd};
  DWORD m_nBytes = 0;
  DWORD m_nKey = 0;
  CWsaOverlapped* m_pRcd = 0;
};

// What the peer thread saw.
struct SPeer {
  DWORD nAccept = 1;
  std::string strFirst, strSecond;
  bool bEndSeen = false;
};

TEST_F(CSocketTest, TcpExchangeCompletesInPop) {
  CSocket listener;
  CAdr any = Loopback(kStream, 0);
  ASSERT_EQ(listener.Open(any, 0, 0, 0), 0u);
  ASSERT_EQ(listener.Listen(any, 1), 0u);
  EXPECT_EQ(listener.GetFlags(), CSocket::_cFlagIsStream | CSocket::_cFlagIsListen | CSocket::_cFlagIsIpV4);

  HANDLE hReplied = CreateEventA(NULL, FALSE, FALSE, NULL);
  HANDLE hGo = CreateEventA(NULL, FALSE, FALSE, NULL);
  SPeer peer;
  std::thread thread([&]() {
    CSocket conn;
    sockaddr_in from = {};
    peer.nAccept = listener.Accept(conn, reinterpret_cast<sockaddr*>(&from), 0);
    if (peer.nAccept != 0 || from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) return;
    CWsaBuf in, out;
    in.Open(64, 1);
    out.Open(64, 0);
    if (ReadExactly(conn, in, 5)) peer.strFirst = Held(in);
    SendText(conn, out, "world", 0);
    SetEvent(hReplied);
    if (ReadExactly(conn, in, 5)) peer.strSecond = Held(in);
    WaitForSingleObject(hGo, 10000);
    SendText(conn, out, "late!", 0);
    // The client's Close shuts its sending down: the next receive finds the end.
    in.Reset(1);
    peer.bEndSeen = conn.Rcv(in, 0, 0) == 0 && in.GetDataLng() == 0;
    conn.Close(-1, 0, 0);
  });

  CSocket client;
  CAdr server = BoundAdr(listener, kStream);
  ASSERT_EQ(client.Open(server, 1, &RecordingRtn, &RecordingRtn), 0u);
  EXPECT_EQ(client.GetFlags(),
            CSocket::_cFlagIsStream | CSocket::_cFlagIsOverlap | CSocket::_cFlagIsCmpRtn | CSocket::_cFlagIsIpV4);
  ASSERT_EQ(client.Connect(server), 0u);
  EXPECT_TRUE(client.IsEstablish());
  EXPECT_TRUE(client.IsIpV4());

  CWsaBuf in, out;
  ASSERT_EQ(in.Open(64, 1), 0u);
  ASSERT_EQ(out.Open(64, 0), 0u);
  ASSERT_EQ(SendText(client, out, "hello", &m_rcdSnd), 0u);
  g_nRtnThread = 0;
  EXPECT_EQ(Pop(5000), 0u);
  EXPECT_EQ(g_nRtnThread, GetCurrentThreadId());
  EXPECT_EQ(m_pRcd, &m_rcdSnd);
  EXPECT_EQ(m_nKey, 2u);
  EXPECT_EQ(m_nBytes, 5u);

  // The reply is waiting before the receive is posted: the receive and a second send
  // both finish within the next wait, the second Pop finds its completion queued.
  ASSERT_EQ(WaitForSingleObject(hReplied, 5000), WAIT_OBJECT_0);
  m_rcdRcv.SetCntRef(1);
  ASSERT_EQ(client.Rcv(in, &m_rcdRcv, 0), 0u);
  ASSERT_EQ(SendText(client, out, "again", &m_rcdSnd), 0u);
  bool bRcvSeen = false, bSndSeen = false;
  for (DWORD nMs : {5000u, 0u}) {
    EXPECT_EQ(Pop(nMs), 0u) << nMs;
    ASSERT_NE(m_pRcd, nullptr) << nMs;
    if (m_pRcd == &m_rcdRcv) {
      bRcvSeen = true;
      EXPECT_EQ(m_nKey, 1u);
      in.PlusLng(m_nBytes);
      EXPECT_EQ(Held(in), "world");
    } else {
      bSndSeen = true;
      EXPECT_EQ(m_pRcd, &m_rcdSnd);
      EXPECT_EQ(m_nKey, 2u);
      EXPECT_EQ(m_nBytes, 5u);
    }
  }
  EXPECT_TRUE(bRcvSeen && bSndSeen);

  // A receive is pending and nothing comes: the event wakes the wait, then it times out.
  in.Reset(1);
  m_rcdRcv.SetCntRef(1);
  ASSERT_EQ(client.Rcv(in, &m_rcdRcv, 0), 0u);
  std::thread([this]() { SetEvent(m_hWake); }).join();
  EXPECT_EQ(Pop(5000), 0u);
  EXPECT_EQ(m_pRcd, nullptr);
  EXPECT_EQ(m_nKey, CIocpEx::_cKeyEvent);
  EXPECT_EQ(Pop(50), 258u);
  EXPECT_EQ(m_pRcd, nullptr);
  SetEvent(hGo);
  EXPECT_EQ(Pop(5000), 0u);
  EXPECT_EQ(m_pRcd, &m_rcdRcv);
  in.PlusLng(m_nBytes);
  EXPECT_EQ(Held(in), "late!");

  EXPECT_EQ(client.Close(-1, 0, 0), 0u);
  EXPECT_EQ(client.GetFlags(), CSocket::_cFlagClear);
  EXPECT_EQ(client.GetSocket(), INVALID_SOCKET);
  EXPECT_EQ(client.Close(-1, 0, 0), 0u);
  thread.join();
  EXPECT_EQ(peer.nAccept, 0u);
  EXPECT_EQ(peer.strFirst, "hello");
  EXPECT_EQ(peer.strSecond, "again");
  EXPECT_TRUE(peer.bEndSeen);
  CloseHandle(hReplied);
  CloseHandle(hGo);
}

// Windows reports the closed port to the pending receive as a reset (10054); Wine passes
// the host's refusal (10061) through the completion instead.
bool IsPortUnreachable(DWORD nErr) { return nErr == WSAECONNRESET || nErr == WSAECONNREFUSED; }

TEST_F(CSocketTest, DatagramToAClosedPortFailsThePendingReceive) {
  CAdr me = Loopback(kDgram, 0);
  // A port that was bound a moment ago and is closed now.
  CSocket gone;
  ASSERT_EQ(gone.Open(me, 0, 0, 0), 0u);
  ASSERT_EQ(gone.Listen(me, 0), 0u);
  CAdr dead = BoundAdr(gone, kDgram);
  ASSERT_EQ(gone.Close(0, 0, 0), 0u);

  CSocket udp;
  ASSERT_EQ(udp.Open(me, 1, &CIocpEx::CmpRtn, &CIocpEx::CmpRtn), 0u);
  ASSERT_EQ(udp.Listen(me, 0), 0u);
  EXPECT_EQ(udp.GetFlags(), CSocket::_cFlagIsOverlap | CSocket::_cFlagIsCmpRtn | CSocket::_cFlagIsIpV4);
  ASSERT_EQ(udp.Connect(dead), 0u);

  CWsaBuf in, out;
  ASSERT_EQ(in.Open(64, 1), 0u);
  ASSERT_EQ(out.Open(64, 0), 0u);
  m_rcdRcv.SetCntRef(1);
  ASSERT_EQ(udp.Rcv(in, &m_rcdRcv, 0), 0u);
  ASSERT_EQ(SendText(udp, out, "ping", &m_rcdSnd), 0u);
  // The refusal may come within the same wait as the send's completion, or before it.
  bool bSndSeen = false, bRcvSeen = false;
  for (int i = 0; i < 2; ++i) {
    const DWORD nResult = Pop(5000);
    if (m_pRcd == &m_rcdSnd) {
      bSndSeen = true;
      EXPECT_EQ(nResult, 0u);
      EXPECT_EQ(m_nBytes, 4u);
    } else {
      bRcvSeen = true;
      EXPECT_EQ(m_pRcd, &m_rcdRcv);
      EXPECT_TRUE(IsPortUnreachable(nResult)) << nResult;
      EXPECT_EQ(m_nKey, 1u);
      EXPECT_EQ(m_nBytes, 0u);
    }
  }
  EXPECT_TRUE(bSndSeen && bRcvSeen);

  // Switching the reports off is not provided: the socket stays as it was.
  const unsigned long nFlags = udp.GetFlags();
  const SOCKET s = udp.GetSocket();
  EXPECT_EQ(udp.DisableConnReset(), 120u);
  EXPECT_EQ(udp.GetFlags(), nFlags);
  EXPECT_EQ(udp.GetSocket(), s);
}

TEST_F(CSocketTest, ArgumentAndStateResults) {
  const CAdr stream = Loopback(kStream, 9), dgram = Loopback(kDgram, 9);
  CSocket tcpOv, tcpPlain, udpOv, out, never;
  ASSERT_EQ(tcpOv.Open(stream, 1, &CIocpEx::CmpRtn, &CIocpEx::CmpRtn), 0u);
  ASSERT_EQ(tcpPlain.Open(stream, 0, 0, 0), 0u);
  ASSERT_EQ(udpOv.Open(dgram, 1, &CIocpEx::CmpRtn, &CIocpEx::CmpRtn), 0u);
  ASSERT_EQ(out.Open(stream, 1, 0, 0), 0u);

  CWsaBuf empty, window, fileEmpty, fileData;
  ASSERT_EQ(empty.Open(16, 0), 0u);
  ASSERT_EQ(window.Open(16, 1), 0u);
  ASSERT_EQ(fileEmpty.Open(16, 0), 0u);
  ASSERT_EQ(fileData.Open(16, 0), 0u);
  // Any handle will do: the buffers own and close them.
  ASSERT_EQ(fileEmpty.SetHeader(0, CreateEventA(NULL, TRUE, FALSE, NULL)), 0u);
  ASSERT_EQ(fileData.SetHeader(4, CreateEventA(NULL, TRUE, FALSE, NULL)), 0u);
  CWsaOverlapped rcd;

  const struct {
    const char* pName;
    std::function<DWORD()> fnCall;
    DWORD nWant;
  } aCase[] = {
      {"Open when open", [&] { return tcpOv.Open(stream, 1, 0, 0); }, 901},
      {"Open with a send routine only", [&] { return never.Open(stream, 1, &CIocpEx::CmpRtn, 0); }, 902},
      {"Open with a receive routine only", [&] { return never.Open(stream, 1, 0, &CIocpEx::CmpRtn); }, 902},
      {"Open routines not overlapped",
       [&] { return never.Open(stream, 0, &CIocpEx::CmpRtn, &CIocpEx::CmpRtn); }, 902},
      {"Open of an unknown family", [&] { return never.Open(CAdr(1, 6), 1, 0, 0); }, 10047},
      {"Connect stream to a datagram address", [&] { return tcpOv.Connect(dgram); }, 902},
      {"Connect datagram to a stream address", [&] { return udpOv.Connect(stream); }, 903},
      {"Rcv empty window", [&] { return udpOv.Rcv(empty, &rcd, 0); }, 901},
      {"Rcv overlapped without a record", [&] { return tcpOv.Rcv(window, 0, 0); }, 903},
      {"Snd empty window", [&] { return tcpOv.Snd(empty, &rcd, 0); }, 902},
      {"Snd overlapped without a record", [&] { return udpOv.Snd(window, 0, 0); }, 902},
      {"Snd file on a datagram socket", [&] { return udpOv.Snd(fileData, &rcd, 0); }, 903},
      {"Snd file without a record", [&] { return tcpOv.Snd(fileData, 0, 0); }, 904},
      {"Snd file socket not overlapped", [&] { return tcpPlain.Snd(fileData, &rcd, 0); }, 905},
      {"Snd file with data", [&] { return tcpOv.Snd(fileData, &rcd, 0); }, 120},
      {"Snd file without data", [&] { return tcpOv.Snd(fileEmpty, &rcd, 0); }, 906},
      {"Shutdown direction 3", [&] { return tcpOv.Shutdown(3); }, 901},
      {"Shutdown direction -1", [&] { return tcpOv.Shutdown(-1); }, 901},
      {"Shutdown not connected", [&] { return tcpOv.Shutdown(1); }, 902},
      {"DisableConnReset stream", [&] { return tcpOv.DisableConnReset(); }, 901},
      {"DisableConnReset datagram", [&] { return udpOv.DisableConnReset(); }, 120},
      {"Accept overlapped", [&] { return tcpOv.Accept(out, 0, &rcd); }, 120},
      {"Accept overlapped into nothing", [&] { return tcpOv.Accept(never, 0, &rcd); }, 902},
      {"Accept overlapped into a datagram", [&] { return tcpOv.Accept(udpOv, 0, &rcd); }, 902},
      {"Accept overlapped on a plain socket", [&] { return tcpPlain.Accept(out, 0, &rcd); }, 902},
      {"Accept over an open socket", [&] { return tcpPlain.Accept(out, 0, 0); }, 902},
      {"Close for reuse", [&] { return tcpPlain.Close(-1, 1, 0); }, 120},
  };
  for (const auto& c : aCase) EXPECT_EQ(c.fnCall(), c.nWant) << c.pName;

  // Refused calls changed nothing.
  EXPECT_EQ(never.GetSocket(), INVALID_SOCKET);
  EXPECT_EQ(never.GetFlags(), CSocket::_cFlagClear);
  EXPECT_NE(tcpPlain.GetSocket(), INVALID_SOCKET);
  EXPECT_NE(out.GetSocket(), INVALID_SOCKET);
  EXPECT_TRUE(fileData.IsFile());
  EXPECT_EQ(never.Close(0, 0, 0), 0u);
}

TEST_F(CSocketTest, OptionsOnAnOpenSocket) {
  CSocket udp;
  ASSERT_EQ(udp.Open(Loopback(kDgram, 0), 0, 0, 0), 0u);
  EXPECT_EQ(udp.BoradCast(1), 0u);
  BOOL b = FALSE;
  int nLng = sizeof(b);
  ASSERT_EQ(getsockopt(udp.GetSocket(), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<char*>(&b), &nLng), 0);
  EXPECT_TRUE(b);
  CSocket tcp;
  ASSERT_EQ(tcp.Open(Loopback(kStream, 0), 1, 0, 0), 0u);
  EXPECT_EQ(tcp.Linger(1, 7), 0u);
  linger l = {};
  nLng = sizeof(l);
  ASSERT_EQ(getsockopt(tcp.GetSocket(), SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&l), &nLng), 0);
  EXPECT_EQ(l.l_onoff, 1);
  EXPECT_EQ(l.l_linger, 7);
  CSocket never;
  EXPECT_EQ(never.Linger(1, 1), static_cast<DWORD>(WSAENOTSOCK));
}

}  // namespace
