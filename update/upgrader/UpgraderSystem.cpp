/*
 * Wraps the Windows calls the upgrader needs: message boxes, a Winsock check, the settings file
 * and the registry. The settings functions take the path built by UpgraderSettingsPath and treat
 * an empty one as a file without entries. CInstallRegistry holds at most one open key, which
 * OpenKey replaces and ReadString reads from.
 */
#include "UpgraderSystem.h"

#include <stdio.h>
#include <string.h>

#include "AppTable.h"
#include "PortalSys.h"
#include "UpgradeTarget.h"

int UpgraderBox(const char* pText, const char* pCaption, UINT nType) {
  return PortalSys::ShowMessageBox(0, pText, pCaption, nType | MB_TOPMOST);
}

int CheckWinsock2() {
  typedef int(WINAPI * PFNSTARTUP)(WORD, void*);
  typedef int(WINAPI * PFNCLEANUP)();
  HMODULE hWinsock = LoadLibraryA("ws2_32.DLL");
  if (!hWinsock) return 0;
  PFNSTARTUP pfnStartup = reinterpret_cast<PFNSTARTUP>(reinterpret_cast<void*>(GetProcAddress(hWinsock, "WSAStartup")));
  PFNCLEANUP pfnCleanup = reinterpret_cast<PFNCLEANUP>(reinterpret_cast<void*>(GetProcAddress(hWinsock, "WSACleanup")));
  int nOk = 0;
  if (pfnStartup && pfnCleanup) {
    // WSADATA is about 400 bytes on either architecture; the versions are its first two words.
    alignas(8) unsigned char aData[1024] = {};
    if (pfnStartup(MAKEWORD(2, 2), aData) == 0) {
      WORD nVersion;
      memcpy(&nVersion, aData, sizeof nVersion);
      // WSAStartup can succeed and still grant a lower version than asked for, so the granted one
      // is compared: major in the low byte, minor in the high byte.
      nOk = LOBYTE(nVersion) == 2 && HIBYTE(nVersion) == 2;
      pfnCleanup();
    }
  }
  FreeLibrary(hWinsock);
  return nOk;
}

std::string UpgraderSettingsPath() {
  char szPath[MAX_PATH + 1];
  const DWORD n = GetModuleFileNameA(0, szPath, MAX_PATH);
  // A return equal to the size passed means the path was cut, so it is refused like a failure.
  if (n == 0 || n >= MAX_PATH) return std::string();
  szPath[n] = '\0';
  char* pSlash = strrchr(szPath, '\\');
  if (!pSlash) return std::string();
  pSlash[1] = '\0';
  return std::string(szPath) + "Q7Upgrader.ini";
}

int SettingsPoolAddress(void* pCtx, const char* pPool, int32_t nIndex, char* pOut, size_t nOut) {
  const char* pFile = static_cast<const char*>(pCtx);
  // Without a file name GetPrivateProfileStringA would read win.ini instead. pOut is left
  // unwritten on this return.
  if (!pFile || !*pFile || nOut == 0) return 0;
  char szKey[64];
  // nIndex counts from 0 and the keys from 1, so index 0 of a pool "abc" reads "abc1".
  snprintf(szKey, sizeof szKey, "%s%d", pPool, int(nIndex + 1));
  const DWORD n = GetPrivateProfileStringA("UpgradeServers", szKey, "", pOut, static_cast<DWORD>(nOut), pFile);
  return n > 0;
}

std::string SettingsHomePage(const std::string& strFile) {
  char sz[1024] = {};
  if (!strFile.empty()) GetPrivateProfileStringA("Portal", "HomePage", "", sz, sizeof sz, strFile.c_str());
  return sz;
}

int CInstallRegistry::OpenKey(EHive eHive, const char* pPath) {
  CloseKey();
  HKEY hRoot = eHive == eLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  // A failed open resets m_hKey to 0, which ReadString and CloseKey take as no open key.
  return RegOpenKeyExA(hRoot, pPath, 0, KEY_READ, &m_hKey) == ERROR_SUCCESS ? 1 : (m_hKey = 0, 0);
}

int CInstallRegistry::ReadString(const char* pValue, std::string* pText) {
  if (!m_hKey) return 0;
  char sz[kUpgradeFieldChars + 1] = {};
  // A value longer than this makes the query fail, so it is reported as missing instead of being
  // cut.
  DWORD nType = 0, nSize = kUpgradeFieldChars;
  if (RegQueryValueExA(m_hKey, pValue, 0, &nType, reinterpret_cast<BYTE*>(sz), &nSize) != ERROR_SUCCESS) return 0;
  // Text of type REG_EXPAND_SZ is returned as stored, with its %variables% not expanded.
  if (nType != REG_SZ && nType != REG_EXPAND_SZ) return 0;
  // The stored terminator, when there is one, is not part of the text.
  while (nSize > 0 && sz[nSize - 1] == '\0') --nSize;
  pText->assign(sz, nSize);
  return 1;
}

void CInstallRegistry::CloseKey() {
  if (m_hKey) RegCloseKey(m_hKey);
  m_hKey = 0;
}

bool CInstallRegistry::FileExists(const char* pPath) {
  // A folder counts as existing too; a path of MAX_PATH characters or more counts as absent.
  return strlen(pPath) < MAX_PATH && GetFileAttributesA(pPath) != INVALID_FILE_ATTRIBUTES;
}

void CInstallRegistry::SetCurrentDir(const char* pPath) { SetCurrentDirectoryA(pPath); }
