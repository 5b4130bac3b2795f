// CSceneDisconnect: scene kind 9, shown once the game server's link is lost: a picture,
// the reason number the network manager keeps and an exit button; leaving ends the client.
// Owns its pictures, button and font; the services are the application's. Made by the
// screens' factory (constructor, Init); opening it wipes the password the session kept.
// Main thread.
#ifndef Q7_SCREENS_SCENEDISCONNECT_H
#define Q7_SCREENS_SCENEDISCONNECT_H

#include <cstdint>

#include "Font.h"
#include "GameObject.h"
#include "SceneStates.h"

class CApp;
class CButton;
class CInputMgr;
class CNetworkMgr;
class CRgnButton;
class CSpeedEngineManager;
class CSpriteAni;

class CSceneDisconnect : public CGameObject {
 public:
  CSceneDisconnect();
  ~CSceneDisconnect() override;

  // Takes the services, wipes the session's password, loads, state 0. 1, or 0 when a file
  // does not load.
  int Init(CApp* pApp);
  int Load();
  void SetState(int32_t nState);
  void Update() override;
  void Draw() override;

  int32_t GetState() const { return m_nState; }
  CButton* GetExitButton() const;
  // The reason line as drawn.
  const char* GetReasonLine() const { return m_szReason; }

 private:
  typedef void (CSceneDisconnect::*Handler)();
  void UpdateExit();
  void UpdateIdle() {}
  void Quit();

  CApp* m_pApp;
  CSpeedEngineManager* m_pEngine;
  CInputMgr* m_pInput;
  CNetworkMgr* m_pNetwork;
  CSpriteAni* m_pBack;
  CSpriteAni* m_pMessage;
  CSpriteAni* m_pWorld;
  CRgnButton* m_pExit;
  CFont m_Font;
  char m_szReason[64];
  int32_t m_nState;
  Handler m_pfnUpdate;

  CSceneDisconnect(const CSceneDisconnect&) = delete;
  CSceneDisconnect& operator=(const CSceneDisconnect&) = delete;
};

#endif
