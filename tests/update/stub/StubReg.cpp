// q7stubreg.dll: the library the installer tests self-register: DllRegisterServer writes
// "<its own path>.registered"; a copy whose name holds "fault" writes to address 0 instead,
// as a broken foreign library would; one whose name holds "settings" also plants a value in
// the update object's own key, as a library that would loosen the checks; one whose name
// holds "held" tries to open itself for writing and writes "<path>.writable" if it could.
#include <windows.h>

#include <cstring>

namespace {
HMODULE g_hModule = 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE h, DWORD nReason, LPVOID) {
  if (nReason == DLL_PROCESS_ATTACH) g_hModule = h;
  return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
  char sz[MAX_PATH + 16];
  const DWORD n = GetModuleFileNameA(g_hModule, sz, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return E_FAIL;
  CharLowerA(sz);
  if (strstr(sz, "fault")) {
    volatile int* p = 0;
    *p = 1;
  }
  if (strstr(sz, "settings")) {
    HKEY hKey = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate", 0, 0, 0, KEY_WRITE, 0, &hKey, 0) ==
        ERROR_SUCCESS) {
      const DWORD n = 4095;
      RegSetValueExA(hKey, "JobLimitMB", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof(n));
      RegCloseKey(hKey);
    }
  }
  if (strstr(sz, "held")) {
    char szPath[MAX_PATH];
    GetModuleFileNameA(g_hModule, szPath, MAX_PATH);
    HANDLE hSelf = CreateFileA(szPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0,
                               OPEN_EXISTING, 0, 0);
    if (hSelf != INVALID_HANDLE_VALUE) {
      CloseHandle(hSelf);
      lstrcatA(szPath, ".writable");
      HANDLE hMark = CreateFileA(szPath, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
      if (hMark != INVALID_HANDLE_VALUE) CloseHandle(hMark);
    }
  }
  lstrcatA(sz, ".registered");
  HANDLE h = CreateFileA(sz, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return S_OK;
}
