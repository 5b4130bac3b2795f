// CButtonCore: the platform-free click rules shared by every button kind: the published and
// pending state, the press flags, the hover arming and the click token of CInputMgr. The
// button (CButton, CButtonEx) owns one, hands it the hit result of its sprite each tick and
// applies the look and the sounds it answers. Main thread only; owns nothing.
#ifndef Q7_UI_CORE_BUTTONCORE_H
#define Q7_UI_CORE_BUTTONCORE_H

#include <cstdint>

#include "InputMgr.h"

// A hit box: left, top, right, bottom (all edges belong to it).
struct SUiBox {
  int32_t s_nLeft;
  int32_t s_nTop;
  int32_t s_nRight;
  int32_t s_nBottom;
};

class CButtonCore {
 public:
  // Which looks the mouse switches: none (click kind), 0/1 (press kind) or 0/1/2 (hover kinds).
  enum ELooks { eLooksNone, eLooksPress, eLooksHover };
  // How the pointer was tested: by the box with the click token, or by a region without it.
  enum EHit { eHitBox, eHitRegion };
  enum { kSoundHover = 1, kSoundClick = 2 };
  enum { kLookSame = -1 };

  CButtonCore();

  // The box moved by (x, y) holds (px, py), edges included.
  static bool InBox(const SUiBox& box, int32_t x, int32_t y, int32_t px, int32_t py);

  // Start of a tick of the one-sprite buttons: state = pending, pending = 0.
  void Publish() {
    m_nState = m_nPending;
    m_nPending = 0;
  }
  // One tick of the mouse rules on a pointer that is (bOn) or is not on the button.
  // Returns the look to show (kLookSame: unchanged); GetSounds tells what to play.
  int32_t React(CInputMgr* pInput, ELooks eLooks, EHit eHit, bool bOn);
  // Select and the resetting Enable: state and both press flags 0.
  void ResetPress() {
    m_nState = 0;
    m_bPressedInside = m_bPressedOutside = 0;
  }

  void SetPending(uint8_t n) { m_nPending = n; }
  void SetState(uint8_t n) { m_nState = n; }
  uint8_t GetState() const { return m_nState; }
  uint8_t GetPending() const { return m_nPending; }
  uint32_t GetSounds() const { return m_nSounds; }
  uint32_t IsPressedInside() const { return m_bPressedInside; }
  uint32_t IsPressedOutside() const { return m_bPressedOutside; }

 private:
  int32_t Off(ELooks eLooks, EHit eHit, bool bDown);
  int32_t On(ELooks eLooks, EHit eHit, bool bDown);

  uint8_t m_nState;
  uint8_t m_nPending;
  uint32_t m_bPressedOutside;
  uint32_t m_bPressedInside;
  uint32_t m_bHoverArmed;
  uint32_t m_nSounds;  // kSound bits of the last React
};

#endif
