// CToolTip: the application's one help balloon. Owns its tip and background sprites
// ("public\tip.dms", "public\tip_bg.dms") and its font; the engine, input manager and cursor
// host are the application's. Created by no start-up step yet: screens that use it accept
// a null tooltip. Main thread: Load, then SetText on a help press, Update every tick, Draw
// every frame; Release (or the destructor) frees what Load made.
#ifndef Q7_UI_TOOLTIP_H
#define Q7_UI_TOOLTIP_H

#include "Font.h"
#include "SpriteAni.h"
#include "ToolTipCore.h"

// The application's cursor modes (1 arrow, 5 tip, 6 tip pressed), set by the balloon.
class ICursorHost {
 public:
  virtual ~ICursorHost() {}
  virtual void SetCursorMode(int32_t nMode) = 0;
};

class CToolTip {
 public:
  CToolTip();
  virtual ~CToolTip();

  // Font (6 x 12, normal weight, pFace), then the background and tip sets; 0 when a set
  // does not load (everything made so far is freed). pHost may be null.
  int Load(CSpeedEngineManager* pEngine, CInputMgr* pInput, ICursorHost* pHost, const char* pFace);
  // Frees the sprites and the font; idempotent.
  void Release();
  // Tip mode on with text n (0 to 18; others show text 0).
  void SetText(int32_t n) { m_Core.SetText(n); }
  // Tip mode off, balloon hidden, arrow cursor.
  void Close();
  // The tick: nothing while tip mode is off.
  void Update();
  // The balloon and its six outlined lines, while shown.
  void Draw();

  const CToolTipCore& GetCore() const { return m_Core; }

 private:
  void SetCursor(int32_t nMode) {
    if (m_pHost && nMode) m_pHost->SetCursorMode(nMode);
  }

  ICursorHost* m_pHost;
  CSpeedEngineManager* m_pEngine;
  CSpriteAni* m_pTip;
  CSpriteAni* m_pBackground;
  CFont m_Font;
  CInputMgr* m_pInput;
  CToolTipCore m_Core;  // text number, tip mode, shown flag, place

  CToolTip(const CToolTip&) = delete;
  CToolTip& operator=(const CToolTip&) = delete;
};

#endif
