/*
 * Turns the raw state of the attached device into one set of key codes, a pointer position and a
 * double-click flag per tick. Poll reads the device first, then runs the double-click and channel
 * steps, which work on that fresh state. Lock and Unlock both go through Reset and pass the change
 * on to the device, so no press from before the switch is left over.
 */
#include "InputMgr.h"

#include <cstring>

namespace {

// F1 to F12 by number.
const uint8_t kFKeyScan[12] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, kScanF11, kScanF12};

int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

}  // namespace

CInputMgr::CInputMgr()
    : m_pDevice(0), m_nCmd(0), m_nHorz(0), m_nVert(0), m_nEdit(0), m_nFunc(0), m_nFKey(0), m_bCmdLatch(0),
      m_bSpaceFree(1), m_FirstClick{0, 0}, m_bClickPending(0), m_bDoubleClick(0), m_nReleaseTicks(0),
      m_nPreset(0), m_Pointer{0, 0}, m_bEnabled(1), m_bClickReady(0), m_bLocked(0), m_bKeyboardHeld(0) {
  for (uint32_t& bOn : m_bChannelOn) bOn = 1;
  memset(m_KeyMap, 0, sizeof(m_KeyMap));
}

CInputMgr::~CInputMgr() { delete m_pDevice; }

int CInputMgr::Attach(CInputDevice* pDevice) {
  if (!pDevice) return 0;
  // Attaching the same device again must not delete it.
  if (pDevice != m_pDevice) delete m_pDevice;
  m_pDevice = pDevice;
  return 1;
}

void CInputMgr::Poll() {
  if (!m_bEnabled || !m_pDevice) return;  // the channels keep their last codes
  m_bClickReady = 1;
  // While held, the key bytes stay at the zeros that Reset wrote.
  if (!m_bKeyboardHeld) m_pDevice->ReadKeyboard();
  m_pDevice->ReadPointer();
  m_Pointer.s_nX = m_pDevice->GetX();
  m_Pointer.s_nY = m_pDevice->GetY();
  m_nCmd = m_nHorz = m_nVert = m_nEdit = m_nFunc = 0;
  m_bDoubleClick = 0;
  if (m_bLocked) return;
  PollDoubleClick();
  PollChannels();
}

// The first press stores its position, ticks with the button up are counted, and the next press is
// compared with both. Up for 15 ticks still counts and 16 does not; x going from 100 to 109 counts
// and 110 does not.
void CInputMgr::PollDoubleClick() {
  if (!m_pDevice->IsPrimary()) {
    // Stops at the maximum so that a long idle time cannot overflow the counter.
    if (m_nReleaseTicks < INT32_MAX) ++m_nReleaseTicks;
    return;
  }
  if (!m_bClickPending) {
    m_bClickPending = 1;
    m_FirstClick = m_Pointer;
    m_nReleaseTicks = 0;
    return;
  }
  if (m_nReleaseTicks == 0) return;  // still the first press
  // The pair ends here whether or not it matched; if the button is still down at the next tick,
  // that becomes a new first press.
  m_bClickPending = 0;
  if (m_nReleaseTicks < kDoubleClickTicks && Distance(m_FirstClick.s_nX, m_Pointer.s_nX) < kDoubleClickSpan &&
      Distance(m_FirstClick.s_nY, m_Pointer.s_nY) < kDoubleClickSpan)
    m_bDoubleClick = 1;
}

void CInputMgr::PollChannels() {
  if (m_bChannelOn[kChanCmd]) {
    // One code per press: nothing more until all three command keys are up.
    if (IsMapped(kMapCmd1) && !m_bCmdLatch) {
      m_nCmd = kCodeCmd1;
      m_bCmdLatch = 1;
    } else if (IsMapped(kMapCmd2) && !m_bCmdLatch) {
      m_nCmd = kCodeCmd2;
      m_bCmdLatch = 1;
    } else if (IsMapped(kMapCmd8) && !m_bCmdLatch) {
      m_nCmd = kCodeCmd8;
      m_bCmdLatch = 1;
    } else if (!IsMapped(kMapCmd1) && !IsMapped(kMapCmd2) && !IsMapped(kMapCmd8)) {
      m_bCmdLatch = 0;
    }
  }
  if (m_bChannelOn[kChanHorz]) {
    // The later test wins: right beats left, and below, down beats up, which beats escape.
    if (IsMapped(kMapLeft)) m_nHorz = kCodeLeft;
    if (IsMapped(kMapRight)) m_nHorz = kCodeRight;
  }
  if (m_bChannelOn[kChanVert]) {
    if (IsMapped(kMapEscape)) m_nVert = kCodeEscape;
    if (IsMapped(kMapUp)) m_nVert = kCodeUp;
    if (IsMapped(kMapDown)) m_nVert = kCodeDown;
  }
  if (m_bChannelOn[kChanEdit]) {
    // Needs the horizontal and vertical codes of this tick, so those channels must be handled
    // first. Space held alone also blocks IsFKey through m_bSpaceFree.
    if (IsMapped(kMapSpace) && m_nHorz == 0 && m_nVert == 0) {
      m_nEdit = kCodeSpace;
      m_bSpaceFree = 0;
    } else {
      m_bSpaceFree = 1;
    }
    if (IsKey(kScanDelete)) m_nEdit = kCodeDelete;
    if (IsKey(kScanBack)) m_nEdit = kCodeBack;
  }
  if (m_bChannelOn[kChanFKey]) {
    // With several keys down the highest number wins; F3 has i = 2 and gives 53.
    for (uint32_t i = 0; i < 12; ++i)
      if (IsKey(kFKeyScan[i])) m_nFKey = static_cast<uint8_t>(kCodeF1 + i);
  }
}

void CInputMgr::GetMousePos(SPoint* pOut) const {
  if (pOut) *pOut = m_Pointer;
}

void CInputMgr::Lock() {
  m_bLocked = 1;
  m_bKeyboardHeld = 1;
  Reset();
  if (m_pDevice) m_pDevice->Lock();
}

void CInputMgr::Unlock() {
  m_bLocked = 0;
  m_bKeyboardHeld = 0;
  Reset();
  if (m_pDevice) m_pDevice->Unlock();
}

void CInputMgr::Reset() {
  // The command latch is not cleared, so a command key held right through a lock does not send its
  // code again afterwards.
  m_nCmd = m_nHorz = m_nVert = m_nEdit = m_nFunc = m_nFKey = 0;
  m_bClickPending = 0;
  m_bDoubleClick = 0;
  if (m_pDevice) {
    m_pDevice->ClearKeys();
    m_pDevice->ClearButtons();
  }
}

int CInputMgr::IsFKey(int n) const {
  if (n < 1 || n > 12 || !m_bSpaceFree) return 0;
  return IsKey(kFKeyScan[n - 1]);
}

void CInputMgr::SetSwap(uint32_t bOn) {
  if (m_pDevice) m_pDevice->SetSwap(bOn);
}
