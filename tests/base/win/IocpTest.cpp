// CIocpEx: completions delivered on the waiting thread by routines of the alertable wait
// (asynchronous calls and overlapped pipe reads), two in one wait, the wake-up event,
// the time-outs, unattached records; CWsaOverlapped's count; CIocp over a real port.
#include <gtest/gtest.h>

#include <stdio.h>

#include <thread>

#include "Iocp.h"

namespace {

// One completion to report from an asynchronous call on the waiting thread.
struct SCompletion {
  DWORD nErr;
  DWORD nBytes;
  Kestal::CWsaOverlapped* pRcd;
  DWORD nThread;  // the thread the routine ran on
};

void CALLBACK CompleteApc(ULONG_PTR nArg) {
  SCompletion* p = reinterpret_cast<SCompletion*>(nArg);
  p->nThread = GetCurrentThreadId();
  if (p->pRcd) Kestal::CIocpEx::CmpRtn(p->nErr, p->nBytes, p->pRcd, 0);
}

void Queue(SCompletion& c) {
  ASSERT_TRUE(QueueUserAPC(&CompleteApc, GetCurrentThread(), reinterpret_cast<ULONG_PTR>(&c)));
}

class CIocpExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hEvent = CreateEventA(NULL, FALSE, FALSE, NULL);
    ASSERT_EQ(m_iocp.Open(m_hEvent), 0u);
  }
  void TearDown() override {
    // The queue is the process's: leave nothing queued for the next test.
    DWORD nBytes, nKey;
    Kestal::CWsaOverlapped* pRcd;
    SleepEx(0, TRUE);
    EXPECT_EQ(m_iocp.Pop(nBytes, pRcd, nKey, 0), 258u);
    EXPECT_EQ(pRcd, nullptr);
    EXPECT_EQ(m_iocp.Close(), 0u);
    CloseHandle(m_hEvent);
  }
  HANDLE m_hEvent = 0;
  Kestal::CIocpEx m_iocp;
};

TEST_F(CIocpExTest, CompletionIsDeliveredOnTheWaitingThread) {
  Kestal::CWsaOverlapped rcd(4, Kestal::CWsaOverlapped::eTypeSnd);
  ASSERT_EQ(m_iocp.Attach(rcd, 77), 0u);
  SCompletion c = {0, 12, &rcd, 0};
  Queue(c);
  DWORD nBytes = 0, nKey = 0;
  Kestal::CWsaOverlapped* pRcd = 0;
  EXPECT_EQ(m_iocp.Pop(nBytes, pRcd, nKey, 5000), 0u);
  EXPECT_EQ(c.nThread, GetCurrentThreadId());
  EXPECT_EQ(pRcd, &rcd);
  EXPECT_EQ(nBytes, 12u);
  EXPECT_EQ(nKey, 77u);
  EXPECT_EQ(pRcd->GetIdx(), 4u);
  EXPECT_EQ(pRcd->GetType(), Kestal::CWsaOverlapped::eTypeSnd);
}

TEST_F(CIocpExTest, TwoCompletionsInOneWait) {
  Kestal::CWsaOverlapped a(0), b(1);
  ASSERT_EQ(m_iocp.Attach(a, 10), 0u);
  ASSERT_EQ(m_iocp.Attach(b, 20), 0u);
  ASSERT_EQ(m_iocp.Attach(b, 21), 0u);  // a second Attach replaces the key
  SCompletion ca = {0, 1, &a, 0}, cb = {10054, 0, &b, 0};
  Queue(ca);
  Queue(cb);
  DWORD nBytes = 0, nKey = 0;
  Kestal::CWsaOverlapped* pRcd = 0;
  EXPECT_EQ(m_iocp.Pop(nBytes, pRcd, nKey, 5000), 0u);
  EXPECT_EQ(pRcd, &a);
  EXPECT_EQ(nKey, 10u);
  // Both routines ran in the first wait: the second one is queued already, and comes
  // with its operation's error.
  EXPECT_EQ(m_iocp.Pop(nBytes, pRcd, nKey, INFINITE), 10054u);
  EXPECT_EQ(pRcd, &b);
  EXPECT_EQ(nKey, 21u);
  EXPECT_EQ(nBytes, 0u);
}

// Waits that end without a record.
struct SNoRecord {
  const char* pName;
  bool bSetEvent;   // another thread sets the wake-up event first
  bool bEmptyCall;  // an asynchronous call that queues nothing
  DWORD nMs;
  DWORD nResult;
  DWORD nKey;  // 3: untouched
};

class CIocpExNoRecord : public CIocpExTest, public ::testing::WithParamInterface<SNoRecord> {};

TEST_P(CIocpExNoRecord, Pop) {
  const SNoRecord& c = GetParam();
  if (c.bSetEvent) std::thread([this]() { SetEvent(m_hEvent); }).join();
  SCompletion empty = {0, 0, 0, 0};
  if (c.bEmptyCall) Queue(empty);
  DWORD nBytes = 0, nKey = 3;
  Kestal::CWsaOverlapped* pRcd = reinterpret_cast<Kestal::CWsaOverlapped*>(1);
  EXPECT_EQ(m_iocp.Pop(nBytes, pRcd, nKey, c.nMs), c.nResult);
  EXPECT_EQ(pRcd, nullptr);
  EXPECT_EQ(nKey, c.nKey);
}

INSTANTIATE_TEST_SUITE_P(Waits, CIocpExNoRecord,
                         ::testing::Values(SNoRecord{"WakeUpEvent", true, false, 5000, 0, 0xFFFFFFFF},
                                           SNoRecord{"TimeOut", false, false, 50, 258, 3},
                                           SNoRecord{"CallQueuedNothing", false, true, 5000, 3, 3}),
                         [](const ::testing::TestParamInfo<SNoRecord>& info) { return info.param.pName; });

TEST_F(CIocpExTest, UnattachedRecordsAreReportedWithTheRecord) {
  Kestal::CWsaOverlapped x(8), y(9);
  SCompletion cx = {0, 3, &x, 0}, cy = {0, 4, &y, 0};
  Queue(cx);
  Queue(cy);
  DWORD nBytes = 0, nKey = 55;
  Kestal::CWsaOverlapped* pRcd = 0;
  EXPECT_EQ(m_iocp.Pop(nBytes, pRcd, nKey, 5000), 2u);  // after the wait
  EXPECT_EQ(pRcd, &x);
  EXPECT_EQ(nBytes, 3u);
  EXPECT_EQ(m_iocp.Pop(nBytes, pRcd, nKey, 5000), 1u);  // queued already
  EXPECT_EQ(pRcd, &y);
  EXPECT_EQ(pRcd->GetIdx(), 9u);
  EXPECT_EQ(nKey, 55u);
}

// Completions the queue holds when it closes, and one a routine queues after the close,
// are stale: the queue opened again starts empty, whichever object opens it.
TEST_F(CIocpExTest, CloseDropsWhatIsQueued) {
  Kestal::CWsaOverlapped before(1), after(2);
  ASSERT_EQ(m_iocp.Attach(before, 10), 0u);
  SCompletion cBefore = {0, 5, &before, 0}, cAfter = {0, 6, &after, 0};
  Queue(cBefore);
  SleepEx(0, TRUE);  // the routine runs: queued, not taken
  EXPECT_EQ(m_iocp.Close(), 0u);
  Queue(cAfter);
  SleepEx(0, TRUE);  // a late routine of the closed queue
  {
    Kestal::CIocpEx next;  // the one queue's next user (it closes the queue as it goes)
    ASSERT_EQ(next.Open(m_hEvent), 0u);
    Kestal::CWsaOverlapped fresh(3);
    ASSERT_EQ(next.Attach(fresh, 20), 0u);
    SCompletion cFresh = {0, 7, &fresh, 0};
    Queue(cFresh);
    DWORD nBytes = 0, nKey = 0;
    Kestal::CWsaOverlapped* pRcd = 0;
    EXPECT_EQ(next.Pop(nBytes, pRcd, nKey, 5000), 0u);
    EXPECT_EQ(pRcd, &fresh);
    EXPECT_EQ(nBytes, 7u);
    EXPECT_EQ(nKey, 20u);
    EXPECT_EQ(next.Pop(nBytes, pRcd, nKey, 0), 258u);
    EXPECT_EQ(pRcd, nullptr);
  }
  ASSERT_EQ(m_iocp.Open(m_hEvent), 0u);  // the fixture's queue again, for its tear-down
}

TEST(CIocpEx, SleepWithoutEventRunsOut) {
  Kestal::CIocpEx iocp;
  ASSERT_EQ(iocp.Open(0), 0u);
  DWORD nBytes = 0, nKey = 3;
  Kestal::CWsaOverlapped* pRcd = 0;
  EXPECT_EQ(iocp.Pop(nBytes, pRcd, nKey, 20), 0u);
  EXPECT_EQ(pRcd, nullptr);
  EXPECT_EQ(nKey, 3u);
}

// A named pipe: the server end overlapped, the client end plain.
struct CPipe {
  explicit CPipe(const char* pTag) {
    char szName[64];
    snprintf(szName, sizeof(szName), "\\\\.\\pipe\\kestal-%s-%lu", pTag, GetCurrentProcessId());
    m_hServer = CreateNamedPipeA(szName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE, 1, 4096, 4096, 0,
                                 NULL);
    m_hClient = CreateFileA(szName, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
  }
  ~CPipe() {
    if (m_hClient != INVALID_HANDLE_VALUE) CloseHandle(m_hClient);
    if (m_hServer != INVALID_HANDLE_VALUE) CloseHandle(m_hServer);
  }
  bool IsOpen() const { return m_hServer != INVALID_HANDLE_VALUE && m_hClient != INVALID_HANDLE_VALUE; }
  HANDLE m_hServer;
  HANDLE m_hClient;
};

// Overlapped pipe I/O completing through a file completion routine that forwards to
// the queue, as a socket's routine does.
void CALLBACK ReadDone(DWORD nErr, DWORD nBytes, LPOVERLAPPED pOverlapped) {
  Kestal::CIocpEx::CmpRtn(nErr, nBytes, pOverlapped, 0);
}

TEST(CIocpEx, OverlappedReadCompletesInPop) {
  CPipe pipe("iocp");
  ASSERT_TRUE(pipe.IsOpen());

  Kestal::CIocpEx iocp;
  ASSERT_EQ(iocp.Open(0), 0u);
  Kestal::CWsaOverlapped rcd(2);
  ASSERT_EQ(iocp.Attach(rcd, 5), 0u);
  rcd.SetCntRef(1);
  char aBuf[16] = {};
  ASSERT_TRUE(ReadFileEx(pipe.m_hServer, aBuf, sizeof(aBuf), &rcd, &ReadDone));
  DWORD nWritten = 0;
  ASSERT_TRUE(WriteFile(pipe.m_hClient, "hello", 5, &nWritten, NULL));

  DWORD nBytes = 0, nKey = 0;
  Kestal::CWsaOverlapped* pRcd = 0;
  EXPECT_EQ(iocp.Pop(nBytes, pRcd, nKey, 5000), 0u);
  EXPECT_EQ(pRcd, &rcd);
  EXPECT_EQ(nKey, 5u);
  EXPECT_EQ(nBytes, 5u);
  EXPECT_STREQ(aBuf, "hello");
  EXPECT_EQ(rcd.DecCntRef(1), 0);
}

TEST(CWsaOverlapped, ArmingAndCount) {
  Kestal::CWsaOverlapped rcd(3, Kestal::CWsaOverlapped::eTypeRcv);
  EXPECT_EQ(rcd.Internal, 0u);
  EXPECT_EQ(rcd.hEvent, nullptr);
  EXPECT_EQ(rcd.GetCntRef(), 0);
  EXPECT_EQ(rcd.DecCntRef(1), 0);  // never below 0
  EXPECT_EQ(rcd.GetCntRef(), 0);
  rcd.Internal = 1;
  rcd.InternalHigh = 2;
  rcd.Offset = 3;
  rcd.OffsetHigh = 4;
  HANDLE hEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  rcd.hEvent = hEvent;
  rcd.SetCntRef(2);
  EXPECT_EQ(rcd.Internal, 0u);
  EXPECT_EQ(rcd.InternalHigh, 0u);
  EXPECT_EQ(rcd.Offset, 0u);
  EXPECT_EQ(rcd.OffsetHigh, 0u);
  EXPECT_EQ(rcd.hEvent, hEvent);
  EXPECT_EQ(rcd.GetCntRef(), 2);
  EXPECT_EQ(rcd.DecCntRef(1), 1);
  EXPECT_EQ(rcd.DecCntRef(5), 0);
  EXPECT_EQ(rcd.GetCntRef(), 0);
  rcd.SetType(Kestal::CWsaOverlapped::eTypeSnd);
  rcd.SetIdx(11);
  EXPECT_EQ(rcd.GetType(), Kestal::CWsaOverlapped::eTypeSnd);
  EXPECT_EQ(rcd.GetIdx(), 11u);
  EXPECT_EQ(static_cast<OVERLAPPED*>(&rcd), reinterpret_cast<OVERLAPPED*>(&rcd));
  CloseHandle(hEvent);
}

TEST(CIocp, PortPacketsAndResults) {
  Kestal::CIocp port;
  EXPECT_EQ(port.Close(), 87u);
  EXPECT_EQ(port.Attach(reinterpret_cast<UINT_PTR>(INVALID_HANDLE_VALUE), 1), 901u);
  HANDLE hEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  EXPECT_EQ(port.Attach(reinterpret_cast<UINT_PTR>(hEvent), 1), 902u);
  ASSERT_EQ(port.Open(1), 0u);

  DWORD nBytes = 9, nKey = 9;
  Kestal::CWsaOverlapped* pRcd = 0;
  EXPECT_EQ(port.Pop(nBytes, pRcd, nKey, 10), 258u);
  EXPECT_EQ(nBytes, 0u);
  EXPECT_EQ(pRcd, nullptr);
  ASSERT_EQ(port.Push(), 0u);
  EXPECT_EQ(port.Pop(nBytes, pRcd, nKey, 1000), 0u);
  EXPECT_EQ(nBytes, 0u);
  EXPECT_EQ(nKey, 0u);
  EXPECT_EQ(pRcd, nullptr);

  // An overlapped pipe write completes into the port under the handle's key.
  CPipe pipe("port");
  ASSERT_TRUE(pipe.IsOpen());
  ASSERT_EQ(port.Attach(reinterpret_cast<UINT_PTR>(pipe.m_hServer), 42), 0u);
  Kestal::CWsaOverlapped rcd(1, Kestal::CWsaOverlapped::eTypeSnd);
  BOOL bDone = WriteFile(pipe.m_hServer, "abc", 3, NULL, &rcd);
  ASSERT_TRUE(bDone || GetLastError() == ERROR_IO_PENDING);
  EXPECT_EQ(port.Pop(nBytes, pRcd, nKey, 5000), 0u);
  EXPECT_EQ(pRcd, &rcd);
  EXPECT_EQ(nKey, 42u);
  EXPECT_EQ(nBytes, 3u);

  EXPECT_EQ(port.Close(), 0u);
  EXPECT_EQ(port.Close(), 87u);
  CloseHandle(hEvent);
}

}  // namespace
