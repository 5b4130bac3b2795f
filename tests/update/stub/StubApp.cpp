// q7stubapp.exe: the application the installer tests start: appends its whole command
// line and a line end to "<its own path>.txt", then ends.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char sz[MAX_PATH + 8];
  const DWORD n = GetModuleFileNameA(0, sz, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 1;
  lstrcatA(sz, ".txt");
  HANDLE h = CreateFileA(sz, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_ALWAYS, 0, 0);
  if (h == INVALID_HANDLE_VALUE) return 1;
  const char* p = GetCommandLineA();
  DWORD nWritten = 0;
  WriteFile(h, p, DWORD(lstrlenA(p)), &nWritten, 0);
  WriteFile(h, "\n", 1, &nWritten, 0);
  CloseHandle(h);
  return 0;
}
