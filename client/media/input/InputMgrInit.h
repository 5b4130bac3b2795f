// The Windows side of the input manager's set-up: the DirectInput keyboard (CDxInput) is
// made for the window and handed to a CInputMgr, which owns it from then on. Main thread,
// once at start-up (the application's input set-up).
#ifndef Q7_MEDIA_INPUT_INPUTMGRINIT_H
#define Q7_MEDIA_INPUT_INPUTMGRINIT_H

#include <windows.h>

class CInputDevice;
class CInputMgr;

// A new DirectInput keyboard device for the window; null after the device's box. The
// caller owns it (CInputMgr::Attach takes it over).
CInputDevice* CreateDxInputDevice(HWND hWnd, HINSTANCE hInstance);
// That device attached to the manager; 1, or 0 after the device's box (the manager keeps
// the device it had).
int InitInputMgr(CInputMgr& mgr, HWND hWnd, HINSTANCE hInstance);

#endif
