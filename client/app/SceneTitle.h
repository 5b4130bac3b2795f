// CSceneTitle: scene kind 2: two full-screen pictures ("Title\title_bg.dms" and
// "Title\title_bg1.dms") faded one after the other, the sound set-up run in the first
// pause and the music in the second, then the slide to the server-select screen. Owns the
// sprite and both pictures. Made by the scene factory; main thread.
#ifndef Q7_APP_SCENETITLE_H
#define Q7_APP_SCENETITLE_H

#include <cstdint>

#include "GameObject.h"

class CDmsFile;
class CInputMgr;
class CSpriteAni;

class CSceneTitle : public CGameObject {
 public:
  CSceneTitle();
  ~CSceneTitle() override;

  int Init();
  int Load();
  void SetState(int32_t nState);
  void Update() override;
  void Draw() override;

  int32_t GetState() const { return m_nState; }

 private:
  typedef void (CSceneTitle::*Handler)();
  void UpdateWait();
  void UpdateFirst();
  void UpdateSecond();
  void UpdateNone() {}
  void DrawFaded();
  void DrawPlain();

  CInputMgr* m_pInput;
  CSpriteAni* m_pSprite;
  CDmsFile* m_pFirst;
  CDmsFile* m_pSecond;
  int32_t m_nCountdown;  // kept as the screen has it; nothing reads it
  int32_t m_bFadedIn;
  int32_t m_nState;
  Handler m_pfnUpdate;
  Handler m_pfnDraw;
};

#endif
