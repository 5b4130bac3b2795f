/*
 * Carries one run of the launcher from the prepared frame to its deletion, and afterwards starts a
 * game that was asked for while the window was up. RunMainWindow clears g_nStartFlag and
 * g_szStartKey, creates the window and stays in the message loop. RunDeferredStart reads the same
 * two globals, so it has to be called after RunMainWindow has returned.
 */
#include "LauncherMain.h"

#include <string.h>

#include "InstallProbes.h"
#include "LauncherFrame.h"
#include "LauncherRules.h"
#include "MessageLoop.h"
#include "ProgramStart.h"
#include "Q7Exception.h"

namespace {

// 메인 윈도우 생성 실패, Q7런쳐 실행오류, 실행오류
const char kNoWindow[] = "\xB8\xDE\xC0\xCE \xC0\xA9\xB5\xB5\xBF\xEC \xBB\xFD\xBC\xBA \xBD\xC7\xC6\xD0";
const char kLauncherError[] = "Q7\xB7\xB1\xC3\xC4 \xBD\xC7\xC7\xE0\xBF\xC0\xB7\xF9";
const char kStartError[] = "\xBD\xC7\xC7\xE0\xBF\xC0\xB7\xF9";

// Made before the entry point, as the program's static initialisation makes it.
CLauncherFrame* g_pNewFrame = new CLauncherFrame;

}  // namespace

CLauncherModule::CLauncherModule() : m_hInstance(0), m_nScreenWidth(0), m_nScreenHeight(0), m_nLocks(0) { ReadScreenSize(); }

// On failure the old sizes stay; after the constructor that means 0 x 0.
int CLauncherModule::ReadScreenSize() {
  HDC hDC = CreateDCA("DISPLAY", 0, 0, 0);
  if (!hDC) return 1;
  m_nScreenWidth = GetDeviceCaps(hDC, HORZRES);
  m_nScreenHeight = GetDeviceCaps(hDC, VERTRES);
  DeleteDC(hDC);
  return 0;
}

// Built at the first call, so static initialisers in other source files can use it whatever order
// they run in.
CLauncherModule& LauncherModule() {
  static CLauncherModule s_module;
  return s_module;
}

int RunMainWindow(int nShowCommand) {
  CMessageLoop loop;
  loop.Register();
  int32_t nLeft = 0, nTop = 0;
  LauncherRules::FrameOrigin(LauncherModule().m_nScreenWidth, LauncherModule().m_nScreenHeight, nLeft, nTop);
  RECT rc = {nLeft, nTop, nLeft + 593, nTop + 113};
  int nResult = 0;
  // Takes over the frame made at start-up. The pointer is cleared next, so a second call makes a
  // new frame instead of using the deleted one.
  CLauncherFrame* pFrame = g_pNewFrame ? g_pNewFrame : new CLauncherFrame;
  g_pNewFrame = 0;
  try {
    CQ7Translator translator;
    InterlockedExchange(&g_nStartFlag, 0);
    memset(g_szStartKey, 0, sizeof(g_szStartKey));
    char szTitle[64] = "Q7Launcher";
    LoadStringA(LauncherModule().m_hInstance, 101, szTitle, sizeof(szTitle));
    HICON hIcon = LoadIconA(LauncherModule().m_hInstance, MAKEINTRESOURCEA(101));
    if (!pFrame->CreateFrame(rc, szTitle, hIcon)) {
      LauncherBox(0, kNoWindow, kLauncherError, MB_OK);
    } else {
      UpdateWindow(pFrame->m_hWnd);
      ShowWindow(pFrame->m_hWnd, nShowCommand);
      nResult = loop.Run();
    }
  } catch (const CQ7Exception& e) {
    LauncherBox(0, e.m_szMessage, kLauncherError, MB_OK);
    nResult = 0;
  }
  // Reached after a normal loop, a failed creation and a caught exception alike. The window goes
  // first, while LauncherFrame() has not yet been cleared, and the object last.
  if (pFrame->m_hWnd) pFrame->DestroyWindow();
  loop.Unregister();
  SetLauncherFrame(0);
  delete pFrame;
  return nResult;
}

void RunDeferredStart() {
  if (g_nStartFlag != 99) return;
  const SInstallInfo* pRecord = 0;
  switch (LauncherRules::DeferredGameOf(g_szStartKey)) {
    case LauncherRules::eDeferredStarCraft:
      pRecord = &InstallRecords().s_starCraft;
      break;
    case LauncherRules::eDeferredDiablo2:
      pRecord = &InstallRecords().s_diablo2;
      break;
    case LauncherRules::eDeferredQuorvel:
      pRecord = &InstallRecords().s_quorvel;
      break;
    case LauncherRules::eDeferredNone:
      return;
  }
  char szFile[260], szParams[260] = "", szFolder[260];
  lstrcpynA(szFile, pRecord->s_szExePath, sizeof(szFile));
  lstrcpynA(szFolder, pRecord->s_szFolder, sizeof(szFolder));
  intptr_t nResult = ShellStart(szFile, szParams, szFolder, SW_SHOWNORMAL);
  // Results above 32 mean success, as with ShellExecute: 33 ends here, while 2 goes on to the
  // error text.
  if (nResult > 32) return;
  const char* pText = LauncherRules::ShellErrorText(nResult);
  if (pText) LauncherBox(0, pText, kStartError, MB_OK | MB_ICONERROR);
}
