// Test helper: runs a program of the test prefix (regsvr32, reg, cscript) hidden, waits
// for it and returns its exit code and what it wrote to standard output and error.
#ifndef Q7_TESTS_COMTESTPROCESS_H
#define Q7_TESTS_COMTESTPROCESS_H

#include <windows.h>

#include <string>

inline DWORD RunProgram(const std::string& strCommand, std::string* pOutput = nullptr, DWORD nWaitMs = 120000) {
  SECURITY_ATTRIBUTES sa = {sizeof(sa), 0, TRUE};
  HANDLE hRead = 0, hWrite = 0;
  if (!CreatePipe(&hRead, &hWrite, &sa, 0)) return 0xFFFFFFFF;
  SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si = STARTUPINFOA();
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  si.hStdOutput = hWrite;
  si.hStdError = hWrite;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi = PROCESS_INFORMATION();
  std::string strLine = strCommand;
  BOOL bStarted = CreateProcessA(0, &strLine[0], 0, 0, TRUE, CREATE_NO_WINDOW, 0, 0, &si, &pi);
  CloseHandle(hWrite);
  if (!bStarted) {
    CloseHandle(hRead);
    return 0xFFFFFFFF;
  }
  std::string strOut;
  char aBuf[4096];
  DWORD n = 0;
  while (ReadFile(hRead, aBuf, sizeof(aBuf), &n, 0) && n > 0) strOut.append(aBuf, n);
  CloseHandle(hRead);
  DWORD nCode = 0xFFFFFFFF;
  if (WaitForSingleObject(pi.hProcess, nWaitMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &nCode);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  if (pOutput) *pOutput = strOut;
  return nCode;
}

// The folder of the running test program, with its last backslash.
inline std::string ProgramFolder() {
  char sz[MAX_PATH];
  DWORD n = GetModuleFileNameA(0, sz, MAX_PATH);
  std::string str(sz, n);
  return str.substr(0, str.rfind('\\') + 1);
}

#endif
