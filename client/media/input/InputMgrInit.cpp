// The input manager's Windows set-up: the DirectInput keyboard and the system cursor.
#include "InputMgrInit.h"

#include <new>

#include "DxInput.h"
#include "InputMgr.h"

CInputDevice* CreateDxInputDevice(HWND hWnd, HINSTANCE hInstance) {
  CDxInput* pDevice = new (std::nothrow) CDxInput();
  if (!pDevice) return nullptr;
  if (!pDevice->Init(hWnd, hInstance) || !pDevice->CreateKeyboard()) {
    delete pDevice;
    return nullptr;
  }
  return pDevice;
}

int InitInputMgr(CInputMgr& mgr, HWND hWnd, HINSTANCE hInstance) {
  CInputDevice* pDevice = CreateDxInputDevice(hWnd, hInstance);
  return pDevice ? mgr.Attach(pDevice) : 0;
}
