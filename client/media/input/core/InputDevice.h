// CInputDevice: the raw keyboard and pointer state of one tick (256 key bytes by scan
// code, pointer position, the two buttons) and the platform-free rules on it. The
// device (CDxInput, or a test's fake) fills it in ReadKeyboard and ReadPointer; owned by
// CInputMgr, main thread only.
#ifndef Q7_MEDIA_INPUT_CORE_INPUTDEVICE_H
#define Q7_MEDIA_INPUT_CORE_INPUTDEVICE_H

#include <cstdint>

class CInputDevice {
 public:
  CInputDevice();
  virtual ~CInputDevice() {}

  // Fills the key array; a failed read keeps the earlier contents.
  virtual void ReadKeyboard() = 0;
  // Reads position and buttons, then hands them to SetPointer.
  virtual void ReadPointer() = 0;

  // Position always; the buttons only while unlocked, exchanged while swapped.
  void SetPointer(int32_t nX, int32_t nY, uint32_t bLeftDown, uint32_t bRightDown);
  // 1 when the key's byte is 128 or more.
  int IsKeyDown(uint8_t nScan) const { return m_Keys[nScan] >= 128; }
  // 1 when any of the 256 keys is down.
  int IsAnyKeyDown() const;
  // Buttons 0 and no longer read until Unlock.
  void Lock();
  // Buttons 0, read again.
  void Unlock();
  // All 256 key bytes 0.
  void ClearKeys();
  // Both buttons 0.
  void ClearButtons() { m_bPrimary = m_bSecondary = 0; }
  void SetSwap(uint32_t bOn) { m_bSwapped = bOn ? 1 : 0; }

  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  uint32_t IsPrimary() const { return m_bPrimary; }
  uint32_t IsSecondary() const { return m_bSecondary; }
  uint32_t* GetPrimaryPtr() { return &m_bPrimary; }
  uint8_t* GetKeys() { return m_Keys; }

 protected:
  int32_t m_nX;
  int32_t m_nY;
  uint32_t m_bLocked;
  uint32_t m_bSwapped;
  uint32_t m_bSecondary;
  uint32_t m_bPrimary;
  uint8_t m_Keys[256];
};

#endif
