// CBanner: the advertising strip of the lobby-type screens: the screen's picture between
// an upper and a lower edge ("banner\"), the exit button, and the link file of the screen
// kinds; slides out, stays away, slides back in, and on a click minimises the game and
// opens the kind's web link through the shell seam. Owns sprites, button and links; the
// engine, input, sound and host are the application's. Main thread: Init, SetTimes; per
// screen Reset, LoadImage, Update each tick, Draw each frame; Release.
#ifndef Q7_UI_BANNER_H
#define Q7_UI_BANNER_H

#include <windows.h>

#include "BannerLinks.h"
#include "BannerPhase.h"
#include "Button.h"
#include "InputMgr.h"
#include "SpriteAni.h"
#include "ToolTip.h"

class CDxSound;
class CSoundTable;

// What the banner asks of the application: the cursor (2 hand, 1 arrow) and minimising.
class IBannerHost : public ICursorHost {
 public:
  virtual void Minimize() = 0;
};

class CBanner {
 public:
  CBanner();
  virtual ~CBanner();

  // Edges, the exit button at (653, 529) with the system sounds 0 and 2 (pSounds may be
  // null: silent), the mouse references, open phase, the links; 0 (everything freed) when
  // a sprite, the button or the link file fails. pHost may be null; hOwner owns the boxes
  // and the shell call.
  int Init(HWND hOwner, CSpeedEngineManager* pEngine, CInputMgr* pInput, CDxSound* pSound, CSoundTable* pSounds,
           IBannerHost* pHost);
  // The link file "kor\banner\banner.dat" below the data root; 0 after the box
  // "banner.dat Read Error!" (caption "kor\banner\").
  int ReadLinks();
  void SetTimes(int32_t nSlide, int32_t nClosed) { m_Phase.SetTimes(nSlide, nClosed); }
  // The picture pFile from "banner\" (none when it fails: 0) and the screen kind 0..7
  // (another kind opens no link).
  int LoadImage(const char* pFile, int32_t nKind);
  // Counter 0, closed phase.
  void Reset() { m_Phase.Reset(); }
  void Update();
  void Draw();
  void SetPos(int32_t x, int32_t y) {
    m_Pos.s_nX = x;
    m_Pos.s_nY = y;
  }
  SPoint& GetPos() { return m_Pos; }
  // Size of the upper edge's current frame ((0, 0) before Init).
  void GetSize(SAniPoint& size) const;

  // The exit button's GetState, GetFrameCount, Enable, IsEnabled, SetState, Select(3);
  // before Init they read 0 and do nothing.
  uint8_t GetButtonState() const { return m_pButton ? m_pButton->GetState() : 0; }
  int32_t GetButtonFrameCount() const;
  void EnableButton() {
    if (m_pButton) m_pButton->Enable();
  }
  int32_t IsButtonEnabled() const { return m_pButton ? m_pButton->IsEnabled() : 0; }
  void SetButtonState(uint8_t s) {
    if (m_pButton) m_pButton->SetState(s);
  }
  void DisableButton() {
    if (m_pButton) m_pButton->Select(3);
  }

  // The kind's link, when it is a web address: the game minimised and the address opened
  // ("open", shown normally); any other link opens nothing.
  void OnClick();
  // Frees sprites, button and links; idempotent.
  void Release();

  const CBannerPhase& GetPhase() const { return m_Phase; }
  const CBannerLinks& GetLinks() const { return m_Links; }
  int32_t GetKind() const { return m_nKind; }

 private:
  void DrawPicture(CSpriteAni& sprite, int32_t x, int32_t y, int32_t nHeight);

  HWND m_hOwner;
  CSpeedEngineManager* m_pEngine;
  CSpriteAni m_Upper;
  CSpriteAni m_Lower;
  CSpriteAni* m_pPicture;
  CRgnButton* m_pButton;
  CBannerLinks m_Links;
  SPoint m_Pos;
  const SPoint* m_pMouse;
  const uint32_t* m_pLButton;
  CBannerPhase m_Phase;
  int32_t m_nKind;
  IBannerHost* m_pHost;
  bool m_bReady;

  CBanner(const CBanner&) = delete;
  CBanner& operator=(const CBanner&) = delete;
};

#endif
