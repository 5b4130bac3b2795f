// The fixture application's program for the upgrader's runs: writes the command line it was
// given to "stub_ran.txt" beside itself and ends.
#include <windows.h>

#include <string.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char szPath[MAX_PATH + 32];
  DWORD n = GetModuleFileNameA(0, szPath, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 1;
  szPath[n] = '\0';
  char* pSlash = strrchr(szPath, '\\');
  if (!pSlash) return 1;
  strcpy(pSlash + 1, "stub_ran.txt");
  HANDLE h = CreateFileA(szPath, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (h == INVALID_HANDLE_VALUE) return 1;
  const char* pLine = GetCommandLineA();
  DWORD nWritten = 0;
  WriteFile(h, pLine, static_cast<DWORD>(strlen(pLine)), &nWritten, 0);
  CloseHandle(h);
  return 0;
}
