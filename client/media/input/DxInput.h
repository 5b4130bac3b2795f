// CDxInput: the DirectInput 8 keyboard and the system cursor as a CInputDevice. Owns
// the DirectInput object and the keyboard device. Made by CreateDxInputDevice and owned
// by the CInputMgr it is attached to, on the main thread: Init, CreateKeyboard, then the
// reads once a tick; Release.
#ifndef Q7_MEDIA_INPUT_DXINPUT_H
#define Q7_MEDIA_INPUT_DXINPUT_H

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <windows.h>
#include <dinput.h>

#include "InputDevice.h"

class CDxInput : public CInputDevice {
 public:
  CDxInput();
  virtual ~CDxInput();

  // Creates the DirectInput object; 0 after the box "DirectInputCreate Error!".
  int Init(HWND hWnd, HINSTANCE hInstance);
  // Creates, formats and acquires the keyboard; 0 after its box, with everything released.
  int CreateKeyboard();
  // The 256 key bytes; a lost keyboard is acquired again and keeps the earlier bytes.
  void ReadKeyboard() override;
  // Cursor position in the window's client coordinates, and the buttons.
  void ReadPointer() override;
  // Unacquires and releases the devices and the DirectInput object; safe to call twice.
  void Release();

 private:
  // Shows the keyboard failure box, releases everything and returns 0.
  int Fail(const char* pText);

  IDirectInput8A* m_pInput;
  IDirectInputDevice8A* m_pKeyboard;
  IDirectInputDevice8A* m_pMouse;
  HWND m_hWnd;
  HINSTANCE m_hInstance;
  DIMOUSESTATE m_MouseState;

  CDxInput(const CDxInput&) = delete;
  CDxInput& operator=(const CDxInput&) = delete;
};

#endif
