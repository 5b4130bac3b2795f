// Seam of the mission room to the application's services that have no core class yet:
// the user level table and the room's log. The client's host wraps CApp; tests use a
// double. Main thread.
#ifndef Q7_MISSION_MISSIONHOST_H
#define Q7_MISSION_MISSIONHOST_H

#include <cstdint>

class IMissionHost {
 public:
  virtual ~IMissionHost() {}
  // Level of creature line nLine (the room passes 0..7 only).
  virtual int32_t GetLevel(int32_t nLine) = 0;
  // One failure line of the room (a script that hit a bound).
  virtual void LogLine(const char* pLine) = 0;
};

#endif
