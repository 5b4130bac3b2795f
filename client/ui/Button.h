// CButton: the one-sprite buttons of every screen, window and console. Owns its sprite
// (CSpriteAni, frames are the looks) and, for CRgnButton, its polygon region; the engine,
// input manager and sound player are the owner's. The owner creates a kind, calls Create,
// then per tick Update and GetState, per frame Draw or DrawAt; main thread only. The click
// rules are CButtonCore's; a click is reported as state 1 in the tick of the release.
#ifndef Q7_UI_BUTTON_H
#define Q7_UI_BUTTON_H

#include <windows.h>

#include "ButtonCore.h"
#include "SpriteAni.h"

class CDxSound;
struct IDirectSoundBuffer;

class CButton {
 public:
  virtual ~CButton();

  // Enabled flag on (the kinds with Select also reset the look and the press).
  virtual void Enable() { m_bEnabled = 1; }
  virtual void Disable() { m_bEnabled = 0; }
  // Stores position and collaborators, loads the set pFile from pFolder; 0 without a file
  // or when the set does not load (the sprite is then freed).
  virtual int Create(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput, CDxSound* pSound,
                     const char* pFile, const char* pFolder);
  // Create without a sound player: the button plays nothing.
  virtual int CreateNoSound(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput, const char* pFile,
                            const char* pFolder);
  // Only the region kind keeps a polygon.
  virtual void SetPolygon(const POINT*, int32_t) {}
  // Sound buffers of the system sound list (not owned); null plays nothing.
  virtual void SetSounds(IDirectSoundBuffer* pHover, IDirectSoundBuffer* pClick);
  // Publishes the pending state; the kinds add their mouse rules.
  virtual void Update() { m_Core.Publish(); }
  virtual void UpdateRect() {}
  virtual void UpdateRgn() {}
  // Moves the button (and its hit box) to (x, y) and draws blended there when visible.
  virtual void DrawAt(int32_t x, int32_t y, int32_t nMode, int32_t nLevel);
  // The current frame at the position, when visible.
  virtual void Draw();
  // Pending state and sprite frame s: the next Update reports s.
  virtual void SetState(uint8_t s);
  virtual void SetFrame(int32_t n);
  virtual uint8_t GetState() const { return m_Core.GetState(); }
  virtual int32_t GetFrame() const { return m_pSprite ? m_pSprite->GetFrameNo() : 0; }
  virtual int32_t IsEnabled() const { return m_bEnabled; }

  void SetVisible(int32_t bVisible) { m_bVisible = bVisible ? 1 : 0; }
  void SetPos(int32_t x, int32_t y) {
    m_nX = x;
    m_nY = y;
  }
  int32_t IsVisible() const { return m_bVisible; }
  int32_t IsPointerOver() const { return m_bPointerOver; }
  uint32_t IsPressedInside() const { return m_Core.IsPressedInside(); }
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  CSpriteAni* GetSprite() const { return m_pSprite; }

 protected:
  CButton();
  // Steps 1 to 3 of every kind: publish, pointer over the current frame's box.
  void PublishAndHit();
  // The mouse rules with the box (bReact: the kind's reaction condition holds).
  void StepBox(CButtonCore::ELooks eLooks, bool bReact);
  // The answer of CButtonCore: look and sounds.
  void Apply(int32_t nLook);
  // The resetting Enable and Select of the press, hover and region kinds.
  void ResetTo(int32_t nFrame, int32_t bEnabled);
  bool HitBox() const;

  CSpeedEngineManager* m_pEngine;
  CSpriteAni* m_pSprite;
  CInputMgr* m_pInput;
  CDxSound* m_pSound;
  CButtonCore m_Core;  // state, pending state, press and hover flags
  int32_t m_bEnabled;
  int32_t m_bVisible;
  int32_t m_bHasRegion;
  int32_t m_bPointerOver;
  int32_t m_nX;
  int32_t m_nY;
  IDirectSoundBuffer* m_pHoverSound;
  IDirectSoundBuffer* m_pClickSound;

 private:
  CButton(const CButton&) = delete;
  CButton& operator=(const CButton&) = delete;
};

// Frames never change with the mouse; reacts while visible and not already clicked.
class CClickButton : public CButton {
 public:
  CClickButton() {}
  void Update() override;
};

// Frame 0 normal, 1 pressed; reacts while visible and enabled.
class CPressButton : public CButton {
 public:
  CPressButton() {}
  void Enable() override { ResetTo(0, 1); }
  void Update() override;
  // Shows frame n and ignores the mouse until Enable.
  virtual void Select(int32_t n) { ResetTo(n, 0); }
};

// Frame 0 normal, 1 pointer over it, 2 pressed; reacts while visible and enabled.
class CHoverButton : public CButton {
 public:
  CHoverButton() {}
  void Enable() override { ResetTo(0, 1); }
  void Update() override;
  virtual void Select(int32_t n) { ResetTo(n, 0); }
};

// A hover button hit by a polygon region (screen points, not moved with the button) once
// one is set; the region ignores the click token.
class CRgnButton : public CButton {
 public:
  CRgnButton() : m_hRgn(0) {}
  ~CRgnButton() override;
  void Enable() override { ResetTo(0, 1); }
  // Alternate fill; replaces (and frees) an earlier region; fewer than 3 points keep it.
  void SetPolygon(const POINT* pPoints, int32_t nCount) override;
  void Update() override;
  void UpdateRect() override { StepBox(CButtonCore::eLooksHover, true); }
  void UpdateRgn() override;
  virtual void Select(int32_t n) { ResetTo(n, 0); }

 private:
  HRGN m_hRgn;
};

#endif
