/*
 * Registers the shared window class, then has the base class create the window; if registration
 * fails, Create returns 0.
 */
#include "SkinWindow.h"

CSkinWindow::CSkinWindow() : m_nBackColour(0xFFFFFF), m_pOwner(0), m_nId(0), m_nState(eStateNormal) {}

HWND CSkinWindow::Create(HWND hParent, const RECT& rc, DWORD nStyle, DWORD nExStyle) {
  static const char kClass[] = "Q7WINDOW";
  // Windows expects a system colour here as its index plus one.
  if (!RegisterClassOnce(kClass, CS_DBLCLKS, LoadCursor(0, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
    return 0;
  return CWindowBase::Create(kClass, hParent, rc, 0, nStyle, nExStyle);
}
