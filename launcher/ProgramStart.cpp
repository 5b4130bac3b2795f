/*
 * Starts programs, opens pages and reads the launcher's settings from the registry. Each start
 * ends in PortalSys::Open and each box in PortalSys::ShowMessageBox. StartProgram wraps RunProgram
 * and turns its error code into a message for the user; SitePage builds an address on top of
 * LauncherSetting. RequestDeferredStart leaves a flag and a key in the two globals, to be read
 * once the message loop has ended; ClearStartFlag resets the flag but leaves the key.
 */
#include "ProgramStart.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "InstallProbes.h"
#include "LauncherRules.h"
#include "PortalSys.h"

volatile LONG g_nStartFlag = 0;
char g_szStartKey[260];

namespace {

const char kStartErrorCaption[] = "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5 \xBD\xC7\xC7\xE0\xBF\xC0\xB7\xF9";  // 프로그램 실행오류
const char kSettingsKey[] = "SOFTWARE\\Q7DAVEDA\\Q7LAUNCHER";

}  // namespace

int32_t RunProgram(const char* pPath, const char* pCommandLine) {
  // The null test comes first because strlen needs a real string. 258 characters is the longest
  // path let through.
  if (!pPath || strlen(pPath) >= 259 || !FileExists(pPath)) return 2;
  // The upgrader's command lines ("=iko=11=") are its whole parameter text.
  intptr_t nResult = PortalSys::Open(0, pPath, pCommandLine, 0, SW_SHOW);
  if (nResult > 32) return 0;
  if (nResult == SE_ERR_DLLNOTFOUND) return ERROR_DLL_NOT_FOUND;
  if (nResult == SE_ERR_FNF) return 2;
  // A result of 0 means the shell ran out of memory. It must be mapped, since 0 from this function
  // means started.
  return nResult == 0 ? ERROR_OUTOFMEMORY : static_cast<int32_t>(nResult);
}

int StartProgram(const char* pPath, const char* pCommandLine) {
  int32_t nResult = RunProgram(pPath, pCommandLine);
  if (nResult == 0) return 1;
  std::string strText = LauncherRules::StartErrorText(nResult, pPath);
  LauncherBox(0, strText.c_str(), kStartErrorCaption, MB_OK);
  return 0;
}

void OpenPage(const char* pAddress, bool bQuoted) {
  if (!pAddress || !pAddress[0]) return;
  std::string strParams = bQuoted ? "\"" + std::string(pAddress) + "\"" : std::string(pAddress);
  PortalSys::Open(0, "explorer.exe", strParams.c_str(), 0, SW_HIDE);
}

intptr_t ShellStart(const char* pFile, const char* pParams, const char* pFolder, int nShow) {
  return PortalSys::Open(0, pFile, pParams, pFolder, nShow);
}

int LauncherBox(HWND hOwner, const char* pText, const char* pCaption, UINT nFlags) {
  return PortalSys::ShowMessageBox(hOwner, pText, pCaption, nFlags | MB_TOPMOST);
}

void LauncherSetting(const char* pName, char (&szValue)[256]) {
  szValue[0] = 0;
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return;
  // One byte is held back for the terminator, so the query may fill 255. A longer value fails with
  // ERROR_MORE_DATA and reads as empty.
  DWORD nType = 0, nSize = sizeof(szValue) - 1;
  if (RegQueryValueExA(hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(szValue), &nSize) != ERROR_SUCCESS ||
      nType != REG_SZ)
    nSize = 0;
  // Registry strings may be stored without a terminator, so one is set here. After a failed read
  // or another type nSize is 0, which empties the text.
  szValue[nSize < sizeof(szValue) ? nSize : sizeof(szValue) - 1] = 0;
  RegCloseKey(hKey);
}

void SitePage(const char* pSetting, const char* pPath, char (&szAddress)[512]) {
  char szSite[256];
  LauncherSetting(pSetting, szSite);
  szAddress[0] = 0;
  // _snprintf writes no terminator when the text is cut, hence the zero set below.
  if (szSite[0]) _snprintf(szAddress, sizeof(szAddress) - 1, "%s%s", szSite, pPath ? pPath : "");
  szAddress[sizeof(szAddress) - 1] = 0;
}

void RequestDeferredStart(const char* pKey) {
  InterlockedExchange(&g_nStartFlag, 99);
  lstrcpynA(g_szStartKey, pKey ? pKey : "", sizeof(g_szStartKey));
  PostQuitMessage(0);
}

void ClearStartFlag() { InterlockedExchange(&g_nStartFlag, 0); }
