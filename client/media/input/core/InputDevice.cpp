/*
 * Keeps the key bytes and pointer state that a derived device fills in, and applies the lock and
 * button swap to them.
 */
#include "InputDevice.h"

#include <cstring>

CInputDevice::CInputDevice() : m_nX(0), m_nY(0), m_bLocked(0), m_bSwapped(0), m_bSecondary(0), m_bPrimary(0) {
  memset(m_Keys, 0, sizeof(m_Keys));
}

void CInputDevice::SetPointer(int32_t nX, int32_t nY, uint32_t bLeftDown, uint32_t bRightDown) {
  m_nX = nX;
  m_nY = nY;
  // The position is stored before this test, so the pointer still follows the mouse while the
  // buttons are locked.
  if (m_bLocked) return;
  uint32_t bLeft = bLeftDown ? 1 : 0;
  uint32_t bRight = bRightDown ? 1 : 0;
  m_bPrimary = m_bSwapped ? bRight : bLeft;
  m_bSecondary = m_bSwapped ? bLeft : bRight;
}

int CInputDevice::IsAnyKeyDown() const {
  for (uint32_t i = 0; i < 256; ++i)
    if (m_Keys[i] >= 128) return 1;
  return 0;
}

void CInputDevice::Lock() {
  ClearButtons();
  m_bLocked = 1;
}

void CInputDevice::Unlock() {
  ClearButtons();
  m_bLocked = 0;
}

void CInputDevice::ClearKeys() { memset(m_Keys, 0, sizeof(m_Keys)); }
