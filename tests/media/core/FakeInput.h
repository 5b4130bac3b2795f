// Test helper: an input device whose next key array and pointer the test sets by hand.
#ifndef Q7_TESTS_FAKEINPUT_H
#define Q7_TESTS_FAKEINPUT_H

#include <cstring>
#include <vector>

#include "InputDevice.h"
#include "InputMgr.h"

class CFakeInput : public CInputDevice {
 public:
  CFakeInput() { memset(m_Next, 0, sizeof(m_Next)); }

  // Holds exactly these keys from the next read on.
  void Hold(const std::vector<uint8_t>& keys) {
    memset(m_Next, 0, sizeof(m_Next));
    for (uint8_t k : keys) m_Next[k] = 0x80;
  }
  void Pointer(int32_t nX, int32_t nY, bool bLeft, bool bRight = false) {
    m_nNextX = nX;
    m_nNextY = nY;
    m_bNextLeft = bLeft;
    m_bNextRight = bRight;
  }

  void ReadKeyboard() override {
    ++m_nKeyboardReads;
    memcpy(m_Keys, m_Next, sizeof(m_Keys));
  }
  void ReadPointer() override { SetPointer(m_nNextX, m_nNextY, m_bNextLeft, m_bNextRight); }

  int m_nKeyboardReads = 0;

 private:
  uint8_t m_Next[256];
  int32_t m_nNextX = 0;
  int32_t m_nNextY = 0;
  bool m_bNextLeft = false;
  bool m_bNextRight = false;
};

// An input manager on a fake device with preset A.
struct SFakeInputMgr {
  SFakeInputMgr() : pDevice(new CFakeInput()) {
    mgr.Attach(pDevice);
    mgr.SelectKeyPreset(1);
  }
  // Holds the keys for one tick.
  void Tick(const std::vector<uint8_t>& keys) {
    pDevice->Hold(keys);
    mgr.Poll();
  }
  CInputMgr mgr;
  CFakeInput* pDevice;  // owned by mgr
};

#endif
