// CThread's result, structured-exception capture, status through pause and resume,
// termination, and CThreadMgr's bound and its wait for the first thread to end.
#include <gtest/gtest.h>

#include <stdint.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Thread.h"

namespace {

// Read at run time, so the compiler can neither fold the faults away nor drop them.
volatile int g_nZero = 0;
volatile uintptr_t g_nNull = 0;

enum EBody { eReturn7, eDivide, eWriteNull, eBlock };

class CTestThread : public Kestal::CThread {
 public:
  explicit CTestThread(EBody eBody, const char* pName = "Test")
      : CThread(pName), m_eBody(eBody), m_hRelease(CreateEventA(NULL, TRUE, FALSE, NULL)) {}
  ~CTestThread() override {
    if (GetHandle()) Wait(5000);  // a blocked body was released or stopped by the test
    CloseHandle(m_hRelease);
  }
  void Release() { SetEvent(m_hRelease); }
  DWORD Status() { return _GetStatus(); }

 protected:
  DWORD Main() override {
    switch (m_eBody) {
      case eReturn7:
        return 7;
      case eDivide:
        return static_cast<DWORD>(10 / g_nZero);
      case eWriteNull:
        *reinterpret_cast<volatile int*>(g_nNull) = 1;
        return 1;
      case eBlock:
        WaitForSingleObject(m_hRelease, INFINITE);
        return 0;
    }
    return 0;
  }

 private:
  EBody m_eBody;
  HANDLE m_hRelease;
};

// Terminating a thread still in its start-up could leave the system's locks held:
// the tests stop threads only once their body runs.
void WaitRunning(CTestThread& t) {
  for (int i = 0; i < 500 && t.Status() != Kestal::CThread::_cFlagIsRun; ++i) Sleep(10);
  ASSERT_EQ(t.Status(), Kestal::CThread::_cFlagIsRun);
}

TEST(CThread, ResultOfMain) {
  CTestThread t(eReturn7, "Seven");
  EXPECT_EQ(t.Status(), 0u);
  ASSERT_EQ(t.Start(), 0u);
  EXPECT_NE(t.GetId(), 0u);
  ASSERT_EQ(t.Wait(5000), 0u);
  EXPECT_EQ(t.Rv(), 7u);
  EXPECT_EQ(t.Status(), Kestal::CThread::_cFlagIsEnd);
  EXPECT_EQ(t.IsException(), 0);
  EXPECT_EQ(t.GetName(), "Seven");
  DWORD nExit = 1;
  EXPECT_TRUE(GetExitCodeThread(t.GetHandle(), &nExit));
  EXPECT_EQ(nExit, 0u);
}

struct SFaultCase {
  EBody eBody;
  DWORD nCode;
};

class CThreadFault : public ::testing::TestWithParam<SFaultCase> {};

TEST_P(CThreadFault, IsCapturedAndTheProcessLivesOn) {
  CTestThread t(GetParam().eBody);
  ASSERT_EQ(t.Start(), 0u);
  ASSERT_EQ(t.Wait(5000), 0u);
  EXPECT_NE(t.IsException(), 0);
  EXPECT_EQ(t.ExpCd(), GetParam().nCode);
  EXPECT_EQ(t.ExpRcd().ExceptionCode, GetParam().nCode);
  EXPECT_EQ(t.Rv(), 0x80040205u);
  EXPECT_EQ(t.Status(), Kestal::CThread::_cFlagIsEnd);
#if defined(_WIN64)
  EXPECT_EQ(t.ExpTxt().Rip, reinterpret_cast<DWORD64>(t.ExpRcd().ExceptionAddress));
#else
  EXPECT_EQ(t.ExpTxt().Eip, reinterpret_cast<DWORD>(t.ExpRcd().ExceptionAddress));
#endif
  // The process and the object go on: the thread starts again and returns normally.
  CTestThread after(eReturn7);
  ASSERT_EQ(after.Start(), 0u);
  ASSERT_EQ(after.Wait(5000), 0u);
  EXPECT_EQ(after.Rv(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Faults, CThreadFault,
                         ::testing::Values(SFaultCase{eDivide, EXCEPTION_INT_DIVIDE_BY_ZERO},
                                           SFaultCase{eWriteNull, EXCEPTION_ACCESS_VIOLATION}));

TEST(CThread, IsActiveThroughPauseResumeAndEnd) {
  CTestThread t(eBlock);
  int nState = 7;
  EXPECT_NE(t.IsActive(nState), 0u);  // never started: no handle
  EXPECT_EQ(nState, -1);
  ASSERT_EQ(t.Start(), 0u);
  WaitRunning(t);  // the new thread sets "running" itself on entering
  ASSERT_EQ(t.IsActive(nState), 0u);
  EXPECT_EQ(nState, 2);
  ASSERT_EQ(t.Pause(), 0u);
  ASSERT_EQ(t.IsActive(nState), 0u);
  EXPECT_EQ(nState, 3);
  ASSERT_EQ(t.Resume(), 0u);
  ASSERT_EQ(t.IsActive(nState), 0u);
  EXPECT_EQ(nState, 2);
  t.Release();
  ASSERT_EQ(t.Wait(5000), 0u);
  ASSERT_EQ(t.IsActive(nState), 0u);
  EXPECT_EQ(nState, 0);
  EXPECT_EQ(t.Status(), Kestal::CThread::_cFlagIsEnd);
}

void CALLBACK NoteApc(ULONG_PTR pFlag) { *reinterpret_cast<int*>(pFlag) = 1; }

TEST(CThread, WaitIsAlertable) {
  CTestThread t(eBlock);
  ASSERT_EQ(t.Start(), 0u);
  int nRan = 0;
  ASSERT_TRUE(QueueUserAPC(&NoteApc, GetCurrentThread(), reinterpret_cast<ULONG_PTR>(&nRan)));
  EXPECT_EQ(t.Wait(5000), static_cast<DWORD>(WAIT_IO_COMPLETION));
  EXPECT_EQ(nRan, 1);
  t.Release();
  EXPECT_EQ(t.Wait(5000), 0u);
}

TEST(CThread, StopTerminatesARunningThread) {
  CTestThread t(eBlock);
  ASSERT_EQ(t.Start(), 0u);
  WaitRunning(t);
  ASSERT_EQ(t.Stop(), 0u);
  EXPECT_EQ(t.Status(), Kestal::CThread::_cFlagIsEnd);
  ASSERT_EQ(t.Wait(5000), 0u);
  int nState = -1;
  ASSERT_EQ(t.IsActive(nState), 0u);
  EXPECT_EQ(nState, 0);
}

TEST(CThread, DestroyingARunningThreadTerminatesIt) {
  std::unique_ptr<CTestThread> p(new CTestThread(eBlock));
  ASSERT_EQ(p->Start(), 0u);
  WaitRunning(*p);
  HANDLE hCopy = 0;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), p->GetHandle(), GetCurrentProcess(), &hCopy, SYNCHRONIZE, FALSE, 0));
  // Nothing releases the body: only the destructor's termination can end it.
  p.reset();
  EXPECT_EQ(WaitForSingleObject(hCopy, 5000), WAIT_OBJECT_0);
  CloseHandle(hCopy);
}

TEST(CThread, RestartRunsAgainAfterTheEnd) {
  CTestThread t(eReturn7);
  ASSERT_EQ(t.Start(), 0u);
  ASSERT_EQ(t.Wait(5000), 0u);
  ASSERT_EQ(t.Restart(), 0u);
  ASSERT_EQ(t.Wait(5000), 0u);
  EXPECT_EQ(t.Rv(), 7u);
}

TEST(CThreadMgr, PushChecksNameAndLimit) {
  std::vector<std::unique_ptr<CTestThread> > vThread;
  Kestal::CThreadMgr mgr;
  CTestThread extra(eReturn7);
  EXPECT_EQ(mgr.Push(extra, ""), 901u);
  for (int i = 0; i < 64; ++i) {
    vThread.emplace_back(new CTestThread(eReturn7));
    ASSERT_EQ(mgr.Push(*vThread.back(), "t" + std::to_string(i)), 0u);
  }
  EXPECT_EQ(mgr.Size(), 64u);
  EXPECT_EQ(mgr.Push(extra, "t64"), 902u);
  EXPECT_EQ(mgr.Size(), 64u);
}

TEST(CThreadMgr, EmptySetGivesNull) {
  Kestal::CThreadMgr mgr;
  EXPECT_EQ(mgr.Wait(0), nullptr);
}

TEST(CThreadMgr, UnstartedEntryComesBackAfterTheTimeout) {
  CTestThread running(eBlock), idle(eReturn7);
  Kestal::CThreadMgr mgr;
  ASSERT_EQ(mgr.Push(running, "running"), 0u);
  ASSERT_EQ(mgr.Push(idle, "idle"), 0u);
  ASSERT_EQ(running.Start(), 0u);
  const Kestal::CThreadMgr::SInfo* p = mgr.Wait(100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->s_pThread, &idle);
  EXPECT_EQ(p->s_strName, "idle");
  running.Release();
}

TEST(CThreadMgr, StartedThreadsAreWaitedForWithoutLimit) {
  CTestThread first(eBlock), second(eBlock);
  Kestal::CThreadMgr mgr;
  ASSERT_EQ(mgr.Push(first, "first"), 0u);
  ASSERT_EQ(mgr.Push(second, "second"), 0u);
  ASSERT_EQ(first.Start(), 0u);
  ASSERT_EQ(second.Start(), 0u);
  // A time-out of 0 does not apply: every entry was started, so the wait lasts until
  // the second one, released a little later, ends.
  std::thread releaser([&second]() {
    Sleep(200);
    second.Release();
  });
  const Kestal::CThreadMgr::SInfo* p = mgr.Wait(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->s_strName, "second");
  // An ended thread's entry keeps coming back.
  EXPECT_EQ(mgr.Wait(0), p);
  first.Release();
  EXPECT_EQ(first.Wait(5000), 0u);
  releaser.join();
}

}  // namespace
