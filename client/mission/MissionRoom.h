// CMissionRoom: the script-driven room screen. Owns the room core (layout reader, then the
// tree "SYSTEM"), the toolkit its controls are made on and their factory; the services are
// the application's (SetServices, not owned). A creator constructs it, sets the services,
// calls Load once, then Update each tick and Draw each frame; main thread. No scene kind
// opens it.
#ifndef Q7_MISSION_MISSIONROOM_H
#define Q7_MISSION_MISSIONROOM_H

#include "GameObject.h"
#include "MissionRoomCore.h"
#include "ScriptControlFactory.h"
#include "ScriptUiToolkit.h"

class CNetworkMgr;
class IMissionRoomHost;

struct SMissionRoomServices {
  SScriptUiServices s_Ui;  // blitter, input manager, sound player, sound list, font face
  CValueStore* s_pValueStore;
  CSessionData* s_pSessionData;
  CRoomData* s_pRoomData;
  CNetworkMgr* s_pNetworkMgr;
  IMissionRoomHost* s_pHost;
};

class CMissionRoom : public CGameObject {
 public:
  // The path of the layout script (".dat" is added).
  static const char* const kLayoutName;
  static constexpr int32_t kSceneWaitingRoom = 6;

  // Clears the fields and creates the root window "SYSTEM" owned by this room.
  CMissionRoom();
  // Frees the layout reader, then the tree.
  ~CMissionRoom() override;

  // Before Load; any pointer may be null (what needs it then does nothing).
  void SetServices(const SMissionRoomServices& services);
  // 1, nothing to do.
  int Init() { return 1; }
  // Reads "kor\missionroom\missionroom" and builds the tree once (a missing file shows
  // its box and leaves the empty root).
  void Load();
  // One tick: the room has no logic of its own.
  void Update() override {}
  // One frame: unless paused, the root's images and the tree's step; always the drawing.
  void Draw() override;
  // Back to the waiting room: the messenger button when the friend list came, the slide
  // to scene 6, the move request with flag 0.
  void Leave();
  void GoToScene(int32_t nScene);
  // The layout text through the end of the line, or up to the next '#' (put back).
  void SkipLine();
  void SkipToDirective();

  void SetPause(bool b) { m_Core.SetPause(b); }
  void SetComplete(int32_t a, int32_t b) { m_Core.SetComplete(a, b); }
  void SetPlayable(int32_t a, int32_t b) { m_Core.SetPlayable(a, b); }
  CMissionRoomCore& GetCore() { return m_Core; }
  CScriptWindow* GetRoot() const { return m_Core.GetRoot(); }

 private:
  CScriptUiToolkit m_Toolkit;
  CScriptControlFactory m_Factory;
  SMissionRoomServices m_Services;
  CMissionRoomCore m_Core;

  CMissionRoom(const CMissionRoom&) = delete;
  CMissionRoom& operator=(const CMissionRoom&) = delete;
};

#endif
