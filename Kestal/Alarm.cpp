/*
 * Turns pushed alarms into a countdown schedule and hands the owner one due record at a time. Push
 * only queues a record; Wait sleeps until the nearest alarm or a queue signal, subtracts the time
 * slept, then merges queued records through __Drain. The schedule needs no lock because pushing
 * threads touch just the queue.
 */
#include "Alarm.h"

#include <algorithm>

#include "AlarmTime.h"
#include "ErrorList.h"
#include "KestalSys.h"

namespace Kestal {

// The record keeps the 32-bit layout its callers know: six 4-byte fields.
static_assert(sizeof(void*) != 4 || sizeof(CAlarmRcd) == 24, "CAlarm::CRcd is 24 bytes on 32-bit");

bool CAlarmRcd::operator()(const CAlarmRcd& a, const CAlarmRcd& b) const {
  return a.s_nRemaining < b.s_nRemaining;
}

bool CAlarmRcd::operator()(const CAlarmRcd& a) const { return s_nRemaining == a.s_nRemaining; }

bool CAlarmRcd::operator==(const CAlarmRcd& a) const { return s_nCount == a.s_nCount; }

CAlarm::CAlarm() : CQueEvent<CAlarmRcd>(), _vRcd() {}

CAlarm::~CAlarm() { CAlarm::Close(); }

DWORD CAlarm::Open() { return CQueEvent<CAlarmRcd>::Open(); }

DWORD CAlarm::Close() {
  _vRcd.clear();
  return CQueEvent<CAlarmRcd>::Close();
}

DWORD CAlarm::Push(PFNALARM pCallback, BYTE* pUser, DWORD nUserValue, DWORD nIntervalSeconds,
                   DWORD nHour, DWORD nMinute, DWORD nSecond, int nCount) {
  if (!pCallback) return eErrArg1;
  // A repeating alarm with no interval would be due again at once, without end.
  if (nIntervalSeconds == 0 && nCount != 1) return eErrArg2;
  CRcd rcd;
  rcd.s_pCallback = pCallback;
  // Clamped so that the product cannot wrap: 4294967 seconds still fits in 32 bits of
  // milliseconds, 4294968 does not.
  rcd.s_nInterval = nIntervalSeconds > 0xFFFFFFFFu / 1000 ? 0xFFFFFFFFu : nIntervalSeconds * 1000;
  rcd.s_nRemaining = rcd.s_nInterval;
  if (nHour || nMinute || nSecond) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    uint32_t nNow = AlarmTime::TimeOfDayMs(st.wHour, st.wMinute, st.wSecond) + st.wMilliseconds;
    rcd.s_nRemaining = AlarmTime::MsUntil(nHour, nMinute, nSecond, nNow);
  }
  rcd.s_nCount = nCount;
  rcd.s_pUser = pUser;
  rcd.s_nUser = nUserValue;
  return CQueEvent<CAlarmRcd>::Push(rcd);
}

CAlarm::CRcd* CAlarm::Wait() {
  if (!Event()) return 0;
  for (;;) {
    DWORD nTimeout = INFINITE;
    if (!_vRcd.empty()) {
      // Spent records are removed on the next call, not when they fire, because the caller still
      // holds a pointer to the last one.
      _vRcd.erase(std::remove_if(_vRcd.begin(), _vRcd.end(),
                                 [](const CRcd& r) { return r.s_nCount == 0; }),
                  _vRcd.end());
      for (CRcd& rcd : _vRcd) {
        if (rcd.s_nRemaining != 0) continue;
        rcd.s_nRemaining = rcd.s_nInterval;
        if (rcd.s_nCount > 0) --rcd.s_nCount;
        // One record per call; others due at the same moment stay at 0 and are returned by the
        // next calls without waiting.
        return &rcd;
      }
      if (!_vRcd.empty()) {
        nTimeout = std::min_element(_vRcd.begin(), _vRcd.end(), CRcd())->s_nRemaining;
        if (nTimeout == INFINITE) --nTimeout;  // the longest interval still times out
      }
    }
    DWORD nStart = Sys::TickCount();
    DWORD nWait = _WaitEvent(nTimeout);
    if (!_vRcd.empty()) {
      // A timeout counts as exactly nTimeout, so the nearest alarm reaches 0: with 5000 and 8000
      // left, they become 0 and 3000.
      DWORD nElapsed = nWait == WAIT_TIMEOUT ? nTimeout : Sys::TickCount() - nStart;
      for (CRcd& rcd : _vRcd) rcd.s_nRemaining = rcd.s_nRemaining > nElapsed ? rcd.s_nRemaining - nElapsed : 0;
    }
    // Drained after the subtraction, so new records are not charged for a wait that began before
    // they arrived.
    if (nWait == WAIT_OBJECT_0) __Drain();
  }
}

DWORD CAlarm::_WaitEvent(DWORD nTimeout) { return WaitForSingleObject(Event(), nTimeout); }

// Empties the queue without blocking. A record with a known callback overwrites the old one whole,
// so pushing count 0 with a nonzero interval cancels that alarm: Wait erases it before looking for
// due ones.
void CAlarm::__Drain() {
  CRcd rcd;
  while (CQueEvent<CAlarmRcd>::Pop(rcd, 0) == 0) {
    std::vector<CRcd>::iterator it = _vRcd.begin();
    while (it != _vRcd.end() && it->s_pCallback != rcd.s_pCallback) ++it;
    if (it != _vRcd.end()) {
      *it = rcd;
    } else {
      _vRcd.push_back(rcd);
    }
  }
}

}  // namespace Kestal
