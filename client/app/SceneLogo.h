// CSceneLogo: scene kind 1, the first screen: runs the input set-up, shows "logo\logo_bg.dms"
// and moves on to the title after 150 ticks at full fade or at the first key or click.
// Owns its picture; the input manager is the application's. Made by the scene factory,
// updated and drawn by the application on the main thread.
#ifndef Q7_APP_SCENELOGO_H
#define Q7_APP_SCENELOGO_H

#include <cstdint>

#include "GameObject.h"

class CInputMgr;
class CSpriteAni;

class CSceneLogo : public CGameObject {
 public:
  static const int32_t kCountdown = 150;

  CSceneLogo();
  ~CSceneLogo() override;

  int Init();
  int Load();
  void SetState(int32_t nState);
  void Update() override;
  void Draw() override;

  int32_t GetState() const { return m_nState; }
  int32_t GetCountdown() const { return m_nCountdown; }

 private:
  typedef void (CSceneLogo::*Handler)();
  void UpdateWait();
  void UpdateCount();
  void UpdateNone() {}
  void DrawPicture();
  bool IsNewInput() const;

  int32_t m_nCountdown;
  CInputMgr* m_pInput;
  CSpriteAni* m_pPicture;
  int32_t m_nState;
  Handler m_pfnUpdate;
  Handler m_pfnDraw;
};

#endif
