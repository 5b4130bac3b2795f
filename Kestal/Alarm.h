// Kestal::CAlarm: a timer scheduler for one owner thread. Any thread Pushes alarms
// (callback, user data, interval, count, optionally a first time of day) into its event
// queue; the owner loops on Wait, which blocks until the next alarm is due, and runs the
// returned record's callback. The schedule belongs to the owner. Open, Push/Wait, Close.
#ifndef KESTAL_ALARM_H
#define KESTAL_ALARM_H

#include <windows.h>

#include <vector>

#include "KestalApi.h"
#include "Queue.h"

namespace Kestal {

struct CAlarmRcd;
typedef DWORD (*PFNALARM)(CAlarmRcd* pRcd);

// One alarm (CAlarm::CRcd). The callback is its identity: a schedule holds one per callback.
struct KESTAL_API CAlarmRcd {
  PFNALARM s_pCallback;
  DWORD s_nRemaining;  // ms until due
  DWORD s_nInterval;   // ms between firings
  int s_nCount;        // firings left; negative never runs out; 0 is spent
  BYTE* s_pUser;
  DWORD s_nUser;

  // a.remaining < b.remaining
  bool operator()(const CAlarmRcd& a, const CAlarmRcd& b) const;
  // remaining == a.remaining
  bool operator()(const CAlarmRcd& a) const;
  // count == a.count
  bool operator==(const CAlarmRcd& a) const;
};

class KESTAL_API CAlarm : public CQueEvent<CAlarmRcd> {
 public:
  typedef CAlarmRcd CRcd;

  CAlarm();
  virtual ~CAlarm();

  // Opens the queue (event and semaphore); 0 or the system error.
  virtual DWORD Open();
  // Empties the schedule, then closes the queue. Wait must not run during or after it.
  virtual DWORD Close();
  // Any thread: an alarm every nIntervalSeconds, nCount times (negative: for ever), due
  // first at nHour:nMinute:nSecond local time when any of them is non-zero, else after
  // one interval. Replaces a scheduled alarm of the same callback. 0, 901 no callback,
  // 902 interval 0 with a count other than 1, else the queue's system error.
  DWORD Push(PFNALARM pCallback, BYTE* pUser, DWORD nUserValue, DWORD nIntervalSeconds,
             DWORD nHour, DWORD nMinute, DWORD nSecond, int nCount);
  // The owner: blocks until an alarm is due and returns it (a pointer into the schedule,
  // valid until the next Wait); 0 when the queue is not open.
  CRcd* Wait();

 protected:
  // Waits on the queue's event for nTimeout ms (INFINITE: without limit); the wait's result.
  virtual DWORD _WaitEvent(DWORD nTimeout);

  std::vector<CRcd> _vRcd;  // the schedule, owner thread only

 private:
  void __Drain();
};

}  // namespace Kestal

#endif
