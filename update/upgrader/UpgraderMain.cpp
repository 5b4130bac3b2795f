/*
 * Runs one update from the command line to the exit code. UpgraderMain owns the message loop and
 * the window object, ReadCommandLine fills the shared g_Target, and RunUpdate creates the update
 * object, completes g_Target with server and folder, and shows the window. Creating the window is
 * what starts the update, so everything it reads must be in place by then. The early returns lead
 * back to the same cleanup in UpgraderMain. A window property marks the main window so that
 * another process can find it.
 */
#include "UpgraderMain.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "AppTable.h"
#include "InstallLookup.h"
#include "MessageLoop.h"
#include "PortalSys.h"
#include "Q7Exception.h"
#include "RegisterServerDll.h"
#include "UpgradeTarget.h"
#include "UpgraderCommandLine.h"
#include "UpgraderFace.h"
#include "UpgraderSystem.h"
#include "UpgraderTexts.h"
#include "UpgraderWnd.h"

namespace {
// Written by MarkMainWindow and looked for by FindMarked. The class name below must equal the one
// CreateMain registers, or a running upgrader is not found.
const char kMarkProperty[] = "Q7Upgrader.Main";
const char kMainClass[] = "Q7WINDOW";
enum { kIconId = 209 };

BOOL CALLBACK FindMarked(HWND hWnd, LPARAM lParam) {
  char sz[16];
  // A longer class name is cut to 15 characters and still cannot equal the 8 of kMainClass. The
  // property is needed as well, since another window may use the same class name.
  if (GetClassNameA(hWnd, sz, sizeof sz) && strcmp(sz, kMainClass) == 0 && GetPropA(hWnd, kMarkProperty)) {
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    // FALSE stops EnumWindows at the first match; without a match, FindRunning keeps its initial
    // 0.
    return FALSE;
  }
  return TRUE;
}

// The process-wide record of the application being updated.
SUpgradeTarget g_Target;

// Step 2: the command line, or the defaults; 0 when it was refused (its box is shown).
int ReadCommandLine(char* pLine, char* pParam) {
  CQ7Translator translator;
  try {
    const int n = ParseCommandLine(pLine, g_Target.s_szAppName, &g_Target.s_nAppId, pParam);
    if (n == eCommandLineTooLong) {
      UpgraderBox(kTextBadCommandLine, kCaptionError, 0);
      return 0;
    }
    // Any other result that is not a parsed line falls back to the default application with an
    // empty parameter, and the run goes on.
    if (n != eCommandLineParsed) {
      snprintf(g_Target.s_szAppName, sizeof g_Target.s_szAppName, "%s", kDefaultAppName);
      g_Target.s_nAppId = kDefaultAppId;
      pParam[0] = '\0';
    }
    return 1;
  } catch (const CQ7Exception&) {
    UpgraderBox(kTextBadCommandLine, kCaptionError, 0);
    return 0;
  }
}
}  // namespace

CUpgraderModule& UpgraderModule() {
  static CUpgraderModule module;
  return module;
}

int CUpgraderModule::ReadScreenSize() {
  HDC hDC = CreateDCA("DISPLAY", 0, 0, 0);
  if (!hDC) return 1;
  m_nScreenWidth = GetDeviceCaps(hDC, HORZRES);
  m_nScreenHeight = GetDeviceCaps(hDC, VERTRES);
  DeleteDC(hDC);
  return 0;
}

HWND CUpgraderModule::FindRunning() {
  HWND hFound = 0;
  EnumWindows(&FindMarked, reinterpret_cast<LPARAM>(&hFound));
  return hFound;
}

// The value 1 is no real handle, only something non-zero that GetPropA can tell from a missing
// property.
void CUpgraderModule::MarkMainWindow(HWND hWnd) { SetPropA(hWnd, kMarkProperty, reinterpret_cast<HANDLE>(1)); }

void CUpgraderModule::UnmarkMainWindow(HWND hWnd) { RemovePropA(hWnd, kMarkProperty); }

namespace {
// Steps 3 to 10 once the command line is read: the object, the look-ups, the window and the
// loop; the exit code.
int RunUpdate(CUpgraderModule* pModule, CUpgraderWnd* pWnd, CMessageLoop* pLoop, const char* pParam, int nShow) {
  const LONG hrCreate = pWnd->CreateUpdateObject();
  if (hrCreate < 0) {
    // One repair of the registration; the user starts the upgrader again afterwards.
    const LONG nRepair = hrCreate == kClassNotRegistered ? RegisterServerDll("q7oautoupdate.dll") : 0;
    char sz[512];
    FormatCreateFailure(hrCreate, nRepair, sz, sizeof sz);
    UpgraderBox(sz, kCaptionError, MB_ICONERROR);
    return 0;
  }
  std::string strSettings = UpgraderSettingsPath();
  // The path travels as the pool callback's context, so strSettings must outlive this call. An
  // empty path is allowed: SettingsPoolAddress then finds no address.
  if (!PickUpgradeServer(g_Target.s_szAppName, PortalSys::NowMs(), &SettingsPoolAddress, &strSettings[0], &g_Target)) {
    UpgraderBox(kTextUnsupportedApp, kCaptionFault, MB_ICONERROR);
    return 0;
  }
  CInstallRegistry registry;
  if (!FindAppInstall(&registry, &g_Target)) {
    char szTemp[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(MAX_PATH, szTemp);
    // GetTempPathA answers 0 on failure and the needed size when the buffer is too small; both
    // cases pass an empty folder.
    UseTemporaryInstall(n > 0 && n < MAX_PATH ? szTemp : "", &g_Target);
  }
  // Must precede CreateMain: WM_CREATE arrives during that call and StartUpdateJob does nothing
  // without a target. The window keeps the pointer to g_Target but its own copy of pParam.
  pWnd->SetTarget(&g_Target, pParam);
  const int x = CentredEdge(pModule->m_nScreenWidth, kFaceWidth), y = CentredEdge(pModule->m_nScreenHeight, kFaceHeight);
  const RECT rc = {x, y, x + kFaceWidth, y + kFaceHeight};
  if (!pWnd->CreateMain(rc, pModule->m_hInstance)) return 0;
  CUpgraderModule::MarkMainWindow(pWnd->m_hWnd);
  HICON hIcon = static_cast<HICON>(LoadImageA(pModule->m_hInstance, MAKEINTRESOURCEA(kIconId), IMAGE_ICON, 32, 32, 0));
  if (hIcon) {
    SendMessageA(pWnd->m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    SendMessageA(pWnd->m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
  }
  ShowWindow(pWnd->m_hWnd, nShow);
  const int nExit = pLoop->Run();
  CUpgraderModule::UnmarkMainWindow(pWnd->m_hWnd);
  return nExit;
}
}  // namespace

int UpgraderMain(CUpgraderModule* pModule, char* pCommandLine, int nShow) {
  CMessageLoop loop;
  loop.Register();
  CUpgraderWnd* pWnd = new CUpgraderWnd;
  memset(&g_Target, 0, sizeof g_Target);
  char szParam[kUpgradeFieldChars] = {};
  const int nExit = ReadCommandLine(pCommandLine, szParam) ? RunUpdate(pModule, pWnd, &loop, szParam, nShow) : 0;
  // Reached on every normal return, early ones included, so the window may not exist yet. The
  // window goes before the sink, and the sink before the object that holds it.
  loop.Unregister();
  if (pWnd->m_hWnd) pWnd->DestroyWindow();
  pWnd->ReleaseSink();
  delete pWnd;
  return nExit;
}
