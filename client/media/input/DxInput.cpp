/*
 * Reads the keyboard through DirectInput and the pointer through the Win32 cursor calls, leaving
 * both in the state inherited from CInputDevice. Init has to succeed before CreateKeyboard, which
 * needs the DirectInput object. A failure while setting up the keyboard goes through Fail, which
 * releases that object too, so a new attempt starts again at Init.
 */
#include "DxInput.h"

#include <cstring>

#include "AppSys.h"
#include "ComRelease.h"
#include "InputMgr.h"

CDxInput::CDxInput() : m_pInput(0), m_pKeyboard(0), m_pMouse(0), m_hWnd(0), m_hInstance(0) {
  memset(&m_MouseState, 0, sizeof(m_MouseState));
}

CDxInput::~CDxInput() { Release(); }

int CDxInput::Init(HWND hWnd, HINSTANCE hInstance) {
  // Lets go of what an earlier Init made before its pointer is overwritten.
  Release();
  m_hWnd = hWnd;
  m_hInstance = hInstance;
  void* pInput = 0;
  if (FAILED(DirectInput8Create(hInstance, 0x0800, IID_IDirectInput8A, &pInput, NULL)) || !pInput) {
    AppMessageBox(hWnd, "DirectInputCreate Error!", "Error", MB_OK);
    return 0;
  }
  m_pInput = static_cast<IDirectInput8A*>(pInput);
  return 1;
}

int CDxInput::CreateKeyboard() {
  if (!m_pInput) return 0;
  if (FAILED(m_pInput->CreateDevice(GUID_SysKeyboard, &m_pKeyboard, NULL)) || !m_pKeyboard) {
    m_pKeyboard = 0;
    return Fail("KeyBoard CreateDevice Error!");
  }
  if (FAILED(m_pKeyboard->SetDataFormat(&c_dfDIKeyboard))) return Fail("KeyBoard SetDataFormat Error!");
  // Background access keeps the keyboard readable while another window is in front.
  if (FAILED(m_pKeyboard->SetCooperativeLevel(m_hWnd, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND)))
    return Fail("KeyBoard SetCooperativeLevel Error!");
  if (FAILED(m_pKeyboard->Acquire())) return Fail("KeyBoard Acquire Error!");
  return 1;
}

int CDxInput::Fail(const char* pText) {
  AppMessageBox(m_hWnd, pText, "Error", MB_OK);
  Release();
  return 0;
}

void CDxInput::ReadKeyboard() {
  if (!m_pKeyboard) return;
  uint8_t keys[256];
  // Reading into a local buffer leaves m_Keys untouched when the call fails.
  HRESULT hr = m_pKeyboard->GetDeviceState(sizeof(keys), keys);
  if (SUCCEEDED(hr)) {
    memcpy(m_Keys, keys, sizeof(m_Keys));
  } else if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED) {
    // There is no second read here, so fresh bytes arrive at the next tick at the earliest.
    m_pKeyboard->Acquire();
  }
}

void CDxInput::ReadPointer() {
  POINT pt = {0, 0};
  GetCursorPos(&pt);
  // Client coordinates: the same as the screen's in full screen, and right in a window.
  if (m_hWnd) ScreenToClient(m_hWnd, &pt);
  SetPointer(pt.x, pt.y, GetAsyncKeyState(VK_LBUTTON) != 0, GetAsyncKeyState(VK_RBUTTON) != 0);
}

void CDxInput::Release() {
  if (m_pKeyboard) m_pKeyboard->Unacquire();
  ReleaseCom(m_pKeyboard);
  if (m_pMouse) m_pMouse->Unacquire();
  ReleaseCom(m_pMouse);
  ReleaseCom(m_pInput);
}
