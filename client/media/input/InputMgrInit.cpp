// CInputMgr's Windows set-up: the DirectInput keyboard and the system cursor.
#include <new>

#include "DxInput.h"
#include "InputMgr.h"

int CInputMgr::Init(HWND__* hWnd, HINSTANCE__* hInstance) {
  CDxInput* pDevice = new (std::nothrow) CDxInput();
  if (!pDevice) return 0;
  if (!pDevice->Init(hWnd, hInstance) || !pDevice->CreateKeyboard()) {
    delete pDevice;
    return 0;
  }
  return Attach(pDevice);
}
