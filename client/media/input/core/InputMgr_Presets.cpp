// Key presets of CInputMgr: the four arrow layouts and the swapped-keys status.
#include "InputMgr.h"

namespace {

// Per preset A to D: entry 0, command 1, command 2, command 8, left, right, escape, up, down, Space.
const uint8_t kPresets[4][kKeyMapSize] = {
    {0, kScanLCtrl, kScanEnter, kScanTab, kScanLeft, kScanRight, kScanEsc, kScanUp, kScanDown, kScanSpace},
    {0, kScanLCtrl, kScanEnter, kScanTab, 75, 77, kScanEsc, 72, 80, kScanSpace},  // numeric pad 4 6 8 2
    {0, kScanLCtrl, kScanEnter, kScanTab, 30, 32, kScanEsc, 17, 31, kScanSpace},  // A D W S
    {0, kScanLCtrl, kScanEnter, kScanTab, 36, 38, kScanEsc, 23, 37, kScanSpace},  // J L I K
};

void Exchange(uint8_t& a, uint8_t& b) {
  uint8_t t = a;
  a = b;
  b = t;
}

}  // namespace

void CInputMgr::SetKeyPreset(int n) {
  if (n < 0 || n > 3) return;
  for (int i = 0; i < kKeyMapSize; ++i) m_KeyMap[i] = kPresets[n][i];
}

void CInputMgr::SelectKeyPreset(int n) {
  if (n >= 1 && n <= 4) SetKeyPreset(n - 1);
  m_nPreset = n;
}

void CInputMgr::SwapKeys() {
  Exchange(m_KeyMap[kMapCmd1], m_KeyMap[kMapSpace]);
  Exchange(m_KeyMap[kMapLeft], m_KeyMap[kMapRight]);
  Exchange(m_KeyMap[kMapUp], m_KeyMap[kMapDown]);
}
