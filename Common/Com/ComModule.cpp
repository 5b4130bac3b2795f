/*
 * Holds the module-wide state of the server: its handle, its paths and two counters moved by
 * interlocked operations. Init fills in the handle and paths, factories and objects then move the
 * counters, and CanUnloadNow reads both.
 */
#include "ComModule.h"

namespace {
HINSTANCE g_hInstance = 0;
volatile LONG g_nObjects = 0;
volatile LONG g_nLocks = 0;
char g_szPath[MAX_PATH] = "";
wchar_t g_wszPath[MAX_PATH] = L"";
}  // namespace

void CComModule::Init(HINSTANCE hInstance) {
  g_hInstance = hInstance;
  DWORD n = GetModuleFileNameA(hInstance, g_szPath, MAX_PATH);
  // A result equal to MAX_PATH means the path was cut off, so it is emptied: callers see a whole
  // path or none, never a truncated one.
  if (n == 0 || n >= MAX_PATH) g_szPath[0] = 0;
  n = GetModuleFileNameW(hInstance, g_wszPath, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) g_wszPath[0] = 0;
}

HINSTANCE CComModule::GetInstance() { return g_hInstance; }
const char* CComModule::GetPath() { return g_szPath; }
const wchar_t* CComModule::GetPathW() { return g_wszPath; }
void CComModule::ObjectCreated() { InterlockedIncrement(&g_nObjects); }
void CComModule::ObjectDestroyed() { InterlockedDecrement(&g_nObjects); }
void CComModule::Lock() { InterlockedIncrement(&g_nLocks); }
void CComModule::Unlock() { InterlockedDecrement(&g_nLocks); }
LONG CComModule::GetObjectCount() { return g_nObjects; }
LONG CComModule::GetLockCount() { return g_nLocks; }
HRESULT CComModule::CanUnloadNow() { return g_nObjects == 0 && g_nLocks == 0 ? S_OK : S_FALSE; }
