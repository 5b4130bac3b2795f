// The worker thread: OnInit, the steps and OnExit in order on its own thread; Stop from
// another thread, from a step or before the thread has begun; paced and unpaced loops; a
// finished object starts again.
#include <gtest/gtest.h>

#include <string>

#include "WorkerThread.h"

namespace {

class CRecorder : public CWorkerThread {
 public:
  CRecorder() : m_nSteps(0), m_nStopAfter(-1), m_nWorker(0), m_bOtherThread(true) {}
  void OnInit() override { Note('I'); }
  void Step() override {
    InterlockedIncrement(&m_nSteps);
    if (m_strOrder.size() < 4) Note('S');
    if (m_nStopAfter >= 0 && m_nSteps >= m_nStopAfter) Stop();
  }
  void OnExit() override { Note('E'); }

  bool WaitFinished(DWORD nMs = 10000) {
    for (DWORD n = 0; n < nMs; n += 5) {
      if (m_nFinished >= 1) return true;
      Sleep(5);
    }
    return false;
  }

  volatile LONG m_nSteps;
  LONG m_nStopAfter;
  DWORD m_nWorker;
  bool m_bOtherThread;
  std::string m_strOrder;

 private:
  void Note(char c) {
    m_strOrder += c;
    if (GetCurrentThreadId() == m_nMain) m_bOtherThread = false;
  }

 public:
  DWORD m_nMain = GetCurrentThreadId();
};

TEST(CWorkerThread, UnpacedLoopRunsUntilStoppedFromAnotherThread) {
  CRecorder job;
  EXPECT_EQ(job.m_nFinished, 1);
  HANDLE h = job.Start(0, 0x400000, 0, 0);
  ASSERT_TRUE(h != 0);
  EXPECT_TRUE(job.m_hWake == 0);  // no wake event with interval 0
  while (job.m_nSteps < 100) Sleep(1);
  job.Stop();
  ASSERT_TRUE(job.WaitFinished());
  EXPECT_EQ(job.m_strOrder.substr(0, 4), "ISSS");
  EXPECT_EQ(job.m_strOrder.back(), 'E');
  EXPECT_TRUE(job.m_bOtherThread);
  EXPECT_TRUE(job.m_hDone == 0 && job.m_hThread == 0 && job.m_nThreadId == 0);
}

TEST(CWorkerThread, StopBeforeTheThreadRunsGivesInitAndExitOnly) {
  CRecorder job;
  HANDLE h = job.Start(CREATE_SUSPENDED, 0, 0, 0);
  ASSERT_TRUE(h != 0);
  EXPECT_NE(job.m_nThreadId, 0u);
  job.Stop();
  ResumeThread(h);
  ASSERT_TRUE(job.WaitFinished());
  EXPECT_EQ(job.m_strOrder, "IE");
  EXPECT_EQ(job.m_nSteps, 0);
}

TEST(CWorkerThread, AStepThatStopsItsObjectIsTheLast) {
  CRecorder job;
  job.m_nStopAfter = 1;
  ASSERT_TRUE(job.Start(0, 0, 0, 0) != 0);
  ASSERT_TRUE(job.WaitFinished());
  EXPECT_EQ(job.m_strOrder, "ISE");
}

TEST(CWorkerThread, PacedLoopWaitsAndStopWakesIt) {
  CRecorder job;
  ASSERT_TRUE(job.Start(0, 0, 0, 60000) != 0);
  EXPECT_TRUE(job.m_hWake != 0);
  Sleep(100);
  EXPECT_EQ(job.m_nSteps, 0);  // still in its first wait
  DWORD nAt = GetTickCount();
  job.Stop();
  ASSERT_TRUE(job.WaitFinished());
  EXPECT_LT(GetTickCount() - nAt, 5000u);
  EXPECT_EQ(job.m_strOrder, "ISE");  // the wait ends, its step runs, the loop ends
  EXPECT_TRUE(job.m_hWake == 0);
}

TEST(CWorkerThread, AFinishedObjectStartsAgain) {
  CRecorder job;
  job.m_nStopAfter = 2;
  ASSERT_TRUE(job.Start(0, 0, 0, 1) != 0);
  ASSERT_TRUE(job.WaitFinished());
  job.m_nSteps = 0;
  job.m_strOrder.clear();
  ASSERT_TRUE(job.Start(0, 0, 0, 0) != 0);
  ASSERT_TRUE(job.WaitFinished());
  EXPECT_EQ(job.m_strOrder, "ISSE");
}

}  // namespace
