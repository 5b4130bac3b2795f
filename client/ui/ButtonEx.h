// CButtonEx: the four-image buttons (messenger, mission-room controls): one sprite per look
// (0 normal, 1 pointer over or pressed, 2 pressed, 3 chosen by the owner only), each playing
// its own animation while current. Owns the images it loaded; engine, input and sound player
// are the owner's. Create once, then per tick Update and GetState, per frame Draw or DrawAt;
// main thread only. The click rules are CButtonCore's; SetState acts at once and every
// Update starts by clearing the state.
#ifndef Q7_UI_BUTTONEX_H
#define Q7_UI_BUTTONEX_H

#include "ButtonCore.h"
#include "SpriteAni.h"

class CDxSound;
struct IDirectSoundBuffer;

class CButtonEx {
 public:
  static const int kImages = 4;

  virtual ~CButtonEx();

  virtual void Enable() { m_bEnabled = 1; }
  virtual void Disable() { m_bEnabled = 0; }
  // Loads each given file (null: that image stays absent) from pFolder; 0 as soon as one
  // fails (every image is then freed); then image 0 current and 1.
  virtual int Create(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput, CDxSound* pSound,
                     const char* pFile0, const char* pFile1, const char* pFile2, const char* pFile3,
                     const char* pFolder);
  // The same without a sound player; all four files are required (0 otherwise).
  virtual int CreateNoSound(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput,
                            const char* pFile0, const char* pFile1, const char* pFile2, const char* pFile3,
                            const char* pFolder);
  virtual void SetSounds(IDirectSoundBuffer* pHover, IDirectSoundBuffer* pClick);
  // State 0 and one animation tick of the current image; the kinds add their mouse rules.
  virtual void Update();
  virtual void DrawAt(int32_t x, int32_t y, int32_t nMode, int32_t nLevel);
  virtual void Draw();
  // State k and image k current (images that exist only).
  virtual void SetState(uint8_t k);
  virtual void SetImage(int32_t k);
  virtual uint8_t GetState() const { return m_Core.GetState(); }
  virtual int32_t GetLook() const { return m_nLook; }
  virtual int32_t IsEnabled() const { return m_bEnabled; }

  void SetVisible(int32_t bVisible) { m_bVisible = bVisible ? 1 : 0; }
  int32_t IsPointerOver() const { return m_bPointerOver; }
  // The index of the current image; -1 without one.
  int32_t GetImage() const;
  CSpriteAni* GetCurrent() const { return m_pCurrent; }

 protected:
  CButtonEx();
  void ReleaseImages();
  bool HitCurrent() const;
  // The mouse rules on the current image's box (bReact: the kind's condition holds).
  void StepBox(CButtonCore::ELooks eLooks, bool bReact, bool bKeepLook);
  // The resetting Enable and Select of the press, hover and state kinds.
  void ResetTo(int32_t k, int32_t bEnabled);
  bool HasImage(int32_t k) const { return k >= 0 && k < kImages && m_pImages[k]; }

  CSpeedEngineManager* m_pEngine;
  CSpriteAni* m_pCurrent;
  CSpriteAni* m_pImages[kImages];
  CInputMgr* m_pInput;
  CDxSound* m_pSound;
  CButtonCore m_Core;  // state and the press and hover flags (no pending state here)
  int32_t m_bEnabled;
  int32_t m_bVisible;
  int32_t m_nLook;
  int32_t m_bPointerOver;
  int32_t m_nX;
  int32_t m_nY;
  IDirectSoundBuffer* m_pHoverSound;
  IDirectSoundBuffer* m_pClickSound;

 private:
  CButtonEx(const CButtonEx&) = delete;
  CButtonEx& operator=(const CButtonEx&) = delete;
};

// Images never change with the mouse; reacts while visible.
class CClickButtonEx : public CButtonEx {
 public:
  CClickButtonEx() {}
  void Update() override;
};

// Image 0 normal, 1 pressed.
class CPressButtonEx : public CButtonEx {
 public:
  CPressButtonEx() {}
  void Enable() override { ResetTo(0, 1); }
  void Update() override;
  virtual void Select(int32_t k) { ResetTo(k, 0); }
};

// Image 0 normal, 1 pointer over it, 2 pressed.
class CHoverButtonEx : public CButtonEx {
 public:
  CHoverButtonEx() {}
  void Enable() override { ResetTo(0, 1); }
  void Update() override;
  virtual void Select(int32_t k) { ResetTo(k, 0); }
};

// As the hover kind, and GetLook tells 0 normal, 1 over it, 2 held down on it.
class CStateButtonEx : public CButtonEx {
 public:
  CStateButtonEx() {}
  void Enable() override { ResetTo(0, 1); }
  void Update() override;
  virtual void Select(int32_t k) { ResetTo(k, 0); }
};

#endif
