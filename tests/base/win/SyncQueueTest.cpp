// CSync's mutual exclusion, the blocking queues' order, time-out and hand-over between
// threads, and CQueEvent's event following the queue's emptiness.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Queue.h"
#include "Sync.h"

namespace {

TEST(CSync, InitialisedAndNoTryLock) {
  Kestal::CSync sync;
  EXPECT_TRUE(sync.IsInit());
  // Nobody holds the lock, yet the answer is 0. A caller cannot take 0 to mean that another thread
  // is inside, and must not call Unlock after it.
  EXPECT_EQ(sync.LockTry(), 0);
  sync.Lock();
  sync.Lock();  // re-entrant on the owner
  sync.Unlock();
  sync.Unlock();
}

TEST(CSync, SerialisesThreads) {
  Kestal::CSync sync;
  // Volatile does not make the update atomic. Without the lock two threads could both read 5 and
  // both write 6, and the total would fall short of 3 * 20000.
  volatile long nCounter = 0;
  auto work = [&]() {
    for (int i = 0; i < 20000; ++i) {
      sync.Lock();
      long n = nCounter;
      if ((i & 255) == 0) Sleep(0);  // invite a switch inside the section
      nCounter = n + 1;
      sync.Unlock();
    }
  };
  std::thread a(work), b(work), c(work);
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(nCounter, 60000);
}

TEST(CQueBase, FifoOrder) {
  Kestal::CQueue<std::string> q;
  ASSERT_EQ(q.Open(), 0u);
  EXPECT_EQ(q.Push(std::string("one")), 0u);
  std::string strTwo = "two";
  EXPECT_EQ(q.Push(strTwo), 0u);  // the non-const overload
  EXPECT_EQ(q.Push(std::string("three")), 0u);
  std::string s;
  for (const char* pWant : {"one", "two", "three"}) {
    ASSERT_EQ(q.Pop(s, 0), 0u);
    EXPECT_EQ(s, pWant);
  }
  EXPECT_TRUE(q.IsEmpty());
}

TEST(CQueBase, EmptyPopTimesOut) {
  Kestal::CQueBase<int> q;
  ASSERT_EQ(q.Open(), 0u);
  // A marker value: a timed-out Pop must leave the caller's variable alone.
  int n = -1;
  EXPECT_EQ(q.Pop(n, 0), 258u);
  DWORD nStart = GetTickCount();
  EXPECT_EQ(q.Pop(n, 50), 258u);
  // The bound is below 50 because GetTickCount advances in steps of roughly 10 to 16 ms, so a full
  // wait can measure short. The unsigned difference stays right when the counter wraps.
  EXPECT_GE(GetTickCount() - nStart, 30u);
  EXPECT_EQ(n, -1);
}

TEST(CQueBase, PopWithoutLimitReturnsAfterAnotherThreadsPush) {
  Kestal::CQueBase<int> q;
  ASSERT_EQ(q.Open(), 0u);
  std::thread producer([&]() {
    // Gives the main thread time to be waiting inside Pop before the item arrives.
    Sleep(50);
    q.Push(17);
  });
  int n = 0;
  EXPECT_EQ(q.Pop(n, -1), 0u);
  EXPECT_EQ(n, 17);
  producer.join();
}

TEST(CQueBase, ManyProducersAndConsumersLoseNothing) {
  Kestal::CQueBase<int> q;
  ASSERT_EQ(q.Open(), 0u);
  const int kPerProducer = 2000;
  std::vector<std::thread> vThreads;
  std::vector<long long> vSums(3, 0);
  for (int p = 0; p < 3; ++p)
    vThreads.emplace_back([&q, p]() {
      // Producer p pushes p * 2000 + 1 to p * 2000 + 2000, so together they push each number from
      // 1 to 6000 once.
      for (int i = 1; i <= kPerProducer; ++i) q.Push(p * kPerProducer + i);
    });
  for (int c = 0; c < 3; ++c)
    vThreads.emplace_back([&q, &vSums, c]() {
      int n;
      // The three consumers make 6000 attempts, one for each item. A lost item makes a Pop run
      // into its time-out and the sum fall short, where an unlimited wait would hang.
      for (int i = 0; i < kPerProducer; ++i)
        if (q.Pop(n, 10000) == 0) vSums[c] += n;
    });
  for (std::thread& t : vThreads) t.join();
  const long long nTotal = 3LL * kPerProducer;
  // 6000 * 6001 / 2 = 18003000.
  EXPECT_EQ(vSums[0] + vSums[1] + vSums[2], nTotal * (nTotal + 1) / 2);
  EXPECT_TRUE(q.IsEmpty());
}

TEST(CQueBase, UnopenedQueueReportsTheSystemError) {
  Kestal::CQueBase<int> q;
  int n;
  EXPECT_NE(q.Pop(n, 0), 0u);
  // Not 258 either, so a caller can tell an unopened queue from an empty one.
  EXPECT_NE(q.Pop(n, 0), 258u);
  EXPECT_NE(q.Push(1), 0u);  // counted nowhere: reported, item kept
  EXPECT_FALSE(q.IsEmpty());
}

TEST(CQueBase, CloseKeepsItems) {
  Kestal::CQueBase<int> q;
  ASSERT_EQ(q.Open(), 0u);
  q.Push(1);
  EXPECT_EQ(q.Close(), 0u);
  // Closing twice is allowed and succeeds again.
  EXPECT_EQ(q.Close(), 0u);
  EXPECT_FALSE(q.IsEmpty());
}

// Polls without waiting. On an auto-reset event a successful check would also consume the signal,
// so the repeated checks below depend on the kind of event the queue creates.
bool IsSignalled(HANDLE h) { return WaitForSingleObject(h, 0) == WAIT_OBJECT_0; }

TEST(CQueEvent, EventFollowsEmptiness) {
  Kestal::CQueEvent<int> q;
  // The handle exists only between Open and Close, so it must be fetched again after reopening.
  EXPECT_EQ(q.Event(), HANDLE(0));
  ASSERT_EQ(q.Open(), 0u);
  ASSERT_NE(q.Event(), HANDLE(0));
  EXPECT_FALSE(IsSignalled(q.Event()));
  q.Push(1);
  EXPECT_TRUE(IsSignalled(q.Event()));
  q.Push(2);
  int n;
  ASSERT_EQ(q.Pop(n, 0), 0u);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(IsSignalled(q.Event()));  // one item left
  ASSERT_EQ(q.Pop(n, 0), 0u);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(IsSignalled(q.Event()));
  EXPECT_EQ(q.Pop(n, 0), 258u);
  // A Pop that finds nothing must not switch the event on.
  EXPECT_FALSE(IsSignalled(q.Event()));
  q.Close();
  EXPECT_EQ(q.Event(), HANDLE(0));
}

TEST(CQueEvent, ConsumerWaitsOnTheEventAndDrains) {
  Kestal::CQueEvent<int> q;
  ASSERT_EQ(q.Open(), 0u);
  std::thread producer([&]() {
    for (int i = 1; i <= 100; ++i) {
      q.Push(i);
      // The pauses let the consumer empty the queue now and then, so the event goes through both
      // changes while the two threads run.
      if (i % 10 == 0) Sleep(1);
    }
  });
  int nNext = 1;
  while (nNext <= 100) {
    ASSERT_EQ(WaitForSingleObject(q.Event(), 10000), WAIT_OBJECT_0);
    int n;
    // Drains until Pop fails, because one signal can stand for several items. If the event went
    // off with an item still queued, the next wait could time out; the comparison with nNext also
    // catches lost or reordered items.
    while (q.Pop(n, 0) == 0) {
      ASSERT_EQ(n, nNext);
      ++nNext;
    }
  }
  producer.join();
  EXPECT_FALSE(IsSignalled(q.Event()));
}

}  // namespace
