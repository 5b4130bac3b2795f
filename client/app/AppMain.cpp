#include "AppMain.h"

#include <objbase.h>

#include <cstdio>
#include <cstdlib>

#include "AppArgs.h"
#include "AppIncludes.h"
#include "AppShell.h"
#include "KestalSys.h"

#ifndef Q7_PORTAL_URL
#define Q7_PORTAL_URL "http://www.quorvel.example"
#endif

const char* const kAppClassName = "QuorvelDaveda";

namespace {
// The object WM_DESTROY released: code of it may still be on the stack (a create state,
// Exit inside a screen's Init), so it is freed only when the loop is back in control.
CApp* g_pRetired = nullptr;
}  // namespace

SAppLoop& AppLoop() {
  static SAppLoop s_Loop = {CTickScheduler(), 1, 0, 0, 2000};
  return s_Loop;
}

uint32_t AppNow() { return Kestal::Sys::TickCount(); }

void ResetFrameClock() { AppLoop().s_Clock.Reset(AppNow()); }

int CheckSingleInstance() {
  if (!FindWindowA(kAppClassName, kAppClassName)) return 0;
  AppMessageBox(nullptr, AppTexts::kRunning, AppTexts::kCaptionError, MB_OK);
  return 1;
}

void OpenEndGamePage() {
  char szPage[512];
  std::snprintf(szPage, sizeof szPage, "%s/GIS/endgame.aspx?gameid=%s", Q7_PORTAL_URL, "quorvelonline");
  AppShellExecute(nullptr, "open", szPage, nullptr, SW_SHOWNORMAL);
}

void FreeRetiredApp() {
  if (!g_pRetired) return;
  delete g_pRetired;
  g_pRetired = nullptr;
  // The class outlives its window in the display's release; it goes with the object.
  UnregisterClassA(kAppClassName, GetModuleHandleA(nullptr));
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  SAppLoop& loop = AppLoop();
  CApp* pApp = g_pApp;
  switch (nMsg) {
    case WM_CREATE: return 0;
    case WM_DESTROY:
      if (pApp) {
        g_pApp = nullptr;
        pApp->Release();
        delete g_pRetired;
        g_pRetired = pApp;
      }
      loop.s_bActive = 0;
      ResetFrameClock();
      PostQuitMessage(0);
      SleepEx(loop.s_nDestroySleepMs, TRUE);
      loop.s_bDestroyed = 1;
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED) {
        if (pApp) {
          pApp->RestoreEditFocus();
          if (pApp->m_pInputMgr) pApp->m_pInputMgr->Enable();
          if (pApp->m_pDxMusic && !pApp->m_pDxMusic->IsOff()) pApp->PlayMusic(static_cast<uint8_t>(pApp->GetMusicNo()));
        }
        loop.s_bActive = 1;
      } else if (wParam == SIZE_MINIMIZED) {
        if (pApp && pApp->m_pInputMgr) pApp->m_pInputMgr->Disable();
        if (pApp && pApp->m_pDxMusic)
          for (int32_t i = 0; i < pApp->m_pDxMusic->GetSegmentCount(); ++i)
            pApp->m_pDxMusic->Stop(pApp->m_pDxMusic->GetSegment(i));
        loop.s_bActive = 0;
      }
      return 0;
    case WM_SETFOCUS:
      if (pApp) pApp->RestoreEditFocus();
      return 0;
    case WM_CLOSE:
      if (pApp && pApp->IsCloseAllowed()) DestroyWindow(hWnd);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SNAPSHOT && pApp) pApp->Screenshot();
      return 0;
    case WM_USER + 1:
      // The ignore flag covers the one close it was set for and is used up by it: the scene
      // may read that close's event from the ring before this notice comes, so clearing the
      // flag there would let this notice open the disconnect scene mid-change.
      if (pApp && pApp->IsIgnoreLinkLost()) {
        pApp->SetIgnoreLinkLost(0);
        return 0;
      }
      if (!loop.s_bLinkLostDone && pApp && !pApp->IsQuit() && !loop.s_bDestroyed) {
        pApp->ChangeScene(eSceneDisconnect);
        loop.s_bLinkLostDone = 1;
      }
      return 0;
    default: return DefWindowProcA(hWnd, nMsg, wParam, lParam);
  }
}

uint32_t RunTicks() {
  SAppLoop& loop = AppLoop();
  const uint32_t nDue = loop.s_Clock.Due(AppNow());
  uint32_t nRun = 0;
  for (; nRun < nDue && g_pApp; ++nRun) g_pApp->Tick();
  FreeRetiredApp();
  // A tick that ended the program leaves no object to draw.
  if (nDue > 0 && g_pApp && loop.s_bActive) g_pApp->Render();
  return nRun;
}

bool RunLoopPass(int* pExit) {
  MSG msg;
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      if (pExit) *pExit = static_cast<int>(msg.wParam);
      FreeRetiredApp();
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    FreeRetiredApp();
    return true;
  }
  RunTicks();
  return true;
}

int RunClient(int32_t nArgc, const char* const* ppArgv, HINSTANCE hInstance) {
  if (!StartClient(nArgc, ppArgv, hInstance)) return -1;
  int nExit = 0;
  while (RunLoopPass(&nExit)) {
  }
  return nExit;
}

int StartClient(int32_t nArgc, const char* const* ppArgv, HINSTANCE hInstance) {
  SAppArgs args;
  if (!AppArgs::Parse(nArgc, ppArgv, args)) {
    AppMessageBox(nullptr, AppTexts::kValidity, AppTexts::kCaptionError, MB_OK);
    return 0;
  }
  if (CheckSingleInstance()) return 0;
  SAppLoop& loop = AppLoop();
  loop.s_bActive = 1;
  loop.s_bLinkLostDone = 0;
  loop.s_bDestroyed = 0;
  g_pApp = new CApp;
  if (FAILED(CoInitialize(nullptr))) {
    delete g_pApp;
    g_pApp = nullptr;
    std::exit(1);
  }
  const uint8_t bFull = args.s_bDeveloper ? 0 : 1, bPopup = args.s_bDeveloper ? 1 : 0;
  CApp* pApp = g_pApp;
  if (!pApp->Init(800, 600, kAppClassName, WndProc, hInstance, bFull, 101, bPopup)) {
    // The window (if any) goes with the object; the loop's teardown is not reached.
    if (g_pApp) {
      HWND hWnd = pApp->m_hWnd;
      if (hWnd && IsWindow(hWnd)) DestroyWindow(hWnd);
    }
    if (g_pApp) {
      delete g_pApp;
      g_pApp = nullptr;
    }
    FreeRetiredApp();
    return 0;
  }
  pApp->SetLaunchMode(static_cast<uint32_t>(AppArgs::LaunchMode(args)));
  pApp->SetTicketValid(static_cast<uint32_t>(args.s_bTicketFlag));
  if (!AppArgs::TicketValid(args)) pApp->SetTicketValid(0);
  pApp->SetLaunchArgs(args.s_szUserId, args.s_szTicket);
  if (!pApp->Start()) {
    // The logo's failure has destroyed the window (or ended the program through Exit).
    if (g_pApp && g_pApp->m_hWnd && IsWindow(g_pApp->m_hWnd)) DestroyWindow(g_pApp->m_hWnd);
    FreeRetiredApp();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    return 0;
  }
  loop.s_Clock.Reset(AppNow());
  return 1;
}
