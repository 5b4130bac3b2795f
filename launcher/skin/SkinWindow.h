// CSkinWindow: the base of every launcher window (widgets, panels, the frame): a window of
// the class "Q7WINDOW" with a back buffer of its client size, the colour the buffer is
// filled with, the owner that hears its reports (not owned), its id and its state.
// Construct, give images, Create as a child; the owner destroys it. Window thread.
#ifndef Q7_LAUNCHER_SKINWINDOW_H
#define Q7_LAUNCHER_SKINWINDOW_H

#include <windows.h>

#include <stdint.h>

#include "CommandTarget.h"
#include "GdiHolders.h"
#include "WindowBase.h"

class CSkinWindow : public CWindowBase {
 public:
  enum EState { eStateNormal = 0, eStatePressed = 1, eStateHover = 2, eStateDisabled = 3, eStateClicked = 4 };
  // Child, visible, clip siblings, clip children.
  static const DWORD kDefaultStyle = 0x56000000;

  CSkinWindow();
  // A window of the class "Q7WINDOW" (arrow cursor, window-colour background, double
  // clicks); the handle, or 0.
  HWND Create(HWND hParent, const RECT& rc, DWORD nStyle = kDefaultStyle, DWORD nExStyle = 0);

  CMemDC m_backBuffer;
  COLORREF m_nBackColour;
  CCommandTarget* m_pOwner;
  int32_t m_nId;
  int32_t m_nState;
};

// A rectangle from its left, top, width and height, as the atlas tables give them.
inline RECT SkinRect(int x, int y, int w, int h) {
  RECT rc = {x, y, x + w, y + h};
  return rc;
}

#endif
