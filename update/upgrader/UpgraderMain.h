// The upgrader's program: CUpgraderModule (instance, screen size, the running upgrader's
// mark) and UpgraderMain, the run from the command line to the end of the update. Called
// by WinMain on the one window thread, after CoInitialize and the Winsock check.
#ifndef Q7_UPGRADER_UPGRADERMAIN_H
#define Q7_UPGRADER_UPGRADERMAIN_H

#include <windows.h>

class CUpgraderModule {
 public:
  CUpgraderModule() : m_hInstance(0), m_nScreenWidth(800), m_nScreenHeight(600) {}
  void Init(HINSTANCE hInstance) { m_hInstance = hInstance; }
  // HORZRES and VERTRES of the display: 0, or 1 (sizes left at 800 x 600) without a display DC.
  int ReadScreenSize();
  // The main window of an upgrader already running (marked with MarkMainWindow), or 0.
  static HWND FindRunning();
  static void MarkMainWindow(HWND hWnd);
  static void UnmarkMainWindow(HWND hWnd);

  HINSTANCE m_hInstance;
  int m_nScreenWidth;
  int m_nScreenHeight;
};

// The whole run; the process exit code (WM_QUIT's wParam, or 0 when it ends early).
int UpgraderMain(CUpgraderModule* pModule, char* pCommandLine, int nShow);

// The module of the running program (set by WinMain; tests set their own).
CUpgraderModule& UpgraderModule();

#endif
