// CInputMgr: what the screens poll once a tick: six key channels with latches, the
// bound-key map and its presets, the pointer and buttons, double click, the click token
// and the transition lock. Owns the CInputDevice given to Attach (on Windows InitInputMgr
// makes the DirectInput one). The application creates it and runs Poll once a tick on the
// main thread; screens, windows and buttons then read it in the same tick.
#ifndef Q7_MEDIA_INPUT_CORE_INPUTMGR_H
#define Q7_MEDIA_INPUT_CORE_INPUTMGR_H

#include <cstdint>

#include "InputDevice.h"

// DirectInput scan codes the client tests by number.
enum EScan : uint8_t {
  kScanEsc = 1,
  kScanBack = 14,
  kScanTab = 15,
  kScanEnter = 28,
  kScanLCtrl = 29,
  kScanLAlt = 56,
  kScanSpace = 57,
  kScanF1 = 59,  // F1 to F10 are 59 to 68
  kScanF11 = 87,
  kScanF12 = 88,
  kScanRCtrl = 157,
  kScanRAlt = 184,
  kScanUp = 200,
  kScanLeft = 203,
  kScanRight = 205,
  kScanDown = 208,
  kScanDelete = 211,
};

// Entries of the bound-key map (entry 0 is not read).
enum EKeyMap { kMapCmd1 = 1, kMapCmd2, kMapCmd8, kMapLeft, kMapRight, kMapEscape, kMapUp, kMapDown, kMapSpace,
               kKeyMapSize };

// Channel codes.
enum EKeyCode : uint8_t {
  kCodeCmd1 = 1, kCodeCmd2 = 2, kCodeLeft = 3, kCodeRight = 4, kCodeEscape = 5, kCodeUp = 6, kCodeDown = 7,
  kCodeCmd8 = 8, kCodeSpace = 9, kCodeDelete = 10, kCodeBack = 11, kCodeF1 = 51  // F1 to F12: 51 to 62
};

struct SPoint {
  int32_t s_nX;
  int32_t s_nY;
};

class CInputMgr {
 public:
  static const int32_t kDoubleClickTicks = 16;  // the button must be up for fewer ticks
  static const int32_t kDoubleClickSpan = 10;   // and the presses lie closer on each axis

  CInputMgr();
  ~CInputMgr();

  // Takes ownership of a device (deleting any earlier one); 0 for null.
  int Attach(CInputDevice* pDevice);

  // The tick: reads the device and sets the channels, buttons and double click.
  void Poll();

  uint8_t GetCmdKey() const { return m_nCmd; }
  uint8_t GetHorzKey() const { return m_nHorz; }
  uint8_t GetVertKey() const { return m_nVert; }
  uint8_t GetEditKey() const { return m_nEdit; }
  uint8_t GetFuncKey() const { return m_nFunc; }
  uint8_t GetFKey() const { return m_nFKey; }

  void GetMousePos(SPoint* pOut) const;
  // Address of the pointer position, read live by the banner.
  const SPoint* GetMousePosPtr() const { return &m_Pointer; }
  int IsLButton() const { return m_pDevice && m_pDevice->IsPrimary(); }
  int IsRButton() const { return m_pDevice && m_pDevice->IsSecondary(); }
  // Address of the device's primary-button flag; null without a device.
  const uint32_t* GetLButtonPtr() const { return m_pDevice ? m_pDevice->GetPrimaryPtr() : 0; }
  int IsDoubleClick() const { return m_bDoubleClick; }

  // The click token: 1 at every tick; the control that takes a click sets it to 0.
  void SetClickReady(uint32_t bReady) { m_bClickReady = bReady ? 1 : 0; }
  int IsClickReady() const { return m_bClickReady; }

  void Enable() { m_bEnabled = 1; }
  void Disable() { m_bEnabled = 0; }
  int IsEnabled() const { return m_bEnabled; }
  // Transitions: nothing but the pointer position reaches the screens while locked.
  void Lock();
  void Unlock();
  int IsLocked() const { return m_bLocked; }
  // Channels, key bytes, pending click, double click and buttons all 0.
  void Reset();

  int IsAnyKey() const { return m_pDevice && m_pDevice->IsAnyKeyDown(); }
  int IsKey(uint8_t nScan) const { return m_pDevice && m_pDevice->IsKeyDown(nScan); }
  int IsCtrl() const { return IsKey(kScanLCtrl) || IsKey(kScanRCtrl); }
  int IsAlt() const { return IsKey(kScanLAlt) || IsKey(kScanRAlt); }
  // Function key n (1 to 12) down while Space is not held alone; 0 for other n.
  int IsFKey(int n) const;
  int IsF1() const { return IsFKey(1); }
  int IsF2() const { return IsFKey(2); }
  int IsF3() const { return IsFKey(3); }
  int IsF4() const { return IsFKey(4); }
  int IsF5() const { return IsFKey(5); }
  int IsF6() const { return IsFKey(6); }
  int IsF7() const { return IsFKey(7); }
  int IsF8() const { return IsFKey(8); }
  int IsF9() const { return IsFKey(9); }
  int IsF10() const { return IsFKey(10); }
  int IsF11() const { return IsFKey(11); }
  int IsF12() const { return IsFKey(12); }
  int IsSpaceFree() const { return m_bSpaceFree; }
  void SetSwap(uint32_t bOn);

  // Key presets A to D (0 to 3) into the map; other values change nothing.
  void SetKeyPreset(int n);
  // Preset n (1 to 4) into the map and n stored as the selected preset (any n is stored).
  void SelectKeyPreset(int n);
  // The stored preset again; undoes a swap.
  void ApplyKeyPreset() { SelectKeyPreset(m_nPreset); }
  // Command 1 with Space, left with right, up with down; twice restores the map.
  void SwapKeys();
  int GetKeyPreset() const { return m_nPreset; }
  uint8_t GetMappedKey(int nEntry) const { return nEntry >= 0 && nEntry < kKeyMapSize ? m_KeyMap[nEntry] : 0; }

  // The device, for its owner's wrappers and tests; null before Attach.
  CInputDevice* GetDevice() { return m_pDevice; }

 private:
  int IsMapped(int nEntry) const { return IsKey(m_KeyMap[nEntry]); }
  void PollDoubleClick();
  void PollChannels();

  enum { kChanCmd, kChanHorz, kChanVert, kChanEdit, kChanFunc, kChanFKey, kChannels };

  CInputDevice* m_pDevice;
  uint8_t m_nCmd;
  uint8_t m_nHorz;
  uint8_t m_nVert;
  uint8_t m_nEdit;
  uint8_t m_nFunc;
  uint8_t m_nFKey;
  uint32_t m_bCmdLatch;
  uint32_t m_bChannelOn[kChannels];
  uint32_t m_bSpaceFree;
  uint8_t m_KeyMap[kKeyMapSize];
  SPoint m_FirstClick;
  uint32_t m_bClickPending;
  uint32_t m_bDoubleClick;
  int32_t m_nReleaseTicks;
  int32_t m_nPreset;
  SPoint m_Pointer;
  uint32_t m_bEnabled;
  uint32_t m_bClickReady;
  uint32_t m_bLocked;
  uint32_t m_bKeyboardHeld;

  CInputMgr(const CInputMgr&) = delete;
  CInputMgr& operator=(const CInputMgr&) = delete;
};

#endif
