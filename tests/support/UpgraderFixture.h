// Test helpers for whole runs of Q7Upgrader.exe: a scratch copy of the upgrader beside the
// update object's library (registered) and its settings, the Wexhop fixture application
// (its list, its old "data.txt", the stub program, its registry key), the fake update
// server's reply, and a child process started with its output in a file and waited for.
#ifndef Q7_TESTS_SUPPORT_UPGRADERFIXTURE_H
#define Q7_TESTS_SUPPORT_UPGRADERFIXTURE_H

#include <windows.h>

#include <string>

#include "FakeUpdateServer.h"
#include "TestDir.h"
#include "WaitFor.h"

namespace UpgraderFixture {

const char kClsidKey[] = "CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}\\InprocServer32";
const char kAppKey[] = "SOFTWARE\\Q7DAVEDA\\Wexhop";

inline std::string Bin(const char* pName) { return CTestDir::ExeFolder() + "\\" + pName; }

inline bool IsRegistered() {
  HKEY h = 0;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kClsidKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

// Calls an export of the library without arguments; its HRESULT, or -1 when it is missing.
inline LONG CallExport(const std::string& strLibrary, const char* pName) {
  HMODULE h = LoadLibraryExA(strLibrary.c_str(), 0, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!h) return -1;
  typedef HRESULT(STDAPICALLTYPE * PFN)();
  PFN pfn = reinterpret_cast<PFN>(reinterpret_cast<void*>(GetProcAddress(h, pName)));
  const LONG hr = pfn ? pfn() : -1;
  FreeLibrary(h);
  return hr;
}

inline std::string Library(const CTestDir& dir) { return dir.Path("Q7OAutoUpdate.dll"); }

// Q7Upgrader.exe, the update object's library (registered) and settings naming only
// 127.0.0.1 into the folder; false when a step failed.
inline bool InstallUpgrader(const CTestDir& dir) {
  return CopyFileA(Bin("Q7Upgrader.exe").c_str(), dir.Path("Q7Upgrader.exe").c_str(), FALSE) &&
         CopyFileA(Bin("Q7OAutoUpdate.dll").c_str(), Library(dir).c_str(), FALSE) &&
         CTestDir::WriteAll(dir.Path("Q7Upgrader.ini"),
                            "[UpgradeServers]\r\niko1=127.0.0.1\r\niko2=127.0.0.1\r\niko3=127.0.0.1\r\n") &&
         CallExport(Library(dir), "DllRegisterServer") == S_OK;
}

// Undoes InstallUpgrader's registration and MakeWexhopApp's registry key.
inline void RemoveUpgrader(const CTestDir& dir) {
  if (CTestDir::Exists(Library(dir))) CallExport(Library(dir), "DllUnregisterServer");
  RegDeleteKeyA(HKEY_CURRENT_USER, kAppKey);
}

// The Wexhop application in <dir>\app: a list naming "data.txt" (holding "old data"), the
// stub program as its "APP"; its folder, or "" when a step failed.
inline std::string MakeWexhopApp(const CTestDir& dir) {
  const std::string strApp = dir.Path("app");
  const std::string strExe = strApp + "\\stub.exe";
  if (!CreateDirectoryA(strApp.c_str(), 0) ||
      !CTestDir::WriteAll(strApp + "\\LIST.UDT", "1|0|list.udt|<TARGETDIR>\\|\r\n1|1|data.txt|<TARGETDIR>\\|\r\n") ||
      !CTestDir::WriteAll(strApp + "\\data.txt", "old data\r\n") ||
      !CopyFileA(Bin("upgrader_stub.exe").c_str(), strExe.c_str(), FALSE))
    return "";
  HKEY hKey = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, 0, 0, KEY_WRITE, 0, &hKey, 0) != ERROR_SUCCESS) return "";
  RegSetValueExA(hKey, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(strApp.c_str()), DWORD(strApp.size() + 1));
  RegSetValueExA(hKey, "APP", 0, REG_SZ, reinterpret_cast<const BYTE*>(strExe.c_str()), DWORD(strExe.size() + 1));
  RegCloseKey(hKey);
  return strApp;
}

// The server on 5432 answering with one file, number 1, whose action only installs it: the
// update zip holding the new "data.txt" ("new data"). False when the zip or port is missing.
inline bool ServeWexhopUpdate(CFakeUpdateServer& server) {
  const std::string strZip = CTestDir::ReadAll(CTestDir::ExeFolder() + "\\fixtures\\upgrader\\update1.zip");
  if (strZip == "<missing>" || !server.Open(5432)) return false;
  server.SetReply(FakeUpdate::FileBlock(1, 7, FakeUpdate::Bytes(strZip.begin(), strZip.end()), 1));
  return true;
}

// What the stub program recorded as its command line, waiting up to 10 s for it.
inline std::string WaitForStub(const std::string& strApp) {
  std::string strRan;
  // Read again until the file holds its line: it exists a moment before it is written.
  WaitFor([&] {
    strRan = CTestDir::ReadAll(strApp + "\\stub_ran.txt");
    return strRan != "<missing>" && !strRan.empty();
  });
  return strRan;
}

// Starts the program with its standard output and error in the file; its process handle,
// or 0.
inline HANDLE StartLogged(const std::string& strExe, const std::string& strLine, const std::string& strFolder,
                          const std::string& strLog) {
  SECURITY_ATTRIBUTES sa = {sizeof sa, 0, TRUE};
  HANDLE hLog = CreateFileA(strLog.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, 0);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdError = hLog;
  si.hStdOutput = hLog;
  PROCESS_INFORMATION pi = {};
  std::string strCmd = strLine;
  const BOOL bStarted = CreateProcessA(strExe.c_str(), &strCmd[0], 0, 0, TRUE, 0, 0,
                                       strFolder.empty() ? 0 : strFolder.c_str(), &si, &pi);
  if (hLog != INVALID_HANDLE_VALUE) CloseHandle(hLog);
  if (!bStarted) return 0;
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

// Waits for the process, answering this thread's messages meanwhile (the program may show
// or send to a window of this process); its exit code, or -1 when it did not end within the
// wait and was ended. Closes the handle.
inline int WaitPumping(HANDLE hProcess, DWORD nWaitMs = 60000) {
  const DWORD nStart = GetTickCount();
  DWORD nWait = WAIT_TIMEOUT;
  while (GetTickCount() - nStart < nWaitMs) {
    nWait = MsgWaitForMultipleObjects(1, &hProcess, FALSE, 100, QS_ALLINPUT);
    if (nWait == WAIT_OBJECT_0) break;
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  DWORD nExit = DWORD(-1);
  if (nWait == WAIT_OBJECT_0) {
    GetExitCodeProcess(hProcess, &nExit);
  } else {
    TerminateProcess(hProcess, 99);
    WaitForSingleObject(hProcess, 5000);
  }
  CloseHandle(hProcess);
  return int(nExit);
}

}  // namespace UpgraderFixture

#endif
