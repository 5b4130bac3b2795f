/*
 * Makes a tooltip window and registers one tool on it that covers the given window's client area.
 */
#include "ToolTip.h"

#include <commctrl.h>

void CreateToolTip(const char* pText, HWND hWnd, HWND* pToolTip) {
  *pToolTip = 0;
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  HWND hTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, 0, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                              GetModuleHandleA(0), 0);
  if (!hTip) return;
  SetWindowPos(hTip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TOOLINFOA ti = TOOLINFOA();
  ti.cbSize = TTTOOLINFOA_V2_SIZE;  // understood by every common-controls version
  // TTF_SUBCLASS lets the tooltip intercept the window's mouse messages, so nobody has to relay
  // them.
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = hWnd;
  ti.hinst = GetModuleHandleA(0);
  ti.lpszText = const_cast<char*>(pText);
  // The rectangle is measured once, here, so the window must already have its size.
  GetClientRect(hWnd, &ti.rect);
  SendMessageA(hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  *pToolTip = hTip;
}
