// Q7Launcher.exe as a program (headless boxes on its standard error): a second launcher
// while one runs brings the first forward and ends at once without a box; without a skin
// it shows the skin box and ends with no window; both end with exit code 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "TestDir.h"
#include "WindowBase.h"

namespace {

struct SRun {
  DWORD s_nExit = 1;
  std::string s_strError;
  bool s_bEnded = false;
};

struct SPipeReader {
  HANDLE s_hRead;
  std::string s_strText;
};

DWORD WINAPI ReadPipe(void* p) {
  SPipeReader* r = static_cast<SPipeReader*>(p);
  char buf[512];
  DWORD n = 0;
  while (ReadFile(r->s_hRead, buf, sizeof(buf), &n, 0) && n > 0) r->s_strText.append(buf, n);
  return 0;
}

// The launcher with the command line, its standard error read to its end; this thread
// keeps answering its windows' messages meanwhile (the launcher shows a running one).
SRun RunLauncher(const std::string& strCommandLine) {
  SRun run;
  SECURITY_ATTRIBUTES sa = {sizeof(sa), 0, TRUE};
  HANDLE hRead = 0, hWrite = 0;
  if (!CreatePipe(&hRead, &hWrite, &sa, 0)) return run;
  SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si = STARTUPINFOA();
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = hWrite;
  si.hStdError = hWrite;
  PROCESS_INFORMATION pi;
  std::string strExe = CTestDir::ExeFolder() + "\\Q7Launcher.exe";
  std::string strLine = strCommandLine;
  BOOL bStarted = CreateProcessA(strExe.c_str(), &strLine[0], 0, 0, TRUE, 0, 0, 0, &si, &pi);
  CloseHandle(hWrite);
  if (!bStarted) {
    CloseHandle(hRead);
    return run;
  }
  SPipeReader reader = {hRead, ""};
  HANDLE hThread = CreateThread(0, 0, &ReadPipe, &reader, 0, 0);
  DWORD nStart = GetTickCount();
  while (!run.s_bEnded && GetTickCount() - nStart < 30000) {
    DWORD n = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT);
    if (n == WAIT_OBJECT_0) run.s_bEnded = true;
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  if (!run.s_bEnded) TerminateProcess(pi.hProcess, 1);
  WaitForSingleObject(hThread, 10000);
  CloseHandle(hThread);
  CloseHandle(hRead);
  run.s_strError = reader.s_strText;
  GetExitCodeProcess(pi.hProcess, &run.s_nExit);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return run;
}

TEST(LauncherProgram, ASecondLauncherBringsTheFirstForward) {
  ASSERT_NE(CWindowBase::RegisterClassOnce("Q7DAVEDA LAUNCHER", CS_DBLCLKS, LoadCursor(0, IDC_ARROW), 0), 0);
  CWindowBase running;
  RECT rc = {10, 10, 100, 60};
  ASSERT_TRUE(running.Create("Q7DAVEDA LAUNCHER", 0, rc, "Q7Launcher", WS_POPUP) != 0);
  SRun run = RunLauncher("APPID[011]");
  EXPECT_TRUE(run.s_bEnded);
  EXPECT_EQ(run.s_nExit, 0u);
  EXPECT_EQ(run.s_strError, "");  // no box
  EXPECT_TRUE(IsWindowVisible(running.m_hWnd));
  running.DestroyWindow();
}

TEST(LauncherProgram, WithoutItsSkinTheLauncherEndsAfterOneBox) {
  ASSERT_FALSE(CTestDir::Exists(CTestDir::ExeFolder() + "\\skin")) << "a skin folder lies beside the program";
  SRun run = RunLauncher("");
  EXPECT_TRUE(run.s_bEnded);
  EXPECT_EQ(run.s_nExit, 0u);
  // [message box] 스킨 로드 실패: 리소스 정보를 초기화할수 없습니다.
  EXPECT_NE(run.s_strError.find("[message box] \xBD\xBA\xC5\xB2 \xB7\xCE\xB5\xE5 \xBD\xC7\xC6\xD0: "
                                "\xB8\xAE\xBC\xD2\xBD\xBA"),
            std::string::npos)
      << run.s_strError;
  EXPECT_EQ(FindWindowA("Q7DAVEDA LAUNCHER", 0), HWND(0));
}

}  // namespace
