// CreateToolTip: a topmost tooltip window ("tooltips_class32", no owner) with one tool over
// the whole client area of a window, which it subclasses to see the mouse. The caller
// owns the tooltip window and destroys it with the window. Window thread.
#ifndef Q7_LAUNCHER_TOOLTIP_H
#define Q7_LAUNCHER_TOOLTIP_H

#include <windows.h>

// Stores the tooltip window in *pToolTip (0 when it could not be made).
void CreateToolTip(const char* pText, HWND hWnd, HWND* pToolTip);

#endif
