// Seam of the mission room to the application: the level table and the log of the core's
// host, the messenger window's button and the sliding scene change. CApp's host wires
// CUserLevel, CMessengerWindow and ChangeSceneSlide where a screen first opens the room;
// tests pass a recording host. Main thread.
#ifndef Q7_MISSION_MISSIONROOMHOST_H
#define Q7_MISSION_MISSIONROOMHOST_H

#include "MissionHost.h"

class IMissionRoomHost : public IMissionHost {
 public:
  // CMessengerWindow::EnableButton.
  virtual void EnableMessengerButton() = 0;
  // CApp::ChangeSceneSlide to a scene of that kind.
  virtual void ChangeSceneSlide(int32_t nScene) = 0;
};

#endif
