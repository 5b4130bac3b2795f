// CAlarm: immediate one-shot alarms, replacement by callback, spent and refused alarms,
// repeats counted on a driven clock, and a Wait woken by another thread's Push.
#include <gtest/gtest.h>

#include <thread>

#include "Alarm.h"
#include "FakeClock.h"

namespace {

// These tests check when alarms fall due, in what order they come out and when their records
// disappear. Push hands an alarm over and signals an event; Wait takes in what was pushed, sleeps
// until the nearest alarm is due and returns its record, leaving the caller to run the callback.
// Most tests use a subclass whose time-outs advance a fake clock, so seconds of schedule pass at
// once and due times can be compared exactly. The callbacks serve mainly as identities, since an
// alarm is replaced by pushing the same callback again.
DWORD First(Kestal::CAlarm::CRcd*) { return 1; }
DWORD Second(Kestal::CAlarm::CRcd*) { return 2; }

// Waits without real time passing: a time-out moves the driven clock forward instead.
class CDrivenAlarm : public Kestal::CAlarm {
 public:
  explicit CDrivenAlarm(CFakeClock& clock) : m_clock(clock) {}
  // Counts a spent record too, because it stays in the list until the next Wait removes it.
  size_t Scheduled() const { return _vRcd.size(); }

 protected:
  // The event is polled first, so a pending Push is taken in before any time passes. An infinite
  // wait has no length to add to the clock, so it really blocks and needs another thread to push.
  DWORD _WaitEvent(DWORD nTimeout) override {
    if (WaitForSingleObject(Event(), 0) == WAIT_OBJECT_0) return WAIT_OBJECT_0;
    if (nTimeout == INFINITE) return WaitForSingleObject(Event(), INFINITE);
    m_clock.Advance(nTimeout);
    return WAIT_TIMEOUT;
  }

 private:
  CFakeClock& m_clock;
};

TEST(CAlarm, PushChecksItsArguments) {
  Kestal::CAlarm alarm;
  ASSERT_EQ(alarm.Open(), 0u);
  EXPECT_EQ(alarm.Push(nullptr, nullptr, 0, 1, 0, 0, 0, 1), 901u);
  // With interval 0, a count of 2 or -1 is refused, as a repeat would be due again at once; a
  // count of 1 is accepted below.
  EXPECT_EQ(alarm.Push(&First, nullptr, 0, 0, 0, 0, 0, 2), 902u);
  EXPECT_EQ(alarm.Push(&First, nullptr, 0, 0, 0, 0, 0, -1), 902u);
  // Nothing of a refused alarm was queued.
  EXPECT_EQ(WaitForSingleObject(alarm.Event(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(alarm.Push(&First, nullptr, 0, 0, 0, 0, 0, 1), 0u);
  EXPECT_EQ(WaitForSingleObject(alarm.Event(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(alarm.Close(), 0u);
  EXPECT_EQ(alarm.Wait(), nullptr);  // closed: no wait
}

TEST(CAlarm, IntervalZeroCountOneFiresAtOnceThenGoes) {
  CFakeClock clock(1000);
  CDrivenAlarm alarm(clock);
  ASSERT_EQ(alarm.Open(), 0u);
  BYTE aUser[4] = {0};
  ASSERT_EQ(alarm.Push(&First, aUser, 77, 0, 0, 0, 0, 1), 0u);
  Kestal::CAlarm::CRcd* pRcd = alarm.Wait();
  ASSERT_NE(pRcd, nullptr);
  EXPECT_EQ(pRcd->s_pCallback, &First);
  EXPECT_EQ(pRcd->s_pUser, aUser);
  EXPECT_EQ(pRcd->s_nUser, 77u);
  // The count is already lowered when Wait returns: pushed as 1, it reads 0 here, which marks the
  // record as spent.
  EXPECT_EQ(pRcd->s_nCount, 0);
  EXPECT_EQ(clock.Now(), 1000u);
  // The next Wait removes the spent record and goes on to the next alarm.
  ASSERT_EQ(alarm.Push(&Second, nullptr, 0, 0, 0, 0, 0, 1), 0u);
  pRcd = alarm.Wait();
  ASSERT_NE(pRcd, nullptr);
  EXPECT_EQ(pRcd->s_pCallback, &Second);
  // The one record left is Second's, itself spent but not yet removed; First's went during this
  // Wait.
  EXPECT_EQ(alarm.Scheduled(), 1u);
}

TEST(CAlarm, RepeatsAnIntervalCountTimesThenGoes) {
  CFakeClock clock(0);
  CDrivenAlarm alarm(clock);
  ASSERT_EQ(alarm.Open(), 0u);
  // Intervals are in seconds and the clock in milliseconds, so 2 s three times gives 2000, 4000
  // and 6000.
  ASSERT_EQ(alarm.Push(&First, nullptr, 0, 2, 0, 0, 0, 3), 0u);
  for (uint32_t nWant : {2000u, 4000u, 6000u}) {
    Kestal::CAlarm::CRcd* pRcd = alarm.Wait();
    ASSERT_NE(pRcd, nullptr);
    EXPECT_EQ(pRcd->s_pCallback, &First);
    EXPECT_EQ(clock.Now(), nWant);
  }
  ASSERT_EQ(alarm.Push(&Second, nullptr, 0, 0, 0, 0, 0, 1), 0u);
  EXPECT_EQ(alarm.Wait()->s_pCallback, &Second);
  EXPECT_EQ(alarm.Scheduled(), 1u);  // the spent repeat is gone
}

TEST(CAlarm, SameCallbackReplacesTheScheduledAlarm) {
  CFakeClock clock(0);
  CDrivenAlarm alarm(clock);
  ASSERT_EQ(alarm.Open(), 0u);
  ASSERT_EQ(alarm.Push(&First, nullptr, 1, 10, 0, 0, 0, -1), 0u);
  ASSERT_EQ(alarm.Push(&Second, nullptr, 2, 3, 0, 0, 0, 1), 0u);
  Kestal::CAlarm::CRcd* pRcd = alarm.Wait();
  ASSERT_NE(pRcd, nullptr);
  EXPECT_EQ(pRcd->s_nUser, 2u);
  EXPECT_EQ(clock.Now(), 3000u);
  // The replacement's timing counts from its merge: due 1 s later, not 7 s.
  ASSERT_EQ(alarm.Push(&First, nullptr, 9, 1, 0, 0, 0, 1), 0u);
  pRcd = alarm.Wait();
  ASSERT_NE(pRcd, nullptr);
  EXPECT_EQ(pRcd->s_nUser, 9u);
  EXPECT_EQ(clock.Now(), 4000u);
  // Had the second push of First been added instead of replacing the old one, two records would
  // remain.
  EXPECT_EQ(alarm.Scheduled(), 1u);  // the spent one-shot is gone
}

TEST(CAlarm, CountZeroNeverFires) {
  CFakeClock clock(0);
  CDrivenAlarm alarm(clock);
  ASSERT_EQ(alarm.Open(), 0u);
  // The push succeeds, yet the alarm is passed over: at 1 s it would have come before Second, but
  // the clock reaches 5000 with Second returned first.
  ASSERT_EQ(alarm.Push(&First, nullptr, 0, 1, 0, 0, 0, 0), 0u);
  ASSERT_EQ(alarm.Push(&Second, nullptr, 0, 5, 0, 0, 0, 1), 0u);
  Kestal::CAlarm::CRcd* pRcd = alarm.Wait();
  ASSERT_NE(pRcd, nullptr);
  EXPECT_EQ(pRcd->s_pCallback, &Second);
  EXPECT_EQ(clock.Now(), 5000u);
}

TEST(CAlarm, TimeOfDayIsAtMostADayAway) {
  CFakeClock clock(0);
  CDrivenAlarm alarm(clock);
  ASSERT_EQ(alarm.Open(), 0u);
  SYSTEMTIME st;
  GetLocalTime(&st);
  // Zero for hour, minute and second is what the interval-only alarms pass, so the second is kept
  // at 1 or more; otherwise a run at exactly midnight would give no time of day. The upper bound
  // is 24 * 60 * 60 * 1000 ms.
  ASSERT_EQ(alarm.Push(&First, nullptr, 0, 60, st.wHour, st.wMinute, st.wSecond ? st.wSecond : 1, 1), 0u);
  ASSERT_NE(alarm.Wait(), nullptr);
  EXPECT_GT(clock.Now(), 0u);
  EXPECT_LE(clock.Now(), 86400000u);
}

TEST(CAlarm, RecordComparisons) {
  Kestal::CAlarm::CRcd a = {&First, 100, 0, 3, nullptr, 0};
  Kestal::CAlarm::CRcd b = {&Second, 200, 0, 3, nullptr, 0};
  // A record doubles as a predicate: with two arguments it orders by remaining time (100 before
  // 200), with one it tests for the same remaining time.
  EXPECT_TRUE(a(a, b));   // a.remaining < b.remaining
  EXPECT_FALSE(a(b, a));
  EXPECT_FALSE(a(b));     // remaining == b.remaining
  EXPECT_TRUE(b(b));
  // Equality looks at the count alone, here 3 and 3, although callback and remaining time differ.
  EXPECT_TRUE(a == b);    // equal counts
  b.s_nCount = 1;
  EXPECT_FALSE(a == b);
}

TEST(CAlarm, WaitWithNothingScheduledBlocksUntilAPush) {
  Kestal::CAlarm alarm;
  ASSERT_EQ(alarm.Open(), 0u);
  std::thread producer([&]() {
    Sleep(50);
    alarm.Push(&Second, nullptr, 5, 0, 0, 0, 0, 1);
  });
  Kestal::CAlarm::CRcd* pRcd = alarm.Wait();
  // Joining comes before the assertion because a failed ASSERT returns from the test, and
  // destroying a thread that is still joinable ends the whole process.
  producer.join();
  ASSERT_NE(pRcd, nullptr);
  EXPECT_EQ(pRcd->s_nUser, 5u);
  EXPECT_EQ(pRcd->s_pCallback(pRcd), 2u);
}

}  // namespace
