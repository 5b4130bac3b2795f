// Q7Upgrader.exe: brings a portal application up to date through the update object and
// has it started. The checks before the run, then UpgraderMain.
#include <windows.h>
#include <objbase.h>

#include <stdio.h>

#include <string>

#include "PortalSys.h"
#include "Q7Exception.h"
#include "UpgraderMain.h"
#include "UpgraderSystem.h"
#include "UpgraderTexts.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShow) {
  CoInitialize(0);
  CQ7Translator translator;
  int nExit = 0;
  try {
    CUpgraderModule& module = UpgraderModule();
    module.Init(hInstance);
    module.ReadScreenSize();
    HWND hRunning = CUpgraderModule::FindRunning();
    if (hRunning) {
      ShowWindow(hRunning, SW_SHOWNORMAL);
      SetForegroundWindow(hRunning);
    } else {
      // A copy: the parser cuts the line it is given.
      std::string strLine = GetCommandLineA();
      if (!CheckWinsock2()) {
        UpgraderBox(kTextNoWinsock2, kCaptionCannotRun, MB_ICONERROR);
        const std::string strHome = SettingsHomePage(UpgraderSettingsPath());
        if (!strHome.empty()) PortalSys::Open("open", strHome.c_str(), 0, 0, SW_SHOWNORMAL);
      } else {
        nExit = UpgraderMain(&module, &strLine[0], nShow);
      }
    }
  } catch (const CQ7Exception& e) {
    char sz[1024];
    snprintf(sz, sizeof sz, "%s", e.m_szMessage);
    UpgraderBox(sz, kCaptionCannotRun, MB_ICONERROR);
    nExit = 0;
  }
  CoUninitialize();
  return nExit;
}
