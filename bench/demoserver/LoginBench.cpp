// login_bench: the client on the demo data set against the demo server on threads of this
// process, on the real clock, a scripted pointer choosing the first row and typing the demo
// login; times one login from the OK click to the main menu's first presented frame, with
// the accepted login's 40 ticks and the slide to the menu apart. One run.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "App.h"
#include "AppMain.h"
#include "BenchClient.h"
#include "BenchTimer.h"
#include "DemoDataSet.h"
#include "DemoServer.h"
#include "DemoWorld.h"
#include "EditBox.h"
#include "InputDevice.h"
#include "InputMgr.h"
#include "NetSettings.h"
#include "SceneInformation.h"
#include "SceneServerSelect.h"
#include "ScreensFactory.h"

namespace {

class CPointer : public CInputDevice {
 public:
  void ReadKeyboard() override {}
  void ReadPointer() override { SetPointer(m_nX, m_nY, m_bLeft, 0); }
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  uint32_t m_bLeft = 0;
};

CPointer* g_pPointer = nullptr;  // owned by the input manager

// One pass of the main loop: the window messages, then the ticks due and their frame.
// True when a frame was presented.
bool Pass() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  FreeRetiredApp();
  const bool bFrame = RunTicks() > 0;
  Sleep(1);
  return bFrame;
}

// Passes until the condition holds, at most nMs; false when it never did.
bool RunUntil(const std::function<bool()>& fDone, double nMs = 30000) {
  CBenchTimer timer;
  while (g_pApp && timer.Seconds() * 1000 < nMs) {
    if (fDone()) return true;
    Pass();
  }
  return g_pApp && fDone();
}

void Hold(int32_t x, int32_t y, bool bLeft) {
  g_pPointer->m_nX = x;
  g_pPointer->m_nY = y;
  g_pPointer->m_bLeft = bLeft ? 1 : 0;
  RunUntil([] { return false; }, 80);  // more than two ticks
}

void Click(int32_t x, int32_t y) {
  Hold(x, y, false);
  Hold(x, y, true);
  Hold(x, y, false);
}

CSceneServerSelect* Select() {
  return g_pApp ? dynamic_cast<CSceneServerSelect*>(g_pApp->m_pScene) : nullptr;
}

int RunLogin() {
  const char* const args[] = {"quorvel.exe", "1 1", "x", "bench", "y", "0123456789abcdef01234567", "/vorbinex"};
  AppLoop().s_nDestroySleepMs = 0;
  CApp::SetSceneFactory(&ScreensSceneFactory);
  if (!StartClient(7, args, GetModuleHandleA(nullptr))) return 1;
  g_pPointer = new CPointer;
  g_pApp->m_pInputMgr->Attach(g_pPointer);
  if (!RunUntil([] { return Select() && Select()->GetState() == eSelList && Select()->GetListStatus() == 1; }, 60000)) {
    std::fprintf(stderr, "login_bench: no server list\n");
    return 1;
  }
  RunUntil([] { return false; }, 1500);  // the panels in place
  Click(599, 176);
  if (!RunUntil([] { return Select() && Select()->GetState() == eSelLoginBox; })) {
    std::fprintf(stderr, "login_bench: the login box did not open\n");
    return 1;
  }
  g_pApp->m_pEditBox0->SetText("tester");
  Click(200, 318);
  g_pApp->m_pEditBox0->SetText("demo");
  Hold(320, 325, false);
  Hold(320, 325, true);
  g_pPointer->m_bLeft = 0;
  CBenchTimer timer;
  double fAccepted = 0, fLeaving = 0, fMenu = 0;
  while (g_pApp && fMenu == 0 && timer.Seconds() < 30) {
    const bool bFrame = Pass();
    const double f = timer.Seconds() * 1000;
    CSceneServerSelect* pSelect = Select();
    if (fAccepted == 0 && pSelect && pSelect->GetState() == eSelAccepted) fAccepted = f;
    if (fLeaving == 0 && pSelect && pSelect->GetState() == eSelLeaving) fLeaving = f;
    if (bFrame && g_pApp && dynamic_cast<CSceneInformation*>(g_pApp->m_pScene)) fMenu = f;
  }
  if (fMenu == 0 || fAccepted == 0 || fLeaving == 0) {
    std::fprintf(stderr, "login_bench: the login did not reach the menu\n");
    return 1;
  }
  std::printf("login: OK click to the menu's first presented frame  %8.1f ms\n", fMenu);
  std::printf("  OK click to the login accepted (3, 46 and ticks)    %8.1f ms\n", fAccepted);
  std::printf("  the accepted login's 40 ticks                       %8.1f ms\n", fLeaving - fAccepted);
  std::printf("  the slide, the menu's load and its first frame      %8.1f ms\n", fMenu - fLeaving);
  EndBenchClient();
  return 0;
}

}  // namespace

int main() {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  const std::string strDir = std::string(szTemp) + "q7_login_bench";
  CreateDirectoryA(strDir.c_str(), nullptr);
  CDemoDataSet set;
  if (!set.Init() || !set.Write(strDir) || !SetCurrentDirectoryA(strDir.c_str())) {
    std::fprintf(stderr, "login_bench: cannot write the demo data set\n");
    return 1;
  }
  SDemoWorld world;
  CDemoServer server;
  if (!DemoWorld::LoadBuiltIn(&world) || !server.Init(world, 0) || !server.Start()) {
    std::fprintf(stderr, "login_bench: the demo server did not start: %s\n", server.GetError().c_str());
    return 1;
  }
  HKEY hKey = 0;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, kClientRegKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
  RegSetValueExA(hKey, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(strDir.c_str()), DWORD(strDir.size() + 1));
  const DWORD nPort = server.GetPort();
  RegSetValueExA(hKey, "Port Normal", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nPort), sizeof nPort);
  const int nResult = RunLogin();
  RegDeleteValueA(hKey, "PATH");
  RegDeleteValueA(hKey, "Port Normal");
  RegCloseKey(hKey);
  server.Stop();
  return nResult;
}
