// CWindowBase: a window object over one HWND. Window classes are registered once per name;
// the object is found from the window through a window property set at WM_NCCREATE (or
// when it subclasses a control), and every message goes to the virtual ProcessMessage,
// which derived classes override and chain to their base (a message map). Unhandled
// messages reach DefWindowProc or the subclassed control's own procedure. UI thread only.
#ifndef Q7_WINDOW_WINDOWBASE_H
#define Q7_WINDOW_WINDOWBASE_H

#include <windows.h>

class CWindowBase {
 public:
  CWindowBase();
  virtual ~CWindowBase();

  // Registers the class once per process (later calls return the same atom); the window
  // procedure is the layer's. Returns the atom, or 0.
  static ATOM RegisterClassOnce(const char* pClassName, UINT nStyle, HCURSOR hCursor, HBRUSH hBackground,
                                HICON hIcon = 0);

  // Creates the window of a registered class; returns the handle, or 0 (nothing kept).
  HWND Create(const char* pClassName, HWND hParent, const RECT& rc, const char* pTitle, DWORD nStyle,
              DWORD nExStyle = 0, HMENU hMenuOrId = 0);
  BOOL DestroyWindow();

  // Takes over a window made elsewhere (a control): its messages come here first.
  BOOL SubclassWindow(HWND hWnd);
  // Gives the control its own procedure back; returns the window.
  HWND UnsubclassWindow();

  HWND m_hWnd;

 protected:
  // The message map: sets *pResult and returns true when handled. Derived classes handle
  // theirs and return the base's answer for the rest.
  virtual bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // After WM_NCDESTROY, when the window is gone (m_hWnd is 0 again); may delete this.
  virtual void OnFinalMessage(HWND hWnd);
  // The answer for a message nobody handled.
  LRESULT DefaultProc(UINT nMsg, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  WNDPROC m_pfnSuper;  // the subclassed control's procedure; 0 for the layer's own windows
  CWindowBase(const CWindowBase&);
  CWindowBase& operator=(const CWindowBase&);
};

#endif
