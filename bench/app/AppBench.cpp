// app_bench: times the client's start on the demo data set. Run without arguments it
// writes the set, starts itself as "bare" (a window and one presented DirectDraw frame:
// the limit) and as "client" (the client's own start-up and loop), and prints the
// figures. Times are from the process's creation, as the system records it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "App.h"
#include "AppMain.h"
#include "BenchClient.h"
#include "BenchTimer.h"
#include "DemoDataSet.h"
#include "Display.h"
#include "NetSettings.h"
#include "SceneTitle.h"
#include "SpeedEngineManager.h"

namespace {

// Milliseconds since this process was created.
double SinceStart() {
  // Both times are UTC counts of 100 ns units, so their difference divided by 10000 is
  // milliseconds. The halves go through ULARGE_INTEGER to be subtracted as one 64-bit number.
  FILETIME ftCreate, ftExit, ftKernel, ftUser, ftNow;
  GetProcessTimes(GetCurrentProcess(), &ftCreate, &ftExit, &ftKernel, &ftUser);
  GetSystemTimeAsFileTime(&ftNow);
  ULARGE_INTEGER a, b;
  a.LowPart = ftCreate.dwLowDateTime;
  a.HighPart = ftCreate.dwHighDateTime;
  b.LowPart = ftNow.dwLowDateTime;
  b.HighPart = ftNow.dwHighDateTime;
  return double(b.QuadPart - a.QuadPart) / 10000.0;
}

int RunBare() {
  CDisplay display;
  HWND hWnd = display.CreateWindow(800, 600, "BareFrame", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
  if (!hWnd) return 1;
  display.FillBack(0x001F);
  display.Present();
  // The time is read right after Present, so the release and the window's destruction are not in
  // the figure.
  std::printf("bare: window and one presented frame %.1f ms after process start\n", SinceStart());
  display.Release();
  DestroyWindow(hWnd);
  return 0;
}

// Calls Render directly, without loop passes between, and returns the mean time of one call. Needs
// a live g_pApp and nFrames above 0.
double RenderMs(int nFrames) {
  CBenchTimer timer;
  for (int i = 0; i < nFrames; ++i) g_pApp->Render();
  return timer.Seconds() * 1000.0 / nFrames;
}

int RunClientTimes() {
  const char* const args[] = {"quorvel.exe", "1 1", "x", "bench", "y", "0123456789abcdef01234567", "/vorbinex"};
  AppLoop().s_nDestroySleepMs = 0;
  if (!StartClient(7, args, GetModuleHandleA(nullptr))) return 1;
  // The first pass with a tick presents the logo's first frame.
  double fLogo = 0, fTitle = 0, fRenderLogo = 0, fRenderTitle = 0;
  int nExit = 0;
  // Runs passes until the title's first frame has its time; a loop that ends earlier leaves the
  // figures not reached at 0.
  while (g_pApp && fTitle == 0) {
    const bool bHadFrame = fLogo != 0;
    if (!RunLoopPass(&nExit)) break;
    // A pass can end the application, so the pointer is tested again before the scene is read.
    if (!g_pApp) break;
    // Records the first pass that leaves the logo scene with its fade above 0; once fLogo is set,
    // later passes keep it.
    if (!bHadFrame && g_pApp->GetSceneKind() == eSceneLogo && g_pApp->m_nFade > 0) {
      fLogo = SinceStart();
    }
    if (g_pApp->GetSceneKind() == eSceneTitle && g_pApp->GetState() == uint32_t(eStateFadeIn) && g_pApp->m_nFade > 0)
      fTitle = SinceStart();
    // Measured once, at fade value 32, so that each run times the logo in the same state.
    if (fRenderLogo == 0 && g_pApp->GetSceneKind() == eSceneLogo && g_pApp->m_nFade == 32) fRenderLogo = RenderMs(200);
  }
  // The loop may have ended without reaching the title, and then there is no title frame to time.
  if (g_pApp && g_pApp->GetSceneKind() == eSceneTitle) fRenderTitle = RenderMs(200);
  std::printf("client: logo's first frame %.1f ms, title's first frame %.1f ms after process start\n", fLogo, fTitle);
  std::printf("client: one Render of the logo frame %.3f ms, of the title frame %.3f ms\n", fRenderLogo, fRenderTitle);
  EndBenchClient();
  return 0;
}

int RunChild(const std::string& strSelf, const char* pMode, const std::string& strDir) {
  // The quotes keep a program path with blanks in one argument.
  std::string strCmd = "\"" + strSelf + "\" " + pMode;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // CreateProcessA takes a writable command line, hence &strCmd[0] instead of c_str(). Handles are
  // inherited, so the child's figures reach the same output when it is redirected. The child's
  // current folder is the data set's.
  if (!CreateProcessA(nullptr, &strCmd[0], nullptr, nullptr, TRUE, 0, nullptr, strDir.c_str(), &si, &pi)) return 1;
  WaitForSingleObject(pi.hProcess, 120000);
  DWORD nExit = 1;
  // A child still running after the 120 seconds gives STILL_ACTIVE, 259, which is not 0 and so
  // counts as a failure. It is not ended here.
  GetExitCodeProcess(pi.hProcess, &nExit);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return int(nExit);
}

}  // namespace

int main(int argc, char** argv) {
  // The child modes branch off first, so a child neither writes the data set nor changes the
  // registry value its parent set.
  if (argc > 1 && std::string(argv[1]) == "bare") return RunBare();
  if (argc > 1 && std::string(argv[1]) == "client") return RunClientTimes();
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  const std::string strDir = std::string(szTemp) + "q7_app_bench";
  // The folder may remain from an earlier run; the call then fails, which does no harm, and Write
  // reports a folder that cannot be used.
  CreateDirectoryA(strDir.c_str(), nullptr);
  CDemoDataSet set;
  if (!set.Init() || !set.Write(strDir)) {
    std::fprintf(stderr, "app_bench: cannot write the demo data set\n");
    return 1;
  }
  HKEY hKey = 0;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, kClientRegKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
  // The size of a REG_SZ value includes the closing NUL, hence the + 1. The value is set before
  // either child starts.
  RegSetValueExA(hKey, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(strDir.c_str()), DWORD(strDir.size() + 1));
  char szSelf[MAX_PATH];
  GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
  std::fflush(stdout);
  // A single "|" runs both children even when one fails, and the result is 0 when both return 0.
  // The language leaves open which operand is evaluated first, but RunChild waits for its child,
  // so they do not overlap unless that wait runs out.
  int nResult = RunChild(szSelf, "bare", strDir) | RunChild(szSelf, "client", strDir);
  // Removes the value and leaves the key in place. This comes after both children, so the path is
  // there while they run.
  RegDeleteValueA(hKey, "PATH");
  RegCloseKey(hKey);
  return nResult;
}
