#include "ButtonCore.h"

CButtonCore::CButtonCore()
    : m_nState(0), m_nPending(0), m_bPressedOutside(0), m_bPressedInside(0), m_bHoverArmed(0), m_nSounds(0) {}

bool CButtonCore::InBox(const SUiBox& box, int32_t x, int32_t y, int32_t px, int32_t py) {
  // 64-bit sums: a hostile frame box near the int limits must not overflow.
  int64_t l = int64_t(box.s_nLeft) + x, r = int64_t(box.s_nRight) + x;
  int64_t t = int64_t(box.s_nTop) + y, b = int64_t(box.s_nBottom) + y;
  return l <= px && px <= r && t <= py && py <= b;
}

int32_t CButtonCore::React(CInputMgr* pInput, ELooks eLooks, EHit eHit, bool bOn) {
  m_nSounds = 0;
  const bool bDown = pInput->IsLButton() != 0;
  if (eHit == eHitBox) {
    if (!bOn || !pInput->IsClickReady()) return Off(eLooks, eHit, bDown);
    pInput->SetClickReady(0);
    return On(eLooks, eHit, bDown);
  }
  return bOn ? On(eLooks, eHit, bDown) : Off(eLooks, eHit, bDown);
}

int32_t CButtonCore::Off(ELooks eLooks, EHit eHit, bool bDown) {
  if (!bDown) {
    m_bPressedOutside = m_bPressedInside = 0;
    m_bHoverArmed = 1;
  } else if (!m_bPressedInside) {
    m_bPressedOutside = 1;
  }
  // A press that began on the button survives a drag off and back on; only the look goes.
  if (eHit == eHitRegion && (!bDown || !m_bPressedInside)) m_nState = 0;
  return eLooks == eLooksNone ? kLookSame : 0;
}

int32_t CButtonCore::On(ELooks eLooks, EHit eHit, bool bDown) {
  if (!bDown) {
    int32_t nLook = kLookSame;
    if (m_bPressedInside) {
      m_nState = 1;
      m_bPressedInside = 0;
      m_nSounds |= kSoundClick;  // the pressed look stays for this tick
    } else {
      m_bPressedOutside = 0;
      if (eLooks != eLooksNone) nLook = eLooks == eLooksPress ? 0 : 1;
      if (eHit == eHitRegion) m_nState = 0;
    }
    if (m_bHoverArmed) {
      m_nSounds |= kSoundHover;
      m_bHoverArmed = 0;
    }
    return nLook;
  }
  if (m_bPressedOutside) return kLookSame;  // a press from elsewhere never becomes a click
  m_bPressedInside = 1;
  if (eLooks == eLooksNone) return kLookSame;
  return eLooks == eLooksPress ? 1 : 2;
}
