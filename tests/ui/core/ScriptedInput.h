// Test helper: an input manager on a device that the test scripts tick by tick (pointer
// and buttons), with Tick standing for the application's Poll at the start of a tick.
#ifndef Q7_TESTS_UI_SCRIPTEDINPUT_H
#define Q7_TESTS_UI_SCRIPTEDINPUT_H

#include "InputDevice.h"
#include "InputMgr.h"

class CScriptedDevice : public CInputDevice {
 public:
  void ReadKeyboard() override {}
  void ReadPointer() override { SetPointer(m_nNextX, m_nNextY, m_bNextLeft, m_bNextRight); }
  int32_t m_nNextX = 0;
  int32_t m_nNextY = 0;
  bool m_bNextLeft = false;
  bool m_bNextRight = false;
};

struct SScriptedInput {
  SScriptedInput() : pDevice(new CScriptedDevice()) { mgr.Attach(pDevice); }
  // One tick with the pointer at (x, y) and the buttons as given; frees the click token.
  void Tick(int32_t x, int32_t y, bool bLeft, bool bRight = false) {
    pDevice->m_nNextX = x;
    pDevice->m_nNextY = y;
    pDevice->m_bNextLeft = bLeft;
    pDevice->m_bNextRight = bRight;
    mgr.Poll();
  }
  CInputMgr mgr;
  CScriptedDevice* pDevice;  // owned by mgr
};

#endif
